#include "tutorial/BHHand.h"

#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"

namespace {

constexpr plat::Size kHandSize{60, 60};
constexpr double kTapDistance = 10;

std::string_view imageName(BHHandStyle style) {
  switch (style) {
    case BHHandStyle::left: return "hand_left";
    case BHHandStyle::leftStraight: return "hand_left_straight";
    case BHHandStyle::leftTop: return "hand_left_top";
    case BHHandStyle::right: return "hand_right";
    case BHHandStyle::rightStraight: return "hand_right_straight";
  }
  return "hand_left";
}

// Whether the hand comes from the target's left side and so points to the right.
bool fromLeft(BHHandStyle style) {
  return style == BHHandStyle::left || style == BHHandStyle::leftStraight || style == BHHandStyle::leftTop;
}

}  // namespace

BHHand::BHHand(BHHandStyle style)
    : plat::ImageView(plat::Image::namedOrPlaceholder(imageName(style), kHandSize)), style_(style) {
  setFrame({{0, 0}, kHandSize});
  setUserInteractionEnabled(false);
  setAccessibilityId("tutorial.hand");
}

void BHHand::show(plat::View& target, double offsetX, double offsetY) {
  if (isShown_) hide();
  plat::View* host = target.superview();
  if (!host) return;
  const plat::Rect t = target.frame();
  const double x = fromLeft(style_) ? t.minX() - kHandSize.width : t.maxX();
  const double y = style_ == BHHandStyle::leftTop ? t.minY() - kHandSize.height : t.midY() - kHandSize.height / 2;
  setTransform({});
  setFrame({{x + offsetX, y + offsetY}, kHandSize});
  host->addSubview(std::static_pointer_cast<plat::View>(shared_from_this()));
  isShown_ = true;
  animateTap();
}

void BHHand::hide() {
  layer().removeAllAnimations();
  setTransform({});
  removeFromSuperview();
  isShown_ = false;
}

void BHHand::animateTap() {
  const double dx = fromLeft(style_) ? kTapDistance : -kTapDistance;
  plat::anim::animate({.duration = 0.4, .repeat = true, .autoreverse = true},
                      [&] { setTransform(plat::AffineTransform::translation(dx, 0)); });
}
