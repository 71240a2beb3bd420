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
// Initialisation and loads answer on the next main turn.
// Journal channel "ads": "initialize" (whether a key was given, never the key), "load" (unit), "loaded",
// "loadFailed", "show" (unit, placement), "displayed", "reward", "hidden", "displayFailed".
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/view/ViewController.h"

namespace plat {

enum class AdKind { Rewarded, Interstitial };

// What a shown or loading ad reports, on the main thread. Every callback is optional.
struct AdDelegate {
  std::function<void(const std::string& unit)> didLoad;
  std::function<void(const std::string& unit, const Error&)> didFailToLoad;
  std::function<void(const std::string& unit)> didDisplay;
  std::function<void(const std::string& unit, const Error&)> didFailToDisplay;
  // Rewarded ads only: the player watched to the end.
  std::function<void(const std::string& unit)> didReward;
  // The ad screen closed; the game takes over again.
  std::function<void(const std::string& unit)> didHide;
};

class AdService {
 public:
  static AdService& shared();

  // The completion runs on the next main turn; the service is initialised by then.
  void initialize(std::string sdkKey, std::function<void()> completion = {});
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

 private:
  AdService() = default;
};

namespace services::detail {
// Forgets initialisation, units and delegates (plat::testing::reset()).
void resetAds();
}  // namespace services::detail

}  // namespace plat
