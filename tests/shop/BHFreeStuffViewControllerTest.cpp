// The free-stuff screen: opened from the shop in place of a placeholder, the grid's sizes, a tap that pays and
// reloads, a tap that only opens a page, and going back to the shop.
#include <gtest/gtest.h>

#include "platform/core/Journal.h"
#include "platform/core/Strings.h"
#include "profile/containers/BHShopContainer.h"
#include "progression/RewardManager.h"
#include "shop/BHFreeStuffViewController.h"
#include "shop/ShopFixture.h"
#include "support/ScreenChecks.h"
#include "ui/BHAlertView.h"

namespace shop_test {
namespace {

class FreeStuffScreenTest : public ShopTest {
 protected:
  BHFreeStuffViewController& openFreeStuff() {
    BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
    openShop();
    EXPECT_TRUE(app.tap("shop.freeStuff"));
    app.advance(1);
    auto* screen = dynamic_cast<BHFreeStuffViewController*>(shop->presented().get());
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  static plat::CollectionView& grid(BHFreeStuffViewController& screen) { return *screen.collectionView.lock(); }
};

TEST_F(FreeStuffScreenTest, TwoColumnsOfTheGridsWidth) {
  const struct { double width, itemWidth, itemHeight; } cases[] = {{375, 169, 180.75}, {768, 365.5, 390.91}};
  for (const auto& c : cases) {
    const plat::Size size = BHFreeStuffViewController::itemSize(c.width);
    EXPECT_DOUBLE_EQ(size.width, c.itemWidth) << c.width;
    EXPECT_NEAR(size.height, c.itemHeight, 0.005) << c.width;
  }
}

TEST_F(FreeStuffScreenTest, TheShopOpensTheGridOfOffersAndATapThatPaysReloadsIt) {
  RewardManager::shared().avaliableSocialActions.erase(RewardManager::shared().avaliableSocialActions.begin() + 2);
  auto& screen = openFreeStuff();
  ASSERT_EQ(grid(screen).numberOfItems(0), 4);
  EXPECT_TRUE(testing_support::clippedTexts(screen.view()).empty());
  EXPECT_TRUE(testing_support::blankControls(screen.view()).empty());
  auto* cell = dynamic_cast<BHFreeStuffCollectionViewCell*>(app.find("freeStuff.cell.twitterFollow"));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->textLabel->text(), plat::Localizer::shared().text("reward_follow_twitter"));
  EXPECT_EQ(cell->frame().size.width, 169);

  ASSERT_TRUE(app.tap("freeStuff.cell.twitterFollow"));
  app.advance(1);
  const auto& stock = BHProfile::user()->shopContainer->stock;
  for (const char* seed : {"weed_bush", "weed_sativa", "weed_whitewidow"}) EXPECT_EQ(stock.at(seed), 1) << seed;
  auto* alert = dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId));
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->images->front()->name(), "bush_sativa_widow");
  alert->removeFromSuperview();
  app.advance(0.1);
  EXPECT_EQ(grid(screen).numberOfItems(0), 3);
  EXPECT_EQ(grid(screen).visibleCells().size(), 3u);
  EXPECT_EQ(app.find("freeStuff.cell.twitterFollow"), nullptr);

  // Facebook only opens its page.
  ASSERT_TRUE(app.tap("freeStuff.cell.facebookFollow"));
  app.advance(1);
  EXPECT_EQ(grid(screen).numberOfItems(0), 3);
  EXPECT_EQ(journal("url", "open").size(), 2u);

  ASSERT_TRUE(app.tap("freeStuff.back"));
  app.advance(1.5);
  EXPECT_EQ(shop->presented(), nullptr);
  EXPECT_EQ(top<BHShopViewController>(), shop.get());
}

}  // namespace
}  // namespace shop_test
