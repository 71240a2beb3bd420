// The cash bank, the high store and the coin bank over the running game: the segues that reach them, what their
// two offers ask of the ads manager and what it pays, the cash bank's balance line, the sounds and haptics, the
// decoration, and closing.
#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "hud/BHCurrencyStores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/HexColor.h"
#include "hud/HudFixture.h"
#include "platform/core/Bundle.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/services/ShareSheet.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "support/ScreenChecks.h"
#include "support/TempDir.h"
#include "ui/BHAlertView.h"

namespace hud_test {
namespace {

struct StoreCase {
  BHSegue segue;
  std::string identifier;
  BHSound opening;
  // The currency the store's offers pay, read from the player's profile.
  std::function<int64_t()> balance;
  int64_t paidPerAd;
  bool showsRoomAfterClosing;
};

const StoreCase kStores[] = {
    {BHSegue::BankSegue, BHBankViewController::kIdentifier, BHSound::BankOpenAtm,
     [] { return BHProfile::user()->totalCash(); }, 100, true},
    {BHSegue::HighSegue, BHHighViewController::kIdentifier, BHSound::HighOpen, [] { return BHProfile::user()->high(); },
     10, false},
    {BHSegue::CoinBankSegue, BHCoinBankViewController::kIdentifier, BHSound::OpenCoinShop,
     [] { return BHProfile::user()->coins(); }, 1, true},
};

class CurrencyStoresTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The game's own resources, with the tap pattern that ships with the device's haptics added.
    savedRoot_ = plat::Bundle::main().root();
    std::filesystem::copy(savedRoot_, dir_.path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir_ / "haptics");
    std::ofstream(dir_ / "haptics" / "tap_pattern.ahap") << R"({"Version": 1, "Pattern": []})";
    plat::Bundle::setRoot(dir_.path());
    BHHapticManager::resetShared();
    BHProfile::user()->settingsContainer->vibroInteractionType = BHHapticInteractionType::all;
    BHAdsParameters::shared().attPrompt = false;
    BHProfile::user()->setLevel(BHLevel::Strains);
    BHProfile::user()->setHigh(50);
    root = &mainScreen();
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    BHAdsManager::shared();
    app.drain();  // the ad service starts, the rewarded ad loads
    app.drain();
    roomsShownToken = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomsShown; });
  }
  void TearDown() override {
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>());
    plat::Bundle::setRoot(savedRoot_);
    HudTest::TearDown();
  }

  BHCurrencyStoreViewController* open(BHSegue segue) {
    root->performSegue(rawValue(segue));
    app.advance(1);
    return top<BHCurrencyStoreViewController>();
  }
  void tap(const StoreCase& store, std::string_view part) {
    ASSERT_TRUE(app.tap(store.identifier + "." + std::string(part))) << part;
    app.drain();
  }
  // The placeholder ad runs out, the player closes it and the game takes it back.
  void finishAd() {
    app.advance(5);
    ASSERT_TRUE(app.tap("ad.close"));
    app.drain();
    app.advance(BHAdsManager::kFinishDelay);
  }
  void closeAlerts() {
    for (const auto& view : app.window().subviews()) {
      if (auto* alert = dynamic_cast<BHAlertView*>(view.get()); alert && !alert->isDismissed()) alert->dismiss();
    }
    app.advance(0.5);
  }
  static int hapticsPlayed(std::string_view name) {
    int n = 0;
    for (const auto& entry : plat::Journal::shared().entries("haptic")) n += entry.name == name;
    return n;
  }
  static std::string balanceShown(BHBankViewController& bank) {
    auto label = bank.cashLabel.lock();
    return label && label->attributedText() ? label->attributedText()->string() : std::string();
  }

  testing_support::TempDir dir_;
  std::filesystem::path savedRoot_;
  BHMainViewController* root = nullptr;
  plat::Cancellable roomsShownToken;
  int roomsShown = 0;
};

TEST_F(CurrencyStoresTest, EachStoreOpensWithItsSoundAndPaysItsCurrencyForAWatchedAd) {
  for (const StoreCase& store : kStores) {
    SCOPED_TRACE(store.identifier);
    plat::Journal::shared().clear();
    auto* shown = open(store.segue);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->kind().identifier, store.identifier);
    EXPECT_TRUE(soundRequested(store.opening));
    ASSERT_FALSE(shown->infoButton->isHidden());
    tap(store, "info");
    bool told = false;
    for (const auto& view : app.window().subviews()) {
      auto* alert = dynamic_cast<BHAlertView*>(view.get());
      told |= alert && alert->message == plat::Localizer::shared().text(shown->kind().infoKey);
    }
    EXPECT_TRUE(told);
    closeAlerts();

    const int64_t before = store.balance();
    tap(store, "watchAd");
    EXPECT_TRUE(BHAdsManager::shared().adPlaying());
    EXPECT_EQ(hapticsPlayed("tap_pattern"), 1);
    finishAd();
    EXPECT_EQ(store.balance(), before + store.paidPerAd);
    closeAlerts();
    // The store is still there after the ad; its back button closes it.
    EXPECT_EQ(top<BHCurrencyStoreViewController>(), shown);
    tap(store, "back");
    app.advance(1);
    EXPECT_EQ(top<BHCurrencyStoreViewController>(), nullptr);
  }
}

TEST_F(CurrencyStoresTest, TheShareOfferOpensTheShareSheetForTheStoresCurrency) {
  plat::ImageCatalog::shared().setForTesting({{"shareImage", {100, 100}}});
  const StoreCase& bank = kStores[0];
  open(bank.segue);
  tap(bank, "share");
  app.advance(1);
  ASSERT_NE(top<plat::ShareSheet>(), nullptr);
  EXPECT_EQ(hapticsPlayed("tap_pattern"), 1);
  const int64_t cash = bank.balance();
  ASSERT_TRUE(app.tap("share.saveImage"));
  app.advance(1);
  EXPECT_EQ(bank.balance(), cash + 100);
  EXPECT_EQ(BHProfile::user()->payForShare(), 0);
}

TEST_F(CurrencyStoresTest, ATapWhileAnAdPlaysChangesNothingButStillGivesTheHaptic) {
  const StoreCase& coins = kStores[2];
  auto* store = open(coins.segue);
  BHAdsManager::shared().showAd(BHFreebieSource::CashAD, *store);
  app.drain();
  ASSERT_TRUE(BHAdsManager::shared().adPlaying());
  store->watchAdAction(*store->infoButton);
  store->shareAction(*store->infoButton);
  EXPECT_EQ(hapticsPlayed("tap_pattern"), 2);
  EXPECT_EQ(BHAdsManager::shared().tag, BHAdTag::Cash);
  finishAd();
  EXPECT_EQ(BHProfile::user()->coins(), 0);
}

TEST_F(CurrencyStoresTest, OnlyTheBanksLetTheRoomsRunAgainOnceTheyHaveClosed) {
  for (const StoreCase& store : kStores) {
    SCOPED_TRACE(store.identifier);
    open(store.segue);
    roomsShown = 0;
    plat::Journal::shared().clear();
    tap(store, "back");
    EXPECT_TRUE(soundRequested(BHSound::TapWhenBack));
    EXPECT_EQ(roomsShown, 0);  // not before the dismissal has ended
    app.advance(1);
    EXPECT_EQ(roomsShown, store.showsRoomAfterClosing ? 1 : 0);
  }
}

TEST_F(CurrencyStoresTest, EveryAppearancePlaysTheOpeningSoundAgain) {
  auto* store = open(BHSegue::HighSegue);
  plat::Journal::shared().clear();
  auto cover = std::make_shared<plat::ViewController>();
  cover->setModalStyle(plat::ModalStyle::FullScreen);
  store->present(cover, false);
  app.drain();
  EXPECT_FALSE(soundRequested(BHSound::HighOpen));
  cover->dismiss(false);
  app.advance(1);
  EXPECT_TRUE(soundRequested(BHSound::HighOpen));
}

TEST_F(CurrencyStoresTest, TheBalanceLineIsThePlayersOwnCashInShortFormInTwoColours) {
  struct Row {
    int64_t free, saved;
    std::string amount;
  };
  for (const Row& row : {Row{600'000, 400'000, "1.00M"}, Row{999'000, 999, "999999"}, Row{0, 0, "0"}}) {
    BHProfile::user()->setFreeCash(row.free);
    BHProfile::user()->setSavedCash(row.saved);
    const plat::AttributedString text = BHBankViewController::balanceText();
    EXPECT_EQ(text.string(), "Current balance: " + row.amount + " cash");
    const plat::TextAttributes lead = text.attributesAt(0), amount = text.attributesAt(17),
                               end = text.attributesAt(text.length16() - 1);
    EXPECT_EQ(lead.foreground, plat::Color::white());
    EXPECT_EQ(text.attributesAt(16).foreground, plat::Color::white());
    EXPECT_EQ(amount.foreground, colorFromHexString("0xFFF66D"));
    EXPECT_EQ(end.foreground, colorFromHexString("0xFFF66D"));
    for (const auto& attributes : {lead, end}) {
      EXPECT_EQ(attributes.strokeColor, plat::Color::black());
      EXPECT_EQ(attributes.strokeWidth, -1);
      EXPECT_EQ(attributes.kern, -1.25);
      ASSERT_TRUE(attributes.font.has_value());
      EXPECT_EQ(attributes.font->pointSize(), 19);
    }
  }
}

TEST_F(CurrencyStoresTest, TheOpenBankFollowsThePlayersCashAlsoDuringAVisit) {
  BHProfile::user()->setFreeCash(600'000);
  BHProfile::user()->setSavedCash(400'000);
  auto* bank = dynamic_cast<BHBankViewController*>(open(BHSegue::BankSegue));
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(balanceShown(*bank), "Current balance: 1.00M cash");

  tap(kStores[0], "watchAd");
  finishAd();
  EXPECT_EQ(balanceShown(*bank), "Current balance: 1.00M cash");  // 1,000,100 still reads 1.00M
  BHProfile::user()->addValues({.cash = -999'997});
  app.drain();
  EXPECT_EQ(balanceShown(*bank), "Current balance: 103 cash");

  auto pal = BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}, {"kCash", int64_t{777}}}, true);
  BHProfile::setCurrent(pal);
  BHProfile::profileSubject().send(pal);
  app.drain();
  EXPECT_EQ(balanceShown(*bank), "Current balance: 103 cash");
}

TEST_F(CurrencyStoresTest, AClosedBankIsReleasedAndLaterRewardsStillReachTheProfile) {
  std::weak_ptr<plat::ViewController> closed;
  {
    auto* bank = open(BHSegue::BankSegue);
    closed = bank->weak_from_this();
  }
  tap(kStores[0], "back");
  app.advance(1);
  EXPECT_TRUE(closed.expired());
  const int64_t cash = BHProfile::user()->totalCash();
  BHAdsManager::shared().grantReward("bonus_cash");
  app.drain();
  EXPECT_EQ(BHProfile::user()->totalCash(), cash + 100);
}

TEST_F(CurrencyStoresTest, TheScreensThatRunShortOfMoneyReachTheStores) {
  auto board = plat::Storyboard::named("Main");
  struct Row {
    std::string scene;
    BHSegue segue;
    std::string destination;
  };
  for (const Row& row : {
           Row{"BHMainViewController", BHSegue::BankSegue, BHBankViewController::kIdentifier},
           Row{"BHMainViewController", BHSegue::HighSegue, BHHighViewController::kIdentifier},
           Row{"BHMainViewController", BHSegue::CoinBankSegue, BHCoinBankViewController::kIdentifier},
           Row{"BHWeedClientViewController", BHSegue::BankSegue, BHBankViewController::kIdentifier},
           Row{"BHWeedClientViewController", BHSegue::CoinBankSegue, BHCoinBankViewController::kIdentifier},
           Row{"BHClientItemViewController", BHSegue::BankSegue, BHBankViewController::kIdentifier},
           Row{"BHClientItemViewController", BHSegue::CoinBankSegue, BHCoinBankViewController::kIdentifier},
           Row{"BHShopViewController", BHSegue::BankSegue, BHBankViewController::kIdentifier},
           Row{"BHShopViewController", BHSegue::CoinBankSegue, BHCoinBankViewController::kIdentifier},
           Row{"BHJukeboxViewController", BHSegue::BankSegue, BHBankViewController::kIdentifier},
       }) {
    SCOPED_TRACE(row.scene + " " + std::string(rawValue(row.segue)));
    const plat::SegueTemplate* segue = board->segue(row.scene, rawValue(row.segue));
    ASSERT_NE(segue, nullptr);
    EXPECT_EQ(segue->destination, row.destination);
    EXPECT_NE(board->instantiate(row.destination), nullptr);
  }
  // The way a screen short of money goes: its own segue, presented over it.
  auto shop = board->instantiate("BHShopViewController");
  root->present(shop, false);
  app.drain();
  shop->performSegue(rawValue(BHSegue::CoinBankSegue));
  app.advance(1);
  EXPECT_NE(top<BHCoinBankViewController>(), nullptr);
}

TEST_F(CurrencyStoresTest, FiguresAreMirroredBackgroundsTiledAndNothingIsClipped) {
  for (const StoreCase& store : kStores) {
    SCOPED_TRACE(store.identifier);
    auto* shown = open(store.segue);
    ASSERT_NE(shown, nullptr);
    app.advance(1);
    for (const auto& view : shown->view().subviews()) {
      auto* picture = dynamic_cast<plat::ImageView*>(view.get());
      if (!picture || view->accessibilityId() != store.identifier + ".background") continue;
      ASSERT_TRUE(picture->image());
      ASSERT_TRUE(picture->image()->caps().has_value());
      EXPECT_EQ(picture->image()->resizeMode(), plat::ResizeMode::Tile);
    }
    if (auto* bank = dynamic_cast<BHBankViewController*>(shown)) {
      EXPECT_EQ(bank->leftLion.lock()->transform(), plat::AffineTransform::scale(-1, 1));
    }
    if (auto* coins = dynamic_cast<BHCoinBankViewController*>(shown)) {
      EXPECT_EQ(coins->leftCoin.lock()->transform(), plat::AffineTransform::scale(-1, 1));
    }
    EXPECT_EQ(testing_support::clippedTexts(shown->view()), std::vector<std::string>{});
    EXPECT_EQ(testing_support::blankControls(shown->view()), std::vector<std::string>{});
    ASSERT_TRUE(
        app.renderPng(std::filesystem::path(::testing::TempDir()) / ("store-" + store.identifier + ".png"), 1).ok());
    tap(store, "back");
    app.advance(1);
  }
}

TEST_F(CurrencyStoresTest, TheHighStoresBandsTileTheirPatternAtTheirOwnHeight) {
  auto band = std::make_shared<plat::ImageView>(plat::Rect({0, 0}, {300, 40}));
  const auto original = plat::Image::solid(plat::Color::white(), {10, 10});
  band->setImage(original);
  BHHighViewController::fillBand(band.get());  // no pattern: the picture stays
  EXPECT_EQ(band->image(), original);

  struct Row {
    plat::Size pattern;
    double height;
    plat::Size drawn;
  };
  for (const Row& row : {Row{{30, 20}, 40, {60, 40}}, Row{{30, 40}, 40, {30, 40}}, Row{{25, 30}, 40, {34, 40}}}) {
    const auto pattern = plat::Image::solid(plat::Color::rgb255(200, 30, 30), row.pattern);
    band->setHighlightedImage(pattern);
    band->setFrame(plat::Rect({0, 0}, {300, row.height}));
    BHHighViewController::fillBand(band.get());
    ASSERT_TRUE(band->image());
    EXPECT_EQ(band->image()->size(), row.drawn);
    EXPECT_EQ(band->image()->resizeMode(), plat::ResizeMode::Tile);
    ASSERT_TRUE(band->image()->caps().has_value());
  }
  band->setFrame(plat::Rect({0, 0}, {300, 0}));  // a band of no height draws nothing
  BHHighViewController::fillBand(band.get());
  EXPECT_EQ(band->image(), nullptr);
}

}  // namespace
}  // namespace hud_test
