#include "devices/BHDeviceSwipableView.h"

#include <algorithm>

#include "audio/BHHapticManager.h"
#include "catalogue/BHConfig.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHSettingsContainer.h"

BHDeviceSwipableView::BHDeviceSwipableView() { setup(); }

BHDeviceSwipableView::BHDeviceSwipableView(const plat::Rect& frame) : plat::Slider(frame) { setup(); }

void BHDeviceSwipableView::setup() {
  setValue(0.5f);
  frameDidChange();
}

void BHDeviceSwipableView::frameDidChange() {
  plat::Slider::frameDidChange();
  // A clear thumb wider than the control: nothing shows and a stroke anywhere on it moves the value.
  const double widthFactor = BHUIConfig::iPadFactor() > 1 ? 0.9 : 1.2;
  const plat::Size size{std::max(1.0, bounds().size.width * widthFactor), std::max(1.0, bounds().size.height)};
  if (!thumbImage() || thumbImage()->size() != size) setThumbImage(plat::Image::transparent(size));
  setMinimumTrackTint(plat::Color::clear());
  setMaximumTrackTint(plat::Color::clear());
}

void BHDeviceSwipableView::didRegisterSwipe(BHDeviceSwipableView& control) {
  if (auto target = delegate.lock()) target->didRegisterSwipe(control);
}

void BHDeviceSwipableView::didRegisterSwipeType(SwipeType type, BHDeviceSwipableView& control) {
  if (auto target = delegate.lock()) target->didRegisterSwipeType(type, control);
}

plat::View* BHDeviceSwipableView::hitTest(plat::Point point, const plat::TouchEvent*) {
  if (isHidden() || !userInteractionEnabled()) return nullptr;
  return bounds().contains(point) ? this : nullptr;
}

float BHDeviceSwipableView::valueAt(const plat::Touch& touch) const {
  const double width = bounds().size.width;
  if (width <= 0) return value();
  const double share = std::clamp(touch.location(this).x / width, 0.0, 1.0);
  return minimumValue() + static_cast<float>(share) * (maximumValue() - minimumValue());
}

bool BHDeviceSwipableView::beginTracking(const plat::Touch& touch) {
  if (isSpoonDelegateSetted && spoonDelegate) spoonDelegate->showSpoon();
  return bounds().contains(touch.location(this));
}

bool BHDeviceSwipableView::continueTracking(const plat::Touch& touch) {
  if (isSpoonDelegateSetted && spoonDelegate) spoonDelegate->spoonValueChanged(value());
  if (BHProfile::user()->settingsContainer->vibroInteractionType != BHHapticInteractionType::off)
    BHHapticManager::shared().swipeGenerator.impactOccurred();
  setValue(valueAt(touch));
  sendActions(plat::ControlEvent::ValueChanged);
  registerValue(value());
  return true;
}

void BHDeviceSwipableView::registerValue(float v) {
  if (v >= MaxRegisterValue) {
    isMinValue = false;
    if (isMaxValue) return;
    isMaxValue = true;
    didRegisterSwipe(*this);
    didRegisterSwipeType(SwipeType::right, *this);
  } else if (v <= MinRegisterValue) {
    isMaxValue = false;
    if (isMinValue) return;
    isMinValue = true;
    didRegisterSwipe(*this);
    didRegisterSwipeType(SwipeType::left, *this);
  }
}

void BHDeviceSwipableView::endTracking(const plat::Touch* touch) {
  plat::Control::endTracking(touch);
  if (isSpoonDelegateSetted && spoonDelegate) spoonDelegate->hideSpoon();
  setValue(0.5f, true);
  isMinValue = false;
  isMaxValue = false;
}
