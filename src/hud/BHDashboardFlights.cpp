// Gains flying to the display: copies of the gained item's picture start at random points of a trapezoid over
// where it was gained and fly to the counter or button that holds it; each landing counts the counter up by its
// share, glows and pops the target, and the last landing hands the counters back to the profile's redraw.
#include <cmath>

#include "audio/BHSoundManager.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/view/Animation.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"

namespace {

constexpr double kHarvestSoundDelay = 0.8;
constexpr double kFlightSeconds = 0.8, kFlightStep = 0.2;
constexpr double kDelaySeconds = 0.3, kDelayStep = 0.05;
constexpr double kGlowSeconds = 0.15;
constexpr double kPopSeconds = 0.1, kPopScale = 1.3;
constexpr double kCashLandingTurn = 0.6;
constexpr double kGlowRadius = 10;
constexpr double kFullScale = 1.0, kSmallestScale = 0.8;
constexpr double kCashScale = 0.5, kCashScaleSpread = 0.25;
constexpr uint8_t kIceTarget = static_cast<uint8_t>(BHEdible::ice);
constexpr uint8_t kLastEdibleTarget = 17;
constexpr uint8_t kSecondWeedTarget = 23;

// Uniform in [0, 1], both ends included, as the start points have always been drawn.
double unitClosed() { return plat::Random::shared().next32() / 4294967295.0; }

void resetGlow(plat::View* view) {
  if (!view) return;
  plat::Layer& layer = view->layer();
  layer.removeAllAnimations();
  layer.setShadowColor(colorFromHexString("fdffd6"));
  layer.setShadowOffset({0, 0});
  layer.setShadowOpacity(0);
  layer.setShadowRadius(kGlowRadius);
  view->setTransform({});
}

void glow(plat::View* view) {
  if (!view) return;
  auto pulse = std::make_shared<plat::BasicAnimation>("shadowOpacity", 0.0, 1.0, kGlowSeconds);
  pulse->autoreverses = true;
  view->layer().addAnimation(pulse, "shadowOpacity");
  view->layer().setShadowOpacity(1);
}

std::weak_ptr<plat::View> weakOf(plat::View* view) {
  return view ? std::weak_ptr<plat::View>(view->shared_from_this()) : std::weak_ptr<plat::View>();
}

}  // namespace

BHDashboardViewController::FlightTarget BHDashboardViewController::flightTarget(uint8_t code) {
  auto player = BHProfile::user();
  FlightTarget target;
  auto unseen = [&](int64_t start) {
    target.label = std::make_shared<plat::Label>();
    target.start = start;
  };
  if (code <= kLastEdibleTarget) {
    const auto edible = static_cast<BHEdible>(code);
    for (const auto& button : ediblesOutletCollection) {
      if (button->edible == edible) {
        target.view = button.get();
        target.label = button->buttonTitleLabel;
        break;
      }
    }
    const auto& held = BHProfile::current()->ediblesContainer->edibles;
    auto count = held.find(edible);
    target.start = count == held.end() ? 0 : count->second;
    if (!target.view) {
      // Nowhere on the strip: the copies fly to the window's origin and count where nobody sees.
      flightSink_ = std::make_shared<plat::View>();
      target.view = flightSink_.get();
      target.label = std::make_shared<plat::Label>();
    }
    return target;
  }
  switch (code) {
    case kAlienWeedTarget: target = {alienWeedButton.get(), alienWeedLabel, nullptr, player->totalAlienWeed()}; break;
    case kWeedTarget:
    case kSecondWeedTarget: target = {weedButton.get(), weedLabel, nullptr, player->totalWeed()}; break;
    case kCashTarget: target = {cashButton.get(), cashLabel, nullptr, player->totalCash()}; break;
    case kPlasmaTarget: target = {plasmaButton.get(), plasmaLabel, nullptr, player->asteroids()}; break;
    case kCoinsTarget: target = {coinButton.get(), coinLabel, nullptr, player->coins()}; break;
    case kTedTarget:
      target.view = tedView ? static_cast<plat::View*>(tedView.get()) : weedButton.get();
      unseen(0);
      break;
    case kXpTarget:
      target.view = xpView ? static_cast<plat::View*>(xpView.get()) : weedButton.get();
      target.second = xpBackgroundView.get();
      unseen(player->xp());
      break;
    default: break;
  }
  return target;
}

void BHDashboardViewController::flyProductIcons(const BHHarvestCones& cones, plat::View& plantView, int64_t amount,
                                                bool alienWeed) {
  const std::array<plat::Point, 4> points{{{cones.topLeft.x, cones.topLeft.y},
                                           {cones.topRight.x, cones.topRight.y},
                                           {cones.bottomLeft.x, cones.bottomLeft.y},
                                           {cones.bottomRight.x, cones.bottomRight.y}}};
  flyItems(plat::Image::namedOrPlaceholder(cones.imageName, kConeSize), plantView, cones.count, amount,
           alienWeed ? kAlienWeedTarget : kWeedTarget, 1, points);
}

void BHDashboardViewController::flyItems(plat::ImagePtr image, plat::View& source, int64_t count, int64_t amount,
                                         uint8_t code, double scale, const std::array<plat::Point, 4>& points) {
  // Nothing to fly leaves the counters as they are: a flag set here would wait for a landing that never comes.
  if (!image || count <= 0 || !isViewLoaded()) return;
  beginFlight();

  plat::View& root = view();
  const plat::Size size = source.frame().size;
  std::array<plat::Point, 4> p;
  for (size_t k = 0; k < 4; ++k)
    p[k] = source.convert(plat::Point{size.width * points[k].x, size.height * points[k].y}, &root);

  const FlightTarget target = flightTarget(code);
  const plat::Point targetPoint = target.view && target.view->superview()
                                      ? target.view->superview()->convert(target.view->center(), &root)
                                      : root.convertFrom(plat::Point{0, 0}, nullptr);
  const double H = std::max(std::ceil(p[2].y) - std::ceil(p[0].y), 1.0);
  playHarvestSoundSoon();
  if (target.label) target.label->setText(shortStringValue(target.start));

  const int64_t step = amount / count;
  auto self = std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
  std::weak_ptr<BHDashboardViewController> weak = self;
  const std::weak_ptr<plat::View> targetView = weakOf(target.view), secondView = weakOf(target.second);
  for (int64_t i = 0; i < count; ++i) {
    const double u1 = unitClosed(), u2 = unitClosed();
    plat::ImagePtr picture = image;
    if (code == kIceTarget) {
      const uint32_t which = plat::Random::shared().below(3) + 1;
      if (auto ice = plat::Image::named("icon_ice_" + std::to_string(which))) picture = ice;
    }
    auto copy = std::make_shared<plat::ImageView>(
        plat::Rect{{0, 0}, {std::ceil(image->size().width * scale), std::ceil(image->size().height * scale)}});
    copy->setImage(picture);
    copy->setAccessibilityId("dashboard.flying");
    copy->setUserInteractionEnabled(false);
    const double y = p[0].y + (p[2].y - p[0].y) * u1;
    const double t = (p[2].y - y) / H;
    const double leftEdge = p[2].x + std::abs(p[0].x - p[2].x) * t;
    const double rightEdge = p[3].x - std::abs(p[1].x - p[3].x) * t;
    const double x = leftEdge + u2 * (rightEdge - leftEdge);
    copy->setCenter({std::ceil(x), std::ceil(y)});
    const double u3 = unitClosed();
    if (code == kCashTarget) {
      const float u4 = static_cast<float>(plat::Random::shared().next32()) / 4294967296.0f;
      const double k = kCashScale + kCashScaleSpread * u3;
      copy->setTransform(plat::AffineTransform::scale(k, k).rotatedBy(u4));
    } else {
      const double k = kSmallestScale + (kFullScale - kSmallestScale) * u3;
      copy->setTransform(plat::AffineTransform::scale(k, k));
    }
    root.addSubview(copy);
    launchCopy(copy, i, code, targetPoint,
               [weak, i, count, start = target.start, step, amount, label = target.label, targetView,
                secondView](const std::shared_ptr<plat::ImageView>& landed) {
                 if (auto dashboard = weak.lock())
                   dashboard->landCopy(i, count, start, step, amount, label, landed, targetView.lock(),
                                       secondView.lock(), true);
               });
  }
}

void BHDashboardViewController::launchCopy(const std::shared_ptr<plat::ImageView>& copy, int64_t index, uint8_t code,
                                           plat::Point targetPoint, Landed landed) {
  const auto step = static_cast<double>(index);
  plat::anim::animate(
      {.duration = kFlightSeconds + kFlightStep * step,
       .delay = kDelaySeconds + kDelayStep * step,
       .curve = plat::Curve::EaseIn},
      [&] { positionFlyingItem(*copy, code, targetPoint); },
      [flown = std::weak_ptr<plat::ImageView>(copy), landed = std::move(landed)](bool) {
        if (auto arrived = flown.lock()) landed(arrived);
      });
}

void BHDashboardViewController::playHarvestSoundSoon() {
  plat::Timer::schedule(kHarvestSoundDelay, false,
                        [](plat::Timer&) { BHSoundManager::shared().play(BHSound::HarvestWeed); });
}

void BHDashboardViewController::positionFlyingItem(plat::View& copy, uint8_t code, plat::Point targetPoint) {
  copy.setCenter(targetPoint);
  if (code == kCashTarget) copy.setTransform(plat::AffineTransform::rotation(kCashLandingTurn));
}

void BHDashboardViewController::beginFlight() {
  ++flightsInProgress_;
  conesAnimating = true;
  updateForRoom();
}

void BHDashboardViewController::coneArrived(int64_t index, int64_t count, int64_t startTotal, int64_t share,
                                            int64_t total, const std::shared_ptr<plat::ImageView>& cone) {
  landCopy(index, count, startTotal, share, total, cashLabel, cone, cashButton, nullptr, false);
}

void BHDashboardViewController::landCopy(int64_t index, int64_t count, int64_t start, int64_t step, int64_t amount,
                                         const std::shared_ptr<plat::Label>& label,
                                         const std::shared_ptr<plat::ImageView>& copy,
                                         const std::shared_ptr<plat::View>& target,
                                         const std::shared_ptr<plat::View>& second, bool pop) {
  const int64_t value = index < count - 1 ? start + step * (index + 1) : start + amount;
  if (label) label->setText(shortStringValue(value));
  copy->removeFromSuperview();
  resetGlow(target.get());
  resetGlow(second.get());
  glow(target.get());
  glow(second.get());
  const bool last = index >= count - 1;
  std::weak_ptr<BHDashboardViewController> weak =
      std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
  std::weak_ptr<plat::View> weakTarget = target, weakSecond = second;
  auto settle = [weak, weakTarget, weakSecond, last](bool) {
    for (const auto& held : {weakTarget.lock(), weakSecond.lock()}) {
      if (!held) continue;
      held->layer().setShadowOpacity(0);
      held->setTransform({});
    }
    if (!last) return;
    if (auto dashboard = weak.lock()) dashboard->flightLanded();
  };
  if (!pop) {
    // The glow runs up and back down before the target settles.
    plat::dispatch::mainAfter(2 * kGlowSeconds, [settle] { settle(true); });
    return;
  }
  plat::anim::animate(
      {.duration = kPopSeconds, .curve = plat::Curve::Linear, .autoreverse = true, .allowUserInteraction = true},
      [&] {
        for (const auto& view : {target, second}) {
          if (!view) continue;
          view->setTransform(plat::AffineTransform::scale(kPopScale, kPopScale));
          view->layer().setShadowOffset({0, 0});
        }
      },
      settle);
}

void BHDashboardViewController::flightLanded() {
  // Overlapping flights share the flag: it falls with the last landing, not the first.
  if (flightsInProgress_ > 0) --flightsInProgress_;
  if (flightsInProgress_ == 0) {
    conesAnimating = false;
    flightSink_.reset();
  }
  refreshFromProfile();
}
