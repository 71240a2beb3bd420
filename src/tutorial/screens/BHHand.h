#pragma once
// The tutorial's hint hand: a pointing hand that a screen puts on the view the player should tap, tapping at it
// until the screen takes it away. The style fixes the picture, the corner of the target it sits at and the
// direction it taps in.
#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/view/ImageView.h"

enum class BHHandStyle : uint8_t { left, leftStraight, leftTop, right, rightStraight };

class BHHand : public plat::ImageView {
 public:
  // A hand of that style, not shown, half as large as its picture.
  explicit BHHand(BHHandStyle style);

  BHHandStyle style() const { return style_; }
  bool isShown() const { return isShown_; }

  // Puts the hand into `target` (in the target's own coordinates) at the style's place, shifted by the
  // offsets, and starts tapping. A hand shown elsewhere leaves that place first.
  void show(plat::View& target, double x = 0, double y = 0);
  // As show, then moved in from the window's edges as far as it must to stand whole on the screen: beside a target
  // near an edge the style's place would leave it half off.
  void showInSight(plat::View& target, double x = 0, double y = 0);
  // Takes the hand away.
  void hide();
  // Moves the hand by one tap towards the style's direction.
  void animateTap();
  // The hand's place at rest in its target, in the target's coordinates: its frame without the tapping's movement.
  plat::Rect restingFrame() const;
  // Where the finger touches its target, in the target's coordinates, the hand at rest: the corner of the picture
  // that faces the target, or for a straight hand the top of the side that does (the straight left hand stands off
  // by 0.4 of its width and taps across the gap).
  plat::Point fingertip() const;

 private:
  // Where the hand's origin goes on a target of that size, before the offsets.
  plat::Point origin(plat::Size target) const;
  // One tap's movement.
  plat::Point tapMovement() const;

  BHHandStyle style_;
  bool isShown_ = false;
};
