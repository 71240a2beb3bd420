// The level-1 lesson as the manager runs it: its course from Bob to the harvest with the display it opens, the
// shortcut of a pot bought early, the other outcome of each step that offers a choice, the door reminder while a
// called client waits, resuming at a stored step, and the one completion report per player.
#include "tutorial/tasks/BHLevel1TutorialTask.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/BHClient.h"
#include "plants/BHWeed.h"
#include "platform/core/Defaults.h"
#include "platform/core/Journal.h"
#include "profile/containers/BHClientsContainer.h"
#include "progression/BHSingleLevelAchievement.h"
#include "support/TutorialTest.h"
#include "tasks/BHTasksManager.h"

namespace {

class BHLevel1TutorialTaskTest : public testing_support::TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    markDone(BHTutorialTaskType::Welcome);
  }
  static void storeStep(int64_t step) {
    plat::Defaults::standard().set(BHLevel1TutorialTask::kStepIndexKey, plat::Value(step));
  }
  static int64_t storedStep() {
    const auto value = plat::Defaults::standard().getObject(BHLevel1TutorialTask::kStepIndexKey);
    return value && value->getIf<int64_t>() ? *value->getIf<int64_t>() : -1;
  }
  static std::optional<BHClient> atTheDoor() {
    const auto& doors = player().clientsContainer->weedClients;
    return doors.contains(0) ? std::optional(doors.at(0)) : std::nullopt;
  }
  static size_t reports(std::string_view channel) {
    size_t count = 0;
    for (const auto& entry : plat::Journal::shared().entries(channel)) count += entry.name == "tutorialComplete";
    return count;
  }
  static std::vector<bool> flags() {
    const auto& v = manager().visibility;
    return {v.rollJointButton, v.respect, v.pissOffButton, v.leftScrollArrow, v.shop, v.buySome, v.tasks, v.leaf};
  }
};

TEST_F(BHLevel1TutorialTaskTest, TheLessonLeadsFromBobToTheHarvestOpeningTheDisplayAndReportsItsEnd) {
  player().addValues({.cash = 40});
  send(Kind::RoomChanged);
  ASSERT_EQ(activeType(), BHTutorialTaskType::Level1);
  EXPECT_EQ(shown(), "roll_joint");
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
  EXPECT_EQ(plat::Defaults::standard().getString("CurrentTutorialClient"), "bob");
  advance(0.6);
  EXPECT_EQ(atTheDoor(), BHClient::Bob);

  struct Move {
    BHTutorialEvent event;
    std::string shows;
  };
  const std::vector<Move> course{
      {BHTutorialEvent::clientServed(BHClient::None), "get_on_with_it"},
      {Kind::BubbleClose, "respect_level"},
      {BHTutorialEvent::clientServed(BHClient::Jane), "respect_increase"},
      {Kind::BubbleClose, "better_respect_better_deal"},
      {Kind::BubbleClose, "if_we_have_enough"},
      {Kind::ClientPissOff, "piss_off"},
      {Kind::BubbleClose, "respect_decrease_piss_off"},
      {Kind::BubbleClose, "low_respect_low_weed"},
      {Kind::BubbleClose, "lets_grow"},
      {Kind::BubbleClose, ""},  // not a step that closing moves on
      {Kind::PotOnScreen, "need_seeds"},
      {Kind::BubbleClose, "buy_in_the_shop"},
      {Kind::BushWeedBought, "lets_plant"},
      {Kind::SeedsOffered, "pick_a_seed"},  // the tapped pot's row of seeds opened
      {Kind::PlantSeeded, "dont_forget_to_water"},
      {Kind::PlantWatered, "can_add_ferts"},
      {Kind::PlantWatered, "water_full_to_add_ferts"},
      {Kind::MaxWater, "tap_to_add_fert"},
      {Kind::SelectedFertilizer, "plant_will_grow_faster"},
      {Kind::BubbleClose, "tap_chalkboard"},
      {Kind::BlackboardPopupClose, "chalkboard"},
      {Kind::BubbleClose, "buy_pot"},
      {Kind::PlasticPotBought, "tasks_best_way"},
      {Kind::BlackboardPopupClose, "tap_the_leaf"},
      {Kind::BlackboardPopupClose, "back_to_plant"},
      {Kind::PlantHarvested, "good_to_go"},
  };
  for (const Move& move : course) {
    send(move.event);
    EXPECT_EQ(shown(), move.shows) << "after " << name(move.event.kind) << ", step " << storedStep();
    if (move.shows == "get_on_with_it") {
      EXPECT_FALSE(plat::Defaults::standard().getString("CurrentTutorialClient"));
    }
    if (move.shows == "if_we_have_enough") {
      advance(0.6);
      EXPECT_EQ(atTheDoor(), BHClient::Ian);
    }
    if (move.shows == "tap_chalkboard") {
      EXPECT_FALSE(BHTasksManager::shared().userTasks().tasks().empty()) << "the board takes its first task";
    }
  }
  EXPECT_EQ(flags(), (std::vector<bool>{true, true, true, true, true, true, true, true}));
  EXPECT_TRUE(player().hasAchievement(rawValue(BHSingleLevelAchievement::TutorialComplete)));
  EXPECT_EQ(reports("attribution"), 1u);
  std::vector<plat::JournalEntry> analytics;
  for (const auto& entry : plat::Journal::shared().entries("analytics"))
    if (entry.name == "tutorialComplete") analytics.push_back(entry);
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0].args.at("userLevel"), plat::Value(int64_t{1}));
  EXPECT_EQ(analytics[0].args.at("userXP"), plat::Value(player().xp()));
  EXPECT_EQ(analytics[0].args.at("userScore"), plat::Value(player().totalCash()));
  EXPECT_FALSE(analytics[0].args.contains("thumbUserCurrentCashBalance"));

  send(Kind::BubbleDisappear);
  EXPECT_EQ(activeType(), BHTutorialTaskType::None);
  EXPECT_TRUE(done(BHTutorialTaskType::Level1));
  EXPECT_EQ(storedStep(), BHLevel1TutorialTask::kLastStep);
  send(Kind::RoomChanged);
  EXPECT_NE(activeType(), BHTutorialTaskType::Level1) << "a finished lesson never returns";
}

TEST_F(BHLevel1TutorialTaskTest, APotBoughtAtTheBlackboardSkipsToTheTasksBubble) {
  storeStep(18);
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "tap_chalkboard");
  send(Kind::PlasticPotBought);
  EXPECT_EQ(shown(), "tasks_best_way");
  const auto task = manager().activeTask;
  EXPECT_FALSE(task->wasShown(BHTutorialText::ChalkBoard));
  EXPECT_FALSE(task->wasShown(BHTutorialText::BuyPot));
  EXPECT_EQ(storedStep(), 21);
  send(Kind::PlasticPotBought);
  EXPECT_EQ(storedStep(), 21) << "only a step from 18 to 20 is skipped";
}

TEST_F(BHLevel1TutorialTaskTest, ARestartResumesAtTheStoredStepWithItsClient) {
  storeStep(2);
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "respect_level");
  EXPECT_EQ(plat::Defaults::standard().getString("CurrentTutorialClient"), "jane");
  advance(0.4);
  EXPECT_FALSE(atTheDoor());
  advance(0.2);
  EXPECT_EQ(atTheDoor(), BHClient::Jane);
  send(BHTutorialEvent::clientServed(BHClient::Jane));
  EXPECT_EQ(shown(), "respect_increase");
  send(BHTutorialEvent::clientServed(BHClient::Jane));
  EXPECT_EQ(shown(), "respect_increase") << "serving moves on only at a client step";
}

TEST_F(BHLevel1TutorialTaskTest, TheCompletionIsReportedOncePerPlayerAlsoAfterARestartAtTheLeaf) {
  storeStep(22);
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "tap_the_leaf");
  EXPECT_EQ(reports("analytics"), 1u);

  // The game restarts at the same step: the bubble comes again, the report does not.
  manager().activeTask.reset();
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "tap_the_leaf");
  EXPECT_EQ(reports("analytics"), 1u);
  EXPECT_EQ(reports("attribution"), 1u);
}

TEST_F(BHLevel1TutorialTaskTest, WhileACalledClientWaitsTheDoorOutOfViewBringsAReminderInPlaceOfTheBubble) {
  send(Kind::RoomChanged);
  send(BHTutorialEvent::scrollChanged(0, 500, 400));
  EXPECT_EQ(shown(), "roll_joint") << "Bob, called, is not at the door yet";
  advance(0.6);
  send(BHTutorialEvent::scrollChanged(0, 500, 400));
  EXPECT_EQ(shown(), "back_to_the_door");
  const size_t shownSoFar = bubbles.size();
  send(BHTutorialEvent::scrollChanged(0, 500, 300));
  EXPECT_EQ(bubbles.size(), shownSoFar) << "the reminder up already is not shown again";
  send(BHTutorialEvent::scrollChanged(0, 500, 480));
  EXPECT_EQ(shown(), "back_to_the_door") << "exactly 20 points from the end changes nothing";
  send(BHTutorialEvent::scrollChanged(0, 500, 490));
  EXPECT_EQ(shown(), "roll_joint");

  // Bob served and gone, Jane not called yet: nobody stands at the door.
  player().clientsContainer->weedClients.clear();
  send(BHTutorialEvent::clientServed(BHClient::Bob));
  send(BHTutorialEvent::scrollChanged(0, 500, 100));
  EXPECT_EQ(shown(), "get_on_with_it");

  // Ian sent away, the lesson still talks of respect.
  manager().activeTask.reset();
  storeStep(8);
  send(Kind::RoomChanged);
  send(BHTutorialEvent::scrollChanged(0, 500, 100));
  EXPECT_EQ(shown(), "low_respect_low_weed");

  manager().activeTask.reset();
  storeStep(9);
  send(Kind::RoomChanged);
  send(BHTutorialEvent::scrollChanged(0, 500, 100));
  EXPECT_EQ(shown(), "lets_grow") << "past the clients the door does not matter";
}

using Kind = BHTutorialEvent::Kind;

// A step that waits for one outcome of a choice moves on, or says again what it waits for, on the other one.
struct OtherOutcome {
  const char* name;
  int64_t step;
  std::vector<BHTutorialEvent> events;
  const char* shows;
};

void PrintTo(const OtherOutcome& outcome, std::ostream* out) { *out << outcome.name; }

class BHLevel1OtherOutcomeTest : public BHLevel1TutorialTaskTest, public testing::WithParamInterface<OtherOutcome> {};

TEST_P(BHLevel1OtherOutcomeTest, TheLessonGoesOnWithABubble) {
  const OtherOutcome& outcome = GetParam();
  storeStep(outcome.step);
  send(Kind::RoomChanged);
  for (const auto& event : outcome.events) send(event);
  EXPECT_EQ(shown(), outcome.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BHLevel1OtherOutcomeTest,
    testing::Values(
        // The sale the player had the weed for.
        OtherOutcome{"IanServed", 5, {BHTutorialEvent::clientServed(BHClient::Ian)}, "low_respect_low_weed"},
        OtherOutcome{
            "IanServedThenClosed", 5, {BHTutorialEvent::clientServed(BHClient::Ian), Kind::BubbleClose}, "lets_grow"},
        OtherOutcome{"FertsRunOut", 14, {Kind::BubbleDisappear}, "water_full_to_add_ferts"},
        // The pot filled at the first pour offers the fertilisers at once.
        OtherOutcome{"FertGivenEarly", 14, {Kind::MaxWater, Kind::SelectedFertilizer}, "plant_will_grow_faster"},
        OtherOutcome{"FertGivenToAFullPot", 15, {Kind::SelectedFertilizer}, "plant_will_grow_faster"},
        OtherOutcome{"TasksClosed", 21, {Kind::BubbleClose}, "tap_the_leaf"},
        OtherOutcome{"TasksRunOut", 21, {Kind::BubbleDisappear}, "tap_the_leaf"},
        OtherOutcome{"PlantsClosed", 23, {Kind::BubbleClose}, "good_to_go"},
        OtherOutcome{"PlantsRunOut", 23, {Kind::BubbleDisappear}, "good_to_go"}),
    [](const auto& each) { return std::string(each.param.name); });

// The pot step asks for a pot only of a player who has none besides the first: one bought before (the shop sells
// pots from the seeds' step on, and a room of six takes no more without a lamp) or of another kind passes it.
TEST_F(BHLevel1TutorialTaskTest, APotBoughtBeforeOrOfAnotherKindPassesThePotStep) {
  const auto standPot = [](size_t slot, BHWeedPotType type) {
    BHWeed& pot = *player().weedPots().at(slot);
    pot.potType = type;
    pot.bought = true;
  };
  storeStep(19);
  send(Kind::RoomChanged);
  ASSERT_EQ(shown(), "chalkboard");
  for (size_t slot = 1; slot < 6; ++slot) standPot(slot, BHWeedPotType::Plastic);
  close();
  EXPECT_EQ(shown(), "tasks_best_way");
  EXPECT_FALSE(manager().activeTask->wasShown(BHTutorialText::BuyPot));
  EXPECT_EQ(storedStep(), 21);

  // A game resumed at the pot step with a further pot standing.
  for (size_t slot = 1; slot < 6; ++slot) standPot(slot, BHWeedPotType::None);
  manager().activeTask.reset();
  storeStep(20);
  send(Kind::RoomChanged);
  ASSERT_EQ(shown(), "buy_pot");
  standPot(1, BHWeedPotType::Clay);
  send(Kind::PotOnScreen);
  EXPECT_EQ(shown(), "tasks_best_way") << "a clay pot bought at the step";
  manager().activeTask.reset();
  storeStep(20);
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "tasks_best_way") << "resumed with the pot standing";
}

}  // namespace
