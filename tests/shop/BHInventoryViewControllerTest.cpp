// The inventory screen opened from the pause screen: its three segments, what each row opens, the badges that
// fall as rows are seen, and where closing it goes back to.
#include "shop/BHInventoryViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/BHPauseViewController.h"
#include "app/BHShowRoom.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHSound.h"
#include "clients/BHClientDescriptionViewController.h"
#include "hud/BHCurrencyStores.h"
#include "platform/core/Journal.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Window.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "shop/BHInventoryCells.h"
#include "shop/BHShopItemViewController.h"
#include "shop/ShopFixture.h"
#include "support/ScreenChecks.h"
#include "support/SoundChecks.h"
#include "ui/BHAlertView.h"

namespace {

using Badges = BHProfile::BHInventoryBadgesContainer;

class InventoryScreenTest : public app_test::AppShellTest {
 protected:
  InventoryScreenTest() = default;
  explicit InventoryScreenTest(plat::HostOptions options) : AppShellTest(std::move(options)) {}

  // The inventory over the pause screen of a player at the level Locker who owns the fridge.
  BHInventoryViewController& open() {
    auto player = BHProfile::user();
    player->setLevel(BHLevel::Locker);
    player->setItems({BHItem::Fridge});
    player->setFreeCash(1500);
    mainScreen();
    // The detail pop-ups stand on the application's window.
    BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
    player->startInventoryBadgesRecount();
    plat::NotificationCenter::shared().post(plat::names::BackRequested);
    app.advance(1);
    EXPECT_TRUE(app.tap("pause.inventory"));
    app.advance(1);
    inventory = top<BHInventoryViewController>();
    EXPECT_NE(inventory, nullptr);
    return *inventory;
  }
  static const Badges& badges() { return *BHProfile::user()->inventroyBadgesContainer; }
  void select(int row) {
    inventory->didSelect(*inventory->collectionView, {0, row});
    app.advance(1);
  }
  void page(int tag) {
    inventory->selectPage((*inventory->segmentedView->buttons)[static_cast<size_t>(tag)].get());
    app.advance(0.5);
  }
  int holding(std::string_view name) const {
    const auto& rows = inventory->inventoryShopItemsManager.shopItems;
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.name == name; });
    EXPECT_NE(it, rows.end()) << name;
    return static_cast<int>(it - rows.begin());
  }
  template <class Row>
  static int index(const std::vector<Row>& rows, const std::function<bool(const Row&)>& pick) {
    const auto it = std::find_if(rows.begin(), rows.end(), pick);
    EXPECT_NE(it, rows.end());
    return static_cast<int>(it - rows.begin());
  }
  BHAlertView* alert() const { return dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId)); }
  void closeTop() {
    if (auto* shown = app.topControllerAny()) shown->dismiss(false);
    app.advance(1);
  }

  BHInventoryViewController* inventory = nullptr;
};

TEST_F(InventoryScreenTest, TheHoldingsListTheirRowsAndClosingGoesBackToThePauseScreen) {
  auto& screen = open();
  EXPECT_EQ(screen.itemType, BHInventoryViewController::ItemType::shop);
  EXPECT_EQ(screen.collectionView->numberOfItems(0),
            static_cast<int>(screen.inventoryShopItemsManager.shopItems.size()));
  EXPECT_EQ(screen.inventoryShopItemsManager.shopItems.front().count, 1500);
  auto first = std::dynamic_pointer_cast<BHInventoryShopItemCell>(screen.collectionView->cellForItem({0, 0}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->countLabel->text(), "1500");

  // Closed over the pause screen, the inventory goes back to it: the rooms come back when the pause screen closes.
  int shown = 0;
  auto watch = showRoomSubject().publisher().sink([&](const BHNotificationShowRoom&) { ++shown; });
  ASSERT_TRUE(app.tap("inventory.back"));
  app.advance(1);
  EXPECT_EQ(shown, 0) << "the pause screen is still up";
  EXPECT_EQ(top<BHInventoryViewController>(), nullptr);
  EXPECT_NE(top<BHPauseViewController>(), nullptr);
  EXPECT_TRUE(testing_support::soundAsked(name(BHSound::TapWhenBack)));
  ASSERT_TRUE(app.tap("pause.close"));
  app.advance(1);
  EXPECT_EQ(shown, 1);
}

TEST_F(InventoryScreenTest, OpenedFromTheWeedRoomClosingBringsTheRoomBack) {
  auto& main = mainScreen();
  auto room = std::dynamic_pointer_cast<BHWeedRoomViewController>(main.locationViewController.lock());
  ASSERT_NE(room, nullptr);
  room->tappableItems.at(room->backpackImageView.get())->action();
  app.advance(1);
  ASSERT_NE(top<BHInventoryViewController>(), nullptr);
  int shown = 0;
  auto watch = showRoomSubject().publisher().sink([&](const BHNotificationShowRoom&) { ++shown; });
  ASSERT_TRUE(app.tap("inventory.back"));
  EXPECT_EQ(shown, 0) << "only once the inventory has gone";
  app.advance(1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(top<BHInventoryViewController>(), nullptr);
}

TEST_F(InventoryScreenTest, CashAndCoinRowsOpenTheirBanksAndRowsThatStillNeedSomethingSayWhat) {
  open();
  select(holding("icon_cash"));
  EXPECT_NE(top<BHBankViewController>(), nullptr);
  EXPECT_EQ(alert(), nullptr);
  closeTop();
  select(holding("icon_coin"));
  EXPECT_NE(top<BHCoinBankViewController>(), nullptr);
  EXPECT_EQ(alert(), nullptr);
  closeTop();

  // A booster: what it needs in red, in place of the button; the player leaves by the close cross.
  const auto boosters = BHShopConfig::sectionItems(BHShopSection::Boosters);
  ASSERT_FALSE(boosters.empty());
  select(holding(boosters.back()->key));
  auto* booster = alert();
  ASSERT_NE(booster, nullptr);
  EXPECT_EQ(top<BHShopItemViewController>(), nullptr);
  EXPECT_EQ(booster->messageLabel->textColor(), plat::Color::rgb255(0x92, 0xa9, 0xc9));
  auto* required = dynamic_cast<plat::Label*>(booster->contentView->find("inventory.requirement"));
  ASSERT_NE(required, nullptr);
  EXPECT_EQ(required->text(), "RV or Space Bar required");
  EXPECT_EQ(required->textColor(), plat::Color::rgb255(0xb9, 0x03, 0x03));
  EXPECT_EQ(required->frame(), booster->buttons[0]->frame());
  EXPECT_TRUE(booster->buttons[0]->isHidden());
  EXPECT_EQ(testing_support::clippedTexts(*booster), std::vector<std::string>{});
  ASSERT_TRUE(app.tap(BHAlertView::kCloseId));
  app.advance(1);
  EXPECT_EQ(alert(), nullptr);
}

TEST_F(InventoryScreenTest, ClientItemsOpenTheirCardWithTheSellerUntilThePlayerHasThem) {
  auto& screen = open();
  page(1);
  ASSERT_EQ(screen.collectionView->numberOfItems(0), static_cast<int>(badges().clientItems.size()));
  struct Case {
    BHItem item;
    bool owned;
  };
  for (const Case& c : {Case{BHItem::Fridge, true}, Case{BHItem::Bong, false}}) {
    SCOPED_TRACE(rawValue(c.item));
    plat::Journal::shared().clear();
    const auto& rows = badges().clientItems;
    select(index<BHInventoryClientItem>(rows, [&](const auto& r) { return r.name == rawValue(c.item); }));
    auto* card = top<BHClientItemViewController>();
    ASSERT_NE(card, nullptr);
    const auto seller = itemSeller(c.item);
    ASSERT_TRUE(seller);
    EXPECT_EQ(card->item, seller->second);
    EXPECT_EQ(card->itemAvailable, c.owned);
    EXPECT_EQ(card->client, c.owned ? std::nullopt : std::optional(seller->first));
    EXPECT_TRUE(card->fromInventory);
    EXPECT_FALSE(card->needToNotify);
    EXPECT_EQ(card->transitioningDelegate, screen.fadeTransitioningDelegate);
    EXPECT_EQ(card->delegate.lock().get(), static_cast<BHClientItemViewControllerDelegate*>(&screen));
    EXPECT_TRUE(testing_support::soundAsked(name(BHSound::Magic4)));
    closeTop();
  }
}

// A row tapped while the container still marks the one before is marked too, once that one is done.
TEST_F(InventoryScreenTest, ClientRowsMarkedSeenLowerTheBadgesAlsoWhenTappedWhileBusy) {
  auto& screen = open();
  page(1);
  std::vector<std::string> unseen;
  for (const auto& row : badges().clientItems) {
    if (!row.badgeIsHidden && unseen.size() < 2) unseen.push_back(row.name);
  }
  ASSERT_EQ(unseen.size(), 2u);
  const int before = badges().badgedItemsCount;
  EXPECT_EQ(screen.segmentedView->itemsBadgeView->itemsCountLabel->text(), std::to_string(before));
  for (const auto& name : unseen) {
    screen.didSelect(
        *screen.collectionView,
        {0, index<BHInventoryClientItem>(badges().clientItems, [&](const auto& r) { return r.name == name; })});
  }
  EXPECT_FALSE(badges().isFree);
  app.advance(1);
  EXPECT_EQ(badges().badgedItemsCount, before - 2);
  for (const auto& name : unseen) EXPECT_TRUE(badges().viewedItems.contains(name)) << name;
  EXPECT_EQ(screen.segmentedView->itemsBadgeView->itemsCountLabel->text(), std::to_string(before - 2));
}

TEST_F(InventoryScreenTest, CharactersOpenTheirDescriptionOnlyOnceTheyCanVisit) {
  auto& screen = open();
  page(2);
  const auto& rows = badges().clientsDescriptions;
  ASSERT_EQ(screen.collectionView->numberOfItems(0), static_cast<int>(rows.size()));
  const int locked = index<BHInventoryClientDescription>(rows, [](const auto& r) { return !r.isAvailable; });
  const std::string lockedName = rows[static_cast<size_t>(locked)].name;
  const bool lockedBadge = rows[static_cast<size_t>(locked)].badgeIsHidden;
  select(locked);
  EXPECT_EQ(top<BHInventoryViewController>(), &screen) << "nothing opens";
  EXPECT_FALSE(badges().viewedCharacters.contains(lockedName));
  EXPECT_EQ(badges().clientsDescriptions[static_cast<size_t>(locked)].badgeIsHidden, lockedBadge);

  const int visitor =
      index<BHInventoryClientDescription>(rows, [](const auto& r) { return r.isAvailable && !r.badgeIsHidden; });
  const std::string name = rows[static_cast<size_t>(visitor)].name;
  const int before = badges().badgedClientCount;
  select(visitor);
  auto* description = top<BHClientDescriptionViewController>();
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->client, fromRaw<BHClient>(name));
  EXPECT_EQ(badges().badgedClientCount, before - 1);
  EXPECT_EQ(screen.segmentedView->charactersBadgeView->itemsCountLabel->text(), std::to_string(before - 1));
  const auto& now = badges().clientsDescriptions;
  EXPECT_TRUE(
      now[static_cast<size_t>(index<BHInventoryClientDescription>(now, [&](const auto& r) { return r.name == name; }))]
          .badgeIsHidden);
}

TEST_F(InventoryScreenTest, SwitchingSegmentsGoesBackToTheTopWithoutRebuildingTheHoldings) {
  auto& screen = open();
  screen.collectionView->setContentOffset({0, 300});
  const int itemsBadge = badges().badgedItemsCount;
  BHProfile::user()->setFreeCash(99);
  for (int tag : {1, 2, 0}) {
    page(tag);
    EXPECT_EQ(screen.segmentedView->selectionIndex, tag);
    EXPECT_EQ(screen.collectionView->contentOffset().y, screen.collectionView->frameForItem({0, 0})->origin.y)
        << "the first cell at the top";
    EXPECT_TRUE(testing_support::soundAsked(name(BHSound::TabClicked)));
  }
  EXPECT_EQ(screen.inventoryShopItemsManager.shopItems.front().count, 1500) << "the holdings were not rebuilt";
  EXPECT_EQ(badges().badgedItemsCount, itemsBadge);

  // A rebuild keeps the list where it stood.
  screen.collectionView->setContentOffset({0, 200});
  screen.reloadInventory();
  EXPECT_EQ(screen.collectionView->contentOffset().y, 200);
  EXPECT_EQ(screen.inventoryShopItemsManager.shopItems.front().count, 99);
}

// A holding with a description shows it in the detail pop-up where the player touches it: its title, its one
// picture, the description in pale blue and the one "OK" button, which closes it; the shop item pop-up stays shut.
TEST_F(InventoryScreenTest, TouchingAHoldingShowsItsDetailPopUp) {
  auto& screen = open();
  const int row = holding("icon_weed");
  auto cell = screen.collectionView->cellForItem({0, row});
  ASSERT_NE(cell, nullptr);
  app.tap(cell->convert(plat::Point{cell->bounds().size.width / 2, cell->bounds().size.height / 2}, nullptr));
  app.advance(1);
  auto* weed = alert();
  ASSERT_NE(weed, nullptr);
  EXPECT_EQ(top<BHShopItemViewController>(), nullptr);
  EXPECT_EQ(screen.inventoryShopItem, screen.inventoryShopItemsManager.shopItems[static_cast<size_t>(row)]);
  EXPECT_EQ(weed->title, plat::Localizer::shared().text("weed_info_title"));
  EXPECT_EQ(weed->message, plat::Localizer::shared().text("weed_info_description"));
  const auto picture = plat::Image::named("icon_weed");
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(weed->imageViews.size(), 1u);
  EXPECT_EQ(weed->imageViews[0]->image(), picture);
  EXPECT_EQ(weed->messageLabel->textColor(), plat::Color::rgb255(0x92, 0xa9, 0xc9));
  EXPECT_EQ(weed->buttonTitles, std::vector<std::string>{"OK"});
  ASSERT_EQ(weed->buttons.size(), 1u);
  EXPECT_FALSE(weed->buttons[0]->isHidden());
  EXPECT_NE(weed->closeButton, nullptr) << "closable";
  EXPECT_EQ(weed->contentView->find("inventory.requirement"), nullptr);
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
  app.advance(1);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(top<BHInventoryViewController>(), &screen);
}

// A holding without a description has nothing to show: its tap opens nothing.
TEST_F(InventoryScreenTest, AHoldingWithoutADescriptionOpensNothing) {
  auto& screen = open();
  const int row = holding("watering_small");
  screen.inventoryShopItemsManager.shopItems[static_cast<size_t>(row)].description.clear();
  select(row);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(top<BHInventoryViewController>(), &screen);
  EXPECT_EQ(screen.presented(), nullptr);
}

// Nothing of the inventory performs "OpenShopItem"; the pop-up it leads to gets the holding tapped last, fades in
// over the inventory and goes back to it when closed.
TEST_F(InventoryScreenTest, OpenShopItemHandsTheLastHoldingToThePopUp) {
  auto& screen = open();
  select(holding("icon_plasma"));
  ASSERT_TRUE(screen.inventoryShopItem);
  if (auto* shown = alert()) shown->dismiss();
  app.advance(1);
  plat::Journal::shared().clear();
  screen.performSegue(rawValue(BHSegue::OpenShopItem));
  app.advance(1);
  auto* popup = top<BHShopItemViewController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->shopItem, screen.inventoryShopItem);
  EXPECT_EQ(popup->titleLabel->text(), screen.inventoryShopItem->title);
  EXPECT_EQ(popup->descriptionLabel->text(), screen.inventoryShopItem->description);
  EXPECT_EQ(popup->transitioningDelegate, screen.fadeTransitioningDelegate);
  EXPECT_TRUE(testing_support::soundAsked(name(BHSound::Magic4)));
  EXPECT_EQ(testing_support::clippedTexts(popup->view()), std::vector<std::string>{});
  ASSERT_TRUE(app.tap("shopItem.close"));
  app.advance(1);
  EXPECT_EQ(top<BHShopItemViewController>(), nullptr);
  EXPECT_EQ(top<BHInventoryViewController>(), &screen);
}

// The detail pop-ups of a weed row and of a booster row on a phone and on a tablet: every text whole and clear of
// the others, the booster's requirement in its font where the hidden button stood.
class InventoryDetailOnDevicesTest : public InventoryScreenTest,
                                     public ::testing::WithParamInterface<shop_test::Device> {
 protected:
  InventoryDetailOnDevicesTest() : InventoryScreenTest(GetParam().options) {}
};

TEST_P(InventoryDetailOnDevicesTest, TheDetailPopUpsShowEveryTextWhole) {
  open();
  const auto boosters = BHShopConfig::sectionItems(BHShopSection::Boosters);
  ASSERT_FALSE(boosters.empty());
  for (const std::string& name : {std::string("icon_weed"), boosters.back()->key}) {
    SCOPED_TRACE(name);
    select(holding(name));
    auto* shown = alert();
    ASSERT_NE(shown, nullptr);
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("inventory-detail-" + std::string(GetParam().name) + "-" + name + ".png");
    ASSERT_TRUE(app.renderPng(path, 2).ok());
    EXPECT_EQ(testing_support::clippedTexts(*shown), std::vector<std::string>{});

    auto* required = dynamic_cast<BHOutlineLabel*>(shown->contentView->find("inventory.requirement"));
    EXPECT_EQ(required != nullptr, name != "icon_weed");
    std::vector<std::pair<std::string, plat::View*>> texts{{"title", shown->titleLabel.get()},
                                                           {"message", shown->messageLabel.get()}};
    if (required) {
      const plat::Font expected = font(BHFont::DinProBlack, std::ceil(10 * BHUIConfig::widthScale()));
      EXPECT_EQ(required->font().name(), expected.name());
      EXPECT_EQ(required->font().pointSize(), expected.pointSize());
      texts.emplace_back("requirement", required);
    } else {
      texts.emplace_back("button", shown->buttons.at(0).get());
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const plat::Rect a = texts[i].second->convert(texts[i].second->bounds(), nullptr);
        const plat::Rect b = texts[j].second->convert(texts[j].second->bounds(), nullptr);
        EXPECT_FALSE(a.intersects(b)) << texts[i].first << " and " << texts[j].first;
      }
    }
    shown->dismiss();
    app.advance(1);
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, InventoryDetailOnDevicesTest, shop_test::kPhoneAndTablet,
                         shop_test::deviceName);

// No art ships: the three segments as pictures, every control showing and no text cut.
TEST_F(InventoryScreenTest, TheThreeSegmentsAsPictures) {
  auto& screen = open();
  for (int tag : {0, 1, 2}) {
    page(tag);
    SCOPED_TRACE(tag);
    const auto path = std::filesystem::path(::testing::TempDir()) / ("inventory-" + std::to_string(tag) + ".png");
    ASSERT_TRUE(app.renderPng(path, 2).ok());
    EXPECT_EQ(testing_support::clippedTexts(screen.view()), std::vector<std::string>{});
    EXPECT_EQ(testing_support::blankControls(screen.view()), std::vector<std::string>{});
  }
}

}  // namespace
