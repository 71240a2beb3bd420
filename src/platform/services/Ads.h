#pragma once
// The ad-mediation service: initialised with its SDK key, it loads rewarded and interstitial ads by ad unit
// and shows them full screen. On a desktop there is no ad network: a loaded ad is a placeholder screen (the
// ad unit's name on a card) that counts down its seconds and then offers a close button ("ad.close"). A
// rewarded ad earns its reward when the countdown ends; closing it early (possible only when configured) earns
// nothing.
//
// Settings (section services.ads):
//   seconds     the countdown of a shown ad, default 5
//   loadFail    when set, every load fails with this message
//   noFill      bool: loads fail with "no fill" (the network had no ad)
//   skippable   bool: the close button shows from the start, so the player can close before the reward
// Initialisation and loads answer on the next main turn.
// Journal channel "ads": "initialize" (whether a key was given, never the key; the mediation provider), "load"
// (unit), "loaded", "loadFailed", "show" (unit, placement), "displayed", "clicked", "reward", "hidden",
// "displayFailed".
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/view/ViewController.h"

namespace plat {

enum class AdKind { Rewarded, Interstitial };

// The ad a callback is about. The stand-in is its own network ("local"): the creative is the placeholder card,
// there is no demand-side platform, and the network's placement is the ad unit.
struct AdInfo {
  std::string adUnitId;
  std::string networkName = "local";
  std::optional<std::string> creativeId;
  std::optional<std::string> dspId;
  std::optional<std::string> dspName;
  std::string networkPlacement;
  // The placement the game passed to show(); none before a show or when it passed none.
  std::optional<std::string> placement;
};

// What a shown or loading ad reports, on the main thread. Every callback is optional.
struct AdDelegate {
  std::function<void(const AdInfo&)> didLoad;
  std::function<void(const std::string& unit, const Error&)> didFailToLoad;
  std::function<void(const AdInfo&)> didDisplay;
  std::function<void(const AdInfo&, const Error&)> didFailToDisplay;
  // The player tapped the ad's "Learn more" ("ad.learnMore").
  std::function<void(const AdInfo&)> didClick;
  // Rewarded ads only: the player watched to the end.
  std::function<void(const AdInfo&)> didReward;
  // The ad screen closed; the game takes over again.
  std::function<void(const AdInfo&)> didHide;
};

// One ad unit's full-screen ad, as the service hands it out (one object per unit).
class FullScreenAd {
 public:
  FullScreenAd(std::string unit, AdKind kind) : unit_(std::move(unit)), kind_(kind) {}
  const std::string& adUnitId() const { return unit_; }
  void setDelegate(AdDelegate delegate);
  void load();
  bool isReady() const;
  void show(std::string placement, ViewController& from);

 private:
  std::string unit_;
  AdKind kind_;
};

class AdService {
 public:
  static AdService& shared();

  // The service's own mediation layer, for initialize().
  static constexpr char kOwnMediationProvider[] = "local";

  // The completion runs on the next main turn; the service is initialised by then. The mediation provider names
  // who mediates between the networks (recorded only: the stand-in is its own and only network).
  void initialize(std::string sdkKey, std::string mediationProvider, std::function<void()> completion = {});
  bool isInitialized() const;

  // One delegate per ad unit; setting it again replaces it.
  void setDelegate(const std::string& unit, AdDelegate delegate);
  // Loads one ad of the unit (a load while one is ready or loading only records). Needs initialisation.
  void load(const std::string& unit, AdKind kind);
  bool isReady(const std::string& unit) const;
  // Presents the ready ad over `from` (full screen); the ad is used up. Not ready, or another ad on screen:
  // didFailToDisplay on the next main turn.
  void show(const std::string& unit, ViewController& from, std::string placement = {});
  bool isShowing() const;
  // The unit's shared ad object of that kind, made on first use.
  std::shared_ptr<FullScreenAd> rewarded(const std::string& unit);

 private:
  AdService() = default;
};

namespace services::detail {
// Forgets initialisation, units and delegates (plat::testing::reset()).
void resetAds();
}  // namespace services::detail

}  // namespace plat
