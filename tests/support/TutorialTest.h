#pragma once
// Base fixture for tests of tutorial tasks as the manager runs them: the real rule table, a player past the first
// lessons, every published bubble kept (as the dashboard's bubble view holds the one it shows), and a random source
// that answers chosen numbers.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "support/GameTest.h"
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

class TutorialTest : public GameTest {
 protected:
  TutorialTest() {
    BHProfile::user()->setLevel(BHLevel::Shop);
    manager()
        .showBubbleEvents.publisher()
        .sink([this](const std::shared_ptr<BHTutorialBubbleText>& b) { bubbles.push_back(b); })
        .storeIn(subscriptions);
  }
  static BHTutorialManager& manager() { return BHTutorialManager::shared(); }
  static void send(const BHTutorialEvent& event) { manager().handleEvent(event); }
  static void close() { send(BHTutorialEvent::Kind::BubbleClose); }
  // The key of the bubble on screen, "" when the bubble is hidden.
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
  static BHTutorialTaskType activeType() {
    return manager().activeTask ? manager().activeTask->type() : BHTutorialTaskType::None;
  }
  static bool done(BHTutorialTaskType type) {
    return BHProfile::user()->tasksContainer->completedTutorialTasks.contains(type);
  }
  static void markDone(BHTutorialTaskType type) {
    BHProfile::user()->tasksContainer->completedTutorialTasks.insert(type);
  }
  std::shared_ptr<QueuedRandom> drawing(std::deque<uint32_t> numbers) {
    auto source = std::make_shared<QueuedRandom>();
    source->numbers = std::move(numbers);
    plat::Random::install(source);
    return source;
  }

  std::vector<std::shared_ptr<BHTutorialBubbleText>> bubbles;
  plat::CancellableSet subscriptions;
};

}  // namespace testing_support
