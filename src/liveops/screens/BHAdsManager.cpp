#include "liveops/BHAdsManager.h"

#include <algorithm>
#include <cmath>

#include "app/GamePause.h"
#include "audio/BHSoundManager.h"
#include "clients/BHClientOffers.h"
#include "common/Helpers.h"
#include "common/Shared.h"
#include "devices/BHRack.h"
#include "liveops/AdPlaying.h"
#include "liveops/BHATTViewController.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHBonusManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "minigames/BHWeedOfFortune.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/System.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "profile/containers/BHRacksContainer.h"
#include "ui/BHAlertView.h"
#include "ui/BHRoomsScreen.h"

namespace {

std::string adsLocalized(std::string_view key) { return plat::Localizer::shared().text(key); }

std::string countKey(BHFreebieSource source) { return std::string(rawValue(source)) + "_shown_count_key"; }
std::string timeKey(BHFreebieSource source) { return std::string(rawValue(source)) + "_shown_time_key"; }

// Every alert of the ads: over the application window, with the one button "ok_button". Nothing without a
// window.
std::string formatted(std::string_view formatKey, plat::Value value) {
  return fillingPlaceholders(adsLocalized(formatKey), {std::move(value)});
}

// The pre-prompt hands over while its dismissal is still running, and a screen that is dismissing one cannot
// present the next: run `action` once that dismissal has ended (at once when none runs). Nothing when the
// presenter has gone meanwhile.
void whenNotDismissing(std::weak_ptr<plat::ViewController> presenter,
                       std::function<void(plat::ViewController&)> action) {
  auto from = presenter.lock();
  if (!from) return;
  if (auto shown = from->presented(); shown && shown->isBeingDismissed()) {
    runAfterDelay(
        [presenter = std::move(presenter), action = std::move(action)]() mutable {
          whenNotDismissing(std::move(presenter), std::move(action));
        },
        0.05);
    return;
  }
  action(*from);
}

std::optional<RackType> rackTypeOf(BHAdTag tag) {
  switch (tag) {
    case BHAdTag::MinerLeft: return RackType::left;
    case BHAdTag::MinerCenter: return RackType::center;
    case BHAdTag::MinerRight: return RackType::right;
    default: return std::nullopt;
  }
}

// "virtualCurrencyName" and "virtualCurrencyAmount" of "videoRewardAwarded"; none for the two moments, which
// never show an ad.
std::optional<std::pair<std::string, int64_t>> currencyOf(BHAdTag tag, const BHShopItemRef& gift) {
  switch (tag) {
    case BHAdTag::Cash: return std::pair<std::string, int64_t>{"cash", 100};
    case BHAdTag::High: return std::pair<std::string, int64_t>{"energy", 10};
    case BHAdTag::Gift: return std::pair<std::string, int64_t>{gift ? gift->title : std::string(), 1};
    case BHAdTag::X2Bonus: return std::pair<std::string, int64_t>{"x2", 1};
    case BHAdTag::BonusSpin: return std::pair<std::string, int64_t>{"spin", 1};
    case BHAdTag::Coins: return std::pair<std::string, int64_t>{"coins", 1};
    case BHAdTag::Fertilizer: return std::pair<std::string, int64_t>{"fertilizer", 1};
    case BHAdTag::Booster: return std::pair<std::string, int64_t>{"booster", 1};
    case BHAdTag::MinerLeft: return std::pair<std::string, int64_t>{"miner_left_ads", 1};
    case BHAdTag::MinerCenter: return std::pair<std::string, int64_t>{"miner_center_ads", 1};
    case BHAdTag::MinerRight: return std::pair<std::string, int64_t>{"miner_right_ads", 1};
    case BHAdTag::AppAD:
    case BHAdTag::StartAD: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

BHAdsManager& BHAdsManager::shared() {
  return game::Shared<BHAdsManager>::get([] { return new BHAdsManager(); },
                                         [](BHAdsManager& manager) { manager.start(); });
}

void BHAdsManager::resetShared() { game::Shared<BHAdsManager>::reset(); }

BHAdsManager::BHAdsManager()
    : mediationSDKKey_(plat::Settings::shared().get("liveops.ads.sdkKey", "")),
      adIdentifierRewarded_(plat::Settings::shared().get("liveops.ads.rewardedUnit", "3f9a0c7e15b2d864")) {}

BHAdsManager::~BHAdsManager() {
  // The service keeps the delegate; a manager of a later test must not hear this one's ad.
  if (rewardedAd) rewardedAd->setDelegate({});
}

void BHAdsManager::start() {
  if (started_) return;
  started_ = true;
  plat::AdService::shared().initialize(
      mediationSDKKey_, plat::AdService::kOwnMediationProvider, [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        self->rewardedAd = plat::AdService::shared().rewarded(self->adIdentifierRewarded_);
        auto held = std::weak_ptr<BHAdsManager>(self);
        auto call = [held](auto method) {
          return [held, method](const auto&... args) {
            if (auto manager = held.lock()) ((*manager).*method)(args...);
          };
        };
        self->rewardedAd->setDelegate(plat::AdDelegate{
            .didLoad = call(&BHAdsManager::didLoadAd),
            .didFailToLoad = call(&BHAdsManager::didFailToLoadAd),
            .didDisplay = call(&BHAdsManager::didDisplayAd),
            .didFailToDisplay = call(&BHAdsManager::didFailToDisplayAd),
            .didClick = [](const plat::AdInfo&) { plat::logInfo("didClickInterstitial"); },
            .didReward = [](const plat::AdInfo&) { plat::logInfo("REWARD player"); },
            .didHide = call(&BHAdsManager::didHideAd),
        });
        self->rewardedAd->load();
      });
}

// ---- serving a source -----------------------------------------------------------------------------------------

void BHAdsManager::showAd(BHFreebieSource source, plat::ViewController& presenter, std::optional<BHBonusItem> prize) {
  if (!plat::AdService::shared().isInitialized()) return;
  if (adPlaying_) return;
  if ((source == BHFreebieSource::StartAD || source == BHFreebieSource::AppAD) &&
      rawValue(BHProfile::user()->level()) < LevelForAdvertisingStart) {
    return;
  }
  if (!offerTrackingPrePrompt(source, presenter, prize)) return;
  launch(source, presenter, prize);
}

bool BHAdsManager::offerTrackingPrePrompt(BHFreebieSource source, plat::ViewController& presenter,
                                          const std::optional<BHBonusItem>& prize) {
  if (!BHAdsParameters::shared().attPrompt) return true;
  if (plat::Tracking::status() != plat::Tracking::Status::NotDetermined) return true;
  if (isTrackingQuestionVisible) return false;
  isTrackingQuestionVisible = true;
  const bool phone = plat::Device::current().idiom == plat::Idiom::Phone;
  const plat::Storyboard* board = plat::Storyboard::named(phone ? "Infos_iPhone" : "Infos_iPad");
  auto screen =
      std::dynamic_pointer_cast<BHATTViewController>(board ? board->instantiate("BHATTViewController") : nullptr);
  if (!screen) {
    isTrackingQuestionVisible = false;
    return true;
  }
  screen->onAttComplete = [weak = weak_from_this(), source, presenterRef = presenter.weak_from_this(), prize] {
    auto self = weak.lock();
    if (!self) return;
    self->isTrackingQuestionVisible = false;
    whenNotDismissing(presenterRef, [weak, source, prize](plat::ViewController& from) {
      if (auto manager = weak.lock()) manager->launch(source, from, prize);
    });
  };
  if (dynamic_cast<BHRoomsScreen*>(&presenter)) screen->needToNotify = true;
  screen->setModalStyle(plat::ModalStyle::OverFullScreen);
  screen->setTransitionStyle(plat::TransitionStyle::CrossDissolve);
  presenter.present(screen, true);
  return false;
}

void BHAdsManager::launch(BHFreebieSource source, plat::ViewController& presenter,
                          const std::optional<BHBonusItem>& prize) {
  if (!adPlaying_) tag = adTag(source);
  if (!canShow(source)) {
    if (service(source) == BHFreebieService::ShareSheet) showShareLimitAlert(source);
    return;
  }
  markShown(source);
  switch (service(source)) {
    case BHFreebieService::RewardedAd:
      // Only the doubling ad takes a prize, and it shows nothing without one (it is counted all the same).
      if (source != BHFreebieSource::X2BonusAD) {
        showRewardedAd(adTag(source), presenter, std::nullopt);
      } else if (prize) {
        showRewardedAd(BHAdTag::X2Bonus, presenter, prize);
      }
      break;
    case BHFreebieService::ShareSheet: share(adTag(source), presenter); break;
    case BHFreebieService::None: break;
  }
}

void BHAdsManager::showRewardedAd(BHAdTag adTag, plat::ViewController& presenter,
                                  const std::optional<BHBonusItem>& prize) {
  tag = adTag;
  if (rewardedAd && !rewardedAd->isReady()) {
    showNoAdAlert(adTag);
    return;
  }
  if (adTag == BHAdTag::X2Bonus) {
    if (!prize) return;
    bonusItem = prize;
  } else {
    // Every other ad draws the gift anew, near the player's own level; only a Gift reward pays it.
    shopItem = randomGiftItem(BHProfile::user()->level());
  }
  if (!rewardedAd) return;
  rewardedAd->show(std::string(rawValue(adTag)), presenter);
}

void BHAdsManager::showNoAdAlert(std::optional<BHAdTag> adTag) {
  if (!adTag) return;
  if (*adTag != BHAdTag::Gift && *adTag != BHAdTag::Cash && *adTag != BHAdTag::High && *adTag != BHAdTag::Coins) {
    return;
  }
  showWindowAlert({.title = adsLocalized("no_ad_title"), .message = adsLocalized("no_ad_message")});
}

void BHAdsManager::showShareLimitAlert(BHFreebieSource source) {
  std::string_view key;
  switch (source) {
    case BHFreebieSource::CashShare: key = "no_more_share_cash_message"; break;
    case BHFreebieSource::HighShare: key = "no_more_share_high_message"; break;
    case BHFreebieSource::CoinsShare: key = "no_more_share_coins_message"; break;
    default: return;
  }
  showWindowAlert({.title = std::string(), .message = adsLocalized(key)});
}

// ---- the sources' limits ----------------------------------------------------------------------------------------

int64_t BHAdsManager::shownCount(BHFreebieSource source, double secondsSinceShown) {
  switch (source) {
    case BHFreebieSource::StartAD:
    case BHFreebieSource::AppAD:
    case BHFreebieSource::CashAD:
    case BHFreebieSource::HighAD:
    case BHFreebieSource::GiftAD:
    case BHFreebieSource::CoinsAD: return 0;
    default: break;
  }
  auto& defaults = plat::Defaults::standard();
  if (secondsSinceShown > kShareWindowSeconds) {
    defaults.set(countKey(source), int64_t{0});
    defaults.synchronize();
    return 0;
  }
  return defaults.getInt(countKey(source));
}

bool BHAdsManager::canShow(BHFreebieSource source) {
  auto& defaults = plat::Defaults::standard();
  double shownTime = defaults.getDouble(timeKey(source));
  if (shownTime == 0) {
    shownTime = plat::now().sinceEpoch;
    defaults.set(timeKey(source), shownTime);
    defaults.synchronize();
  }
  const int64_t count = shownCount(source, plat::now().sinceEpoch - shownTime);
  switch (service(source)) {
    case BHFreebieService::ShareSheet: return count < kSharesPerDay;
    case BHFreebieService::None: return false;
    case BHFreebieService::RewardedAd: return true;
  }
  return false;
}

void BHAdsManager::markShown(BHFreebieSource source) {
  auto& defaults = plat::Defaults::standard();
  const int64_t count = defaults.getInt(countKey(source));
  defaults.set(countKey(source), plat::saturatingSum(count, 1));
  defaults.set(timeKey(source), plat::now().sinceEpoch);
  defaults.synchronize();
}

// ---- the ad service's calls -------------------------------------------------------------------------------------

void BHAdsManager::didLoadAd(const plat::AdInfo& ad) {
  if (ad.adUnitId == adIdentifierRewarded_) rewardRetryAttempt = 0;
}

void BHAdsManager::didFailToLoadAd(const std::string& unit, const plat::Error&) {
  setAdPlaying(false);
  if (unit == adIdentifierRewarded_) retryLoad();
}

void BHAdsManager::didDisplayAd(const plat::AdInfo&) {
  plat::logInfo("interstitialDidOpen");
  setAdPlaying(true);
}

void BHAdsManager::didHideAd(const plat::AdInfo& ad) {
  plat::logInfo("adDidClose");
  grantReward(tag ? std::optional<std::string>(rawValue(*tag)) : std::nullopt);
  if (tag) recordAdEvent(*tag, ad);
  runAfterDelay(
      [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->finishAd();
      },
      kFinishDelay);
  if (ad.adUnitId == adIdentifierRewarded_ && rewardedAd) rewardedAd->load();
}

void BHAdsManager::didFailToDisplayAd(const plat::AdInfo& ad, const plat::Error& error) {
  plat::logInfo("interstitialDidFailToShowWithError " + error.domain + " " + std::to_string(error.code) + ": " +
                error.message);
  setAdPlaying(false);
  showNoAdAlert(tag);
  if (ad.adUnitId == adIdentifierRewarded_ && rewardedAd) rewardedAd->load();
}

void BHAdsManager::retryLoad() {
  rewardRetryAttempt += 1;
  const double delay = std::pow(2.0, std::min(rewardRetryAttempt, 6.0));
  runAfterDelay(
      [weak = weak_from_this()] {
        if (auto self = weak.lock(); self && self->rewardedAd) self->rewardedAd->load();
      },
      delay);
}

void BHAdsManager::finishAd() {
  setAdPlaying(false);
  if (tag == BHAdTag::Fertilizer || tag == BHAdTag::Booster) BHSoundManager::shared().play(BHSound::Applause);
}

void BHAdsManager::setAdPlaying(bool playing) {
  adPlaying_ = playing;
  adIsPlaying = playing;
  pauseOrResumeGame();
  auto& sound = BHSoundManager::shared();
  if (playing) {
    sound.pauseEverything();
  } else {
    sound.resumeVinyl();
    sound.resumeBackgroundMusic();
    sound.resumeJukebox();
    sound.resumeLoopedEffects();
  }
}

void BHAdsManager::recordAdEvent(BHAdTag adTag, const plat::AdInfo& ad) {
  const auto currency = currencyOf(adTag, shopItem);
  if (!currency) return;
  plat::Value::Dict parameters = playerEventParameters(*BHProfile::user());
  parameters["virtualCurrencyName"] = currency->first;
  parameters["virtualCurrencyAmount"] = currency->second;
  parameters["adNetwork"] = ad.networkName;
  parameters["adUnitID"] = ad.adUnitId;
  parameters["adCreativeID"] = ad.creativeId.value_or("");
  parameters["adDSPId"] = ad.dspId.value_or("");
  parameters["adDSPName"] = ad.dspName.value_or("");
  parameters["adNetPlacement"] = ad.networkPlacement;
  parameters["adPlacement"] = rackTypeOf(adTag) ? std::string("miner_timer") : ad.placement.value_or("");
  BHDDNAEventSender::shared().recordEvent("videoRewardAwarded", false, std::move(parameters));
}

void BHAdsManager::stampLastAdTime() {
  auto& defaults = plat::Defaults::standard();
  defaults.set("AppAD_shown_time_key", plat::now().sinceEpoch);
  defaults.synchronize();
}

// ---- rewards ----------------------------------------------------------------------------------------------------

plat::PassthroughSubject<BHNotificationAdPresented>& BHAdsManager::adPresentedSubject() {
  return game::sharedSubject<BHNotificationAdPresented>();
}

void BHAdsManager::postAdPresented(std::optional<BHAdTag> adTag) { adPresentedSubject().send({adTag}); }

void BHAdsManager::grantReward(const std::optional<std::string>& placement) {
  postAdPresented(std::nullopt);
  if (!placement) return;
  const auto adTag = fromRaw<BHAdTag>(*placement);
  if (!adTag || *adTag == BHAdTag::AppAD || *adTag == BHAdTag::StartAD) return;
  // Every reward is the player's, also while a friend's farm is shown.
  auto user = BHProfile::user();
  const auto title = adsLocalized("ad_bonus_title");
  switch (*adTag) {
    case BHAdTag::Cash:
      user->addValues({.cash = 100});
      showWindowAlert({.title = title, .message = formatted("thank_you_cash_format", int64_t{100})});
      break;
    case BHAdTag::High:
      // A gain is clamped at 100 and tells the tutorial only when the value moved; the label says 10 anyway.
      user->addValues({.high = 10});
      showWindowAlert({.title = title, .message = formatted("thank_you_high_format", int64_t{10})});
      break;
    case BHAdTag::Coins:
      user->addValues({.coins = 1});
      showWindowAlert({.title = title, .message = formatted("thank_you_coins_format", int64_t{1})});
      break;
    case BHAdTag::Gift:
      if (!shopItem) return;
      payStockItem(shopItem->key, shopItem->count, shopItem->imageName(),
                   formatted("ad_bonus_message_format", shopItem->title));
      break;
    case BHAdTag::Fertilizer:
      payStockItem("fertilizer_ad", 1, "shop_item_fertilizer_ad",
                   adsLocalized(randomBool() ? "bh2_fertilizer_for_ad_text_1" : "bh2_fertilizer_for_ad_text_2"));
      break;
    case BHAdTag::Booster:
      payStockItem("booster_ad", 1, "shop_item_booster_ad",
                   adsLocalized(randomBool() ? "bh2_booster_for_ad_text_1" : "bh2_booster_for_ad_text_2"));
      break;
    case BHAdTag::X2Bonus:
      if (!bonusItem) return;
      BHBonusManager::shared().grantBonus(*bonusItem, adsLocalized("ad_bonus_spin_title"),
                                          formatted("daily_x2_bonus_alert_text", bonusItem->title), std::nullopt,
                                          std::nullopt, nullptr, true);
      break;
    case BHAdTag::BonusSpin: payBonusSpin(); break;
    case BHAdTag::MinerLeft:
    case BHAdTag::MinerCenter:
    case BHAdTag::MinerRight: payMinerBoost(*adTag); break;
    case BHAdTag::AppAD:
    case BHAdTag::StartAD: break;
  }
}

void BHAdsManager::payStockItem(const std::string& key, int64_t count, const std::string& picture,
                                std::string message) {
  // In the stock before the alert tells of it.
  BHProfile::user()->addStock(key, count);
  showWindowAlert({.title = adsLocalized("ad_bonus_title"),
                   .images = std::vector<plat::ImagePtr>{plat::Image::named(picture)},
                   .message = std::move(message),
                   .rays = true});
}

void BHAdsManager::payBonusSpin() {
  auto& wheel = BHWeedOfFortune::shared();
  if (wheel.state != BHWeedOfFortuneState::megaSpins) {
    wheel.adSpins = 1;
    wheel.state = BHWeedOfFortuneState::freeSpin;
    wheel.makeBonuses();
    wheel.save();
  }
  const auto message = formatted("ad_bonus_message_format", adsLocalized("ad_free_spin_bonus_message"));
  // The button is passed as a further button so that its tap reaches the handler.
  showWindowAlert({.title = adsLocalized("ad_bonus_spin_title"),
                   .message = message,
                   .buttonTitles = std::vector<std::string>{adsLocalized("ok_button")},
                   .buttonEventHandler = [weak = weak_from_this()](int64_t, BHAlertView&) {
                     if (auto self = weak.lock()) self->postAdPresented(BHAdTag::BonusSpin);
                   }});
}

void BHAdsManager::payMinerBoost(BHAdTag adTag) {
  const auto type = rackTypeOf(adTag);
  auto user = BHProfile::user();
  const auto& racks = user->racksContainer->racks;
  auto rack = std::find_if(racks.begin(), racks.end(), [&](const auto& each) { return each && each->type == type; });
  if (rack == racks.end()) return;
  plat::logInfo("AD WAS SHOWED");
  (*rack)->applyAdBoost();
  // Written at once: the production tick saves only the farm on show, and a watched ad must not be lost.
  user->saveRacks();
}

// ---- shares -----------------------------------------------------------------------------------------------------

std::string gameShareLink() {
  const auto& settings = plat::Settings::shared();
  return settings.get("app.shareUrl", "https://apps.apple.com/app/id" + settings.get("app.storeId", std::string()));
}

void BHAdsManager::share(BHAdTag adTag, plat::ViewController& presenter) {
  auto image = plat::Image::named("shareImage");
  if (!image) return;
  std::vector<plat::ShareItem> items{image};
  if (auto url = plat::Url::parse(gameShareLink())) items.emplace_back(*url);
  auto sheet = std::make_shared<plat::ShareSheet>(std::move(items));
  sheet->excludedTypes = {plat::share_activity::Print, plat::share_activity::PostToWeibo,
                          plat::share_activity::CopyToPasteboard, plat::share_activity::AddToReadingList,
                          plat::share_activity::PostToVimeo};
  sheet->onComplete = [weak = weak_from_this(), adTag](std::optional<std::string>, bool completed,
                                                       std::optional<plat::Error>) {
    if (auto self = weak.lock()) self->shareCompleted(completed, adTag);
  };
  if (plat::ShareSheet::hasPopover()) {
    const plat::Rect screen = plat::Screen::main().bounds;
    sheet->anchor(&presenter.view(), plat::Rect{{screen.size.width / 2, screen.size.height / 2}, {0, 0}}, false);
  }
  presenter.present(sheet, true);
}

void BHAdsManager::shareCompleted(bool completed, BHAdTag adTag) {
  if (!completed) return;
  auto user = BHProfile::user();
  switch (adTag) {
    case BHAdTag::Coins: user->recordCoinsForShare("Share"); break;
    case BHAdTag::High: user->recordHighForShare("Share"); break;
    case BHAdTag::Cash: user->recordPayForShare("Share"); break;
    default: break;
  }
  payShareRewards(false);
}

void BHAdsManager::payShareRewards(bool withCoins) {
  auto user = BHProfile::user();
  // A counter stored below 0 (a damaged or hostile save) pays nothing rather than taking anything away.
  const int64_t cash = std::max<int64_t>(plat::saturatingProduct(user->payForShare(), 100), 0);
  const int64_t high = std::max<int64_t>(plat::saturatingProduct(user->highForShare(), 10), 0);
  const int64_t coins = withCoins ? std::max<int64_t>(user->coinsForShare(), 0) : 0;
  const auto thanks = adsLocalized("thank_you_title");
  if (cash > 0) {
    showWindowAlert({.title = thanks, .message = formatted("thank_you_cash_format", cash)});
    user->setPayForShare(0);
  }
  if (high > 0) {
    showWindowAlert({.title = thanks, .message = formatted("thank_you_high_format", high)});
    user->setHighForShare(0);
  }
  if (coins > 0) {
    showWindowAlert({.title = thanks, .message = formatted("thank_you_coins_format", coins)});
    user->setCoinsForShare(0);
  }
  user->addValues({.cash = cash, .high = high, .coins = coins});
}
