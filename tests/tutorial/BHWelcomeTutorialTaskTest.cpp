// The welcome lesson as the manager runs it: its steps and their display flags, the reminders that stand in while
// the pot or the door is out of view, the no-water cycle, the first client, resuming at a stored step, and the
// closing grant that ends the first level.
#include "tutorial/BHWelcomeTutorialTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/BHClient.h"
#include "platform/core/Defaults.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "support/GameTest.h"
#include "tutorial/BHTutorialManager.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Bubble = std::shared_ptr<BHTutorialBubbleText>;

class BHWelcomeTutorialTaskTest : public testing_support::GameTest {
 protected:
  BHWelcomeTutorialTaskTest() {
    // Holds every bubble as the dashboard's bubble view would, so the task's weak hold on its bubble stays good.
    manager()
        .showBubbleEvents.publisher()
        .sink([this](const Bubble& b) { bubbles.push_back(b); })
        .storeIn(subscriptions);
  }
  static BHTutorialManager& manager() { return BHTutorialManager::shared(); }
  static void send(const BHTutorialEvent& event) { manager().handleEvent(event); }
  // Starts the lesson as the intro comic's end does on a new game.
  std::shared_ptr<BHWelcomeTutorialTask> start() {
    send(Kind::GameStarted);
    return std::dynamic_pointer_cast<BHWelcomeTutorialTask>(manager().activeTask);
  }
  // The key of the bubble on screen, "" when the bubble is hidden.
  std::string shown() const {
    return bubbles.empty() || !bubbles.back() ? "" : std::string(rawValue(bubbles.back()->tutorialText));
  }
  // Closes (or times out) the bubble on screen.
  static void endBubble(Kind how = Kind::BubbleClose) { send(how); }
  static std::vector<bool> flags() {
    const auto& v = manager().visibility;
    return {v.water, v.weed, v.rightScrollArrow, v.cash, v.rollJointButton};
  }
  // Plays the lesson up to "check_the_door".
  void playToTheDoor() {
    endBubble(Kind::BubbleDisappear);
    send(Kind::PlantSeeded);
    send(Kind::PlantWatered);
    send(Kind::PlantStageChanged);
    send(Kind::PlantMaxStage);
    send(Kind::PlantCut);
  }
  static int64_t storedStep() {
    const auto value = plat::Defaults::standard().getObject(BHWelcomeTutorialTask::kStepIndexKey);
    return value && value->getIf<int64_t>() ? *value->getIf<int64_t>() : -1;
  }

  std::vector<Bubble> bubbles;
  plat::CancellableSet subscriptions;
};

TEST_F(BHWelcomeTutorialTaskTest, ANewPlayerIsLedFromTheFirstPlantToTheFirstDealAndTheFirstLevel) {
  auto player = BHProfile::user();
  ASSERT_EQ(player->level(), BHLevel::Tutorial);
  player->addXp(10);
  auto task = start();
  ASSERT_TRUE(task);
  EXPECT_EQ(shown(), "welcome");
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_TRUE(bubbles.back()->disappearing);
  EXPECT_EQ(bubbles.back()->disappearingTime, 2.5);

  // While a bubble that ends by itself is up, the game's events change nothing.
  send(Kind::PlantStageChanged);
  send(BHTutorialEvent::scrollChanged(0, 500, 490));
  EXPECT_EQ(shown(), "welcome");

  endBubble(Kind::BubbleDisappear);
  EXPECT_EQ(shown(), "tap_to_plant");
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, false, false}));
  send(Kind::PlantSeeded);
  EXPECT_EQ(shown(), "tap_to_plant") << "planting alone shows nothing";
  send(Kind::PlantWatered);
  EXPECT_EQ(shown(), "");
  send(Kind::PlantStageChanged);
  EXPECT_EQ(shown(), "the_bigger_the_more_water");
  send(Kind::PlantWatered);
  EXPECT_EQ(shown(), "the_bigger_the_more_water") << "watering keeps this one up";
  // A remark that asks for nothing has a close button; closed, it goes, and the plant leads on.
  EXPECT_TRUE(bubbles.back()->closeable);
  endBubble();
  EXPECT_EQ(shown(), "");
  send(Kind::PlantMaxStage);
  EXPECT_EQ(shown(), "tap_to_harvest");
  send(Kind::PlantCut);
  EXPECT_EQ(shown(), "check_the_door");
  EXPECT_EQ(flags(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(plat::Defaults::standard().getString("CurrentTutorialClient"), "melony");

  // The first client knocks half a second after the door bubble.
  advance(0.4);
  EXPECT_FALSE(player->clientsContainer->weedClients.contains(0));
  advance(0.2);
  ASSERT_TRUE(player->clientsContainer->weedClients.contains(0));
  EXPECT_EQ(player->clientsContainer->weedClients.at(0), BHClient::Melony);

  send(BHTutorialEvent::clientServed(BHClient::Melony));
  EXPECT_EQ(shown(), "first_deal");
  EXPECT_EQ(flags(), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_FALSE(plat::Defaults::standard().getString("CurrentTutorialClient"));
  send(Kind::PlantWatered);
  EXPECT_EQ(shown(), "first_deal") << "ignored while the closeable bubble is up";
  endBubble();
  EXPECT_EQ(shown(), "tutorial_complete");
  EXPECT_EQ(storedStep(), 6);

  // Timing out the last bubble completes the lesson and grants the 23 missing points of 33: level 1.
  endBubble(Kind::BubbleDisappear);
  EXPECT_TRUE(task->completed);
  EXPECT_TRUE(player->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::Welcome));
  EXPECT_EQ(player->level(), BHLevel::Shop);
  EXPECT_EQ(player->xp(), 0);
  EXPECT_NE(manager().activeTask, task);
  send(Kind::NewLevelControllerDismissed);
  send(Kind::GameStarted);
  EXPECT_FALSE(std::dynamic_pointer_cast<BHWelcomeTutorialTask>(manager().activeTask)) << "never made again";
}

TEST_F(BHWelcomeTutorialTaskTest, ARestartResumesAtTheStoredStepAndRepeatsItsEffects) {
  struct Case {
    int64_t stored;
    std::string bubble;
    std::vector<bool> flags;
    bool summons;
  };
  BHProfile::user()->setNewGame(false);
  for (const Case& c : {Case{0, "welcome", {false, false, false, false, false}, false},
                        Case{1, "tap_to_plant", {true, false, false, false, false}, false},
                        Case{2, "the_bigger_the_more_water", {true, false, false, false, false}, false},
                        Case{3, "tap_to_harvest", {true, false, false, false, false}, false},
                        Case{4, "check_the_door", {true, true, true, false, false}, true},
                        Case{5, "first_deal", {true, true, true, true, true}, false},
                        Case{6, "tutorial_complete", {true, true, true, true, true}, false},
                        // A damaged store: the nearest step, never a lesson that shows nothing.
                        Case{42, "tutorial_complete", {true, true, true, true, true}, false}}) {
    SCOPED_TRACE(c.stored);
    manager().activeTask.reset();
    BHProfile::user()->clientsContainer->setWeedClient(std::nullopt, 0);
    plat::Defaults::standard().set(BHWelcomeTutorialTask::kStepIndexKey, plat::Value(c.stored));
    // A player who left mid-lesson comes back through the first room, not the intro comic.
    send(Kind::RoomChanged);
    auto task = std::dynamic_pointer_cast<BHWelcomeTutorialTask>(manager().activeTask);
    ASSERT_TRUE(task);
    EXPECT_EQ(shown(), c.bubble);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(storedStep(), c.stored);
    advance(0.6);
    EXPECT_EQ(BHProfile::user()->clientsContainer->weedClients.contains(0), c.summons);
  }
  // A step shown already still raises the stored index, and shows nothing again.
  manager().activeTask.reset();
  plat::Defaults::standard().set(BHWelcomeTutorialTask::kStepIndexKey, plat::Value(int64_t{2}));
  auto task = start();
  bubbles.clear();
  task->showStep(2);
  task->showStep(3);
  task->showStep(3);
  EXPECT_EQ(bubbles.size(), 1u);
  EXPECT_EQ(task->stepIndex, 3);
  task->showStep(1);
  EXPECT_EQ(task->stepIndex, 3) << "the index only grows";
}

TEST_F(BHWelcomeTutorialTaskTest, ANewGameWaitsForTheIntroComicRatherThanTheFirstRoom) {
  ASSERT_TRUE(BHProfile::user()->newGame());
  send(Kind::RoomChanged);
  EXPECT_FALSE(manager().activeTask);
  EXPECT_TRUE(start());
}

TEST_F(BHWelcomeTutorialTaskTest, WaterRunningOutCyclesFourRemindersAndAnEarlyOneAsksForEnoughWater) {
  auto task = start();
  endBubble(Kind::BubbleDisappear);
  send(Kind::AllWaterGone);
  EXPECT_EQ(shown(), "enough_water") << "before any water bubble";
  std::vector<std::string> cycle;
  for (int i = 0; i < 5; ++i) {
    send(Kind::AllWaterGone);
    cycle.push_back(shown());
  }
  EXPECT_EQ(cycle, (std::vector<std::string>{"no_water1", "no_water2", "no_water3", "no_water4", "no_water1"}));

  // With the pot out of view the reminder waits for the pot to come back.
  send(Kind::PotOffScreen);
  EXPECT_EQ(shown(), "lets_finish_growing");
  send(Kind::AllWaterGone);
  EXPECT_EQ(shown(), "lets_finish_growing");
  EXPECT_EQ(task->hidedBubble, task->noWaterBubbles[1]);
  send(Kind::PotOnScreen);
  EXPECT_EQ(shown(), "no_water2");
  EXPECT_FALSE(task->hidedBubble);
}

TEST_F(BHWelcomeTutorialTaskTest, TheReminderOfAnOffScreenPotStandsInForTheStepAndGivesItBack) {
  ASSERT_TRUE(start());
  endBubble(Kind::BubbleDisappear);
  send(Kind::PotOffScreen);
  EXPECT_EQ(shown(), "lets_finish_growing");
  bubbles.clear();
  send(Kind::PotOffScreen);
  EXPECT_TRUE(bubbles.empty()) << "the reminder is not shown twice";
  send(Kind::PotOnScreen);
  EXPECT_EQ(shown(), "tap_to_plant");

  // Without a parked bubble the reminder just goes.
  send(Kind::PlantWatered);
  send(Kind::PotOffScreen);
  send(Kind::PotOnScreen);
  EXPECT_EQ(shown(), "");
}

TEST_F(BHWelcomeTutorialTaskTest, AtTheDoorStepTheScrollDistanceDecidesBetweenTheClientAndSellFirst) {
  auto task = start();
  playToTheDoor();
  ASSERT_EQ(shown(), "check_the_door");
  send(Kind::PotOffScreen);
  EXPECT_EQ(shown(), "check_the_door") << "the pot no longer matters";

  // d = maxPx - currentPos: 20 does nothing, under 20 the door is in view.
  send(BHTutorialEvent::scrollChanged(0, 520, 500));
  EXPECT_EQ(shown(), "check_the_door");
  send(BHTutorialEvent::scrollChanged(0, 520, 501));
  EXPECT_EQ(shown(), "tap_the_client");
  ASSERT_TRUE(task->hidedBubble);
  EXPECT_EQ(task->hidedBubble->tutorialText, BHTutorialText::CheckTheDoor);
  send(BHTutorialEvent::scrollChanged(0, 520, 495));
  EXPECT_EQ(shown(), "sell_weed_first");
  EXPECT_EQ(task->hidedBubble, task->tapTheClientBubble);
  send(BHTutorialEvent::scrollChanged(0, 520, 520));
  EXPECT_EQ(shown(), "tap_the_client");

  send(BHTutorialEvent::clientServed(BHClient::Melony));
  endBubble();
  ASSERT_EQ(shown(), "tutorial_complete");
  send(BHTutorialEvent::scrollChanged(0, 520, 0));
  EXPECT_EQ(shown(), "tutorial_complete") << "after the deal the scroll changes nothing";
}

TEST_F(BHWelcomeTutorialTaskTest, ConnectingAnAccountFinishesTheLesson) {
  auto task = start();
  endBubble(Kind::BubbleDisappear);
  send(Kind::ConnectFacebook);
  EXPECT_TRUE(task->completed);
  EXPECT_FALSE(manager().activeTask);
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(BHProfile::user()->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::Welcome));
  EXPECT_EQ(BHProfile::user()->level(), BHLevel::Tutorial) << "no experience is granted";
}

}  // namespace
