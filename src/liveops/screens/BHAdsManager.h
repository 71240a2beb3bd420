#pragma once
// The game's one way to ads. Made at launch, it starts the ad service and keeps one rewarded ad loaded,
// reloading after failures with growing pauses. A screen asks for a free reward by its source (showAd), or
// publishes the source on adsLaunchSubject for the root screen to serve. Each request may first bring the
// tracking pre-prompt; then the source's limit is checked and it is served by a rewarded ad or the share sheet.
// While an ad is on screen the game, its music and its sounds are paused. When the ad closes its reward is paid
// (whether or not the service said the player earned it) and "videoRewardAwarded" is recorded; a completed
// share is counted in the profile and paid.
//
// Settings: liveops.ads.sdkKey (the ad service's key, never logged), liveops.ads.rewardedUnit (the rewarded ad
// unit), app.shareUrl (the link shared with the picture; default the store page of app.storeId). Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/BHShopItem.h"
#include "liveops/BHAdTag.h"
#include "minigames/BHBonusItem.h"
#include "platform/core/Subjects.h"
#include "platform/services/Ads.h"
#include "platform/view/ViewController.h"

// Sent at the start of every ad reward (no tag), and with BHAdTag::BonusSpin when the player taps the button of
// the free-spin alert.
struct BHNotificationAdPresented {
  std::optional<BHAdTag> tag;
};

class BHAdsManager : public std::enable_shared_from_this<BHAdsManager> {
 public:
  // The launch and in-game moments are let through to the pre-prompt from this level (raw value) on.
  static constexpr int LevelForAdvertisingStart = 3;
  // A share source opens the share sheet at most this often within a day of its last opening.
  static constexpr int64_t kSharesPerDay = 10;
  static constexpr double kShareWindowSeconds = 86'400;
  // The game stays paused this long after an ad closes; requests meanwhile are dropped.
  static constexpr double kFinishDelay = 0.11;

  // Made on first use; making it starts the ad service (the caller does not wait for it).
  static BHAdsManager& shared();
  // Drops the shared manager; the next use makes a new one (tests).
  static void resetShared();
  ~BHAdsManager();

  // A screen without a screen of its own to present from publishes a source here; the root screen serves it.
  plat::PassthroughSubject<BHFreebieSource> adsLaunchSubject;
  // Not the manager's own: following it must not start the ad service.
  static plat::PassthroughSubject<BHNotificationAdPresented>& adPresentedSubject();

  // The reward kind of the ad last started (a launched source, then the rewarded ad). Never cleared.
  std::optional<BHAdTag> tag;
  // The gift drawn for the current rewarded ad, paid by a Gift reward.
  BHShopItemRef shopItem;
  // The prize the X2Bonus reward pays again; kept until the next X2BonusAD ad replaces it.
  std::optional<BHBonusItem> bonusItem;
  // The ad service's rewarded ad of our unit, from the service's start on.
  std::shared_ptr<plat::FullScreenAd> rewardedAd;
  // Failed loads in a row since the last successful one.
  double rewardRetryAttempt = 0;
  // The tracking pre-prompt is on screen: every request is dropped meanwhile.
  bool isTrackingQuestionVisible = false;

  const std::string& adIdentifierRewarded() const { return adIdentifierRewarded_; }

  // Starts the ad service; on its completion takes the rewarded ad, becomes its delegate and loads it. Making
  // the manager does this; a second call does nothing.
  void start();

  // Serves a source from `presenter`, in this order of checks: nothing before the ad service is initialised or
  // while an ad plays; the launch and in-game moments only from LevelForAdvertisingStart; the tracking pre-prompt
  // first when the live parameters ask for it and the player has not answered yet (one at a time); then the
  // source's limit, and its rewarded ad or share sheet. `prize` is the bonus item an X2BonusAD ad doubles.
  void showAd(BHFreebieSource source, plat::ViewController& presenter, std::optional<BHBonusItem> prize = std::nullopt);

  // True while an ad is on screen (from its display until kFinishDelay after it closes). Every change is copied
  // into the process-wide adIsPlaying, pauses or resumes the game's clocks, and pauses (record, background
  // music, jukebox, looped effects) or resumes the music.
  bool adPlaying() const { return adPlaying_; }
  void setAdPlaying(bool playing);

  // The current time, in seconds since 1970, under "AppAD_shown_time_key" of the standard defaults.
  void stampLastAdTime();

  // ---- the sources' limits ------------------------------------------------------------------------------------
  // Stored in the standard defaults under the source's raw value + "_shown_count_key" / "_shown_time_key".

  // The source's stored count; 0 for the rewarded-ad and moment sources (nothing read or written). A count older
  // than kShareWindowSeconds (strictly) is reset to 0.
  int64_t shownCount(BHFreebieSource source, double secondsSinceShown);
  // Whether the source may be served now: shares below kSharesPerDay, never the two moments, every other one.
  // The first check of a source stamps the current time as its shown time.
  bool canShow(BHFreebieSource source);
  // One more serving, now.
  void markShown(BHFreebieSource source);

  // ---- rewards and shares -------------------------------------------------------------------------------------

  // Pays the closed ad's reward by its placement (none: nothing but the notification).
  void grantReward(const std::optional<std::string>& placement);
  void postAdPresented(std::optional<BHAdTag> tag);
  // Opens the share sheet with the picture "shareImage" and the store link; nothing without the picture.
  void share(BHAdTag tag, plat::ViewController& presenter);
  // The share sheet's end: a completed share is counted in the player's profile, then paid.
  void shareCompleted(bool completed, BHAdTag tag);
  // Pays the player's pending share rewards (cash ×100, high ×10, and coins when `withCoins`; the root screen
  // pays coins too) with a thank-you alert for each, resets those counters, then applies the amounts in one
  // step. A counter stored below 0 pays nothing.
  static void payShareRewards(bool withCoins);

 private:
  BHAdsManager();

  void launch(BHFreebieSource source, plat::ViewController& presenter, const std::optional<BHBonusItem>& prize);
  // False when the pre-prompt took over the request (it goes on when the pre-prompt completes).
  bool offerTrackingPrePrompt(BHFreebieSource source, plat::ViewController& presenter,
                              const std::optional<BHBonusItem>& prize);
  void showRewardedAd(BHAdTag adTag, plat::ViewController& presenter, const std::optional<BHBonusItem>& prize);
  void showNoAdAlert(std::optional<BHAdTag> adTag);
  void showShareLimitAlert(BHFreebieSource source);
  void retryLoad();
  void finishAd();
  void recordAdEvent(BHAdTag adTag, const plat::AdInfo& ad);
  void payStockItem(const std::string& key, int64_t count, const std::string& picture, std::string message);
  void payBonusSpin();
  void payMinerBoost(BHAdTag adTag);

  // The ad service's delegate calls.
  void didLoadAd(const plat::AdInfo& ad);
  void didFailToLoadAd(const std::string& unit, const plat::Error& error);
  void didDisplayAd(const plat::AdInfo& ad);
  void didHideAd(const plat::AdInfo& ad);
  void didFailToDisplayAd(const plat::AdInfo& ad, const plat::Error& error);

  const std::string mediationSDKKey_;
  const std::string adIdentifierRewarded_;
  bool adPlaying_ = false;
  bool started_ = false;
};

// The game's link that goes with a shared picture (app.shareUrl; by default the store page of app.storeId).
std::string gameShareLink();
