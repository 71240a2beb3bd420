// The inventory's views: the count badge, the segment bar, the three cells, the client image cell and the shop
// item pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHSound.h"
#include "clients/BHClientDescriptionViewController.h"
#include "platform/core/Journal.h"
#include "platform/draw/Image.h"
#include "platform/host/Headless.h"
#include "shop/BHInventoryCells.h"
#include "shop/BHInventorySegmentedView.h"
#include "shop/BHShopItemViewController.h"
#include "support/GameTest.h"
#include "support/SoundChecks.h"

namespace {

class InventoryViewsTest : public testing_support::GameTest {
 protected:
  plat::HeadlessApp app;
};

TEST_F(InventoryViewsTest, TheBadgeShowsItsCountOnTheMainLoopAndHidesAtZero) {
  auto badge = std::make_shared<BHBadgeInventoryView>(plat::Rect({0, 0}, {20, 20}));
  EXPECT_FALSE(badge->userInteractionEnabled());
  badge->setCount(255);
  EXPECT_EQ(badge->itemsCountLabel->text(), "") << "not before the main loop turns";
  app.drain();
  EXPECT_FALSE(badge->isHidden());
  EXPECT_EQ(badge->itemsCountLabel->text(), "255");
  badge->setCount(0);
  app.drain();
  EXPECT_TRUE(badge->isHidden());
  badge->layoutIfNeeded();
  EXPECT_EQ(badge->itemsCountLabel->layer().cornerRadius(), 10) << "round";

  // A badge gone before its turn changes nothing and does not crash.
  auto gone = std::make_shared<BHBadgeInventoryView>();
  gone->setCount(3);
  gone.reset();
  app.drain();
}

TEST_F(InventoryViewsTest, TheSelectedSegmentIgnoresTouchesAndTheBadgesStayOnTop) {
  BHInventorySegmentedView bar(plat::Rect({0, 0}, {351, 50}));
  ASSERT_TRUE(bar.buttons && bar.buttons->size() == 3u);
  for (int index : {2, 0, 1}) {
    bar.select(index);
    EXPECT_EQ(bar.selectionIndex, index);
    for (const auto& button : *bar.buttons) {
      EXPECT_EQ(button->isSelected(), button->tag() == index);
      EXPECT_EQ(button->userInteractionEnabled(), button->tag() != index);
    }
    const auto& order = bar.subviews();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[2], (*bar.buttons)[static_cast<size_t>(index)]) << "the selected button over its neighbours";
    EXPECT_EQ(order[3], bar.itemsBadgeView);
    EXPECT_EQ(order[4], bar.charactersBadgeView);
  }
}

TEST_F(InventoryViewsTest, HoldingCellsShowTheirCountsShortFromAMillionAndGreyWithoutAny) {
  plat::ImageCatalog::shared().setForTesting({{"weed_og", {80, 80}}});
  BHInventoryShopItemCell cell;
  cell.setFrame(plat::Rect({0, 0}, {76, 76}));
  struct Case {
    int64_t count;
    const char* text;  // nullptr: no number
  };
  for (const Case& c : {Case{0, nullptr}, Case{1, "1"}, Case{999999, "999999"}, Case{1000000, "1.00M"},
                        Case{1500000, "1.50M"}, Case{12345678, "12.35M"}}) {
    SCOPED_TRACE(c.count);
    cell.configure({"weed_og", c.count, "", "", std::nullopt});
    EXPECT_EQ(cell.countLabel->isHidden(), c.text == nullptr);
    EXPECT_EQ(cell.countLabel->text(), c.text ? c.text : "0");
    EXPECT_EQ(cell.shopItemImage->alpha(), c.count < 1 ? 0.5 : 1);
    ASSERT_NE(cell.shopItemImage->image(), nullptr);
    EXPECT_EQ(cell.shopItemImage->image() == plat::Image::named("weed_og"), c.count >= 1) << "a faded copy at 0";
  }
  cell.configure({"no_such_picture", 0, "", "", std::nullopt});
  EXPECT_EQ(cell.shopItemImage->image(), nullptr);
}

TEST_F(InventoryViewsTest, ClientItemCellsShowTheSellerUntilTheItemIsThePlayers) {
  plat::ImageCatalog::shared().setForTesting({{"btn_bong", {80, 80}}});
  BHInvenrotyClientItemCell cell;
  cell.setFrame(plat::Rect({0, 0}, {76, 76}));
  cell.configure({"bong", false, std::string(rawValue(BHClient::Bob)), "2/5", 10, false});
  EXPECT_FALSE(cell.clientView->isHidden());
  EXPECT_EQ(cell.clientImage->image(), image(BHClient::Bob));
  EXPECT_EQ(cell.itemImage->alpha(), 0.5);
  EXPECT_NE(cell.itemImage->image(), plat::Image::named("btn_bong")) << "greyed";
  EXPECT_FALSE(cell.text->isHidden());
  EXPECT_EQ(cell.text->text(), "2/5");
  EXPECT_FALSE(cell.viewedBadge->isHidden());

  cell.configure({"bong", true, std::nullopt, std::nullopt, 10, true});
  EXPECT_TRUE(cell.clientView->isHidden());
  EXPECT_EQ(cell.clientImage->image(), image(BHClient::Bob)) << "a row without seller leaves the picture";
  EXPECT_EQ(cell.itemImage->alpha(), 1);
  EXPECT_EQ(cell.itemImage->image(), plat::Image::named("btn_bong"));
  EXPECT_TRUE(cell.text->isHidden());
  EXPECT_TRUE(cell.viewedBadge->isHidden());
}

TEST_F(InventoryViewsTest, CharacterCellsAreRoundAndHalfSeenUntilTheClientCanVisit) {
  BHClientDescriptionCell cell;
  cell.setFrame(plat::Rect({0, 0}, {76, 76}));
  cell.layoutIfNeeded();
  cell.configure({std::string(rawValue(BHClient::Bob)), false, 3, false});
  EXPECT_EQ(cell.clientImage->layer().cornerRadius(), cell.clientImage->bounds().size.width / 2);
  EXPECT_EQ(cell.clientImage->alpha(), 0.5);
  EXPECT_EQ(cell.clientImage->image(), image(BHClient::Bob));
  EXPECT_FALSE(cell.viewedBadge->isHidden());
  cell.configure({std::string(rawValue(BHClient::Bob)), true, 3, true});
  EXPECT_EQ(cell.clientImage->alpha(), 1);
  EXPECT_TRUE(cell.viewedBadge->isHidden());
  // A name that is no client changes nothing.
  cell.configure({"no_such_client", false, 3, false});
  EXPECT_EQ(cell.clientImage->alpha(), 1);
  EXPECT_TRUE(cell.viewedBadge->isHidden());
}

TEST_F(InventoryViewsTest, TheClientImageCellReachesBeyondItsEdges) {
  BHClientDescriptionViewCell cell;
  cell.setFrame(plat::Rect({0, 0}, {100, 100}));
  cell.setClientImage(plat::Image::placeholder("pic", {50, 50}));
  cell.layoutIfNeeded();
  EXPECT_EQ(cell.clientImage->frame(), plat::Rect({-20.5, -9.5}, {141, 141}));
  cell.prepareForReuse();
  EXPECT_EQ(cell.clientImage->image(), nullptr);
}

TEST_F(InventoryViewsTest, TheShopItemPopUpShowsItsItemAndCloses) {
  auto host = std::make_shared<plat::ViewController>();
  app.setRoot(host);
  app.drain();
  struct Case {
    std::optional<BHInventoryShopItem> item;
    std::string title;
  };
  for (const Case& c :
       {Case{BHInventoryShopItem{"no_such_picture", 2, "A text.", "A title", ""}, "A title"}, Case{std::nullopt, ""}}) {
    auto popup = std::make_shared<BHShopItemViewController>();
    popup->shopItem = c.item;
    host->present(popup, false);
    app.advance(0.5);
    EXPECT_EQ(popup->titleLabel->text(), c.title);
    EXPECT_EQ(popup->descriptionLabel->text(), c.item ? c.item->description : "");
    EXPECT_EQ(popup->imageView->image(), nullptr);
    plat::Journal::shared().clear();
    ASSERT_TRUE(app.tap("shopItem.close"));
    app.advance(1);
    EXPECT_EQ(host->presented(), nullptr);
    EXPECT_TRUE(testing_support::soundAsked(name(BHSound::TapWhenBack)));
  }
}

}  // namespace
