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
  ASSERT_EQ(BHWeedMachine::shared().state, WeedMachineState::ready);
  app.advance(0.5);
  EXPECT_FALSE(room->weedMachineCashLabel->isHidden());
  EXPECT_EQ(imageOf(*room->spaceshipImageView), "spaceship_on");
  EXPECT_EQ(testing_support::clippedTexts(room->view()), std::vector<std::string>{});
  const auto dir = std::filesystem::path(::testing::TempDir());
  ASSERT_TRUE(app.renderPng(dir / "backyard-start.png", 2).ok());
  room->scrollToCenter();
  app.advance(1);
  ASSERT_TRUE(app.renderPng(dir / "backyard-end.png", 2).ok());
}

}  // namespace
}  // namespace backyard_test
