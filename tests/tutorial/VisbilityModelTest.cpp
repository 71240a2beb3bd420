#include <gtest/gtest.h>

#include <set>

#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "support/GameTest.h"
#include "tutorial/VisbilityModel.h"

namespace {

using Kind = BHTutorialEvent::Kind;

class VisbilityModelTest : public testing_support::GameTest {
 protected:
  static void progress(BHLevel level, const std::set<BHTutorialTaskType>& completed) {
    const auto user = BHProfile::user();
    user->setLevel(level);
    user->clearCompletedTutorialTasks();
    for (const auto type : completed) user->completeTutorialTask(type);
  }
  // With the player's level and completed steps, as the tutorial manager updates it.
  static void update(VisbilityModel& model, const BHTutorialEvent& event) {
    const auto user = BHProfile::user();
    model.update(event, user->level(), user->tasksContainer->completedTutorialTasks);
  }
};

// The flags of the conditions A to E, in that order, as one model (extraCash and plasma at their start values).
VisbilityModel flags(bool a, bool b, bool c, bool d, bool e) {
  VisbilityModel m;
  m.water = m.weed = m.cash = m.rightScrollArrow = a;
  m.leftScrollArrow = m.shop = m.buySome = m.tasks = m.leaf = m.pissOffButton = m.rollJointButton = m.respect = b;
  m.sellItemButton = c;
  m.alienWeed = m.map = m.threeWheeler = m.freeStuff = m.rate = m.lamp = m.weedOfFortune = d;
  m.firstRack = e;
  return m;
}

TEST_F(VisbilityModelTest, TheFlagsFollowTheLevelAndTheCompletedSteps) {
  using Task = BHTutorialTaskType;
  struct Case {
    BHLevel level;
    std::set<Task> completed;
    VisbilityModel expected;
  };
  for (const Case& c : {
           Case{BHLevel::Tutorial, {}, flags(false, false, false, false, false)},
           Case{BHLevel::Tutorial, {Task::Welcome}, flags(true, false, false, false, false)},
           Case{BHLevel::Shop, {Task::BuyFridge}, flags(true, false, true, false, false)},
           Case{BHLevel::Shop, {Task::Level1, Task::Level2}, flags(true, true, false, true, false)},
           Case{BHLevel::High, {}, flags(true, true, true, false, false)},
           Case{BHLevel::Tutorial,
                {Task::Welcome, Task::Level1, Task::BuyFridge, Task::Level2, Task::Level3},
                flags(true, true, true, true, false)},
           Case{BHLevel::Strains, {}, flags(true, true, true, true, true)},
           Case{BHLevel::Heaven, {}, flags(true, true, true, true, true)},
       }) {
    progress(c.level, c.completed);
    for (const Kind kind : {Kind::RoomChanged, Kind::NewLevelControllerDismissed}) {
      VisbilityModel model;
      update(model, kind);
      EXPECT_EQ(model, c.expected) << rawValue(c.level) << " " << c.completed.size() << " " << name(kind);
    }
  }
}

TEST_F(VisbilityModelTest, OtherEventsAndTheUnconditionedFlagsAreLeftAsTheyAre) {
  progress(BHLevel::Tutorial, {});
  VisbilityModel model;
  model.extraCash = false;
  model.plasma = true;
  const VisbilityModel before = model;
  for (const auto& event : {BHTutorialEvent(Kind::PlantWatered), BHTutorialEvent(Kind::GameStarted),
                            BHTutorialEvent::doorVisible(true, 1), BHTutorialEvent::highChanged(2, 9)}) {
    update(model, event);
    EXPECT_EQ(model, before) << name(event.kind);
  }
  update(model, Kind::RoomChanged);
  EXPECT_FALSE(model.water);
  EXPECT_FALSE(model.extraCash);
  EXPECT_TRUE(model.plasma);
}

}  // namespace
