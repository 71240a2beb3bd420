// Pictures of the backyard with every object owned: the weed machine ready and the spaceship fuelled, with no
// text cut short.
#include <gtest/gtest.h>

#include <filesystem>

#include "rooms_outer/BHBackyardFixture.h"
#include "support/ScreenChecks.h"

namespace backyard_test {
namespace {

class BHBackyardPicturesTest : public BackyardFixture {};

TEST_F(BHBackyardPicturesTest, MachineReadyAndSpaceshipFuelled) {
  auto player = BHProfile::user();
  for (BHItem item : {BHItem::WeedMachine, BHItem::Spaceship, BHItem::UfoPad, BHItem::Tiki, BHItem::Bbq,
                      BHItem::Sprinkler, BHItem::Rv, BHItem::Deweeder, BHItem::Chameleon})
    player->addItem(item);
  player->setFreeWeed(20);
  ASSERT_TRUE(BHWeedMachine::shared().start({{"weed", {.count = 2}}}));
  app.advance(800);
  player->ediblesContainer->spaceshipReady = true;
  BHChameleonManager::shared().location = BHRoom::Backyard;
  showBackyard();
  closeAlerts();
  ASSERT_EQ(BHWeedMachine::shared().state, WeedMachineState::ready);
  EXPECT_FALSE(room->weedMachineCashLabel->isHidden());
  EXPECT_EQ(imageOf(*room->spaceshipImageView), "spaceship_on");
  EXPECT_EQ(testing_support::clippedTexts(room->view()), std::vector<std::string>{});
  // Scrolled so that the machine and the spaceship stand side by side.
  scrollToMachineAndShip();
  const plat::Rect machine = room->weedMachineView->convert(room->weedMachineView->bounds(), nullptr);
  const plat::Rect ship = room->spaceshipContainerView->convert(room->spaceshipContainerView->bounds(), nullptr);
  EXPECT_GE(machine.origin.x, 0);
  EXPECT_LE(ship.maxX(), 375);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "backyard-machine-spaceship.png", 2).ok());
}

}  // namespace
}  // namespace backyard_test
