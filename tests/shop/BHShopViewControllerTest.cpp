// The shop screen: opening on a target (from the root screen too), the tab change, the lists of each tab and
// their once-per-screen rebuilds, the info bar, the labels, the tab bar's badges, closing and the comics.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "common/HexColor.h"
#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "platform/draw/Image.h"
#include "platform/services/System.h"
#include "platform/view/Render.h"
#include "profile/containers/BHShopContainer.h"
#include "progression/BHShowComics.h"
#include "shop/ShopFixture.h"
#include "ui/BHShopTarget.h"

namespace shop_test {
namespace {

class ShopScreenTest : public ShopTest {
 protected:
  using ShopTest::ShopTest;
  // The list has scrolled the row to its top, as far as the list's length lets it.
  void expectScrolledTo(plat::IndexPath indexPath, const std::string& what) {
    auto frame = list().frameForItem(indexPath);
    ASSERT_TRUE(frame) << what;
    const double bottom = std::max(0.0, list().contentSize().height - list().bounds().size.height);
    EXPECT_DOUBLE_EQ(list().contentOffset().y, std::min(frame->minY(), bottom)) << what;
  }
  // The sound manager's requests of that sound, played or silent.
  static size_t soundsPlayed(BHSound sound) {
    return static_cast<size_t>(std::ranges::count_if(plat::Journal::shared().entries("sound"), [&](const auto& entry) {
      auto named = entry.args.find("sound");
      return entry.name == name(sound) || (named != entry.args.end() && named->second == plat::Value(name(sound)));
    }));
  }
};

struct TargetCase {
  BHShopSection target;
  std::optional<std::string> item;
  BHShopSection tab;
  std::optional<plat::IndexPath> scroll;
};

const TargetCase kTargets[] = {
    {BHShopSection::Watering, "watering_xl", BHShopSection::Watering, plat::IndexPath{0, 4}},
    {BHShopSection::Watering, std::nullopt, BHShopSection::Watering, std::nullopt},
    {BHShopSection::BackyardSeeds, std::nullopt, BHShopSection::Seeds, plat::IndexPath{1, 0}},
    {BHShopSection::BasementSeeds, "x", BHShopSection::Seeds, plat::IndexPath{2, 0}},
    {BHShopSection::AlienSeeds, std::nullopt, BHShopSection::Alien, plat::IndexPath{1, 0}},
    {BHShopSection::AlienFertilizers, std::nullopt, BHShopSection::Alien, plat::IndexPath{2, 0}},
    {BHShopSection::Fertilizers, std::nullopt, BHShopSection::Pots, plat::IndexPath{1, 0}},
    {BHShopSection::Boosters, std::nullopt, BHShopSection::Pots, plat::IndexPath{2, 0}},
    {BHShopSection::Pots, std::nullopt, BHShopSection::Pots, std::nullopt},
    {BHShopSection::Pots, "booster_x2", BHShopSection::Pots, plat::IndexPath{2, 0}},
    {BHShopSection::Pots, "booster_x3", BHShopSection::Pots, plat::IndexPath{2, 1}},
    {BHShopSection::Pots, "weed_pot_clay", BHShopSection::Pots, plat::IndexPath{0, 0}},
    {BHShopSection::Ingredients, "gas", BHShopSection::Ingredients, plat::IndexPath{0, 3}},
    {BHShopSection::Ingredients, "cocoapowder", BHShopSection::Ingredients, plat::IndexPath{0, 4}},
    {BHShopSection::Ingredients, "milk", BHShopSection::Ingredients, plat::IndexPath{0, 5}},
    {BHShopSection::Customizes, std::nullopt, BHShopSection::Customizes, plat::IndexPath{5, 0}},
    {BHShopSection::StandsCustomizes, std::nullopt, BHShopSection::Customizes, std::nullopt},
    {BHShopSection::Vinyl, "vinyl_relax", BHShopSection::Vinyl, std::nullopt},
    {BHShopSection::Jukebox, std::nullopt, BHShopSection::Watering, std::nullopt},
};

TEST_F(ShopScreenTest, TheRootScreenOpensTheShopOnEachTargetAndTheTargetIsSpent) {
  auto& main = mainScreen();
  for (const TargetCase& c : kTargets) {
    const std::string what = std::string(rawValue(c.target)) + " " + c.item.value_or("-");
    BHShopTarget::shared() = {std::string(rawValue(c.target)), c.item};
    ::performSegue(main, BHSegue::ShopSegue);
    app.drain();
    EXPECT_FALSE(BHShopTarget::shared().section) << what;
    EXPECT_FALSE(BHShopTarget::shared().item) << what;
    auto* opened = top<BHShopViewController>();
    ASSERT_NE(opened, nullptr) << what;
    shop = std::static_pointer_cast<BHShopViewController>(opened->shared_from_this());
    EXPECT_EQ(opened->targetSection, c.target) << what;
    EXPECT_EQ(opened->shopItem, c.item) << what;
    EXPECT_EQ(opened->selectedSection.section, c.tab) << what;
    app.advance(1);
    EXPECT_FALSE(opened->targetSection) << what;
    EXPECT_FALSE(opened->shopItem) << what;
    if (c.scroll) {
      expectScrolledTo(*c.scroll, what);
    } else {
      EXPECT_EQ(list().contentOffset().y, 0) << what;
    }
    ASSERT_TRUE(app.tap("shop.back"));
    app.advance(1.5);
    EXPECT_EQ(top<BHMainViewController>(), &main) << what;
    shop.reset();
  }
}

TEST_F(ShopScreenTest, APushBeforeTheRoomsAreUpOpensTheShopOnceTheyAre) {
  BHProfile::user()->setNewGame(false);
  BHProfile::user()->setVip2BonusRecieveDate(plat::now());
  nav = std::dynamic_pointer_cast<plat::NavigationController>(plat::Storyboard::named("Main")->instantiateInitial());
  app.setRoot(nav);
  app.drain();
  BHAppDelegate::shared().handleNotificationAction("seeds");  // the start screen cannot open the shop
  EXPECT_EQ(BHAppDelegate::shared().pendingScreen, BHSegue::ShopSegue);
  nav->performSegue(rawValue(BHSegue::MainSegue));
  app.advance(2);
  auto* opened = top<BHShopViewController>();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->selectedSection.section, BHShopSection::Seeds);
  EXPECT_FALSE(BHAppDelegate::shared().pendingScreen);
  EXPECT_FALSE(BHShopTarget::shared().section);
}

TEST_F(ShopScreenTest, ATargetRowPastTheEndOfAShortListScrollsNothing) {
  profile_test::Array boosters;
  boosters.push_back(profile_test::Dict{{"key", "booster_x2"}, {"iapId", "bh2_booster_1"}, {"count", 1}});
  BHShopConfig::resetForTesting(
      BHShopConfig::readShopItems(profile_test::Dict{{"shop_items", profile_test::Dict{{"boosters", boosters}}}}));
  openShop(BHShopSection::Pots, "booster_x3");
  EXPECT_EQ(shop->selectedSection.section, BHShopSection::Pots);
  EXPECT_EQ(list().contentOffset().y, 0);
  EXPECT_FALSE(shop->targetSection);
  EXPECT_FALSE(shop->shopItem);
}

TEST_F(ShopScreenTest, TheRootScreenGivesAnUnknownSectionNoTarget) {
  auto& main = mainScreen();
  BHShopTarget::shared() = {std::string("bundles"), std::string("x")};
  ::performSegue(main, BHSegue::ShopSegue);
  app.drain();
  auto* opened = top<BHShopViewController>();
  ASSERT_NE(opened, nullptr);
  EXPECT_FALSE(opened->targetSection);
  EXPECT_EQ(opened->shopItem, "x");
  EXPECT_EQ(opened->selectedSection.section, BHShopSection::Watering);
  EXPECT_FALSE(BHShopTarget::shared().section);
}

TEST_F(ShopScreenTest, EachTabListsItsSectionsWithHeadersAfterTheFirst) {
  openShop();
  const std::pair<BHShopSection, std::vector<size_t>> tabs[] = {
      {BHShopSection::Watering, {7}},
      {BHShopSection::Seeds, {BHShopConfig::sectionItems(BHShopSection::Seeds).size(), 5, 2}},
      {BHShopSection::Pots, {5, 6, 4}},
      {BHShopSection::Alien, {1, 5, 3}},
      {BHShopSection::Customizes, {5, 8, 3, 4, 1, 1, 4, 2, 3, 2, 1}},  // medals only once won
      {BHShopSection::Vinyl, {22}},
      {BHShopSection::Ingredients, {7}},
  };
  for (const auto& [tab, counts] : tabs) {
    if (tab != BHShopSection::Watering) tapTab(tab);
    EXPECT_EQ(shop->selectedSection.section, tab);
    const auto sections = shop->tabSections();
    std::vector<size_t> actual;
    for (const auto& rows : sections) actual.push_back(rows.size());
    EXPECT_EQ(actual, counts) << rawValue(tab);
    EXPECT_EQ(shop->headerSize(list(), 0), plat::Size(0, 0)) << rawValue(tab);
    for (int section = 1; section < static_cast<int>(sections.size()); ++section) {
      EXPECT_EQ(shop->headerSize(list(), section), plat::Size(375, 24)) << rawValue(tab) << section;
      auto header =
          std::dynamic_pointer_cast<BHShopHeaderView>(shop->supplementary(list(), plat::kSectionHeader, {section, 0}));
      ASSERT_NE(header, nullptr);
      EXPECT_EQ(header->titleLable->text(), *subsectionTitle(tab, section));
    }
    EXPECT_TRUE(app.renderPng(dataDir.path() / ("shop_" + std::string(rawValue(tab)) + ".png")).ok());
  }
}

TEST_F(ShopScreenTest, ChangingTabSelectsLiftsAndRelistsOnceAndTheSameTabDoesNothing) {
  openShop();
  const size_t clicks = soundsPlayed(BHSound::TabClicked);
  tapTab(BHShopSection::Watering);
  EXPECT_EQ(soundsPlayed(BHSound::TabClicked), clicks) << "the selected tab again";
  tapTab(BHShopSection::Pots);
  EXPECT_EQ(soundsPlayed(BHSound::TabClicked), clicks + 1);
  app.advance(0.5);
  for (const auto& button : shop->sectionButtons) {
    const bool selected = button->passableSection->section == BHShopSection::Pots;
    EXPECT_EQ(button->isSelected(), selected);
    EXPECT_EQ(button->transform().ty, selected ? -5 : 0) << rawValue(button->passableSection->section);
  }
  EXPECT_TRUE(shop->infoButton.lock()->isHidden());
  tapTab(BHShopSection::Vinyl);
  auto info = shop->infoButton.lock();
  EXPECT_FALSE(info->isHidden());
  EXPECT_EQ(info->currentTitle(), "Stream or Download Game Soundtrack");
  EXPECT_EQ(info->backgroundColor(), colorFromHexString("008000"));
  shop->view().layoutIfNeeded();
  EXPECT_EQ(list().frame().maxY(), info->frame().minY());
  tapTab(BHShopSection::Ingredients);
  shop->view().layoutIfNeeded();
  EXPECT_EQ(list().frame().maxY(), shop->view().bounds().size.height) << "the list reaches over the bar's place";
}

TEST_F(ShopScreenTest, CustomizesOpenAtTheSectionOfTheRoom) {
  for (auto [room, section] : std::initializer_list<std::pair<BHRoom, int>>{
           {BHRoom::Basement, 4}, {BHRoom::Locker, 1}, {BHRoom::Spacebar, 3}, {BHRoom::Weed, 0}, {BHRoom::RV, 0}}) {
    BHProfile::user()->setCurrentRoom(room, false, std::nullopt);
    openShop();
    tapTab(BHShopSection::Customizes);
    if (section == 0) {
      EXPECT_EQ(list().contentOffset().y, 0) << rawValue(room);
    } else {
      expectScrolledTo({section, 0}, std::string(rawValue(room)));
    }
    root->dismiss(false);
    app.drain();
  }
}

TEST_F(ShopScreenTest, TheFilteredListsAreRebuiltOncePerScreenWithTheSeasonOfTheClock) {
  BHProfile::user()->setLevel(BHLevel::High);
  const auto hasXmas = [&] {
    const auto seeds = shop->tabSections().front();
    return std::ranges::any_of(seeds, [](const BHShopItemRef& seed) { return seed->key == "weed_xmas"; });
  };
  app.clock().set(plat::Date{1766577600});  // 24 December 2025, noon
  openShop(BHShopSection::Seeds);
  EXPECT_TRUE(hasXmas());
  app.clock().set(plat::Date{1782907200});  // 1 July 2026
  EXPECT_TRUE(hasXmas()) << "this screen keeps the lists it was opened with";
  root->dismiss(false);
  app.drain();
  openShop(BHShopSection::Seeds);
  EXPECT_FALSE(hasXmas()) << "a new screen rebuilds them";

  // The free fertilizer goes once the player holds one; the booster list loses its free offer the same way.
  BHProfile::user()->addStock("fertilizer_booster", 1);
  EXPECT_EQ(shop->tabSections().size(), 3u);
  root->dismiss(false);
  app.drain();
  openShop(BHShopSection::Pots);
  EXPECT_EQ(shop->tabSections()[1].front()->key, "fertilizer_booster");
}

TEST_F(ShopScreenTest, AProfileChangeRedrawsTheLabelsAndACellsMarks) {
  auto user = BHProfile::user();
  user->setFreeCash(120);
  openShop(BHShopSection::Customizes);
  EXPECT_EQ(shop->cashLabel.lock()->text(), "120");
  user->setFreeCash(345);
  user->addCoins(7);  // tells the screens
  app.advance(0.1);
  EXPECT_EQ(shop->cashLabel.lock()->text(), std::to_string(345 + user->savedCash()));
  EXPECT_EQ(shop->coinsLabel.lock()->text(), "7");

  // Selecting an owned customization makes it current and moves the Installed mark to it.
  user->addNewCustomize(BHCustomize::Sofa);
  user->addNewCustomize(BHCustomize::Couch);
  list().setContentOffset({0, 0}, false);
  app.advance(0.1);
  auto sofa = cellAt({0, 0});
  ASSERT_NE(sofa, nullptr);
  ASSERT_EQ(sofa->item->shopItem->key, "sofa");
  EXPECT_FALSE(sofa->selectButton->isHidden());
  const size_t gifts = soundsPlayed(BHSound::PaperGift);
  sofa->selectButton->sendActions(plat::ControlEvent::TouchUpInside);
  app.advance(0.1);
  EXPECT_EQ(user->currentCustomize(BHCustomizeCType::couch), BHCustomize::Sofa);
  EXPECT_EQ(soundsPlayed(BHSound::PaperGift), gifts + 1);
  auto installed = cellAt({0, 0});
  ASSERT_NE(installed, nullptr);
  EXPECT_FALSE(installed->installedLabel->isHidden());
}

TEST_F(ShopScreenTest, ACoinButtonBuysTheItemItLastShowed) {
  openShop(BHShopSection::Seeds);
  for (const auto& [button, indexPath] : shop->indiciesForCoinButtons) {
    auto cell = cellAt(indexPath);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->coinButton.get(), button);
  }
  EXPECT_FALSE(shop->indiciesForCoinButtons.empty());
  tapTab(BHShopSection::Pots);
  EXPECT_LE(shop->indiciesForCoinButtons.size(), list().visibleCells().size()) << "emptied at the tab change";
}

TEST_F(ShopScreenTest, TheTabBadgesCountNewItemsAndGoOnceSeen) {
  BHProfile::user()->shopContainer->newShopItems = {"bh2_pots_0", "bh2_pots_3", "bh2_vinyl_1"};
  openShop();
  const auto badge = [&](BHShopSection section) -> BHBadgeView* {
    for (const auto& button : shop->sectionButtons) {
      if (button->passableSection->section == section) return dynamic_cast<BHBadgeView*>(button->viewWithTag(1));
    }
    return nullptr;
  };
  ASSERT_NE(badge(BHShopSection::Pots), nullptr);
  EXPECT_EQ(badge(BHShopSection::Pots)->text, "2");
  ASSERT_NE(badge(BHShopSection::Vinyl), nullptr);
  EXPECT_EQ(badge(BHShopSection::Seeds), nullptr);
  BHProfile::user()->removeNewShopItem("bh2_pots_0");
  BHProfile::user()->shopContainer->newShopItems.insert("bh2_seeds_0");
  shop->view().setNeedsLayout();
  app.advance(0.1);
  EXPECT_EQ(badge(BHShopSection::Pots)->text, "1");
  EXPECT_EQ(badge(BHShopSection::Seeds), nullptr) << "a badge never comes back during the screen's life";
  BHProfile::user()->removeNewShopItem("bh2_vinyl_1");
  shop->view().setNeedsLayout();
  app.advance(0.1);
  EXPECT_EQ(badge(BHShopSection::Vinyl), nullptr);
}

TEST_F(ShopScreenTest, ClosingReturnsToTheRoomsAndAComicClosesTheShop) {
  auto& main = mainScreen();
  ::performSegue(main, BHSegue::ShopSegue);
  app.advance(1);
  ASSERT_NE(top<BHShopViewController>(), nullptr);
  const size_t backs = soundsPlayed(BHSound::TapWhenBack);
  ASSERT_TRUE(app.tap("shop.back"));
  app.advance(1.5);
  EXPECT_EQ(top<BHMainViewController>(), &main);
  EXPECT_EQ(soundsPlayed(BHSound::TapWhenBack), backs + 1);
  EXPECT_FALSE(BHProfile::user()->pause) << "the rooms run again";

  openShop();
  showComics({BHComicsName::Intro});
  app.advance(1);
  EXPECT_EQ(root->presented(), nullptr);
}

TEST_F(ShopScreenTest, LinksOpenTheStorePageTheSoundtrackAndTheRecordsPages) {
  plat::UrlOpener::shared().setAllowedSchemes({"https", "itms-apps"});
  plat::Settings::shared().set("app.storeId", std::string("123"));
  openShop(BHShopSection::Vinyl);
  ASSERT_TRUE(app.tap("shop.loveIt"));
  ASSERT_TRUE(app.tap("shop.info"));
  const auto rows = shop->tabSections().front();
  const auto rowOf = [&](std::string_view key) {
    return static_cast<int>(std::ranges::find_if(rows, [&](const auto& row) { return row->key == key; }) -
                            rows.begin());
  };
  shop->openAppleLink(rowOf("vinyl_all_night"));
  shop->openAppleLink(rowOf("vinyl_relax"));  // no page: nothing
  shop->openSpotifyLink(rowOf("vinyl_lunaverde"));
  shop->openSpotifyLink(1000);  // no such row: nothing
  app.advance(0.5);
  std::vector<std::string> opened;
  for (const auto& entry : journal("url", "open")) opened.push_back(*entry.args.at("url").getIf<std::string>());
  EXPECT_EQ(opened,
            (std::vector<std::string>{"itms-apps://itunes.apple.com/app/id123", "https://www.budhaven.game/music",
                                      "https://www.budhaven.game/music/vinyl_all_night",
                                      "https://www.budhaven.game/music/vinyl_lunaverde"}));
}

class ShopOnDevicesTest : public ShopScreenTest, public ::testing::WithParamInterface<Device> {
 protected:
  ShopOnDevicesTest() : ShopScreenTest(GetParam().options) {}
};

// How many pixels of the picture lie in the cell as the player sees it: those of the colour the picture's card is
// filled with, read at its top middle, above its name.
size_t cardPixels(const plat::Image& cell, const plat::Image& card) {
  const uint32_t fill =
      card.pixels()[size_t(std::lround(3 * card.scale())) * size_t(card.pixelWidth()) + size_t(card.pixelWidth() / 2)];
  const auto near = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6) return false;
    return true;
  };
  const size_t count = size_t(cell.pixelWidth()) * size_t(cell.pixelHeight());
  return size_t(std::count_if(cell.pixels(), cell.pixels() + count, [&](uint32_t pixel) { return near(pixel, fill); }));
}

// No art ships: each client a strain brings shows in its circle as the card named after the client's picture.
TEST_P(ShopOnDevicesTest, TheNewCustomersRowShowsEachClientsNamedPicture) {
  openShop(BHShopSection::Seeds);
  std::shared_ptr<BHShopCell> cell;
  const auto seeds = shop->tabSections().front();
  for (int row = 0; !cell && row < static_cast<int>(seeds.size()); ++row) {
    if (!BHShopCell::bringsCustomers(*seeds[size_t(row)])) continue;
    list().scrollToItem({0, row}, plat::ScrollPosition::Top, false);
    app.advance(0.2);
    cell = cellAt({0, row});
  }
  ASSERT_NE(cell, nullptr) << "a seed that brings new customers";
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) /
                                ("shop-new-customers-" + std::string(GetParam().name) + ".png"),
                            2)
                  .ok());
  const plat::ImagePtr seen = plat::Renderer::snapshot(*cell, 2);
  ASSERT_NE(seen, nullptr);
  const auto clients = BHShopCell::newCustomers(*cell->item->shopItem);
  ASSERT_FALSE(clients.empty());
  for (BHClient client : clients) {
    SCOPED_TRACE(rawValue(client));
    const std::string name = "pic_" + std::string(rawValue(client));
    EXPECT_EQ(BHClientPictures::shared().names(client), std::vector<std::string>{name});
    const plat::ImagePtr card = plat::Image::named(name);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isPlaceholder());
    EXPECT_GT(cardPixels(*seen, *card), 20u);
  }
}

// Each seed cell shows as a panel against the list's ground, as a row on the phone and as a card on the tablet, whose
// cards stand apart with the ground between them: a cell of the ground's colour showed no panel at all.
TEST_P(ShopOnDevicesTest, EachCellShowsAsAPanelAgainstTheListsGround) {
  openShop(BHShopSection::Seeds);
  const auto ground = list().backgroundColor();
  ASSERT_TRUE(ground);
  const auto cells = list().visibleCells();
  ASSERT_GE(cells.size(), 2u);
  for (const auto& cell : cells) EXPECT_NE(cell->backgroundColor(), ground) << cell->accessibilityId();
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ShopOnDevicesTest, kPhoneAndTablet, deviceName);

}  // namespace
}  // namespace shop_test
