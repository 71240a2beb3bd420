#include "platform/services/Ads.h"

#include <map>
#include <utility>

#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "platform/view/View.h"

namespace plat {

namespace {

constexpr std::string_view kAdsChannel = "ads";

enum class UnitState { Empty, Loading, Ready };

struct AdUnit {
  UnitState state = UnitState::Empty;
  AdKind kind = AdKind::Rewarded;
  AdDelegate delegate;
};

struct AdsState {
  bool initialized = false;
  bool showing = false;
  std::map<std::string, AdUnit> units;
  std::map<std::string, std::shared_ptr<FullScreenAd>> rewardedAds;
};

AdsState& adsState() {
  static auto* s = new AdsState();
  return *s;
}

AdInfo infoOf(const std::string& unit, std::optional<std::string> placement) {
  return AdInfo{.adUnitId = unit,
                .creativeId = "placeholder",
                .networkPlacement = unit,
                .placement = placement && !placement->empty() ? std::move(placement) : std::nullopt};
}

// The unit's delegate at the moment of the call: a callback may replace it.
AdDelegate delegateOf(const std::string& unit) { return adsState().units[unit].delegate; }

// The placeholder ad: the unit's name, a countdown, and a close button once it has run out.
class AdScreen : public ViewController {
 public:
  AdScreen(AdInfo info, AdKind kind) : info_(std::move(info)), kind_(kind) {}

  void loadView() override {
    const Rect bounds = Screen::main().bounds;
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::rgb255(24, 24, 32));
    root->setAccessibilityId("ad.screen");
    auto title = std::make_shared<Label>(Rect{{20, bounds.size.height / 2 - 60}, {bounds.size.width - 40, 40}});
    title->setText("Ad: " + info_.adUnitId);
    title->setTextColor(Color::white());
    title->setAlignment(TextAlignment::Center);
    title->setAccessibilityId("ad.title");
    countdown_ = std::make_shared<Label>(Rect{{20, bounds.size.height / 2}, {bounds.size.width - 40, 40}});
    countdown_->setFont(Font::system(28, true));
    countdown_->setTextColor(Color::white());
    countdown_->setAlignment(TextAlignment::Center);
    countdown_->setAccessibilityId("ad.countdown");
    close_ = std::make_shared<Button>(Rect{{bounds.size.width - 60, 30}, {40, 40}});
    close_->setTitle("X");
    close_->setAccessibilityId("ad.close");
    close_->setHidden(!Settings::shared().get("services.ads.skippable", false));
    close_->addAction(this, "close", ControlEvent::TouchUpInside, [this](Control&) { close(); });
    auto learnMore = std::make_shared<Button>(Rect{{20, bounds.size.height - 90}, {bounds.size.width - 40, 44}});
    learnMore->setTitle("Learn more");
    learnMore->setAccessibilityId("ad.learnMore");
    learnMore->addAction(this, "click", ControlEvent::TouchUpInside, [this](Control&) { click(); });
    root->addSubview(title);
    root->addSubview(countdown_);
    root->addSubview(close_);
    root->addSubview(learnMore);
    setView(root);
  }

  void viewDidAppear(bool) override {
    if (timer_) return;
    left_ = std::max<int64_t>(0, Settings::shared().get<int64_t>("services.ads.seconds", 5));
    showLeft();
    if (left_ == 0) {
      finish();
      return;
    }
    timer_ = Timer::schedule(
        1.0, true,
        weakly(std::static_pointer_cast<AdScreen>(shared_from_this()), [](AdScreen& self, Timer&) { self.tick(); }),
        Mode::Common);
  }

 private:
  void showLeft() { countdown_->setText(std::to_string(left_)); }

  void tick() {
    if (--left_ > 0) {
      showLeft();
      return;
    }
    timer_->invalidate();
    finish();
  }

  void finish() {
    countdown_->setText("");
    close_->setHidden(false);
    if (kind_ != AdKind::Rewarded) return;
    Journal::shared().record(kAdsChannel, "reward", {{"unit", info_.adUnitId}});
    if (auto delegate = delegateOf(info_.adUnitId); delegate.didReward) delegate.didReward(info_);
  }

  void click() {
    Journal::shared().record(kAdsChannel, "clicked", {{"unit", info_.adUnitId}});
    if (auto delegate = delegateOf(info_.adUnitId); delegate.didClick) delegate.didClick(info_);
  }

  void close() {
    if (closing_) return;
    closing_ = true;
    dismiss(false, [info = info_] {
      adsState().showing = false;
      Journal::shared().record(kAdsChannel, "hidden", {{"unit", info.adUnitId}});
      if (auto delegate = delegateOf(info.adUnitId); delegate.didHide) delegate.didHide(info);
    });
  }

  AdInfo info_;
  AdKind kind_;
  int64_t left_ = 0;
  bool closing_ = false;
  std::shared_ptr<Timer> timer_;
  std::shared_ptr<Label> countdown_;
  std::shared_ptr<Button> close_;
};

void failDisplay(AdInfo info, std::string message) {
  Journal::shared().record(kAdsChannel, "displayFailed", {{"unit", info.adUnitId}, {"message", message}});
  dispatch::main([info = std::move(info), message = std::move(message)] {
    if (auto delegate = delegateOf(info.adUnitId); delegate.didFailToDisplay) {
      delegate.didFailToDisplay(info, makeError("ads", message, 2));
    }
  });
}

}  // namespace

AdService& AdService::shared() {
  static auto* instance = new AdService();
  return *instance;
}

void AdService::initialize(std::string sdkKey, std::string mediationProvider, std::function<void()> completion) {
  Journal::shared().record(kAdsChannel, "initialize",
                           {{"hasKey", !sdkKey.empty()}, {"mediation", std::move(mediationProvider)}});
  dispatch::main([completion = std::move(completion)] {
    adsState().initialized = true;
    if (completion) completion();
  });
}

bool AdService::isInitialized() const { return adsState().initialized; }

void AdService::setDelegate(const std::string& unit, AdDelegate delegate) {
  adsState().units[unit].delegate = std::move(delegate);
}

void AdService::load(const std::string& unit, AdKind kind) {
  Journal::shared().record(kAdsChannel, "load", {{"unit", unit}});
  auto& entry = adsState().units[unit];
  if (!adsState().initialized) {
    logWarning("ads: load before initialisation: " + unit);
    return;
  }
  if (entry.state != UnitState::Empty) return;
  entry.state = UnitState::Loading;
  entry.kind = kind;
  dispatch::main([unit] {
    auto& loading = adsState().units[unit];
    std::string failure = Settings::shared().get("services.ads.loadFail", "");
    if (failure.empty() && Settings::shared().get("services.ads.noFill", false)) failure = "no fill";
    if (!failure.empty()) {
      loading.state = UnitState::Empty;
      Journal::shared().record(kAdsChannel, "loadFailed", {{"unit", unit}, {"message", failure}});
      if (auto delegate = loading.delegate; delegate.didFailToLoad) {
        delegate.didFailToLoad(unit, makeError("ads", failure, 1));
      }
      return;
    }
    loading.state = UnitState::Ready;
    Journal::shared().record(kAdsChannel, "loaded", {{"unit", unit}});
    if (auto delegate = loading.delegate; delegate.didLoad) delegate.didLoad(infoOf(unit, std::nullopt));
  });
}

bool AdService::isReady(const std::string& unit) const {
  auto it = adsState().units.find(unit);
  return it != adsState().units.end() && it->second.state == UnitState::Ready;
}

void AdService::show(const std::string& unit, ViewController& from, std::string placement) {
  Journal::shared().record(kAdsChannel, "show", {{"unit", unit}, {"placement", placement}});
  AdInfo info = infoOf(unit, std::move(placement));
  if (adsState().showing) return failDisplay(std::move(info), "another ad is on screen");
  if (!isReady(unit)) return failDisplay(std::move(info), "no ad ready");
  // A presentation the screen would refuse never reports back; fail it here so the ad is not stuck "showing".
  if (from.presented() || !from.viewIfLoaded() || !from.viewIfLoaded()->window()) {
    return failDisplay(std::move(info), "the presenting screen cannot present");
  }
  auto& entry = adsState().units[unit];
  entry.state = UnitState::Empty;
  adsState().showing = true;
  auto screen = std::make_shared<AdScreen>(info, entry.kind);
  screen->setModalStyle(ModalStyle::FullScreen);
  from.present(screen, false, [info] {
    Journal::shared().record(kAdsChannel, "displayed", {{"unit", info.adUnitId}});
    if (auto delegate = delegateOf(info.adUnitId); delegate.didDisplay) delegate.didDisplay(info);
  });
}

bool AdService::isShowing() const { return adsState().showing; }

std::shared_ptr<FullScreenAd> AdService::rewarded(const std::string& unit) {
  auto& ad = adsState().rewardedAds[unit];
  if (!ad) ad = std::make_shared<FullScreenAd>(unit, AdKind::Rewarded);
  return ad;
}

void FullScreenAd::setDelegate(AdDelegate delegate) { AdService::shared().setDelegate(unit_, std::move(delegate)); }
void FullScreenAd::load() { AdService::shared().load(unit_, kind_); }
bool FullScreenAd::isReady() const { return AdService::shared().isReady(unit_); }
void FullScreenAd::show(std::string placement, ViewController& from) {
  AdService::shared().show(unit_, from, std::move(placement));
}

namespace services::detail {
void resetAds() { adsState() = AdsState{}; }
}  // namespace services::detail

}  // namespace plat
