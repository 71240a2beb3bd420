#include "app/BHAppWindow.h"
#include "liveops/BHAdsManager.h"

#include <gtest/gtest.h>

#include <set>

#include "app/AppShellFixture.h"
#include "common/Helpers.h"
#include "liveops/BHATTViewController.h"
#include "liveops/BHBonusManager.h"
#include "minigames/BHWeedOfFortune.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/services/Ads.h"
#include "platform/services/ShareSheet.h"
#include "platform/view/Window.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "ui/BHAlertView.h"

namespace {

class BHAdsManagerTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    plat::ImageCatalog::shared().setForTesting({{"shareImage", {100, 100}}});
    // Most tests are about what follows the tracking pre-prompt.
    BHAdsParameters::shared().attPrompt = false;
    BHProfile::user()->setLevel(BHLevel::Strains);
    root = &mainScreen();
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    ads();
    app.drain();  // the ad service starts, the rewarded ad loads
    app.drain();
  }
  void TearDown() override {
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>());
    AppShellTest::TearDown();
  }

  static BHAdsManager& ads() { return BHAdsManager::shared(); }
  // The player answers the system's tracking request (the pre-prompt closes after it).
  static void answerTracking() { plat::Settings::shared().set("services.tracking.status", "denied"); }

  // Asks for the source from the root screen and lets the ad come on screen.
  void request(BHFreebieSource source, std::optional<BHBonusItem> item = std::nullopt) {
    ads().showAd(source, *root, std::move(item));
    app.drain();
  }
  // The placeholder ad runs out and the player closes it.
  void closeAd() {
    app.advance(5);
    ASSERT_TRUE(app.tap("ad.close"));
    app.drain();
  }
  void watch(BHFreebieSource source, std::optional<BHBonusItem> item = std::nullopt) {
    request(source, std::move(item));
    ASSERT_TRUE(ads().adPlaying()) << rawValue(source);
    closeAd();
    app.advance(BHAdsManager::kFinishDelay);
  }

  // The messages of the alerts on the window, oldest first; and closes them.
  std::vector<std::string> takeAlerts() {
    std::vector<std::string> messages;
    for (const auto& view : app.window().subviews()) {
      if (auto* alert = dynamic_cast<BHAlertView*>(view.get()); alert && !alert->isDismissed()) {
        messages.push_back(alert->message.value_or(""));
        alert->dismiss();
      }
    }
    app.advance(0.5);
    return messages;
  }
  static std::string text(std::string_view key) { return plat::Localizer::shared().text(key); }
  static std::string withAmount(std::string_view key, plat::Value value) {
    return fillingPlaceholders(text(key), {std::move(value)});
  }
  std::vector<plat::JournalEntry> adLoads() const {
    std::vector<plat::JournalEntry> loads;
    for (auto& entry : plat::Journal::shared().entries("ads")) {
      if (entry.name == "load") loads.push_back(entry);
    }
    return loads;
  }
  static int64_t stock(std::string_view key) {
    const auto& all = BHProfile::user()->shopContainer->stock;
    auto it = all.find(std::string(key));
    return it == all.end() ? 0 : it->second;
  }

  BHMainViewController* root = nullptr;
};

TEST_F(BHAdsManagerTest, ACashAdPausesTheGamePaysWhenClosedAndRecordsTheEvent) {
  auto user = BHProfile::user();
  const int64_t cash = user->totalCash();
  request(BHFreebieSource::CashAD);
  ASSERT_TRUE(ads().adPlaying());
  EXPECT_TRUE(adIsPlaying);
  EXPECT_TRUE(user->pause);
  EXPECT_EQ(ads().tag, BHAdTag::Cash);
  request(BHFreebieSource::HighAD);  // dropped while the ad plays
  EXPECT_EQ(ads().tag, BHAdTag::Cash);

  closeAd();
  // Still paused for a moment after the close; requests meanwhile are dropped.
  EXPECT_TRUE(ads().adPlaying());
  request(BHFreebieSource::CoinsAD);
  EXPECT_EQ(root->presented(), nullptr);
  app.advance(BHAdsManager::kFinishDelay);
  EXPECT_FALSE(ads().adPlaying());
  EXPECT_FALSE(adIsPlaying);
  EXPECT_EQ(BHProfile::user()->coins(), 0);

  EXPECT_EQ(user->totalCash(), cash + 100);
  EXPECT_EQ(takeAlerts(), std::vector<std::string>{withAmount("thank_you_cash_format", int64_t{100})});
  const auto events = analytics("videoRewardAwarded");
  ASSERT_EQ(events.size(), 1u);
  const auto& event = events[0].args;
  EXPECT_EQ(event.at("virtualCurrencyName"), plat::Value("cash"));
  EXPECT_EQ(event.at("virtualCurrencyAmount"), plat::Value(int64_t{100}));
  EXPECT_EQ(event.at("adPlacement"), plat::Value("bonus_cash"));
  EXPECT_EQ(event.at("adUnitID"), plat::Value(ads().adIdentifierRewarded()));
  EXPECT_EQ(event.at("adDSPName"), plat::Value(""));
  EXPECT_EQ(event.at("userScore"), plat::Value(user->totalCash()));
  EXPECT_EQ(event.count("thumbUserCurrentCashBalance"), 0u);  // no balance parameters
  // The next ad is already loading.
  app.drain();
  EXPECT_TRUE(ads().rewardedAd->isReady());
}

TEST_F(BHAdsManagerTest, AnAdClosedBeforeItsRewardStillPays) {
  plat::Settings::shared().set("services.ads.skippable", true);
  request(BHFreebieSource::CoinsAD);
  ASSERT_TRUE(app.tap("ad.close"));
  app.drain();
  EXPECT_FALSE(plat::Journal::shared().has("ads", "reward"));
  EXPECT_EQ(BHProfile::user()->coins(), 1);
}

TEST_F(BHAdsManagerTest, NothingIsServedBeforeTheAdServiceHasStarted) {
  BHAdsManager::resetShared();
  plat::services::detail::resetAds();
  ads().showAd(BHFreebieSource::CashAD, *root);  // the service answers on a later turn
  app.drain();
  EXPECT_EQ(ads().tag, std::nullopt);
  EXPECT_EQ(storedValue("CashAD_shown_count_key"), std::nullopt);
}

TEST_F(BHAdsManagerTest, WithoutAReadyAdOnlyTheFourCurrencyKindsSayNoAd) {
  plat::Settings::shared().set("services.ads.noFill", true);
  request(BHFreebieSource::CashAD);  // the ad in hand is used up by the first request
  takeAlerts();
  closeAd();
  app.advance(1);
  takeAlerts();
  request(BHFreebieSource::Fertilizer);
  EXPECT_TRUE(takeAlerts().empty());
  EXPECT_EQ(storedValue("Fertilizer_shown_count_key"), ProfileValue(int64_t{1}));
  request(BHFreebieSource::CoinsAD);
  EXPECT_EQ(takeAlerts(), std::vector<std::string>{text("no_ad_message")});
}

TEST_F(BHAdsManagerTest, FailedLoadsRetryAfterGrowingPausesAndASuccessStartsOver) {
  // Whether the next load comes `seconds` after the last one (checked from 0.05 s before to 0.05 s after).
  double late = 0;
  const auto loadsAt = [&](double seconds) {
    const size_t before = adLoads().size();
    app.advance(seconds - 0.05 - late);
    const size_t early = adLoads().size();
    app.advance(0.1);
    late = 0.05;
    return early == before && adLoads().size() == before + 1;
  };
  BHAdsManager::resetShared();
  plat::services::detail::resetAds();
  plat::Settings::shared().set("services.ads.noFill", true);
  ads();
  app.drain();  // started
  app.drain();  // the first load fails
  EXPECT_TRUE(loadsAt(2));
  EXPECT_TRUE(loadsAt(4));
  EXPECT_TRUE(loadsAt(8));
  EXPECT_EQ(ads().rewardRetryAttempt, 4);  // the first load and three retries failed
  plat::Settings::shared().set("services.ads.noFill", false);
  EXPECT_TRUE(loadsAt(16));
  EXPECT_EQ(ads().rewardRetryAttempt, 0);
  EXPECT_FALSE(adIsPlaying);

  request(BHFreebieSource::CashAD);
  plat::Settings::shared().set("services.ads.noFill", true);
  closeAd();  // the reload after the close fails
  late = 0;
  EXPECT_TRUE(loadsAt(2));
}

TEST_F(BHAdsManagerTest, TheMomentsWaitForTheirLevelAndThenOnlyBringThePrePrompt) {
  BHAdsParameters::shared().attPrompt = true;
  BHProfile::user()->setLevel(BHLevel::High);  // raw value 2
  ASSERT_EQ(rawValue(BHLevel::High), 2);
  request(BHFreebieSource::AppAD);
  EXPECT_EQ(root->presented(), nullptr);
  EXPECT_FALSE(ads().isTrackingQuestionVisible);

  BHProfile::user()->setLevel(BHLevel::Strains);
  request(BHFreebieSource::AppAD);
  app.advance(1);
  auto* prompt = app.topController<BHATTViewController>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->needToNotify);  // asked from the root screen
  EXPECT_TRUE(ads().isTrackingQuestionVisible);
  request(BHFreebieSource::CashAD);  // dropped while the pre-prompt is up
  EXPECT_EQ(storedValue("CashAD_shown_time_key"), std::nullopt);

  answerTracking();
  prompt->close();
  app.advance(1);
  EXPECT_FALSE(ads().isTrackingQuestionVisible);
  EXPECT_EQ(ads().tag, BHAdTag::AppAD);  // launched, and refused: no ad
  EXPECT_FALSE(ads().adPlaying());
  EXPECT_EQ(root->presented(), nullptr);
}

TEST_F(BHAdsManagerTest, ARequestGoesOnWithItsAdOnceThePrePromptCompletes) {
  BHAdsParameters::shared().attPrompt = true;
  request(BHFreebieSource::CoinsAD);
  app.advance(1);
  auto* prompt = app.topController<BHATTViewController>();
  ASSERT_NE(prompt, nullptr);
  answerTracking();
  prompt->close();
  app.advance(1);
  EXPECT_TRUE(ads().adPlaying());
  closeAd();
  EXPECT_EQ(BHProfile::user()->coins(), 1);
}

TEST_F(BHAdsManagerTest, HighIsCappedAt100AndTellsTheTutorialOnlyWhenItMoved) {
  auto user = BHProfile::user();
  user->setHigh(95);
  watch(BHFreebieSource::HighAD);
  EXPECT_EQ(user->high(), 100);
  EXPECT_EQ(storedValue("kHigh"), ProfileValue(int64_t{100}));
  const std::vector<std::string> said{withAmount("thank_you_high_format", int64_t{10})};
  EXPECT_EQ(takeAlerts(), said);
  const auto highChanges = [] {
    size_t n = 0;
    for (auto& entry : plat::Journal::shared().entries("tutorial")) n += entry.name == "HighChanged";
    return n;
  };
  EXPECT_EQ(highChanges(), 1u);
  watch(BHFreebieSource::HighAD);
  EXPECT_EQ(user->high(), 100);
  EXPECT_EQ(highChanges(), 1u);
  EXPECT_EQ(takeAlerts(), said);
}

TEST_F(BHAdsManagerTest, StockRewardsAreInTheStockWhenTheirAlertShows) {
  const auto applauses = [] {
    size_t n = 0;
    for (auto& entry : plat::Journal::shared().entries("sound")) {
      n += plat::Value(entry.args).debugDescription().find("pplause") != std::string::npos;
    }
    return n;
  };
  request(BHFreebieSource::Fertilizer);
  closeAd();
  EXPECT_EQ(stock("fertilizer_ad"), 1);
  EXPECT_EQ(applauses(), 0u);
  app.advance(BHAdsManager::kFinishDelay);
  EXPECT_EQ(applauses(), 1u);
  const auto said = takeAlerts();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_TRUE(said[0] == text("bh2_fertilizer_for_ad_text_1") || said[0] == text("bh2_fertilizer_for_ad_text_2"));
  watch(BHFreebieSource::Booster);
  EXPECT_EQ(stock("booster_ad"), 1);
  takeAlerts();
}

TEST_F(BHAdsManagerTest, EveryAdDrawsAGiftNearThePlayersLevelAndAGiftAdPaysTheOneDrawnForIt) {
  request(BHFreebieSource::GiftAD);
  ASSERT_TRUE(ads().adPlaying());
  const BHShopItemRef gift = ads().shopItem;
  ASSERT_TRUE(gift);
  const int64_t before = stock(gift->key);
  closeAd();
  EXPECT_EQ(stock(gift->key), before + gift->count) << "in the stock when the alert shows";
  app.advance(BHAdsManager::kFinishDelay);
  EXPECT_EQ(takeAlerts(), std::vector<std::string>{withAmount("ad_bonus_message_format", gift->title)});
  EXPECT_EQ(analytics("videoRewardAwarded").back().args.at("virtualCurrencyName"), plat::Value(gift->title));

  // Each request draws anew, whatever it pays; the doubling ad leaves the last gift as it is.
  std::set<std::string> drawn;
  for (int i = 0; i < 8; ++i) {
    watch(BHFreebieSource::CashAD);
    ASSERT_TRUE(ads().shopItem);
    drawn.insert(ads().shopItem->key);
  }
  takeAlerts();
  EXPECT_GT(drawn.size(), 1u);
  const BHShopItemRef last = ads().shopItem;
  watch(BHFreebieSource::X2BonusAD, BHBonusItem{.cash = 10, .title = "A prize", .imageName = "prize"});
  EXPECT_EQ(ads().shopItem, last);
}

TEST_F(BHAdsManagerTest, ABonusSpinSetsOneAdSpinUnlessTheWheelHoldsMegaSpins) {
  auto& wheel = BHWeedOfFortune::shared();
  watch(BHFreebieSource::BonusSpinAD);
  watch(BHFreebieSource::BonusSpinAD);
  EXPECT_EQ(wheel.adSpins, 1);
  EXPECT_EQ(wheel.state, BHWeedOfFortuneState::freeSpin);
  EXPECT_EQ(storedValue("weed_of_fortune_ad_spins"), ProfileValue(int64_t{1}));
  takeAlerts();

  wheel.state = BHWeedOfFortuneState::megaSpins;
  wheel.adSpins = 0;
  std::vector<std::optional<BHAdTag>> posted;
  auto token = BHAdsManager::adPresentedSubject().publisher().sink(
      [&](const BHNotificationAdPresented& ad) { posted.push_back(ad.tag); });
  watch(BHFreebieSource::BonusSpinAD);
  EXPECT_EQ(wheel.adSpins, 0);
  EXPECT_EQ(wheel.state, BHWeedOfFortuneState::megaSpins);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_FALSE(posted[0].has_value());
  app.advance(0.5);                                // the alert has faded in
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));  // the free-spin alert's button
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[1], BHAdTag::BonusSpin);
}

TEST_F(BHAdsManagerTest, TheDoublingAdPaysItsPrizeAgainAndShowsNothingWithoutOne) {
  auto user = BHProfile::user();
  request(BHFreebieSource::X2BonusAD);
  EXPECT_FALSE(ads().adPlaying());
  EXPECT_EQ(storedValue("X2BonusAD_shown_count_key"), ProfileValue(int64_t{1}));

  const int64_t cash = user->totalCash();
  watch(BHFreebieSource::X2BonusAD, BHBonusItem{.cash = 250, .title = "A prize", .imageName = "prize"});
  EXPECT_EQ(user->totalCash(), cash + 250);
  EXPECT_EQ(takeAlerts(), std::vector<std::string>{withAmount("daily_x2_bonus_alert_text", "A prize")});
  EXPECT_EQ(analytics("videoRewardAwarded").back().args.at("virtualCurrencyName"), plat::Value("x2"));
}

TEST_F(BHAdsManagerTest, AMinerAdIsRecordedAsTheMinerTimer) {
  watch(BHFreebieSource::MinerCenter);
  const auto event = analytics("videoRewardAwarded").back().args;
  EXPECT_EQ(event.at("adPlacement"), plat::Value("miner_timer"));
  EXPECT_EQ(event.at("virtualCurrencyName"), plat::Value("miner_center_ads"));
  EXPECT_TRUE(takeAlerts().empty());
}

TEST_F(BHAdsManagerTest, ACompletedCashShareIsCountedAndPaid) {
  auto user = BHProfile::user();
  const int64_t cash = user->totalCash();
  request(BHFreebieSource::CashShare);
  app.advance(1);
  ASSERT_NE(app.topController<plat::ShareSheet>(), nullptr);
  const auto presented = plat::Journal::shared().entries("share").back().args;
  EXPECT_EQ(presented.at("items"), plat::Value(plat::Value::Array{"image", "url"}));
  ASSERT_TRUE(app.tap("share.saveImage"));
  app.advance(1);
  EXPECT_EQ(user->totalCash(), cash + 100);
  EXPECT_EQ(user->payForShare(), 0);
  EXPECT_EQ(storedValue("kPayForShare"), ProfileValue(int64_t{0}));
  EXPECT_EQ(analytics("socialReward").size(), 1u);
  EXPECT_EQ(takeAlerts(), std::vector<std::string>{withAmount("thank_you_cash_format", int64_t{100})});

  // A cancelled share counts against the limit but pays nothing.
  request(BHFreebieSource::CashShare);
  app.advance(1);
  ASSERT_TRUE(app.tap("share.cancel"));
  app.advance(1);
  EXPECT_EQ(user->totalCash(), cash + 100);
  EXPECT_EQ(storedValue("CashShare_shown_count_key"), ProfileValue(int64_t{2}));
}

TEST_F(BHAdsManagerTest, ACoinsShareWaitsForTheRootScreenAndTheEleventhShareIsRefused) {
  auto user = BHProfile::user();
  request(BHFreebieSource::CoinsShare);
  app.advance(1);
  ASSERT_TRUE(app.tap("share.saveImage"));
  app.advance(1);
  EXPECT_EQ(user->coinsForShare(), 1);
  EXPECT_TRUE(takeAlerts().empty());

  plat::ImageCatalog::shared().setForTesting({});  // no picture: no sheet, still counted
  for (int i = 1; i < 10; ++i) request(BHFreebieSource::CoinsShare);
  EXPECT_EQ(root->presented(), nullptr);
  EXPECT_EQ(storedValue("CoinsShare_shown_count_key"), ProfileValue(int64_t{10}));
  request(BHFreebieSource::CoinsShare);
  EXPECT_EQ(takeAlerts(), std::vector<std::string>{text("no_more_share_coins_message")});
}

TEST_F(BHAdsManagerTest, PendingShareRewardsPayOnceAndNeverTakeAnythingAway) {
  auto user = BHProfile::user();
  const int64_t cash = user->totalCash();
  user->setHigh(20);
  user->setPayForShare(2);
  user->setHighForShare(1);
  BHAdsManager::payShareRewards(false);
  EXPECT_EQ(user->totalCash(), cash + 200);
  EXPECT_EQ(user->high(), 30);
  EXPECT_EQ(takeAlerts(), (std::vector<std::string>{withAmount("thank_you_cash_format", int64_t{200}),
                                                    withAmount("thank_you_high_format", int64_t{10})}));
  user->setPayForShare(-3);  // a damaged save
  BHAdsManager::payShareRewards(false);
  EXPECT_EQ(user->totalCash(), cash + 200);
  EXPECT_TRUE(takeAlerts().empty());
}

TEST_F(BHAdsManagerTest, AnUnknownPlacementOnlyAnnouncesTheReward) {
  size_t posted = 0;
  auto token = BHAdsManager::adPresentedSubject().publisher().sink([&](const BHNotificationAdPresented&) { ++posted; });
  const int64_t cash = BHProfile::user()->totalCash();
  for (auto placement : {std::optional<std::string>{}, std::optional<std::string>{"bonus_coins"},
                         std::optional<std::string>{"bh2_inGame"}}) {
    ads().grantReward(placement);
  }
  EXPECT_EQ(posted, 3u);
  EXPECT_EQ(BHProfile::user()->totalCash(), cash);
  EXPECT_TRUE(takeAlerts().empty());
}

}  // namespace
