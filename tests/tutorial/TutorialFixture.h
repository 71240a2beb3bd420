#pragma once
// Base fixture for tests of tutorial tasks as the manager runs them, on a fresh game with a data folder of its own
// (completing lessons reaches Game Center and analytics): the game's own rules make the tasks, every
// bubble the manager shows is kept (as the dashboard's bubble view would hold it), and the helpers read what is on
// screen and what the player has completed.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subjects.h"
#include "profile/BHProfile.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHTutorialManager.h"

namespace tutorial_test {

class TutorialFixture : public profile_test::ProfileFixture {
 protected:
  using Kind = BHTutorialEvent::Kind;
  using Bubble = std::shared_ptr<BHTutorialBubbleText>;

  void SetUp() override {
    ProfileFixture::SetUp();
    manager()
        .showBubbleEvents.publisher()
        .sink([this](const Bubble& b) { bubbles.push_back(b); })
        .storeIn(subscriptions);
  }
  static BHTutorialManager& manager() { return BHTutorialManager::shared(); }
  static BHProfile& player() { return *BHProfile::user(); }
  static void send(const BHTutorialEvent& event) { manager().handleEvent(event); }
  static void markDone(BHTutorialTaskType type) { player().tasksContainer->completedTutorialTasks.insert(type); }
  static bool done(BHTutorialTaskType type) { return player().tasksContainer->completedTutorialTasks.contains(type); }
  // The key of the bubble on screen (its raw text when it has one), "" when the bubble is hidden.
  std::string shown() const {
    if (bubbles.empty() || !bubbles.back()) return "";
    const auto& bubble = *bubbles.back();
    return bubble.rawText ? *bubble.rawText : std::string(rawValue(bubble.tutorialText));
  }
  // The type of the active task, None without one.
  static BHTutorialTaskType activeType() {
    return manager().activeTask ? manager().activeTask->type() : BHTutorialTaskType::None;
  }

  std::vector<Bubble> bubbles;
  plat::CancellableSet subscriptions;
};

}  // namespace tutorial_test
