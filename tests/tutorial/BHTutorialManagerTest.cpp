#include "tutorial/BHTutorialManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "profile/BHProfile.h"
#include "support/GameTest.h"
#include "support/StubTutorialTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using testing_support::StubTutorialTask;
using Bubble = std::shared_ptr<BHTutorialBubbleText>;

// A reminder that comes back after a minute.
class Reminder : public StubTutorialTask {
 public:
  Reminder() : StubTutorialTask(BHTutorialTaskType::LockerRoomHarvestRemindRecurrent, {}, {}, true) {}
  double recurrenceInterval() const override { return 60; }
};

class BHTutorialManagerTest : public testing_support::GameTest {
 protected:
  BHTutorialManagerTest() {
    BHProfile::user()->setLevel(BHLevel::Shop);
    manager()
        .showBubbleEvents.publisher()
        .sink([this](const Bubble& b) { bubbles.push_back(b); })
        .storeIn(subscriptions);
    manager().taskFactory = [this](const BHTutorialEvent& event) -> std::shared_ptr<BHTutorialTask> {
      asked.push_back(event.kind);
      if (made.empty()) return nullptr;
      auto next = made.front();
      made.pop_front();
      return next;
    };
  }
  static BHTutorialManager& manager() { return BHTutorialManager::shared(); }
  // A task the factory makes next, with a bubble on activation.
  std::shared_ptr<StubTutorialTask> nextTask(BHTutorialTaskType type, bool completeOnClose = false) {
    auto task = std::make_shared<StubTutorialTask>(
        type, std::vector<BHTutorialText>{},
        BHTutorialTask::BubbleTable{
            {Kind::OnActivate, std::make_shared<BHTutorialBubbleText>(
                                   BHTutorialBubbleText{.closeable = true, .tutorialText = BHTutorialText::Welcome})}},
        completeOnClose);
    made.push_back(task);
    return task;
  }
  void send(const BHTutorialEvent& event) { manager().handleEvent(event); }

  std::deque<std::shared_ptr<BHTutorialTask>> made;
  std::vector<Kind> asked;
  std::vector<Bubble> bubbles;
  plat::CancellableSet subscriptions;
};

TEST_F(BHTutorialManagerTest, ANewTaskIsActivatedOnceAndSeesItsEventUnlessItIsABubbleEvent) {
  struct Case {
    Kind event;
    std::vector<Kind> seen;
  };
  for (const Case& c : {Case{Kind::PlantWatered, {Kind::OnActivate, Kind::PlantWatered}},
                        Case{Kind::BubbleClose, {Kind::OnActivate}}, Case{Kind::BubbleDisappear, {Kind::OnActivate}}}) {
    manager().activeTask.reset();
    auto task = nextTask(BHTutorialTaskType::Fertilize);
    send(c.event);
    EXPECT_EQ(manager().activeTask, task);
    EXPECT_EQ(task->seen, c.seen) << name(c.event);
    EXPECT_TRUE(task->activated);
    EXPECT_EQ(bubbles.back(), task->currentText.lock()) << "its activation bubble is published";
  }
  // The active task gets the following events; the factory is not asked while it is active.
  const auto active = std::static_pointer_cast<StubTutorialTask>(manager().activeTask);
  asked.clear();
  send(Kind::PotOnScreen);
  EXPECT_EQ(active->seen.back(), Kind::PotOnScreen);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(manager().lastPotEvent, BHTutorialEvent(Kind::PotOnScreen));
}

TEST_F(BHTutorialManagerTest, ADisabledTutorialOnlyCompletesAndDropsTheActiveTask) {
  auto task = nextTask(BHTutorialTaskType::Fertilize);
  send(Kind::PlantSeeded);
  BHProfile::user()->disableTutorial = true;
  const VisbilityModel flags = manager().visibility;
  send(Kind::RoomChanged);
  EXPECT_TRUE(task->completed);
  EXPECT_EQ(manager().activeTask, nullptr);
  EXPECT_EQ(bubbles.back(), nullptr);
  EXPECT_EQ(manager().visibility, flags) << "a room change while disabled recomputes nothing";
  asked.clear();
  send(Kind::PlantWatered);
  EXPECT_TRUE(asked.empty());
}

TEST_F(BHTutorialManagerTest, NoTaskIsMadeWhileTheLevelCompleteScreenIsUp) {
  send(Kind::NewLevel);
  send(Kind::PlantWatered);
  send(Kind::RoomChanged);
  EXPECT_EQ(asked, std::vector<Kind>{}) << "the level-up itself waits too";
  auto task = nextTask(BHTutorialTaskType::Level2);
  send(Kind::NewLevelControllerDismissed);
  EXPECT_EQ(asked, std::vector<Kind>{Kind::NewLevelControllerDismissed});
  EXPECT_EQ(manager().activeTask, task);
}

TEST_F(BHTutorialManagerTest, TheGameStartingAtTheFirstLevelDropsTheActiveTask) {
  BHProfile::user()->setLevel(BHLevel::Tutorial);
  auto task = nextTask(BHTutorialTaskType::Welcome);
  send(Kind::PlantSeeded);
  auto fresh = nextTask(BHTutorialTaskType::Welcome);
  send(Kind::GameStarted);
  EXPECT_TRUE(task->completed);
  EXPECT_EQ(manager().activeTask, fresh) << "the same event may then make the first task again";
  EXPECT_EQ(fresh->seen, (std::vector<Kind>{Kind::OnActivate, Kind::GameStarted}));
}

TEST_F(BHTutorialManagerTest, WateringOrHarvestingAlienPlantsDropsTheActiveTaskUnlessItWaitsForThat) {
  using T = BHTutorialTaskType;
  struct Case {
    T type;
    Kind event;
    bool stays;
  };
  for (const Case& c :
       {Case{T::Fertilize, Kind::AlienPlantHarvested, false}, Case{T::Fertilize, Kind::AlienPlantWatered, false},
        Case{T::GrowAlienWeedTask, Kind::AlienPlantWatered, true},
        Case{T::AlienPlantGrown, Kind::AlienPlantHarvested, true}}) {
    manager().activeTask.reset();
    auto task = nextTask(c.type);
    send(Kind::RoomChanged);
    auto reminder = std::make_shared<Reminder>();
    manager().activeRecurrentTask = BHTutorialManager::RecurrentTask{reminder, clock().now().sinceEpoch + 60};
    bubbles.clear();

    send(c.event);
    EXPECT_TRUE(reminder->completed) << "a waiting reminder is done with";
    EXPECT_FALSE(manager().activeRecurrentTask);
    EXPECT_EQ(manager().activeTask == task, c.stays) << rawValue(c.type) << " " << name(c.event);
    EXPECT_EQ(task->seen.back() == c.event, c.stays);
    EXPECT_EQ(bubbles == std::vector<Bubble>{nullptr}, !c.stays) << "the bubble hides only with a dropped task";
  }
}

TEST_F(BHTutorialManagerTest, OnlyTheActiveTaskFinishingCounts) {
  // Two tasks made within one tick of the clock are still two tasks.
  auto stale = nextTask(BHTutorialTaskType::Fertilize, true);
  send(Kind::PlantSeeded);
  manager().activeTask.reset();
  auto active = nextTask(BHTutorialTaskType::ClientAction, true);
  send(Kind::PlantSeeded);
  ASSERT_EQ(manager().activeTask, active);
  bubbles.clear();

  stale->finish();
  EXPECT_EQ(manager().activeTask, active);
  EXPECT_TRUE(bubbles.empty());

  active->finish();
  EXPECT_EQ(manager().activeTask, nullptr);
  EXPECT_EQ(bubbles, std::vector<Bubble>{nullptr});
}

TEST_F(BHTutorialManagerTest, AFinishedTasksReminderComesBackOnlyAfterItsTime) {
  struct Reminding : StubTutorialTask {
    Reminding() : StubTutorialTask(BHTutorialTaskType::LockerRoomHarvestRemind, {}, {}, true) {}
    std::shared_ptr<BHTutorialTask> recurrentTask() const override { return follower; }
    std::shared_ptr<Reminder> follower = std::make_shared<Reminder>();
  };
  auto first = std::make_shared<Reminding>();
  made.push_back(first);
  send(Kind::AlienPlantGrown);
  send(Kind::BubbleClose);
  ASSERT_TRUE(manager().activeRecurrentTask);
  EXPECT_EQ(manager().activeRecurrentTask->task, first->follower);
  EXPECT_EQ(manager().activeRecurrentTask->time, clock().now().sinceEpoch + 60);

  clock().advance(60);
  send(Kind::PlantSeeded);
  EXPECT_EQ(manager().activeTask, nullptr) << "due exactly now is not yet due";
  clock().advance(0.001);
  send(Kind::PlantSeeded);
  EXPECT_EQ(manager().activeTask, first->follower);
  EXPECT_EQ(first->follower->seen,
            (std::vector<Kind>{Kind::PlantSeeded, Kind::PlantSeeded, Kind::OnActivate, Kind::PlantSeeded}))
      << "as a reminder it saw every event; as the active task it is activated and sees its event";
}

TEST_F(BHTutorialManagerTest, AReminderDoesNotComeBackDuringAFriendsVisit) {
  auto reminder = std::make_shared<Reminder>();
  manager().activeRecurrentTask = BHTutorialManager::RecurrentTask{reminder, clock().now().sinceEpoch - 1};
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true));
  send(Kind::FriendVisit);
  EXPECT_EQ(manager().activeTask, nullptr);
  BHProfile::setCurrent(BHProfile::user());
  send(Kind::GoHome);
  EXPECT_EQ(manager().activeTask, reminder);
}

// A task that raises a further event from inside its own handling, as the step tutorials do.
class Chaining : public StubTutorialTask {
 public:
  Chaining() : StubTutorialTask(BHTutorialTaskType::Level1) {}
  void process(const BHTutorialEvent& event) override {
    StubTutorialTask::process(event);
    if (event.kind != Kind::PlantHarvested) return;
    finish();
    BHTutorialManager::shared().handleEvent(Kind::ClientCame);
  }
};

TEST_F(BHTutorialManagerTest, AnEventRaisedInsideATasksHandlingLeavesTheTaskItMadeActive) {
  made.push_back(std::make_shared<Chaining>());
  send(Kind::RoomChanged);
  auto next = nextTask(BHTutorialTaskType::BuyFridge);
  send(Kind::PlantHarvested);
  EXPECT_EQ(manager().activeTask, next);
  EXPECT_EQ(next->seen, (std::vector<Kind>{Kind::OnActivate, Kind::ClientCame}));
  EXPECT_EQ(asked.back(), Kind::ClientCame) << "the outer event asks for no second task";
}

TEST_F(BHTutorialManagerTest, ATaskStepIsAskedByTypeAndShownTexts) {
  using T = BHTutorialText;
  manager().activeTask = StubTutorialTask::make(BHTutorialTaskType::Level1, {T::RollAJoint});
  struct Case {
    BHTutorialTaskType type;
    std::optional<T> shown, notShown;
    bool step;
  };
  for (const Case& c : {Case{BHTutorialTaskType::Level1, std::nullopt, std::nullopt, true},
                        Case{BHTutorialTaskType::BuyFridge, std::nullopt, std::nullopt, false},
                        Case{BHTutorialTaskType::Level1, T::RollAJoint, T::GoodToGo, true},
                        Case{BHTutorialTaskType::Level1, T::GoodToGo, T::RollAJoint, false},
                        Case{BHTutorialTaskType::Level1, T::GoodToGo, std::nullopt, true},
                        Case{BHTutorialTaskType::Level1, std::nullopt, T::RollAJoint, true}}) {
    EXPECT_EQ(manager().isActiveTaskStep(c.type, c.shown, c.notShown), c.step)
        << rawValue(c.type) << " " << (c.shown ? rawValue(*c.shown) : "-") << " "
        << (c.notShown ? rawValue(*c.notShown) : "-");
  }
  manager().activeTask.reset();
  EXPECT_FALSE(manager().isActiveTaskStep(BHTutorialTaskType::Level1, std::nullopt, std::nullopt));
}

// A pause for a pop-up begins only as the bubble on screen goes, closed or followed by the next one; the bubbles
// after it wait until it ends, the last of them coming then.
TEST_F(BHTutorialManagerTest, APauseBeginsAsTheBubbleGoesAndHoldsTheNextOnesUntilItEnds) {
  const auto text = [] { return std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = true}); };
  for (const bool followed : {true, false}) {
    SCOPED_TRACE(followed ? "followed by the next" : "closed");
    bubbles.clear();
    const Bubble first = text(), second = text(), third = text();
    manager().showBubble(first);
    int opened = 0;
    manager().pauseAtBubbleEnd([&] { ++opened; });
    EXPECT_EQ(opened, 0) << "not over the bubble";
    manager().showBubble(followed ? second : nullptr);
    EXPECT_EQ(opened, 1);
    manager().showBubble(third);
    EXPECT_EQ(bubbles, (std::vector<Bubble>{first, nullptr})) << "the next ones wait";
    EXPECT_TRUE(manager().bubbleShown());
    manager().endPause();
    EXPECT_EQ(bubbles, (std::vector<Bubble>{first, nullptr, third}));
    manager().showBubble(nullptr);
    EXPECT_EQ(opened, 1) << "once";
  }
}

// With no bubble on screen the pop-up opens at once; a pause that ends with none held shows none.
TEST_F(BHTutorialManagerTest, APauseWithoutABubbleBeginsAtOnce) {
  int opened = 0;
  manager().pauseAtBubbleEnd([&] { ++opened; });
  EXPECT_EQ(opened, 1);
  manager().endPause();
  EXPECT_TRUE(bubbles.empty());
  EXPECT_FALSE(manager().bubbleShown());
}

// Pop-ups asked for while a bubble shows open one at a time in the order asked, each as the one before it ends, the
// held bubble after the last; one asked for while another is open waits for it, and so do they for one the player
// opened, which takes the bubble away at once.
TEST_F(BHTutorialManagerTest, PopUpsOpenOneAtATimeInTheOrderAskedTheHeldBubbleAfterTheLast) {
  const auto text = [] { return std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = true}); };
  for (const bool playerOpensOne : {false, true}) {
    SCOPED_TRACE(playerOpensOne ? "the player opens one first" : "the bubble goes");
    bubbles.clear();
    const Bubble first = text(), second = text();
    manager().showBubble(first);
    std::vector<std::string> opened;
    manager().pauseAtBubbleEnd([&] { opened.emplace_back("level-up"); });
    manager().pauseAtBubbleEnd([&] { opened.emplace_back("sticker"); });
    EXPECT_TRUE(opened.empty()) << "not over the bubble";
    if (playerOpensOne) {
      manager().pauseNow();
      EXPECT_EQ(bubbles, (std::vector<Bubble>{first, nullptr})) << "the bubble goes at once";
      manager().showBubble(second);
      EXPECT_TRUE(opened.empty()) << "not over the player's";
      manager().endPause();
    } else {
      manager().showBubble(second);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"level-up"});
    manager().pauseAtBubbleEnd([&] { opened.emplace_back("gift"); });
    EXPECT_EQ(opened, std::vector<std::string>{"level-up"}) << "not over the one open";
    manager().endPause();
    EXPECT_EQ(opened, (std::vector<std::string>{"level-up", "sticker"}));
    manager().endPause();
    EXPECT_EQ(opened, (std::vector<std::string>{"level-up", "sticker", "gift"}));
    EXPECT_EQ(bubbles, (std::vector<Bubble>{first, nullptr})) << "the next bubble waits for the last";
    manager().endPause();
    EXPECT_EQ(bubbles, (std::vector<Bubble>{first, nullptr, second}));
    EXPECT_FALSE(manager().paused());
    manager().showBubble(nullptr);
  }
}

// A screen over the rooms holds the bubble: off screen at once, the task hearing nothing of it, the bubbles the task
// shows meanwhile kept back, and the last hold's end bringing back the latest. Pop-ups that fall due under a hold
// wait for it too, after a bubble that came before them.
TEST_F(BHTutorialManagerTest, AHoldTakesTheBubbleAndItsEndGivesBackTheLatest) {
  const auto task = nextTask(BHTutorialTaskType::Fertilize);
  send(Kind::PlantWatered);
  const Bubble first = bubbles.back();
  auto screen = manager().holdBubble();
  auto another = manager().holdBubble();
  EXPECT_EQ(bubbles, (std::vector<Bubble>{first, nullptr}));
  EXPECT_TRUE(manager().paused());
  EXPECT_TRUE(manager().bubbleShown()) << "kept back, not gone";
  const Bubble second = std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = true});
  manager().showBubble(second);
  std::vector<std::string> opened;
  manager().pauseAtBubbleEnd([&] { opened.emplace_back("sticker"); });
  screen.reset();
  EXPECT_EQ(bubbles.size(), 2u) << "another hold still keeps it";
  another.reset();
  EXPECT_EQ(bubbles, (std::vector<Bubble>{first, nullptr, second}));
  EXPECT_TRUE(opened.empty()) << "the bubble came first, the pop-up waits for it";
  EXPECT_EQ(task->seen, (std::vector<Kind>{Kind::OnActivate, Kind::PlantWatered}));
  manager().showBubble(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"sticker"});
  manager().endPause();

  // A pop-up that fell due under the hold, the bubble being the one it took, opens before the bubble comes back.
  manager().showBubble(first);
  screen = manager().holdBubble();
  manager().pauseAtBubbleEnd([&] { opened.emplace_back("gift"); });
  screen.reset();
  EXPECT_EQ(opened, (std::vector<std::string>{"sticker", "gift"}));
  EXPECT_EQ(bubbles.back(), nullptr);
  manager().endPause();
  EXPECT_EQ(bubbles.back(), first);
}

// A tip the screens ask for stands over the active task's bubble; closing it closes the tip alone and gives the
// task's bubble back, and the task's next bubble takes the place of a tip still up. Over a tip, a tip replaces it.
TEST_F(BHTutorialManagerTest, ATipStandsOverTheTasksBubbleAndGivesItBack) {
  const auto lesson = nextTask(BHTutorialTaskType::Fertilize);
  send(Kind::PlantWatered);
  const Bubble lessons = bubbles.back();
  const auto hint = nextTask(BHTutorialTaskType::HintOnTapSafe, true);
  send(Kind::HintOnTapSafe);
  EXPECT_EQ(bubbles.back(), hint->currentText.lock());
  EXPECT_EQ(manager().activeTask, lesson);
  send(Kind::BubbleClose);
  EXPECT_TRUE(hint->completed);
  EXPECT_EQ(bubbles.back(), lessons);
  EXPECT_EQ(lesson->seen, (std::vector<Kind>{Kind::OnActivate, Kind::PlantWatered})) << "the lesson heard nothing";

  const auto gun = nextTask(BHTutorialTaskType::HintOnTapGun, true);
  send(Kind::HintOnTapGun);
  const auto safe = nextTask(BHTutorialTaskType::HintOnTapSafe, true);
  send(Kind::HintOnTapSafe);
  EXPECT_TRUE(gun->completed) << "the tip up gives way to the next";
  EXPECT_EQ(bubbles.back(), safe->currentText.lock());
  const Bubble next = std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{});
  lesson->show(next);
  EXPECT_TRUE(safe->completed) << "the lesson's next bubble takes its place";
  EXPECT_EQ(bubbles.back(), next);

  // Without a lesson, the tip is the active task; the next tip closes it, as its close button would, and comes of
  // its own event.
  manager().activeTask.reset();
  const auto alone = nextTask(BHTutorialTaskType::HintOnTapGun, true);
  send(Kind::HintOnTapGun);
  EXPECT_EQ(manager().activeTask, alone);
  const auto following = nextTask(BHTutorialTaskType::HintOnTapSafe, true);
  manager().taskFactory = [&](const BHTutorialEvent& event) -> std::shared_ptr<BHTutorialTask> {
    return event.kind == Kind::HintOnTapSafe ? following : nullptr;
  };
  send(Kind::HintOnTapSafe);
  EXPECT_TRUE(alone->completed);
  EXPECT_EQ(manager().activeTask, following);
  EXPECT_EQ(bubbles.back(), following->currentText.lock());
}

// Leaving a room closes a tip on screen as its button would, and leaves a lesson's bubble where it is.
TEST_F(BHTutorialManagerTest, LeavingARoomClosesATipAndLeavesALessonsBubble) {
  const auto lesson = nextTask(BHTutorialTaskType::Fertilize);
  send(Kind::PlantWatered);
  const Bubble lessons = bubbles.back();
  manager().closeTip();
  EXPECT_EQ(bubbles.back(), lessons);
  EXPECT_EQ(lesson->seen.back(), Kind::PlantWatered);
  const auto hint = nextTask(BHTutorialTaskType::HintOnTapSafe, true);
  send(Kind::HintOnTapSafe);
  manager().closeTip();
  EXPECT_TRUE(hint->completed);
  EXPECT_EQ(bubbles.back(), lessons);

  manager().activeTask.reset();
  const auto alone = nextTask(BHTutorialTaskType::HintOnTapGun, true);
  send(Kind::HintOnTapGun);
  manager().closeTip();
  EXPECT_TRUE(alone->completed);
  EXPECT_EQ(manager().activeTask, nullptr);
  EXPECT_EQ(bubbles.back(), nullptr);
}

}  // namespace
