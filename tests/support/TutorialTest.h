#pragma once
// Base fixture for tests of tutorial tasks as the manager runs them, on a fresh game at the level Shop with a data
// folder of its own (completing lessons reaches Game Center and analytics): the game's own rules make the tasks,
// every published bubble is kept (as the dashboard's bubble view holds the one it shows), the helpers read what is
// on screen and what the player has completed, and a random source can be made to answer chosen numbers.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Subjects.h"
#include "profile/BHProfile.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHTutorialManager.h"

namespace testing_support {

// Answers the queued numbers, then the largest number (which every bounded draw accepts).
class QueuedRandom : public plat::Random {
 public:
  uint32_t next32() override {
    if (numbers.empty()) return UINT32_MAX;
    const auto next = numbers.front();
    numbers.pop_front();
    return next;
  }
  std::deque<uint32_t> numbers;
};

class TutorialTest : public profile_test::ProfileFixture {
 protected:
  using Kind = BHTutorialEvent::Kind;
  using Bubble = std::shared_ptr<BHTutorialBubbleText>;

  TutorialTest() {
    player().setLevel(BHLevel::Shop);
    manager()
        .showBubbleEvents.publisher()
        .sink([this](const Bubble& b) { bubbles.push_back(b); })
        .storeIn(subscriptions);
  }
  static BHTutorialManager& manager() { return BHTutorialManager::shared(); }
  static BHProfile& player() { return *BHProfile::user(); }
  static void send(const BHTutorialEvent& event) { manager().handleEvent(event); }
  static void close() { send(Kind::BubbleClose); }
  // The key of the bubble on screen (its raw text when it has one), "" when the bubble is hidden.
  std::string shown() const {
    if (bubbles.empty() || !bubbles.back()) return "";
    const auto& bubble = *bubbles.back();
    return bubble.rawText ? *bubble.rawText : std::string(rawValue(bubble.tutorialText));
  }
  // The keys of every bubble shown so far, in order.
  std::vector<std::string> shownKeys() const {
    std::vector<std::string> keys;
    for (const auto& bubble : bubbles) {
      if (bubble) keys.emplace_back(rawValue(bubble->tutorialText));
    }
    return keys;
  }
  // The type of the active task, None without one.
  static BHTutorialTaskType activeType() {
    return manager().activeTask ? manager().activeTask->type() : BHTutorialTaskType::None;
  }
  static bool done(BHTutorialTaskType type) { return player().tasksContainer->completedTutorialTasks.contains(type); }
  static void markDone(BHTutorialTaskType type) { player().tasksContainer->completedTutorialTasks.insert(type); }
  std::shared_ptr<QueuedRandom> drawing(std::deque<uint32_t> numbers) {
    auto source = std::make_shared<QueuedRandom>();
    source->numbers = std::move(numbers);
    plat::Random::install(source);
    return source;
  }

  std::vector<Bubble> bubbles;
  plat::CancellableSet subscriptions;
};

}  // namespace testing_support
