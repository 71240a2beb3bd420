#include "app/ViewHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/view/Animation.h"
#include "platform/view/Gestures.h"
#include "platform/view/Label.h"
#include "platform/view/NavigationController.h"
#include "platform/view/View.h"
#include "platform/view/ViewAnimation.h"

namespace {

constexpr char kRotationKey[] = "rotation";
constexpr char kHelpersGlowKey[] = "shadowOpacity";

double shownAngle(const plat::View& view) {
  auto angle = view.layer().presentation().value(plat::KeyPath::Rotation);
  if (!angle) return 0;
  const double* radians = std::get_if<double>(&*angle);
  return radians ? *radians : 0;
}

void helpersFade(plat::View& view, double duration, double delay, double alpha, std::function<void(bool)> done) {
  plat::AnimOptions options;
  options.duration = duration;
  options.delay = delay;
  options.curve = plat::Curve::EaseIn;
  plat::anim::animate(
      options, [&view, alpha] { view.setAlpha(alpha); }, std::move(done));
}

}  // namespace

void performSegue(plat::ViewController& controller, BHSegue segue, std::any sender) {
  const std::string identifier(rawValue(segue));
  if (!controller.canPerformSegue(identifier)) return;
  controller.performSegue(identifier, std::move(sender));
}

plat::ViewControllerPtr topMostViewController(plat::ViewController& controller) {
  auto presented = controller.presented();
  if (!presented) return controller.shared_from_this();
  if (auto* navigation = dynamic_cast<plat::NavigationController*>(presented.get())) {
    auto visible = navigation->visible();
    return visible ? topMostViewController(*visible) : nullptr;
  }
  return topMostViewController(*presented);
}

void startRotating(plat::View& view, bool clockwise, double period) {
  const double angle = shownAngle(view);
  if (view.layer().animation(kRotationKey)) return;
  auto rotation = std::make_shared<plat::BasicAnimation>("transform.rotation");
  rotation->duration = period;
  rotation->repeatCount = HUGE_VALF;
  rotation->from = angle;
  rotation->by = static_cast<double>(static_cast<float>(clockwise ? 2 * M_PI : -2 * M_PI));
  view.layer().addAnimation(rotation, kRotationKey);
}

void stopRotating(plat::View& view) {
  const double angle = shownAngle(view);
  if (view.layer().animation(kRotationKey)) view.layer().removeAnimation(kRotationKey);
  view.layer().setTransform(plat::AffineTransform::rotation(angle));
}

void startGlowing(plat::View& view, plat::Color color, double radius) {
  auto& layer = view.layer();
  if (layer.animation(kHelpersGlowKey)) return;
  layer.setShadowColor(color);
  layer.setShadowOffset({0, 0});
  layer.setShadowRadius(radius);
  auto glow = std::make_shared<plat::BasicAnimation>("shadowOpacity", 0.0, 1.0, 1.0);
  glow->autoreverses = true;
  glow->repeatCount = HUGE_VALF;
  layer.addAnimation(glow, kHelpersGlowKey);
  layer.setShadowOpacity(1);
}

void animateEaseIn(plat::View& view, double duration, double delay, std::function<void(bool)> done) {
  helpersFade(view, duration, delay, 1, std::move(done));
}

void animateEaseInBlock(plat::View& view, double duration, double delay, std::function<void(bool)> done) {
  helpersFade(view, duration, delay, 0, std::move(done));
}

void showWeakView(const std::weak_ptr<plat::View>& view) {
  if (auto shown = view.lock()) shown->setAlpha(1);
}

void translateWeakView(const std::weak_ptr<plat::View>& view, double x, double y) {
  if (auto moved = view.lock()) moved->setTransform(plat::AffineTransform::translation(x, y));
}

plat::ConstraintPtr withMultiplier(const plat::ConstraintPtr& constraint, double multiplier) {
  auto copy = constraint->withMultiplier(multiplier);
  constraint->setActive(false);
  copy->setActive(true);
  return copy;
}

bool tapHitsTextRange(const plat::TapGesture& tap, const plat::Label& label, plat::Range16 range) {
  const plat::Rect bounds = label.bounds();
  plat::TextContainer container;
  container.size = bounds.size;
  container.maximumLines = label.numberOfLines();
  container.lineBreak = label.lineBreakMode();
  const plat::TextLayout layout(label.effectiveText(), container);
  const plat::Rect used = layout.usedRect();
  if (used.size.width <= 0 || used.size.height <= 0) return false;
  const double offsetX = (bounds.size.width - used.size.width) / 2 - used.origin.x;
  const double offsetY = (bounds.size.height - used.size.height) / 2 - used.origin.y;
  const plat::Point tapped = tap.location(&label);
  // Beside the text counts for the nearest character: clamp into the used box, then walk left along the line
  // until a character holds the point (a short line ends before the box does).
  constexpr double kInside = 0.5;
  plat::Point point{
      std::clamp(tapped.x - offsetX, used.origin.x + kInside, used.origin.x + used.size.width - kInside),
      std::clamp(tapped.y - offsetY, used.origin.y + kInside, used.origin.y + used.size.height - kInside)};
  std::optional<size_t> index;
  for (; !index && point.x >= used.origin.x; point.x -= 1) index = layout.characterIndex16At(point);
  return index && *index >= range.location && *index - range.location < range.length;
}
