// The weed machine standing in the backyard: its look and its tap in each state, the live time left, and the
// cones that carry the pay-out to the cash counter.
#include <gtest/gtest.h>

#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "devices/WeedMachineViewController.h"
#include "rooms_outer/BHBackyardFixture.h"

namespace backyard_test {
namespace {

class BHBackyardWeedMachineTest : public BackyardFixture {
 protected:
  void SetUp() override {
    BackyardFixture::SetUp();
    BHProfile::user()->addItem(BHItem::WeedMachine);
    BHProfile::user()->setFreeWeed(100);
  }
  static BHWeedMachine& machine() { return BHWeedMachine::shared(); }
  static void load() { ASSERT_TRUE(machine().start({{"weed", {.count = 25}}})); }
  size_t conesFlying() const {
    size_t count = 0;
    for (const auto& view : hud()->view().subviews()) count += view->accessibilityId() == "backyard.cone" ? 1 : 0;
    return count;
  }
};

TEST_F(BHBackyardWeedMachineTest, LooksAndTapsFollowTheMachinesState) {
  showBackyard();
  EXPECT_FALSE(room->weedMachineView->isHidden());
  EXPECT_TRUE(room->weedMachineBorderView->isHidden());
  EXPECT_TRUE(room->weedMachineCashLabel->isHidden());
  EXPECT_TRUE(room->weedMachineTimeView->isHidden());
  ASSERT_TRUE(tapItem(room->weedMachineView));
  app.advance(0.5);
  EXPECT_NE(top<WeedMachineViewController>(), nullptr) << "an idle machine opens its screen";
  top<WeedMachineViewController>()->dismiss(false);
  app.advance(0.5);

  load();
  const double work = machine().timeToComplete;
  const int64_t cash = machine().loadedCash;
  app.drain();
  EXPECT_FALSE(room->weedMachineTimeView->isHidden());
  EXPECT_TRUE(room->weedMachineCashLabel->isHidden());
  EXPECT_EQ(room->weedMachineTimeLabel->text(), longDurationText(work));
  tutorialEvents();
  ASSERT_TRUE(tapItem(room->weedMachineView));
  app.advance(0.5);
  EXPECT_EQ(tutorialEvents(), std::vector<std::string>{"WeedMachineTapInProgress"});
  EXPECT_EQ(top<WeedMachineViewController>(), nullptr) << "a running machine does not open";

  // The label counts down with the machine's tick, not only at a reload.
  app.advance(work / 2);
  EXPECT_EQ(room->weedMachineTimeLabel->text(), longDurationText(machine().timeLeft()));
  EXPECT_NE(room->weedMachineTimeLabel->text(), longDurationText(work));

  app.advance(work / 2 + 5);
  EXPECT_EQ(machine().state, WeedMachineState::ready);
  EXPECT_TRUE(room->weedMachineTimeView->isHidden());
  EXPECT_FALSE(room->weedMachineBorderView->isHidden());
  EXPECT_TRUE(room->weedMachineBorderView->layer().hasAnimations()) << "the ready border pulses";
  EXPECT_EQ(room->weedMachineCashLabel->text(), "$" + std::to_string(cash));
}

TEST_F(BHBackyardWeedMachineTest, OnAFriendsFarmTheMachineOnlyTalksToTheTutorial) {
  auto pal = BHProfile::create(profile_test::Dict{{"kGameId", "friend"}}, true);
  BHProfile::setCurrent(pal);
  pal->addItem(BHItem::WeedMachine);
  showBackyard();
  tutorialEvents();
  ASSERT_TRUE(tapItem(room->weedMachineView));
  app.advance(0.5);
  EXPECT_EQ(tutorialEvents(), (std::vector<std::string>{"NoFriendMoneyCollect"}));
  EXPECT_EQ(top<WeedMachineViewController>(), nullptr);
}

TEST_F(BHBackyardWeedMachineTest, ConesPerLoadedItems) {
  for (const auto& [items, cones] :
       std::vector<std::pair<int64_t, int64_t>>{{0, 10}, {1, 1}, {10, 10}, {11, 10}, {15, 11}, {60, 20}}) {
    EXPECT_EQ(BHBackyardRoomViewController::coneCount(items), cones) << items;
  }
}

TEST_F(BHBackyardWeedMachineTest, ThePayOutFliesAsConesAndTheLastLandsOnTheExactTotal) {
  load();
  app.advance(machine().timeToComplete + 5);
  showBackyard();
  auto dashboard = hud();
  // Eleven cones of 91 each; the last brings the remainder.
  machine().loadedItemsCount = 15;
  machine().loadedCash = 1001;
  const int64_t start = BHProfile::user()->totalCash();
  ASSERT_TRUE(tapItem(room->weedMachineView));
  EXPECT_EQ(conesFlying(), 11u);
  EXPECT_TRUE(dashboard->conesAnimating);
  EXPECT_EQ(dashboard->cashLabel->text(), shortStringValue(start));
  EXPECT_EQ(machine().state, WeedMachineState::idle) << "the machine pays at once";
  EXPECT_EQ(BHProfile::user()->totalCash(), start + 1001);

  app.advance(3.45);  // the tenth cone has landed, the eleventh not yet
  EXPECT_EQ(dashboard->cashLabel->text(), shortStringValue(start + 910));
  EXPECT_EQ(conesFlying(), 1u);
  app.advance(0.2);
  EXPECT_EQ(dashboard->cashLabel->text(), shortStringValue(start + 1001));
  EXPECT_TRUE(dashboard->conesAnimating) << "until the last glow is over";
  app.advance(0.5);
  EXPECT_FALSE(dashboard->conesAnimating);
  EXPECT_EQ(conesFlying(), 0u);
}

TEST_F(BHBackyardWeedMachineTest, AStartTotalOfAMillionShowsInMillions) {
  load();
  app.advance(machine().timeToComplete + 5);
  BHProfile::user()->setFreeCash(1'000'000);
  showBackyard();
  ASSERT_TRUE(tapItem(room->weedMachineView));
  EXPECT_EQ(hud()->cashLabel->text(), "1.00M");
}

}  // namespace
}  // namespace backyard_test
