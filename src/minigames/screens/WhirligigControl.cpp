#include "minigames/WhirligigControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/UIImage.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "common/Helpers.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"
#include "platform/media/Haptics.h"
#include "profile/BHProfile.h"

namespace {

constexpr double kPi = std::numbers::pi;

double mediaTime() { return plat::Clock::shared().uptime(); }

// Nearest whole number, halves away from zero.
int64_t roundedAway(double value) { return static_cast<int64_t>(std::round(value)); }

// The wheel for when its picture is missing: a rim, `count` sectors in two alternating greens that lie exactly
// where the wedges are, and a hub; without it only the wedges' pictures would float on nothing.
plat::ImagePtr drawnWheel(plat::Size size, size_t count) {
  return plat::ImageRenderer::render(size, 2, false, [size, count](plat::Painter& p) {
    const plat::Point c{size.width / 2, size.height / 2};
    const double r = std::min(size.width, size.height) / 2;
    const double rim = std::max(4.0, r * 0.05);
    plat::Path disc;
    disc.addEllipse(plat::Rect{{c.x - r, c.y - r}, {2 * r, 2 * r}});
    p.fill(disc, plat::Color::rgb255(92, 52, 24));
    const double inner = r - rim;
    const double perWedge = 2 * kPi / static_cast<double>(count);
    for (size_t g = 0; g < count; ++g) {
      const auto start = static_cast<double>(g) * perWedge;
      plat::Path sector;
      sector.moveTo(c);
      sector.arc(c, inner, start, start + perWedge, true);
      sector.close();
      p.fill(sector, g % 2 ? plat::Color::rgb255(46, 125, 50) : plat::Color::rgb255(124, 179, 66));
      p.stroke(sector, plat::Color::rgb255(255, 241, 180), {.width = 1.5});
    }
    const double hub = r * 0.13;
    plat::Path centre;
    centre.addEllipse(plat::Rect{{c.x - hub, c.y - hub}, {2 * hub, 2 * hub}});
    p.fill(centre, plat::Color::rgb255(255, 202, 40));
    p.stroke(centre, plat::Color::rgb255(92, 52, 24), {.width = 3});
  });
}

}  // namespace

WhirligigWedge::WhirligigWedge() : plat::View(plat::Rect{}) { setClipsToBounds(false); }

WhirligigControl::WhirligigControl() : WhirligigControl(plat::Rect{}) {}

WhirligigControl::WhirligigControl(const plat::Rect& frame) : plat::Control(frame) { buildWheel(); }

WhirligigControl::~WhirligigControl() {
  stopLink(decelerationDisplayLink_);
  stopLink(snapDisplayLink_);
}

double WhirligigControl::rotation() const { return whirligigView ? whirligigView->transform().rotationAngle() : 0; }

plat::Point WhirligigControl::wheelCentre() const {
  return {bounds().origin.x + bounds().size.width / 2, bounds().origin.y + bounds().size.height / 2};
}

void WhirligigControl::lightImpact() {
  if (BHProfile::user()->settingsContainer->vibroInteractionType == BHHapticInteractionType::off) return;
  plat::ImpactFeedback(plat::ImpactStyle::Light).impactOccurred();
}

// ---- building ---------------------------------------------------------------------------------------------------

void WhirligigControl::removeWedges() {
  if (!whirligigView) return;
  const auto wedges = whirligigView->subviews();
  for (const auto& wedge : wedges) wedge->removeFromSuperview();
  whirligigView->removeFromSuperview();
  whirligigView.reset();
}

void WhirligigControl::buildWheel() {
  auto source = dataSource.lock();
  if (!source) return;
  whirligigView = std::make_shared<plat::ImageView>(bounds());
  whirligigView->setAccessibilityId("whirligig.wheel");
  whirligigView->setAutoresizing(0);
  const size_t count = source->numberOfWedges();
  numberOfWedges = count;
  if (count < 2) return;
  const double perWedge = kCircleRadians / static_cast<double>(count);
  radiansPerWedge = perWedge;
  auto wheelPicture = plat::Image::named(kWheelPicture);
  whirligigView->setImage(wheelPicture ? wheelPicture : drawnWheel(bounds().size, count));

  const plat::Point c = wheelCentre();
  const double r = std::min(whirligigView->bounds().size.width, whirligigView->bounds().size.height) / 2;
  const double placeholderSide = std::round(r * kWedgePlaceholderRadii);
  for (size_t g = 0; g < count; ++g) {
    auto wedge = source->wedgeAtIndex(g);
    if (!wedge) continue;
    wedge->setAccessibilityId("whirligig.wedge." + std::to_string(g));
    plat::Path outline;
    outline.moveTo(c);
    outline.arc(c, r, perWedge * static_cast<double>(g), perWedge * static_cast<double>(g + 1), true);
    outline.close();
    wedge->shape->setPath(outline);
    wedge->shape->setStrokeColor(plat::Color::white());
    wedge->shape->setLineWidth(0);
    wedge->shape->setFillColor(plat::Color::clear());
    wedge->layer().addSublayer(wedge->shape);

    auto& picture = *wedge->imageview;
    // No art ships: a missing picture shows as its named card, so every wedge still says what it holds.
    const auto turned = UIImage::imageRotatedByDegrees(
        plat::Image::namedOrPlaceholder(picture.imageName, {placeholderSide, placeholderSide}), -90, false);
    picture.setImage(turned);
    const plat::Size size = turned ? turned->size() : plat::Size{};
    picture.setFrame(
        plat::Rect{picture.frame().origin, {size.width * kWedgePictureScale, size.height * kWedgePictureScale}});
    picture.setContentMode(plat::ContentMode::ScaleToFill);
    picture.setBackgroundColor(plat::Color::clear());
    picture.layer().setAnchorPoint({kWedgeAnchorX, 0.5});
    picture.layer().setPosition(c);
    picture.defaultTransform =
        plat::AffineTransform::rotation(perWedge * 0.5 + perWedge * static_cast<double>(g) + kPi);
    picture.setTransform(picture.defaultTransform);
    wedge->addSubview(wedge->imageview);
    whirligigView->addSubview(wedge);
  }
  whirligigView->setUserInteractionEnabled(false);
  whirligigView->setTransform(plat::AffineTransform::rotation(-perWedge * 0.5 - kSnappingPositionRadians));
  addSubview(whirligigView);
}

// ---- touches ----------------------------------------------------------------------------------------------------

std::optional<double> WhirligigControl::fingerAngle(const plat::Touch& touch) const {
  const plat::Point at = touch.location(this);
  const plat::Point c = wheelCentre();
  if (std::hypot(at.x - c.x, at.y - c.y) < kDeadCentre) return std::nullopt;
  return std::atan2(at.y - c.y, at.x - c.x);
}

bool WhirligigControl::beginTracking(const plat::Touch& touch) {
  if (currentStatus != WhirligigStatus::idle) {
    // A finger on a turning wheel stops it where it stands.
    if (currentStatus == WhirligigStatus::decelerating) {
      stopLink(decelerationDisplayLink_);
      snapToClosestWedge();
    }
    finishSnap();
  } else {
    currentlyDetectingTap = true;
  }
  const auto angle = fingerAngle(touch);
  if (!angle) return false;
  startTrackingTime = endTrackingTime = mediaTime();
  startTouchRadians = currentTouchRadians = previousTouchRadians = *angle;
  return true;
}

bool WhirligigControl::continueTracking(const plat::Touch& touch) {
  currentlyDetectingTap = false;
  startTrackingTime = endTrackingTime;
  endTrackingTime = mediaTime();
  const auto angle = fingerAngle(touch);
  if (!angle || !whirligigView) return true;
  previousTouchRadians = currentTouchRadians;
  currentTouchRadians = *angle;
  // Across the half-turn line left of the centre the two angles lie almost a full turn apart: the finger moved
  // the short way round.
  const double turn = std::remainder(*currentTouchRadians - previousTouchRadians.value_or(*angle), kCircleRadians);
  previousTouchRadians = *currentTouchRadians - turn;
  whirligigView->setTransform(whirligigView->transform().rotatedBy(turn));
  setSpinning(true);
  updateNearestWedge();
  return true;
}

void WhirligigControl::endTracking(const plat::Touch* touch) {
  decelerationSteps = 0;
  // A tap on a wheel at rest does nothing.
  if (touch && currentStatus == WhirligigStatus::idle && touch->tapCount > 0 && currentlyDetectingTap) return;
  startDeceleration();
}

void WhirligigControl::cancelTracking() { endTracking(nullptr); }

// ---- spinning ---------------------------------------------------------------------------------------------------

double WhirligigControl::releaseVelocity() const {
  if (!startTrackingTime || !endTrackingTime || *startTrackingTime == *endTrackingTime) return 0;
  const double d = previousTouchRadians.value_or(0) - currentTouchRadians.value_or(0);
  if (std::abs(d) < kFlingDeadZone) return 0;
  return std::clamp(d / (*endTrackingTime - *startTrackingTime), -kMaxVelocity, kMaxVelocity);
}

void WhirligigControl::autoSpin() {
  startTrackingTime = mediaTime();
  endTrackingTime = *startTrackingTime + randomDouble(0.1, 0.4);
  startTouchRadians = 0.8;
  currentTouchRadians = kCircleRadians;
  previousTouchRadians = 1.2;
  startDeceleration();
}

void WhirligigControl::startDeceleration() {
  const double velocity = releaseVelocity();
  currentDecelerationVelocity = velocity;
  if (velocity == 0) {
    snapToClosestWedge();
    return;
  }
  currentStatus = WhirligigStatus::decelerating;
  startLink(decelerationDisplayLink_, &WhirligigControl::decelerationStep);
}

void WhirligigControl::decelerationStep() {
  ++decelerationSteps;
  const double velocity = currentDecelerationVelocity.value_or(0);
  const double slowed = velocity * kDeceleration;
  if (std::abs(slowed) <= kStopVelocity || !whirligigView) {
    stopLink(decelerationDisplayLink_);
    snapToClosestWedge();
  } else {
    currentDecelerationVelocity = slowed;
    whirligigView->setTransform(whirligigView->transform().rotatedBy(velocity / -kFramesPerSecond));
    setSpinning(true);
  }
  updateNearestWedge();
}

int64_t WhirligigControl::nearestWedge() const {
  const double perWedge = radiansPerWedge.value_or(kCircleRadians);
  return roundedAway((rotation() + perWedge * 0.5 + kSnappingPositionRadians) / perWedge);
}

void WhirligigControl::updateNearestWedge() {
  if (!radiansPerWedge) return;
  const int64_t wedge = nearestWedge();
  if (wedge == lastNearestWedge) return;
  lastNearestWedge = wedge;
  if (delegate.expired()) return;
  BHSoundManager::shared().play(BHSound::SpintTik2);
  lightImpact();
}

void WhirligigControl::snapToClosestWedge() {
  currentStatus = WhirligigStatus::snapping;
  snapToWedge(nearestWedge());
}

void WhirligigControl::snapToWedge(int64_t wedge) {
  const double perWedge = radiansPerWedge.value_or(kCircleRadians);
  const double destination = perWedge * static_cast<double>(wedge) - kSnappingPositionRadians - perWedge * 0.5;
  snapDestinationRadians = destination;
  // Already there: the snap is over before it starts, and the wheel is free again.
  if (rotation() == destination || !whirligigView) {
    finishSnap();
    return;
  }
  snapIncrementRadians = (destination - rotation()) / kSnapFrames;
  currentStatus = WhirligigStatus::snapping;
  startLink(snapDisplayLink_, &WhirligigControl::snapStep);
}

void WhirligigControl::snapStep() {
  const double destination = snapDestinationRadians.value_or(rotation());
  const double left = destination - rotation();
  if (std::abs(std::atan2(std::sin(left), std::cos(left))) <= kSnapTolerance || !whirligigView) {
    finishSnap();
    return;
  }
  whirligigView->setTransform(plat::AffineTransform::rotation(rotation() + snapIncrementRadians.value_or(0)));
  setSpinning(true);
}

void WhirligigControl::finishSnap() {
  const auto count = static_cast<int64_t>(numberOfWedges.value_or(0));
  if (count > 0 && radiansPerWedge) {
    const int64_t index =
        roundedAway((-kSnappingPositionRadians - rotation() - *radiansPerWedge * 0.5) / *radiansPerWedge +
                    static_cast<double>(count));
    selectedIndex = ((index % count) + count) % count;
  }
  setSpinning(false);
  stopLink(snapDisplayLink_);
  currentStatus = WhirligigStatus::idle;
  if (decelerationSteps > kReportAfterSteps) sendActions(plat::ControlEvent::ValueChanged);
}

void WhirligigControl::setSpinning(bool spinning) {
  if (auto shown = delegate.lock()) shown->setWheelIsSpining(spinning);
}

void WhirligigControl::startLink(std::shared_ptr<plat::Timer>& link, void (WhirligigControl::*step)()) {
  stopLink(link);
  std::weak_ptr<plat::View> weak = weak_from_this();
  link = plat::Timer::schedule(
      1 / kFramesPerSecond, true,
      [weak, step](plat::Timer& timer) {
        auto self = std::static_pointer_cast<WhirligigControl>(weak.lock());
        if (!self) {
          timer.invalidate();
          return;
        }
        ((*self).*step)();
      },
      plat::Mode::Common);
}

void WhirligigControl::stopLink(std::shared_ptr<plat::Timer>& link) {
  if (link) link->invalidate();
  link.reset();
}
