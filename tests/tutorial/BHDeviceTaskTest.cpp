// The devices' lesson steps, row by row of their table: what each shows and when again, what ends it, and which
// steps the player may close away.
#include "tutorial/BHDeviceTask.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/TutorialTest.h"

namespace {

class BHDeviceTaskTest : public testing_support::TutorialTest {
 protected:
  // Makes the step the active task, as the factory's rules would.
  std::shared_ptr<BHDeviceTask> start(const BHDeviceStep& step) {
    auto task = std::make_shared<BHDeviceTask>(step);
    manager().activeTask = task;
    task->delegate = manager().weak_from_this();
    task->activate();
    return task;
  }
};

TEST_F(BHDeviceTaskTest, EveryStepShowsItsBubbleOnItsEventsAndEndsOnItsOwn) {
  for (const BHDeviceStep& step : deviceSteps()) {
    SCOPED_TRACE(std::string(rawValue(step.type)));
    bubbles.clear();
    auto task = start(step);
    ASSERT_EQ(bubbles.size(), 1u);
    ASSERT_TRUE(bubbles[0]);
    EXPECT_EQ(bubbles[0]->tutorialText, step.text);
    EXPECT_TRUE(bubbles[0]->closeable);
    EXPECT_FALSE(bubbles[0]->disappearing);
    for (const auto kind : step.shownOn()) send(kind);
    EXPECT_EQ(bubbles.size(), 1 + step.shownOn().size()) << "each of its events shows the bubble again";

    send(Kind::BubbleClose);
    EXPECT_EQ(task->completed, step.closeFinishes);
    if (step.closeFinishes) {
      EXPECT_TRUE(done(step.type));
      continue;
    }
    EXPECT_EQ(manager().activeTask, task) << "closing only hides the bubble";
    EXPECT_EQ(shown(), "");
    const size_t before = bubbles.size();
    send(BHTutorialEvent::scrollChanged(0, 10, 5));
    send(BHTutorialEvent::clientServed(BHClient::Bob));
    send(step.finishedBy);
    EXPECT_TRUE(task->completed);
    EXPECT_TRUE(done(step.type));
    EXPECT_EQ(bubbles.size(), before + 1) << "the finishing event only hides the bubble";
    EXPECT_EQ(shown(), "");
  }
}

TEST_F(BHDeviceTaskTest, TheTableHoldsEachDevicesCourseWithTextsNamedAsTheirSteps) {
  std::map<DeviceType, size_t> steps;
  std::set<BHTutorialTaskType> types;
  std::vector<std::string> closable;
  for (const BHDeviceStep& step : deviceSteps()) {
    ++steps[step.device];
    types.insert(step.type);
    if (step.closeFinishes) closable.emplace_back(rawValue(step.type));
    EXPECT_EQ(deviceStep(step.type), &step);
    const std::string expectedText = step.type == BHTutorialTaskType::SpaceCrystallizerBought
                                         ? "spacecrystallize_bought"
                                         : std::string(rawValue(step.type));
    EXPECT_EQ(rawValue(step.text), expectedText);
  }
  using D = DeviceType;
  EXPECT_EQ(steps, (std::map<DeviceType, size_t>{{D::spacecrystallizer, 8},
                                                 {D::waxkit, 7},
                                                 {D::distiller, 5},
                                                 {D::chocolator, 7},
                                                 {D::oven, 6},
                                                 {D::press, 6},
                                                 {D::grinder, 5},
                                                 {D::goldgrinder, 5},
                                                 {D::aliengrinder, 6},
                                                 {D::jellofreezer, 7},
                                                 {D::vacuumizer, 6},
                                                 {D::crusher, 7},
                                                 {D::shaker, 7}}));
  EXPECT_EQ(types.size(), deviceSteps().size()) << "one row per step type";
  EXPECT_EQ(closable, (std::vector<std::string>{"spacecrystallizer_add_roids", "jello_freezer_add_roids",
                                                "vacuumizer_add_roids", "crusher_add_roids", "shaker_add_roids"}));
  EXPECT_EQ(deviceStep(BHTutorialTaskType::Level1), nullptr);
}

TEST_F(BHDeviceTaskTest, TheSpaceCrystallizersWeedStepComesBackAfterItsOwnDevicesIngredientsOnly) {
  auto task = start(*deviceStep(BHTutorialTaskType::TapSpaceCrystallizerAddWeed));
  send(Kind::BubbleClose);
  send(Kind::WaxKitWeedAdded);
  EXPECT_EQ(shown(), "") << "another device's event";
  for (const auto kind : {Kind::SpaceCrystallizerAlienWeedAdded, Kind::SpaceCrystallizerAlienFertilizerAdded}) {
    send(Kind::BubbleClose);
    send(kind);
    EXPECT_EQ(shown(), "spacecrystallizer_add_weed") << name(kind);
  }
}

TEST_F(BHDeviceTaskTest, LinkingAnAccountEndsAnyStep) {
  auto task = start(*deviceStep(BHTutorialTaskType::OvenBought));
  send(Kind::ConnectFacebook);
  EXPECT_TRUE(task->completed);
  EXPECT_TRUE(done(BHTutorialTaskType::OvenBought));
}

}  // namespace
