// The basement's five devices: who may use them, what a tap or a swipe does by the device's state, what a
// collection pays, the hose that fills the bucket from the washing machine, the redraw on every announced
// change, and the one-time hints that teach the two lines.
#include <cmath>
#include <limits>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "devices/BHEdiblesManager.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Defaults.h"
#include "platform/view/Animation.h"
#include "platform/view/Layer.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "rooms_home/BHBasementViewController.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace {

using D = DeviceType;
using E = BHTutorialEvent::Kind;

void basementDevicesTutorialEvent(E event) { sendTutorialEvent(event); }
bool holds(BHItem item) { return BHProfile::current()->items().contains(item); }
bool holdsBubbleLine() { return holds(BHItem::BubbleHash) && holds(BHItem::BubbleHashPot) && holds(BHItem::Icemaker); }
bool basementDevicesFlag(const char* key) { return plat::Defaults::standard().getBool(key); }
void setFlag(const char* key) { plat::Defaults::standard().set(key, plat::Value(true)); }

}  // namespace

int64_t BHBasementViewController::baseHighCost(BHEdible edible) {
  switch (edible) {
    case BHEdible::blunt:
    case BHEdible::alienblunt:
    case BHEdible::goldblunt:
    case BHEdible::bubblehash: return -5;
    default: return -20;
  }
}

bool BHBasementViewController::deviceUnlocked(DeviceType type) {
  switch (type) {
    case D::hash:
    case D::hashpress: return holds(BHItem::Hash) && holds(BHItem::HashPress);
    case D::bubblehash:
    case D::bubblehashpot: return holds(BHItem::BubbleHash) && holds(BHItem::BubbleHashPot);
    default: return true;
  }
}

// ---- taps -----------------------------------------------------------------------------------------------------

void BHBasementViewController::deviceAction(plat::View& tapped) {
  if (!tapped.superview()) return;
  const auto type = fromRaw<DeviceType>(tapped.tag());
  auto shown = BHProfile::current();
  auto device = type ? shown->deviceOfType(*type) : nullptr;
  if (!device) return;
  // The device speaks for itself: a tip on screen goes, a lesson's bubble stays.
  BHTutorialManager::shared().closeTip();
  removeBundleHands();

  const bool hashLine = *type == D::hash || *type == D::hashpress;
  const bool bubbleLine = *type == D::bubblehash || *type == D::bubblehashpot || *type == D::icemaker;
  if (hashLine && !deviceUnlocked(*type)) {
    basementDevicesTutorialEvent(E::BasementHashTip);
    return;
  }
  if (bubbleLine && !holdsBubbleLine()) {
    basementDevicesTutorialEvent(E::BasementBubbleHashTip);
  }
  if (!deviceUnlocked(*type)) return;

  BHHapticManager::shared().playHaptic("tap_pattern");
  if (*type == D::hash && device->state != DeviceState::ready && BHProfile::isUserShown() && hashFlyView)
    hashFlyView->isFlightAvailable = true;
  auto* view = dynamic_cast<BHDeviceView*>(&tapped);
  if (!view) return;

  auto& sound = BHSoundManager::shared();
  if (device->hasNextStateImage()) {
    device->stateImageIndex += 1;
    BHProfile::user()->saveDevices();
    if (*type == D::bubblehash && device->stateImageIndex == 1) sound.play(BHSound::WasherOpen);
  }
  auto& manager = BHEdiblesManager::shared();
  switch (device->state) {
    case DeviceState::empty:
    case DeviceState::filled: showIngredientPicker(*view, *device); break;
    case DeviceState::full:
      if (*type == D::bubblehashpot) break;
      manager.startProduction(*device);
      if (*type == D::bubblehash) view->addBubbleHashGlass();
      if (*type == D::hashpress) sound.play(BHSound::PressClose);
      if (*type == D::icemaker) {
        sound.play(BHSound::IcemakerStart);
        sound.playLoopedEffect(BHSound::IcemakerLoop);
      }
      if (*type == D::bubblehash) {
        sound.play(BHSound::WasherStart);
        sound.playLoopedEffect(BHSound::WasherLoop);
      }
      break;
    case DeviceState::action:
      if (*type == D::hash) {
        device->addSwipe();
        manager.updateDeviceStates();
        sound.play(BHSound::MeshHash);
      } else if (*type == D::bubblehashpot) {
        device->addSwipe();
        manager.updateDeviceStates();
        sound.play(BHSound::MeshBubblehash);
        // The tick has emptied a bucket that reached its last swipe, so that one pays nothing here.
        if (device->swipes % kBucketPortionSwipes == 0 && device->swipesCount >= 1)
          payBucketPortion(*view, device->swipesCount);
      }
      break;
    case DeviceState::ready:
      if (!collect(*view, *device)) return;
      break;
  }
  BHEdiblesManager::tellVisitedFriend(*device);
}

void BHBasementViewController::flyIcons(BHDeviceView& view, BHEdible edible, int64_t count, int64_t amount) {
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock());
  if (!dashboard) return;
  dashboard->flyItems(plat::Image::named("icon_" + std::string(key(edible))), view, count, amount,
                      static_cast<uint8_t>(edible), 1,
                      {plat::Point{0.2, 0.3}, plat::Point{0.8, 0.3}, plat::Point{0, 0.9}, plat::Point{1, 0.9}});
}

void BHBasementViewController::payBucketPortion(BHDeviceView& view, int64_t portion) {
  const BHEdible edible = product(D::bubblehashpot);
  flyIcons(view, edible, portion, portion);
  BHSoundManager::shared().play(BHSound::HarvestWaxKit);
  BHProfile::user()->addValues({.high = baseHighCost(edible)});
  BHProfile::current()->addEdible(edible, portion);
  BHSoundManager::shared().play(BHSound::OpenPlan);
}

bool BHBasementViewController::collect(BHDeviceView& view, BHDevice& device) {
  registerDeviceTaps();
  const BHEdible edible = product(device.type);
  if (!plat::Image::named("icon_" + std::string(key(edible)))) return false;
  if (BHProfile::user()->high() < kCollectHighNeeded) {
    showNoHighAlert();
    return false;
  }
  auto& sound = BHSoundManager::shared();
  if (device.type == D::icemaker) sound.play(BHSound::IcemakerHarvest);
  if (device.type == D::hashpress) {
    sound.play(BHSound::KnifeCut);
    sound.play(BHSound::PressOpen);
  }
  // What the dashboard counts up; the intermediate products of the washing machine and the sieve show none.
  int64_t shown = 0, icons = 0;
  switch (device.type) {
    case D::icemaker: shown = 30, icons = 10; break;
    case D::bubblehashpot: shown = 15, icons = 15; break;
    case D::hashpress: shown = 10, icons = 10; break;
    default: break;
  }
  flyIcons(view, edible, icons, shown);
  // The record adds its share of the experience to the vinyl counter and floats its labels.
  BHProfile::user()->addValues({.xp = kCollectXp, .high = baseHighCost(edible)});
  BHEdiblesManager::shared().harvestDevice(device);
  return true;
}

// ---- swipes ---------------------------------------------------------------------------------------------------

void BHBasementViewController::didRegisterSwipe(BHDeviceSwipableView& control) {
  auto* view = dynamic_cast<BHDeviceView*>(control.superview());
  if (!view || !fromRaw<DeviceType>(view->tag())) return;
  if (view->tag() != rawValue(D::bubblehashpot)) {
    deviceAction(*view);
    return;
  }
  if (BHProfile::user()->high() >= kBucketSwipeHighNeeded) {
    deviceAction(*view);
    return;
  }
  // One alert at a time while the finger keeps swiping.
  if (plat::Window* window = plat::Window::key()) {
    for (const auto& shownView : window->subviews())
      if (dynamic_cast<BHAlertView*>(shownView.get())) return;
  }
  showNoHighAlert();
}

void BHBasementViewController::didRegisterSwipeType(SwipeType type, BHDeviceSwipableView& control) {
  auto* view = dynamic_cast<BHDeviceView*>(control.superview());
  const auto deviceType = view ? fromRaw<DeviceType>(view->tag()) : std::nullopt;
  if (auto device = deviceType ? BHProfile::user()->deviceOfType(*deviceType) : nullptr) device->swipeType = type;
  updateDevices();
  removeSwipeHands();
}

// ---- the redraw -----------------------------------------------------------------------------------------------

void BHBasementViewController::updateDevices() {
  auto shown = BHProfile::current();
  const auto washer = shown->deviceOfType(D::bubblehash);
  for (DeviceType type : {D::bubblehash, D::icemaker, D::bubblehashpot, D::hash, D::hashpress}) {
    auto view = deviceView(type);
    if (!view) continue;
    refreshDevice(type, *view, washer);
  }
  auto sieve = shown->deviceOfType(D::hash);
  auto press = shown->deviceOfType(D::hashpress);
  if (deviceView(D::hash) && deviceView(D::hashpress) && sieve && press && sieve->state == DeviceState::ready &&
      press->state == DeviceState::empty)
    BHEdiblesManager::shared().setState(*press, DeviceState::full);
  offerBundleTutorials();
}

void BHBasementViewController::refreshDevice(DeviceType type, BHDeviceView& view,
                                             const std::shared_ptr<BHDevice>& washer) {
  auto device = BHProfile::current()->deviceOfType(type);
  if (!device) {
    view.setImage(std::string(key(type)) + "_placeholder");
    return;
  }
  if (!view.userInteractionEnabled()) return;
  if (type == D::bubblehash) view.layer().setZPosition(100000);
  if (type == D::hash) {
    if (device->state == DeviceState::ready && hashFlyView && hashFlyView->isFlightAvailable) {
      hashFlyView->isFlightAvailable = false;
      hashFlyView->startFlight();
    }
    if (device->state == DeviceState::empty && !tappableItems.contains(&view)) {
      registerDeviceTaps();
      swipeViews.insert(std::static_pointer_cast<plat::View>(view.shared_from_this()));
    }
  }
  view.harvestReady = device->state == DeviceState::ready;
  view.updateReadyGlow();
  view.type = type;

  auto& sound = BHSoundManager::shared();
  if (type == D::bubblehash && device->state == DeviceState::action) view.addBubbleHashGlass();
  if (type == D::icemaker && device->state == DeviceState::ready) sound.stopLoopedEffect(BHSound::IcemakerLoop);
  if (type == D::bubblehashpot && washer) {
    if (device->state == DeviceState::ready && washer->state == DeviceState::empty) {
      sound.play(BHSound::MeshBubblehash);
      sound.play(BHSound::HarvestWaxKit);
      const BHEdible edible = product(type);
      flyIcons(view, edible, 5, 5);
      BHProfile::user()->addValues({.high = baseHighCost(edible)});
      BHProfile::current()->addEdible(edible, 5);
      sound.play(BHSound::OpenPlan);
    } else if (washer->state == DeviceState::ready && !device->isProducing && device->stateImageIndex == 0 &&
               device->state != DeviceState::ready) {
      if (auto washerView = deviceView(D::bubblehash)) runHose(*washerView);
    }
  }

  std::vector<std::string> names = device->imageNames();
  if (!names.empty()) {
    view.setImage(names.back());
    names.pop_back();
    view.setLayerImages(names);
  }
  if (device->state != DeviceState::action) {
    view.hideProgress();
    return;
  }
  using K = BHProductionKind::Kind;
  switch (productionKind(product(type)).kind) {
    case K::time:
      view.showTimeProgress(type, device->booster, device->timeLeft(), device->productionDurations(),
                            device->asteroidProgress());
      break;
    case K::taps: view.showTapsProgress(device->taps, tapsToProduce(type)); break;
    case K::timeAndTaps:
      view.showTimeAndTapsProgress(device->taps, tapsToProduce(type), type, device->booster, device->timeLeft(),
                                   device->productionDurations(), device->asteroidProgress());
      break;
    case K::swipes: {
      tappableItems.erase(&view);
      if (auto control = view.deviceSwipableView.lock()) {
        swipeViews.insert(control);
        control->delegate = std::static_pointer_cast<BHDeviceSwipableViewDelegate>(self());
      }
      const bool bucket = type == D::bubblehashpot;
      view.showSwipesProgress(device->swipes, bucket ? 50 : 15, device->swipesCount, bucket ? 5 : 3);
      offerSwipeHint(type);
      break;
    }
  }
}

void BHBasementViewController::runHose(BHDeviceView& washerView) {
  washerView.setLayerImages({"bubble_hash_empty_1"});
  washerView.button->setImage(nullptr);
  if (washerView.hoseAnimated) return;
  auto& sound = BHSoundManager::shared();
  sound.stopLoopedEffect(BHSound::WasherLoop);
  sound.play(BHSound::WasherStop);
  sound.playLoopedEffect(BHSound::WasherWater);
  washerView.removeRotationViews();
  // The bucket fills whether or not the basement is still shown when the water has run.
  std::weak_ptr<BHDevice> bucket = BHProfile::current()->deviceOfType(D::bubblehashpot);
  washerView.animateAction(kHoseSeconds, [bucket] {
    if (auto filled = bucket.lock(); filled && filled->state == DeviceState::full && !filled->isProducing) {
      BHEdiblesManager::shared().startProduction(*filled);
      BHEdiblesManager::tellVisitedFriend(*filled);
    }
    BHSoundManager::shared().stopLoopedEffect(BHSound::WasherWater);
  });
}

// ---- hints ----------------------------------------------------------------------------------------------------

void BHBasementViewController::removeBundleHands() {
  for (auto* hand : {&bubble1Hand, &bubble2Hand}) {
    if (*hand) (*hand)->hide();
    hand->reset();
  }
}

void BHBasementViewController::removeSwipeHands() {
  for (auto* hand : {&handForHashSwipeTutorial, &handForHashpotsSwipeTutorial}) {
    if (*hand) {
      (*hand)->layer().removeAllAnimations();
      (*hand)->removeFromSuperview();
    }
    hand->reset();
  }
}

void BHBasementViewController::offerBundleTutorials() {
  auto shown = BHProfile::current();
  auto has = [&](DeviceType type) { return shown->deviceOfType(type) != nullptr; };
  if (has(D::icemaker) && has(D::bubblehash) && has(D::bubblehashpot) && !basementDevicesFlag(kBundle1Shown) &&
      hand1View) {
    setFlag(kBundle1Shown);
    removeBundleHands();
    bubble1Hand = std::make_shared<BHHand>(BHHandStyle::left);
    bubble1Hand->show(*hand1View, -25, hand1View->bounds().size.height / 2);
    basementDevicesTutorialEvent(E::BasementBundle2Full);
  }
  if (has(D::hash) && has(D::hashpress) && !basementDevicesFlag(kBundle2Shown) && hand2View) {
    setFlag(kBundle2Shown);
    removeBundleHands();
    bubble2Hand = std::make_shared<BHHand>(BHHandStyle::left);
    bubble2Hand->show(*hand2View, -50, hand2View->bounds().size.height / 2);
    basementDevicesTutorialEvent(E::BasementBundle2Full);
  }
}

void BHBasementViewController::offerSwipeHint(DeviceType type) {
  const bool sieve = type == D::hash;
  const char* key = sieve ? kHashSwipeShown : kPotsSwipeShown;
  if (basementDevicesFlag(key)) return;
  setFlag(key);
  removeBundleHands();
  basementDevicesTutorialEvent(sieve ? E::BasementHashSwipeTip : E::BasementHashpotsSwipeTip);
  auto view = deviceView(type);
  auto& field = sieve ? handForHashSwipeTutorial : handForHashpotsSwipeTutorial;
  if (!view || field) return;
  // The hand's picture is 0.842 times as wide as it is high.
  constexpr double kHandAspect = 0.842391304347826;
  const double h = view->bounds().size.height;
  const double side = sieve ? h / 2.5 : h / 5.3;
  auto hand = std::make_shared<plat::ImageView>(plat::Rect{{0, sieve ? h / 3.5 : h / 7}, {side * kHandAspect, side}});
  hand->setImage(plat::Image::namedOrPlaceholder("left_hand_top", hand->bounds().size));
  hand->setContentMode(plat::ContentMode::AspectFill);
  hand->setUserInteractionEnabled(false);
  hand->setAccessibilityId(sieve ? "basement.hand.sieve" : "basement.hand.bucket");
  view->addSubview(hand);
  field = hand;
  const double width = view->bounds().size.width;
  auto there = std::make_shared<plat::BasicAnimation>("position.x", plat::AnimValue(0.0), plat::AnimValue(width), 0.4);
  auto back = std::make_shared<plat::BasicAnimation>("position.x", plat::AnimValue(width), plat::AnimValue(0.0), 0.4);
  back->beginTime = 0.4;
  for (const auto& step : {there, back}) {
    step->fillMode = plat::FillMode::Forwards;
    step->removedOnCompletion = false;
  }
  auto group = std::make_shared<plat::AnimationGroup>();
  group->animations = {there, back};
  group->duration = 0.8;
  group->fillMode = plat::FillMode::Forwards;
  group->removedOnCompletion = false;
  group->repeatCount = std::numeric_limits<float>::max();
  hand->layer().addAnimation(group, "swipe");
}
