#pragma once
// The invisible control over a swipe-worked device (the hash device, the bubble-hash pot): a finger moving across
// it sets a value from 0 at the left edge to 1 at the right; crossing 0.7 registers a right swipe and crossing
// 0.3 a left one, each once until the opposite threshold is crossed. On release the value goes back to 0.5.
// While the finger is down it moves the device view's spoon and buzzes on every move.
#include <memory>

#include "devices/BHDevice.h"
#include "platform/view/Controls.h"

class BHDeviceSwipableView;

class BHDeviceSwipableViewDelegate {
 public:
  virtual ~BHDeviceSwipableViewDelegate() = default;
  virtual void didRegisterSwipe(BHDeviceSwipableView& control) = 0;
  virtual void didRegisterSwipeType(SwipeType type, BHDeviceSwipableView& control) = 0;
};

class BHDeviceViewSpoonDelegate {
 public:
  virtual ~BHDeviceViewSpoonDelegate() = default;
  virtual void showSpoon() = 0;
  virtual void spoonValueChanged(float value) = 0;
  virtual void hideSpoon() = 0;
};

class BHDeviceSwipableView : public plat::Slider, public BHDeviceSwipableViewDelegate {
 public:
  static constexpr float MinRegisterValue = 0.3f;
  static constexpr float MaxRegisterValue = 0.7f;

  BHDeviceSwipableView();
  explicit BHDeviceSwipableView(const plat::Rect& frame);

  std::weak_ptr<BHDeviceSwipableViewDelegate> delegate;
  // The device view that draws the spoon; it owns this control, so it outlives every call.
  BHDeviceViewSpoonDelegate* spoonDelegate = nullptr;
  bool isSpoonDelegateSetted = false;
  bool isMinValue = false;
  bool isMaxValue = false;

  // Forwarded to `delegate`.
  void didRegisterSwipe(BHDeviceSwipableView& control) override;
  void didRegisterSwipeType(SwipeType type, BHDeviceSwipableView& control) override;

  plat::View* hitTest(plat::Point, const plat::TouchEvent* = nullptr) override;
  bool beginTracking(const plat::Touch&) override;
  bool continueTracking(const plat::Touch&) override;
  void endTracking(const plat::Touch*) override;
  void frameDidChange() override;

 private:
  void setup();
  // Registers a swipe when the value reaches a threshold whose flag is clear.
  void registerValue(float value);
  float valueAt(const plat::Touch&) const;
};
