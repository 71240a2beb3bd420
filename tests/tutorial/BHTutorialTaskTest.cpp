#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Defaults.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "support/GameTest.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHDeviceTask.h"
#include "tutorial/BHTutorialTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using testing_support::StubTutorialTask;

// What a task asked of its manager.
class RecordingDelegate : public BHTutorialTaskDelegate {
 public:
  void showBubble(std::shared_ptr<BHTutorialBubbleText> text) override { bubbles.push_back(text); }
  void taskFinished(BHTutorialTask& task) override { finished.push_back(&task); }

  std::vector<std::shared_ptr<BHTutorialBubbleText>> bubbles;
  std::vector<BHTutorialTask*> finished;
};

std::shared_ptr<BHTutorialBubbleText> closeable(BHTutorialText text) {
  return std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = true, .tutorialText = text});
}

bool recorded(BHTutorialTaskType type) {
  return BHProfile::user()->tasksContainer->completedTutorialTasks.contains(type);
}

class BHTutorialTaskTest : public testing_support::GameTest {
 protected:
  template <class Task>
  std::shared_ptr<Task> installed(std::shared_ptr<Task> task) {
    task->delegate = delegate;
    return task;
  }

  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(BHTutorialTaskTest, ClosingTheBubbleHidesItOrFinishesTheTaskAsTheTaskWasMade) {
  for (const bool completeOnClose : {false, true}) {
    delegate = std::make_shared<RecordingDelegate>();
    const auto bubble = closeable(BHTutorialText::Fertilize);
    auto task = installed(
        std::make_shared<StubTutorialTask>(BHTutorialTaskType::Fertilize, std::vector<BHTutorialText>{},
                                           BHTutorialTask::BubbleTable{{Kind::OnActivate, bubble}}, completeOnClose));
    task->activate();
    ASSERT_EQ(delegate->bubbles, (std::vector<std::shared_ptr<BHTutorialBubbleText>>{bubble}));
    EXPECT_EQ(task->currentText.lock(), bubble);

    task->process(Kind::BubbleClose);
    EXPECT_EQ(task->completed, completeOnClose);
    EXPECT_EQ(recorded(BHTutorialTaskType::Fertilize), completeOnClose);
    if (completeOnClose) {
      EXPECT_EQ(delegate->finished, std::vector<BHTutorialTask*>{task.get()});
      EXPECT_EQ(delegate->bubbles.size(), 1u) << "the manager hides the bubble of a finished task";
    } else {
      EXPECT_TRUE(delegate->finished.empty());
      EXPECT_EQ(delegate->bubbles.back(), nullptr);
    }
  }
}

TEST_F(BHTutorialTaskTest, ConnectingFacebookFinishesEvenATaskWithNothingOnScreen) {
  auto task = installed(std::make_shared<StubTutorialTask>(BHTutorialTaskType::BushTap));
  task->activate();
  EXPECT_TRUE(delegate->bubbles.empty()) << "an empty table shows nothing on activation";
  task->process(Kind::ConnectFacebook);
  EXPECT_TRUE(task->completed);
  EXPECT_TRUE(recorded(BHTutorialTaskType::BushTap));
  EXPECT_EQ(delegate->finished.size(), 1u);
}

TEST_F(BHTutorialTaskTest, ATableTextShowsOnceButAnExplicitShowRepeats) {
  const auto bubble = closeable(BHTutorialText::ClientAction);
  auto task = installed(std::make_shared<StubTutorialTask>(
      BHTutorialTaskType::ClientAction, std::vector<BHTutorialText>{},
      BHTutorialTask::BubbleTable{{Kind::OnActivate, bubble}, {BHTutorialEvent::doorVisible(true, 0), bubble}}));
  task->activate();
  task->process(BHTutorialEvent::doorVisible(false, 3));
  EXPECT_EQ(delegate->bubbles.size(), 1u) << "a text already shown is not shown again by the table";
  task->show(bubble);
  EXPECT_EQ(delegate->bubbles.size(), 2u);
  EXPECT_EQ(task->showedTexts, std::vector<BHTutorialText>{BHTutorialText::ClientAction});

  // A payload event ends the base handling after the table, so a DoorVisible never counts as a close.
  auto closing = installed(std::make_shared<StubTutorialTask>(
      BHTutorialTaskType::ClientAction, std::vector<BHTutorialText>{}, BHTutorialTask::BubbleTable{}, true));
  closing->process(BHTutorialEvent::clientMissed(2));
  EXPECT_FALSE(closing->completed);
}

TEST_F(BHTutorialTaskTest, ADeviceStepShowsItsBubbleOnEveryOneOfItsEventsAlsoAfterAClose) {
  auto task = installed(std::make_shared<BHDeviceTask>(*deviceStep(BHTutorialTaskType::PressFoldParchment)));
  task->activate();
  task->process(Kind::BubbleClose);
  task->process(Kind::PressWeedAdded);
  task->process(Kind::PressParchmentAdded);
  task->process(Kind::PressTap);  // not one of its events
  task->process(Kind::OnActivate);

  ASSERT_EQ(delegate->bubbles.size(), 5u);  // four showings and the hide on closing
  EXPECT_EQ(delegate->bubbles[1], nullptr);
  const auto bubble = delegate->bubbles[0];
  EXPECT_TRUE(bubble->closeable);
  EXPECT_FALSE(bubble->disappearing);
  EXPECT_EQ(bubble->tutorialText, BHTutorialText::PressFoldParchment);
  for (size_t i : {2u, 3u, 4u}) EXPECT_EQ(delegate->bubbles[i], bubble) << "one bubble object for every event";
  EXPECT_EQ(task->showedTexts.size(), 4u) << "a device step notes every showing";
  EXPECT_FALSE(task->completed) << "closing a device step's bubble does not finish it";
}

TEST_F(BHTutorialTaskTest, CompletingDuringAFriendsVisitRecordsInThePlayersOwnProfile) {
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true));
  StubTutorialTask(BHTutorialTaskType::VisitFriendRoom1Task).complete();
  EXPECT_TRUE(recorded(BHTutorialTaskType::VisitFriendRoom1Task));
  EXPECT_FALSE(
      BHProfile::current()->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::VisitFriendRoom1Task));
}

TEST_F(BHTutorialTaskTest, AStepIndexIsReadAsAStoredIntegerOnly) {
  struct Steps : StubTutorialTask {
    Steps() : StubTutorialTask(BHTutorialTaskType::Welcome) {}
    using BHTutorialTask::storedStepIndex;
    using BHTutorialTask::storeStepIndex;
  };
  auto& defaults = plat::Defaults::standard();
  struct Case {
    std::optional<plat::Value> stored;
    int64_t read;
  };
  for (const Case& c : {Case{std::nullopt, 0}, Case{plat::Value(4), 4}, Case{plat::Value("3"), 0},
                        Case{plat::Value(2.5), 0}, Case{plat::Value(true), 0}}) {
    defaults.setObject("WelcomeStepIndex", c.stored);
    EXPECT_EQ(Steps::storedStepIndex("WelcomeStepIndex"), c.read);
  }
  Steps::storeStepIndex("Level1StepIndex", 6);
  EXPECT_EQ(defaults.getObject("Level1StepIndex"), plat::Value(6));
}

}  // namespace
