#include "rooms_outer/BHPortalView.h"

#include <cfloat>
#include <numbers>
#include <string>

#include "platform/draw/Image.h"
#include "platform/view/Animation.h"
#include "platform/view/Tuning.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr char kRotation[] = "transform.rotation";

std::weak_ptr<plat::ImageView> addPicture(plat::View& container, const std::string& name) {
  const plat::Rect bounds = container.bounds();
  auto picture = placedSubview<plat::ImageView>(container, bounds, "portal." + name);
  picture->setImage(plat::Image::namedOrPlaceholder("portal_" + name, bounds.size));
  picture->setContentMode(plat::ContentMode::AspectFit);
  picture->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  return picture;
}

// Turns a picture a whole turn in `seconds`, in steps of the angle that the swirl, turning in `swirlSeconds`, turns a
// step at the rate of the slow turns in steps: the swirl steps in the frames of the others on screen (the daily gift's
// rays over the room), and a slower picture as much less often (the star field, five times slower, at every fifth
// step). Every step turns and redraws the portal: finer steps of a turn this slow cost more than they show the eye.
void turn(plat::ImageView* picture, double angle, double seconds, double swirlSeconds) {
  if (!picture) return;
  auto rotation = std::make_shared<plat::BasicAnimation>(kRotation, 0.0, angle, seconds);
  rotation->curve = plat::Curve::Linear;
  rotation->repeatCount = FLT_MAX;  // endless in practice
  rotation->framesPerSecond = plat::tuning::kTurnStepsPerSecond * swirlSeconds / seconds;
  picture->layer().addAnimation(rotation, kRotation);
}

}  // namespace

BHPortalView::BHPortalView(const plat::Rect& frame) : plat::View(frame) {
  setUserInteractionEnabled(false);
  // The pictures are round: the container stays as high as wide and the layout stretches it sideways.
  const double side = frame.size.height;
  auto container = placedSubview<plat::View>(*this, {{0, 0}, {side, side}}, "portal");
  portalContainer = container;
  starsView = addPicture(*container, "stars");
  glowView = addPicture(*container, "glow");
  innerView = addPicture(*container, "inner");
}

void BHPortalView::layoutSubviews() {
  plat::View::layoutSubviews();
  auto container = portalContainer.lock();
  const plat::Size size = bounds().size;
  if (!container || size.height <= 0) return;
  container->setBounds({{0, 0}, {size.height, size.height}});
  container->setCenter({size.width / 2, size.height / 2});
  container->setTransform(plat::AffineTransform::scale(size.width / size.height, 1));
}

void BHPortalView::startAnimating() {
  if (animating_) return;
  animating_ = true;
  auto inner = innerView.lock();
  auto glow = glowView.lock();
  auto stars = starsView.lock();
  for (plat::ImageView* picture : {inner.get(), glow.get(), stars.get()}) {
    if (picture) picture->layer().removeAllAnimations();
  }
  constexpr double kTurn = 2 * std::numbers::pi;
  turn(inner.get(), -kTurn, innerAnimationDuration, innerAnimationDuration);
  turn(glow.get(), kTurn, glowAnimationDuration, innerAnimationDuration);
  turn(stars.get(), -kTurn, starsAnimationDuration, innerAnimationDuration);
}

void BHPortalView::stopAnimating() {
  animating_ = false;
  for (const auto& weak : {innerView, glowView, starsView}) {
    if (auto picture = weak.lock()) picture->layer().removeAllAnimations();
  }
}
