#include "tutorial/BHHand.h"

#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"

namespace {

// The pictures are drawn at twice the hand's size.
constexpr plat::Size kPictureSize{120, 120};

std::string_view imageName(BHHandStyle style) {
  switch (style) {
    case BHHandStyle::left: return "left_hand";
    case BHHandStyle::leftStraight: return "left_hand_straight";
    case BHHandStyle::leftTop: return "left_hand_top";
    case BHHandStyle::right: return "hand";
    case BHHandStyle::rightStraight: return "right_hand_straight";
  }
  return "hand";
}

}  // namespace

BHHand::BHHand(BHHandStyle style)
    : plat::ImageView(plat::Image::namedOrPlaceholder(imageName(style), kPictureSize)), style_(style) {
  const plat::Size picture = image()->size();
  setFrame({{0, 0}, {picture.width / 2, picture.height / 2}});
  setUserInteractionEnabled(false);
  setAccessibilityId("tutorial.hand");
}

plat::Point BHHand::origin(plat::Size target) const {
  const plat::Size hand = frame().size;
  switch (style_) {
    case BHHandStyle::left: return {0, -hand.height};
    case BHHandStyle::leftStraight: return {-1.4 * hand.width, target.height / 2.5};
    case BHHandStyle::leftTop: return {target.width, target.height};
    case BHHandStyle::right: return {target.width, -hand.height};
    case BHHandStyle::rightStraight: return {target.width, target.height / 2.5};
  }
  return {};
}

plat::Point BHHand::tapMovement() const {
  switch (style_) {
    case BHHandStyle::left: return {-4, -4};
    case BHHandStyle::leftStraight: return {8, 0};
    case BHHandStyle::leftTop: return {4, 4};
    case BHHandStyle::right: return {4, -4};
    case BHHandStyle::rightStraight: return {-8, 0};
  }
  return {};
}

plat::Rect BHHand::restingFrame() const {
  const plat::Size size = bounds().size;
  return {{center().x - size.width / 2, center().y - size.height / 2}, size};
}

plat::Point BHHand::fingertip() const {
  const plat::Rect at = restingFrame();
  switch (style_) {
    case BHHandStyle::left: return {at.maxX(), at.maxY()};
    case BHHandStyle::leftStraight: return {at.maxX() + 0.4 * at.size.width, at.minY()};
    case BHHandStyle::leftTop: return {at.minX(), at.minY()};
    case BHHandStyle::right: return {at.minX(), at.maxY()};
    case BHHandStyle::rightStraight: return {at.minX(), at.minY()};
  }
  return center();
}

void BHHand::show(plat::View& target, double x, double y) {
  if (isShown_) hide();
  const plat::Point at = origin(target.bounds().size);
  setTransform({});
  setFrame({{at.x + x, at.y + y}, frame().size});
  target.addSubview(std::static_pointer_cast<plat::View>(shared_from_this()));
  isShown_ = true;
  layer().removeAllAnimations();
  setTransform({});
  plat::anim::animate({.duration = 0.5, .repeat = true, .autoreverse = true}, [&] { animateTap(); });
}

void BHHand::showInSight(plat::View& target, double x, double y) {
  show(target, x, y);
  // The screen's own root, which may not be in the window yet or still be sliding in: the window's edges are its.
  const plat::View* screenRoot = &target;
  while (screenRoot->superview() && !dynamic_cast<const plat::Window*>(screenRoot->superview()))
    screenRoot = screenRoot->superview();
  const plat::Rect screen = screenRoot->bounds();
  const plat::Rect at = target.convert(restingFrame(), screenRoot);
  const auto inward = [](double low, double high, double screenLow, double screenHigh) {
    if (low < screenLow) return screenLow - low;
    if (high > screenHigh) return screenHigh - high;
    return 0.0;
  };
  const double dx = inward(at.minX(), at.maxX(), screen.minX(), screen.maxX());
  const double dy = inward(at.minY(), at.maxY(), screen.minY(), screen.maxY());
  if (dx != 0 || dy != 0) show(target, x + dx, y + dy);
}

void BHHand::hide() {
  layer().removeAllAnimations();
  setTransform({});
  removeFromSuperview();
  isShown_ = false;
}

void BHHand::animateTap() {
  const plat::Point move = tapMovement();
  setTransform(plat::AffineTransform::translation(move.x, move.y));
}
