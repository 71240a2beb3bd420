// The shop cell: which controls an item shows, the customization marks, the clients a strain brings, the phone
// row's geometry and height, the tablet's shrinking description, and the tab bar's arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "shop/BHShopCelliPad.h"
#include "shop/BHShopTabButton.h"
#include "shop/ShopFixture.h"

namespace shop_test {
namespace {

using ShopCellTest = ShopTest;

// At 375 points: s = 1.171875, margin 12, picture 77, buy button 59 x 52.
constexpr double kS = 375.0 / 320;

struct Shown {
  bool buy, coin, ad, installed, select;
};

Shown shown(const BHShopCell& cell) {
  return {!cell.buyButton->isHidden(), !cell.coinButton->isHidden(), !cell.showADButton->isHidden(),
          !cell.installedLabel->isHidden(), !cell.selectButton->isHidden()};
}

void expectShown(const BHShopCell& cell, Shown expected, std::string_view state) {
  const Shown actual = shown(cell);
  EXPECT_EQ(actual.buy, expected.buy) << state;
  EXPECT_EQ(actual.coin, expected.coin) << state;
  EXPECT_EQ(actual.ad, expected.ad) << state;
  EXPECT_EQ(actual.installed, expected.installed) << state;
  EXPECT_EQ(actual.select, expected.select) << state;
}

TEST_F(ShopCellTest, EachStateOfAnItemShowsItsOwnControl) {
  auto user = BHProfile::user();
  user->addNewCustomize(BHCustomize::Sofa);  // owned and current
  expectShown(*phoneCell(std::nullopt), {false, false, false, false, false}, "empty");

  auto cash = phoneCell(record(item("weed_bush")));
  expectShown(*cash, {true, false, false, false, false}, "for cash");
  EXPECT_EQ(cash->buyButton->type(), "brown");
  ASSERT_TRUE(cash->buyButton->attributedText());
  EXPECT_EQ(cash->buyButton->attributedText()->string(),
            BHButton::strokedAttributedText("Buy", item("weed_bush")->price, false, std::nullopt,
                                            cash->buyButton->textFont, false)
                .string());

  auto coins = phoneCell(record(item("weed_indigo_fire")));
  expectShown(*coins, {false, true, false, false, false}, "for coins");
  EXPECT_EQ(coins->coinButton->title(plat::ControlState::Normal), "5");
  EXPECT_EQ(coins->coinButton->center(), coins->buyButton->frame().center());

  auto ad = phoneCell(record(item("fertilizer_ad")));
  expectShown(*ad, {false, false, true, false, false}, "watch ad");
  EXPECT_EQ(ad->showADButton->frame().size, plat::Size(59 * kS, 47.5 * kS));
  EXPECT_EQ(ad->showADButton->center(), ad->buyButton->frame().center());

  auto unavailable = phoneCell(record(item("weed_sativa"), false, "Speakers required"));
  expectShown(*unavailable, {false, false, false, false, false}, "unavailable");
  EXPECT_TRUE(!unavailable->buyButton->attributedText() || unavailable->buyButton->attributedText()->string().empty());

  auto installed = phoneCell(record(item("sofa"), false));
  expectShown(*installed, {false, false, false, true, false}, "installed");
  EXPECT_EQ(installed->installedLabel->text(), "Installed");
  EXPECT_EQ(installed->installedLabel->frame(), plat::Rect({375 - 59 - 12, std::ceil((120 - 26) / 2.0)}, {59, 26}));
  EXPECT_EQ(installed->installedLabel->font().pointSize(), 10);

  user->addNewCustomize(BHCustomize::Couch);  // the sofa stays owned, the couch is current
  auto selectable = phoneCell(record(item("sofa"), false));
  expectShown(*selectable, {false, false, false, false, true}, "selectable");
  EXPECT_EQ(selectable->selectButton->type(), "green");
  EXPECT_EQ(selectable->selectButton->text(), "select");
  const plat::Rect slot = selectable->buyButton->frame();
  EXPECT_EQ(selectable->selectButton->frame().origin, slot.origin);
  EXPECT_DOUBLE_EQ(selectable->selectButton->frame().size.width, slot.size.width);
  EXPECT_DOUBLE_EQ(selectable->selectButton->frame().size.height, slot.size.height / 1.5);
}

TEST_F(ShopCellTest, BadgesFollowTheNewItemMarksAndTheSeasonalStrain) {
  BHProfile::user()->shopContainer->newShopItems = {"bh2_seeds_0"};
  auto marked = phoneCell(record(item("weed_bush")));
  EXPECT_FALSE(marked->newBadgeView->isHidden());
  EXPECT_TRUE(marked->seasonalBadge->isHidden());
  EXPECT_EQ(marked->newBadgeView->frame(), plat::Rect({0, 0}, {36, 36}));
  auto seasonal = phoneCell(record(item("weed_xmas")));
  EXPECT_TRUE(seasonal->newBadgeView->isHidden());
  EXPECT_FALSE(seasonal->seasonalBadge->isHidden());

  // A marked couch is new until it stands in the room.
  const auto couch = item("gold_couch");
  BHProfile::user()->shopContainer->newShopItems.insert(couch->iapId);
  EXPECT_FALSE(phoneCell(record(couch, false))->newBadgeView->isHidden());
  BHProfile::user()->setCurrentCustomize(BHCustomize::GoldCouch);
  EXPECT_TRUE(phoneCell(record(couch, false))->newBadgeView->isHidden());
}

TEST_F(ShopCellTest, CustomizationMarksOfTheGivenCustomizationsAndTheFloor) {
  auto user = BHProfile::user();
  struct Case {
    const char* key;
    std::function<void()> arrange;
    bool installed, select;
  };
  const Case cases[] = {
      {"gold_couch", [] {}, false, true},  // selectable without being owned
      {"gold_couch", [&] { user->setCurrentCustomize(BHCustomize::GoldCouch); }, true, false},
      {"audio_couch", [] {}, false, true},
      {"speakers_vip", [] {}, false, false},  // needs the speakers
      {"speakers_vip", [&] { user->addItem(BHItem::Speakers); }, false, true},
      {"vip_wall", [] {}, false, true},
      {"gold_gym_toilet", [] {}, false, true},
      // An owned floor under a higher wall shows nothing; the wall itself is installed.
      {"new_floor",
       [&] {
         for (BHCustomize wall : {BHCustomize::NewFloor, BHCustomize::FTSWall, BHCustomize::RastaWall})
           user->addNewCustomize(wall);
       },
       false, false},
      {"rasta_wall", [] {}, true, false},
      {"fts_wall", [] {}, false, true},  // owned, another wall is up
  };
  for (const Case& c : cases) {
    c.arrange();
    auto cell = phoneCell(record(item(c.key), false));
    EXPECT_EQ(!cell->installedLabel->isHidden(), c.installed) << c.key;
    EXPECT_EQ(!cell->selectButton->isHidden(), c.select) << c.key;
    EXPECT_TRUE(cell->buyButton->isHidden()) << c.key;
    EXPECT_TRUE(cell->coinButton->isHidden()) << c.key;
  }
}

TEST_F(ShopCellTest, TheButtonsRunTheirActionsAndTheBuyActionTakesTheHandAway) {
  auto cell = phoneCell(record(item("weed_bush")));
  int bought = 0, selected = 0;
  cell->action = [&](BHShopCell&) { ++bought; };
  cell->selectAction = [&](BHShopCell&) { ++selected; };
  cell->showHand = true;
  cell->setNeedsLayout();
  cell->layoutIfNeeded();
  EXPECT_TRUE(cell->hand->isShown());
  EXPECT_EQ(cell->hand->superview(), cell->buyButton.get());
  cell->buyButton->sendActions(plat::ControlEvent::TouchUpInside);
  cell->selectButton->sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(cell->showHand);
  EXPECT_FALSE(cell->hand->isShown());
  EXPECT_EQ(cell->hand->superview(), nullptr);
}

TEST_F(ShopCellTest, AStrainBringsTheClientsOfItsLevelThatWereNeverServed) {
  auto clients = [](std::string_view key) {
    auto list = BHShopCell::newCustomers(*item(key));
    return std::set<BHClient>(list.begin(), list.end());
  };
  EXPECT_EQ(clients("weed_indica"), (std::set<BHClient>{BHClient::Dean, BHClient::MsWinslow, BHClient::Tonny}));
  BHProfile::user()->clientsContainer->servedClients.insert(BHClient::Dean);
  EXPECT_EQ(clients("weed_indica"), (std::set<BHClient>{BHClient::MsWinslow, BHClient::Tonny}));
  EXPECT_TRUE(clients("weed_bush").empty()) << "level 0 brings nobody through the level table";

  auto firstStrain = madeItem({{"key", "weed_skunk"}, {"iapId", "bh2_seeds_6"}, {"level", 0}}, BHShopSection::Seeds);
  const auto list = BHShopCell::newCustomers(*firstStrain);
  EXPECT_EQ(std::set<BHClient>(list.begin(), list.end()), (std::set<BHClient>{BHClient::HazeCrew, BHClient::Granny}));
  BHProfile::user()->clientsContainer->servedClients.insert(BHClient::Granny);
  EXPECT_EQ(BHShopCell::newCustomers(*firstStrain), std::vector<BHClient>{BHClient::HazeCrew});
}

TEST_F(ShopCellTest, ThePhoneRowPlacesItsControlsByTheScreenScale) {
  auto vinyl = phoneCell(record(item("vinyl_all_night")), 150);
  EXPECT_EQ(vinyl->buyButton->frame(), plat::Rect({375 - 59 - 12, std::ceil((150 - 52) / 2.0)}, {59, 52}));
  EXPECT_EQ(vinyl->buyButton->baseWidth, 65);
  // The record has a fixed store page but no streaming page; its picture stands at the top margin.
  EXPECT_FALSE(vinyl->appleButton->isHidden());
  EXPECT_TRUE(vinyl->spotifyButton->isHidden());
  EXPECT_EQ(vinyl->appleButton->frame(), plat::Rect({12 + 5, 12 + 77 + 6}, {25 * kS, 25 * kS}));
  EXPECT_EQ(vinyl->spotifyButton->frame().origin, plat::Point(12 + 25 * kS + 12, 12 + 77 + 6));
  EXPECT_EQ(vinyl->appleButton->buttonImage(), plat::Image::named("icon_distrokid"));

  auto lunaverde = phoneCell(record(item("vinyl_lunaverde")));
  EXPECT_TRUE(lunaverde->appleButton->isHidden());
  EXPECT_FALSE(lunaverde->spotifyButton->isHidden());
  EXPECT_EQ(lunaverde->spotifyButton->buttonImage(), plat::Image::named("icon_soundcloud"));

  auto other = phoneCell(record(item("weed_bush")));
  EXPECT_TRUE(other->appleButton->isHidden());
  EXPECT_TRUE(other->spotifyButton->isHidden());
  auto coins = phoneCell(record(item("weed_indigo_fire")));
  EXPECT_EQ(coins->coinButton->frame().size, plat::Size(35 * kS, 34 * kS));
}

TEST_F(ShopCellTest, ThePhoneRowIsAsTallAsItsTallestPart) {
  // Titles and descriptions come from the strings table by product id; an unknown id reads as the key itself.
  plat::TextMeasurer::install(std::make_shared<TableMeasurer>(std::map<std::string, double>{
      {"t30_title", 30}, {"t30_description", 40}, {"t15_title", 15}, {"t15_description", 30}, {"two lines", 140}}));
  const BHShopCelliPhone cell;
  struct Case {
    const char* id;
    std::string unavailable;
    double expected;
  };
  const Case cases[] = {
      {"t30", "", 3.5 * 30 + 40},          // the texts: 145
      {"t15", "", std::ceil(85 * kS)},     // the least height: 100
      {"t15", "two lines", 2 * 12 + 140},  // the requirement text
  };
  for (const Case& c : cases) {
    auto shownItem = madeItem({{"key", "watering_small"}, {"iapId", c.id}}, BHShopSection::Watering);
    const plat::Size size = cell.cellSize(*shownItem, c.unavailable, "", 375);
    EXPECT_EQ(size.width, 375);
    EXPECT_EQ(size.height, c.expected) << c.id << " / " << c.unavailable;
  }
  const double vinyl = cell.cellSize(*item("vinyl_relax"), "", "", 375).height;
  EXPECT_DOUBLE_EQ(vinyl, std::max(25 * kS + 77 + 3.2 * 12, std::ceil(85 * kS)));
}

TEST_F(ShopCellTest, AStrainThatBringsClientsAddsTheirRowToItsHeight) {
  plat::TextMeasurer::install(
      std::make_shared<TableMeasurer>(std::map<std::string, double>{{"strain_title", 30}, {"strain_description", 40}}));
  auto strain = madeItem({{"key", "weed_indica"}, {"iapId", "strain"}, {"level", 3}}, BHShopSection::Seeds);
  const BHShopCelliPhone cell;
  EXPECT_EQ(cell.cellSize(*strain, "", "", 375).height, 3.5 * 30 + 40 + std::ceil(16 * kS) + 12);
  // Once its clients are served the strain's row, and the room for it, go.
  for (BHClient client : {BHClient::Dean, BHClient::MsWinslow, BHClient::Tonny})
    BHProfile::user()->clientsContainer->servedClients.insert(client);
  EXPECT_EQ(cell.cellSize(*strain, "", "", 375).height, 3.5 * 30 + 40);
}

TEST_F(ShopCellTest, TheTabletDescriptionShrinksAPointAtATimeUntilItFits) {
  // Each line is as tall as the point size; the text needs four lines whatever the size.
  class LinesMeasurer : public plat::TextMeasurer {
   public:
    plat::Rect measure(const plat::AttributedString& text, plat::Size maxSize, plat::MeasureOptions) override {
      const double size = text.runs().empty() || !text.runs().front().attributes.font
                              ? 10
                              : text.runs().front().attributes.font->pointSize();
      return {{0, 0}, {maxSize.width, 4 * size}};
    }
  };
  plat::TextMeasurer::install(std::make_shared<LinesMeasurer>());
  // From ceil(16 s) = 19 points on this screen.
  EXPECT_EQ(BHShopCelliPad::descriptionFontSize("text", 300, 76), 19);
  EXPECT_EQ(BHShopCelliPad::descriptionFontSize("text", 300, 64), 16);
  EXPECT_EQ(BHShopCelliPad::descriptionFontSize("text", 300, 52), 13);
  EXPECT_EQ(BHShopCelliPad::descriptionFontSize("text", 300, 1), 1) << "the floor is one point";
}

TEST(ShopTabBarTest, SevenTabsStandInTwoRows) {
  const auto narrow = BHShopTabBarLayout::make(7, 5, 320, 1);
  EXPECT_EQ(narrow.width, 55);
  EXPECT_EQ(narrow.height, 111);
  EXPECT_EQ(narrow.gap, 5);
  EXPECT_EQ(narrow.lowerX, 12);
  EXPECT_EQ(narrow.upperX, 199);
  EXPECT_EQ(narrow.frame(0, 200), plat::Rect({12, 200 - 53}, {55, 111}));
  EXPECT_EQ(narrow.frame(4, 200).origin.x, 12 + 4 * 60);
  EXPECT_EQ(narrow.frame(5, 200), plat::Rect({199, 200 - 111 + 5}, {55, 111}));
  EXPECT_EQ(narrow.frame(6, 200).origin.x, 199 + 60);

  const auto phone = BHShopTabBarLayout::make(7, 5, 375, kS);
  EXPECT_EQ(phone.width, 65);
  EXPECT_EQ(phone.height, std::ceil(111 * kS));
  EXPECT_EQ(phone.badgeFontSize(), std::ceil(65.0 / 55 * 8));

  // With room for every tab in one row the buttons are wider and the row moves right.
  const auto single = BHShopTabBarLayout::make(7, 7, 768, 1);
  EXPECT_EQ(single.width, 75);
  EXPECT_EQ(single.height, std::ceil(75 * 2.018181818181818));
  EXPECT_EQ(single.lowerX, std::floor(20 + (768 - 75 * 7 - 7 * 6) * 0.5));
}

TEST_F(ShopCellTest, ATabCountsTheMarkedItemsOfItsOwnListOnly) {
  const BHShopTab& pots = BHShopConfig::shopTabs()[2];
  ASSERT_EQ(pots.section, BHShopSection::Pots);
  EXPECT_EQ(newItemsCount(pots, {"bh2_pots_0", "bh2_pots_1", "bh2_fertilizer_1", "unknown"}), 2);
  EXPECT_EQ(newItemsCount(pots, {}), 0);
}

}  // namespace
}  // namespace shop_test
