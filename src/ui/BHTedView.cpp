#include "ui/BHTedView.h"

#include <numbers>

#include "app/BHAppWindow.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "catalogue/Holiday.h"
#include "common/HexColor.h"
#include "platform/core/Random.h"
#include "platform/draw/Image.h"
#include "platform/view/Layer.h"
#include "profile/BHProfile.h"
#include "ui/BHHatChangeViewController.h"
#include "ui/BHShopTarget.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The meter's ring, as fractions of the portrait's half height.
constexpr double kOuterRing = 0.8875;
constexpr double kInnerRing = 0.79;
constexpr char kRestingFace[] = "ted_emotion_5_2";

// A fraction from 0 to 1, both ends included.
double randomFraction() { return plat::Random::shared().next32() / 4294967295.0; }
bool coin() { return plat::Random::shared().below(2) != 0; }

std::string faceFrame(int frame) { return "ted_emotion_5_" + std::to_string(frame); }
std::string lipsFrame(int frame) { return "ted_emotion_lips_5_" + std::to_string(frame); }

std::shared_ptr<plat::ShapeLayer> maskOf(const plat::View& view, plat::Path path) {
  auto mask = std::make_shared<plat::ShapeLayer>();
  mask->setFrame(view.bounds());
  mask->setPath(std::move(path));
  mask->setFillColor(plat::Color::black());
  return mask;
}

// The ring between the meter's outer and inner circles from the top clockwise to `end`.
plat::Path ringSector(plat::Size size, double end) {
  plat::Point center{size.width / 2, size.height / 2};
  plat::Path path;
  path.arc(center, kOuterRing * size.height / 2, -kPi / 2, end, true);
  path.arc(center, kInnerRing * size.height / 2, end, -kPi / 2, false);
  path.close();
  return path;
}

}  // namespace

std::optional<BHTedMood> tedMoodFromRaw(int raw) {
  if (raw < 0 || raw > 5) return std::nullopt;
  return BHTedMood(raw);
}

BHTedView::BHTedView() : high(BHProfile::user()->high()) {}
BHTedView::BHTedView(const plat::Rect& frame) : plat::View(frame), high(BHProfile::user()->high()) {}

std::shared_ptr<BHTedView> BHTedView::fromNib(const plat::Rect& frame) {
  auto ted = std::make_shared<BHTedView>(frame);
  ted->setAccessibilityId("ted");
  plat::Rect whole{{0, 0}, frame.size};
  constexpr uint8_t kFlexible = plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight;

  auto shadow = placedSubview<plat::ImageView>(*ted, {{2, 3}, frame.size}, "ted.shadow");
  shadow->setImage(plat::Image::named("ted_shadow"));
  auto track = placedSubview<plat::View>(*ted, whole, "ted.high.track");
  auto fill = placedSubview<plat::View>(*ted, whole, "ted.high.fill");
  auto texture = placedSubview<plat::ImageView>(*ted, whole, "ted.background");
  for (const plat::ViewPtr& part : ted->subviews()) part->setAutoresizing(kFlexible);

  // The face parts are designed on a 100-point square; layout scales them to the portrait.
  auto container = placedSubview<plat::View>(*ted, {{0, 0}, {100, 100}}, "ted.container");
  auto neck = placedSubview<plat::ImageView>(*container, {{30, 62}, {40, 30}}, "ted.neck");
  auto face = placedSubview<plat::ImageView>(*container, {{18, 14}, {64, 62}}, "ted.face");
  auto leftEye = placedSubview<plat::ImageView>(*container, {{34, 36}, {12, 12}}, "ted.eye.left");
  auto rightEye = placedSubview<plat::ImageView>(*container, {{54, 36}, {12, 12}}, "ted.eye.right");
  auto blinking = placedSubview<plat::ImageView>(*container, {{32, 36}, {36, 12}}, "ted.blink");
  blinking->setImage(plat::Image::named("ted_emotion_blink_5"));
  blinking->setHidden(true);
  auto lips = placedSubview<plat::ImageView>(*container, {{38, 56}, {24, 12}}, "ted.lips");
  lips->setHidden(true);
  auto hat = placedSubview<plat::ImageView>(*container, {{14, 0}, {72, 34}}, "ted.hat");
  hat->setContentMode(plat::ContentMode::AspectFit);

  auto button = placedSubview<plat::Button>(*ted, whole, "ted.button");
  button->setAutoresizing(kFlexible);
  // Only a hit area over Ted's pictures: it must never cover them.
  button->setBackgroundColor(plat::Color::clear());
  std::weak_ptr<plat::View> weak = ted;
  auto call = [weak](void (BHTedView::*action)()) {
    return [weak, action](plat::Control&) {
      if (auto self = weak.lock()) (static_cast<BHTedView&>(*self).*action)();
    };
  };
  button->addAction(ted.get(), "touchDown", plat::ControlEvent::TouchDown, call(&BHTedView::touchDown));
  button->addAction(ted.get(), "touchUp", plat::ControlEvent::TouchUpInside | plat::ControlEvent::TouchUpOutside,
                    call(&BHTedView::touchUp));

  ted->actionButton = button;
  ted->shadowView = shadow;
  ted->backgroundView = texture;
  ted->highBackgroundView = track;
  ted->highView = fill;
  ted->containerView = container;
  ted->faceView = face;
  ted->neckView = neck;
  ted->leftEyeView = leftEye;
  ted->rightEyeView = rightEye;
  ted->blinkingView = blinking;
  ted->lipsView = lips;
  ted->vipHatView = hat;
  return ted;
}

// ---- look ------------------------------------------------------------------------------------------------------

void BHTedView::layoutSubviews() {
  plat::View::layoutSubviews();
  updateAppearance();
  if (auto container = containerView.lock()) {
    double s = containerScale();
    container->setTransform(plat::AffineTransform::scale(s, s));
    container->setCenter({frame().size.width / 2, frame().size.height / 2});
  }
  if (auto track = highBackgroundView.lock())
    track->layer().setMask(maskOf(*track, ringSector(track->bounds().size, 3 * kPi / 2)));
  if (auto texture = backgroundView.lock()) {
    plat::Size size = texture->bounds().size;
    plat::Path oval;
    oval.addEllipse({{size.width * (1 - kInnerRing) / 2, size.height * (1 - kInnerRing) / 2},
                     {size.width * kInnerRing, size.height * kInnerRing}});
    texture->layer().setMask(maskOf(*texture, std::move(oval)));
  }
}

double BHTedView::containerScale() const {
  auto container = containerView.lock();
  if (!container) return 1;
  container->setTransform({});
  return frame().size.width / container->frame().size.width;
}

void BHTedView::updateAppearance() {
  if (auto texture = backgroundView.lock()) texture->setImage(plat::Image::named("tex_1_vip"));
  if (auto fill = highView.lock()) fill->setBackgroundColor(colorFromHexString("ECDC77"));
  if (auto track = highBackgroundView.lock()) track->setBackgroundColor(colorFromHexString("7D4B0F"));
  if (auto neck = neckView.lock()) neck->setImage(plat::Image::named("ted_neck_vip"));
  std::string hat = "ted_vip_hat_" + std::to_string(BHHatChangeViewController::currentHatIndex());
  if (Holiday::isActive(HolidayKind::christmas) && plat::ImageCatalog::shared().contains(hat + "_christmas"))
    hat += "_christmas";
  if (auto hatView = vipHatView.lock()) hatView->setImage(plat::Image::named(hat));
}

void BHTedView::setSuperpowerMode(bool on) {
  if (auto texture = backgroundView.lock())
    texture->setImage(plat::Image::named(on ? "superpower_mode_back" : "tex_1_vip"));
}

void BHTedView::updateMood() {
  BHTedMood before = mood;
  mood = BHTedMood::VIP;
  if (mood != before) {
    stopAnimations();
    updateFace();
  }
  updateHighMeter();
}

void BHTedView::updateHighMeter() {
  auto fill = highView.lock();
  if (!fill) return;
  double end = (double(high) / 50 - 0.5) * kPi;
  fill->layer().setMask(maskOf(*fill, ringSector(fill->bounds().size, end)));
}

// ---- the animation cycle -----------------------------------------------------------------------------------

void BHTedView::updateFace() {
  if (animating) return;
  if (auto face = faceView.lock()) face->setImage(plat::Image::named(kRestingFace));
  if (auto eye = leftEyeView.lock()) eye->setHidden(true);
  if (auto eye = rightEyeView.lock()) eye->setHidden(true);
  scheduleNextAnimation();
  animating = true;
}

void BHTedView::stopAnimations() {
  for (auto* timer : {&lipsImageTimer, &faceImageTimer, &animationTimer}) {
    if (*timer) (*timer)->invalidate();
    timer->reset();
  }
  animating = false;
}

std::shared_ptr<plat::Timer> BHTedView::after(double delay, std::function<void(BHTedView&)> step) {
  std::weak_ptr<plat::View> weak = weak_from_this();
  return scheduleTimer(delay, false, [weak, step = std::move(step)](plat::Timer&) {
    if (auto self = weak.lock()) step(static_cast<BHTedView&>(*self));
  });
}

void BHTedView::scheduleNextAnimation() {
  if (faceImageTimer) faceImageTimer->invalidate();
  if (animationTimer) animationTimer->invalidate();
  animationTimer = after(1 + 9 * randomFraction(), [](BHTedView& ted) { ted.playRandomAnimation(); });
}

void BHTedView::playRandomAnimation() {
  if (coin())
    blink();
  else
    playMoodAnimation();
}

void BHTedView::blink() {
  if (auto eyes = blinkingView.lock()) eyes->setHidden(false);
  animationTimer = after(0.2, [](BHTedView& ted) {
    if (auto eyes = ted.blinkingView.lock()) eyes->setHidden(true);
    ted.scheduleNextAnimation();
  });
}

void BHTedView::playMoodAnimation() {
  if (coin())
    playExpression(1, 12);
  else if (coin())
    playLipsAnimation();
  else
    playExpression(3, 15);
}

void BHTedView::playExpression(int frame, double restSpread) {
  scheduleImageStep(faceFrame(frame), 0.1, Step::Face, [restSpread](BHTedView& ted) {
    ted.scheduleImageStep(kRestingFace, (2 + restSpread * randomFraction()) * 0.1, Step::Face,
                          [](BHTedView& again) { again.scheduleNextAnimation(); });
  });
}

void BHTedView::playLipsAnimation() {
  scheduleNextAnimation();
  if (auto lips = lipsView.lock()) lips->setHidden(false);
  struct Frame {
    int frame;
    double delay;
  };
  static constexpr Frame kFrames[] = {{1, 0}, {2, 0.1}, {1, 0.4}, {2, 0.1}, {2, 0.1}};
  // Each frame schedules the next; after the last the lips close and the next animation is armed anew.
  struct Chain {
    static void run(BHTedView& ted, size_t i) {
      if (i == std::size(kFrames)) {
        if (auto lips = ted.lipsView.lock()) lips->setHidden(true);
        ted.scheduleNextAnimation();
        return;
      }
      ted.scheduleImageStep(lipsFrame(kFrames[i].frame), kFrames[i].delay, Step::Lips,
                            [i](BHTedView& next) { run(next, i + 1); });
    }
  };
  Chain::run(*this, 0);
}

void BHTedView::scheduleImageStep(std::string image, double delay, Step kind, std::function<void(BHTedView&)> next) {
  std::shared_ptr<plat::Timer>& timer = kind == Step::Face ? faceImageTimer : lipsImageTimer;
  if (timer) timer->invalidate();
  timer = after(delay, [image = std::move(image), kind, next = std::move(next)](BHTedView& ted) {
    if (kind == Step::Face) {
      // A face he pulls without its picture keeps the face he shows, rather than leaving his portrait faceless.
      auto picture = plat::Image::named(image);
      if (auto face = ted.faceView.lock(); face && picture) face->setImage(std::move(picture));
      if (auto eye = ted.leftEyeView.lock()) eye->setHidden(true);
      if (auto eye = ted.rightEyeView.lock()) eye->setHidden(true);
    } else if (auto lips = ted.lipsView.lock()) {
      lips->setImage(plat::Image::named(image));
    }
    next(ted);
  });
}

// ---- touch -------------------------------------------------------------------------------------------------

void BHTedView::touchDown() {
  if (auto shadow = shadowView.lock()) shadow->setHidden(true);
  if (auto container = containerView.lock()) {
    double s = containerScale();
    container->setTransform(plat::AffineTransform::scale(s, s).translatedBy(2, 2));
  }
}

void BHTedView::touchUp() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  if (auto shadow = shadowView.lock()) shadow->setHidden(false);
  if (auto container = containerView.lock()) {
    double s = containerScale();
    container->setTransform(plat::AffineTransform::scale(s, s));
  }
  auto player = BHProfile::user();
  if (!player->items().contains(BHItem::Fridge) && player->level() < BHLevel::High) return;
  auto& shop = BHShopTarget::shared();
  shop.section.reset();
  shop.item.reset();
  if (plat::ViewControllerPtr root = BHAppWindow::shared().rootController())
    performSegue(*root, BHSegue::HatChangeSegue, static_cast<plat::View*>(this));
}

// ---- the super-power timer ---------------------------------------------------------------------------------

void BHTedTimerModeView::setText(std::string text) {
  labelText = std::move(text);
  if (auto label = timeLabel.lock()) label->setText(labelText + " sec");
}
