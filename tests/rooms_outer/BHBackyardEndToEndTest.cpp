// A game in the backyard from end to end, through the root screen and real taps: the weed machine loaded on its
// screen, run on the clock and collected into the cash counter; the spaceship fuelled and flown to the spacebar;
// the bus to the RV and the back sign to the weed room.
#include <gtest/gtest.h>

#include "common/Helpers.h"
#include "devices/WeedMachineViewController.h"
#include "rooms_outer/BHBackyardFixture.h"

namespace backyard_test {
namespace {

class BHBackyardEndToEndTest : public BackyardFixture {
 protected:
  // A tap at the middle of a view, as the player makes it.
  void tapOn(const plat::View& view) {
    app.tap(view.convert(plat::Point{view.bounds().size.width / 2, view.bounds().size.height / 2}, nullptr));
  }
  // Back to the backyard from wherever the player went.
  void backToTheBackyard() {
    BHProfile::current()->setCurrentRoom(BHRoom::Backyard, false, std::nullopt);
    app.advance(1);
    room = std::dynamic_pointer_cast<BHBackyardRoomViewController>(main->locationViewController.lock());
    ASSERT_TRUE(room);
  }
};

TEST_F(BHBackyardEndToEndTest, MachineSpaceshipBusAndSign) {
  auto player = BHProfile::user();
  for (BHItem item : {BHItem::WeedMachine, BHItem::UfoPad, BHItem::Spaceship, BHItem::Rv}) player->addItem(item);
  player->addValues({.weed = 20 - player->totalWeed(), .coins = 3 - player->coins()});
  player->addEdible(BHEdible::crystal, 1);
  showBackyard();

  // The machine: loaded on its screen, run, collected with the cones landing on the counter.
  closeAlerts();
  scrollToMachineAndShip();
  tapOn(*room->weedMachineView);
  app.advance(0.5);
  auto* screen = top<WeedMachineViewController>();
  ASSERT_NE(screen, nullptr) << "the idle machine opened its screen";
  screen->stockCollectionView->layoutIfNeeded();
  auto cell = screen->stockCollectionView->cellForItem({0, 0});
  ASSERT_TRUE(cell);
  tapOn(*cell);
  app.advance(0.3);
  ASSERT_TRUE(app.tap("weedMachine.start"));
  app.advance(2);
  EXPECT_EQ(top<WeedMachineViewController>(), nullptr);
  ASSERT_EQ(BHWeedMachine::shared().state, WeedMachineState::inProgress);
  EXPECT_FALSE(room->weedMachineTimeView->isHidden());
  const int64_t pay = BHWeedMachine::shared().loadedCash;
  app.advance(BHWeedMachine::shared().timeLeft() + 5);
  EXPECT_FALSE(room->weedMachineCashLabel->isHidden());
  const int64_t cash = player->totalCash();
  tapOn(*room->weedMachineView);
  EXPECT_EQ(player->totalCash(), cash + pay);
  app.advance(6);
  EXPECT_FALSE(hud()->conesAnimating);
  EXPECT_EQ(hud()->cashLabel->text(), shortStringValue(cash + pay)) << "the cones landed on the counter";
  EXPECT_TRUE(room->weedMachineCashLabel->isHidden());

  // The spaceship: fuelled with the crystal, then flown to the spacebar.
  tapOn(*room->spaceshipImageView);
  app.advance(0.3);
  ASSERT_TRUE(app.tap("backyard.fuel"));
  app.advance(1.2);
  EXPECT_TRUE(BHProfile::current()->ediblesContainer->spaceshipReady);
  tapOn(*room->spaceshipImageView);
  app.advance(12);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Spacebar);
  EXPECT_EQ(player->spacebarVisitCount(), 1);
  EXPECT_NE(main->locationViewController.lock(), room) << "the spacebar replaced the backyard";

  // The bus to the RV, the back sign to the weed room.
  backToTheBackyard();
  ASSERT_TRUE(tapItem(room->busView));
  app.advance(1);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::RV);
  backToTheBackyard();
  room->scrollToStart();
  app.advance(1);
  tapOn(*room->signView);
  app.advance(1.5);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Weed);
}

}  // namespace
}  // namespace backyard_test
