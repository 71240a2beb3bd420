#pragma once
// The tutorial's hint hand: a pointing hand placed beside a view and tapping at it until it is hidden.
#include <cstdint>

#include "platform/view/ImageView.h"

enum class BHHandStyle : uint8_t { left, leftStraight, leftTop, right, rightStraight };

class BHHand : public plat::ImageView {
 public:
  // A hand of that style, not shown.
  explicit BHHand(BHHandStyle style);

  BHHandStyle style() const { return style_; }
  bool isShown() const { return isShown_; }

  // Moves the hand beside `target` (into the target's superview), shifted by the offsets, and starts tapping.
  // A hand already shown is taken away first. Nothing when the target has no superview.
  void show(plat::View& target, double offsetX = 0, double offsetY = 0);
  void hide();
  // One tap towards the target, repeated until the hand hides.
  void animateTap();

 private:
  BHHandStyle style_;
  bool isShown_ = false;
};
