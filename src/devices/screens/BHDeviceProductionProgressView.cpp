#include "devices/BHDeviceProductionProgressView.h"

#include <cmath>

#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Animation.h"

namespace {

constexpr char kHintKey[] = "swipeHint";

std::string counterText(int64_t done, int64_t of) { return std::to_string(done) + "/" + std::to_string(of); }

float share(double part, double whole) { return whole > 0 ? static_cast<float>(part / whole) : 0.f; }

}  // namespace

void addIconTextAndBar(plat::View& owner, const std::string& idPrefix, double borderWidth,
                       std::shared_ptr<plat::ImageView>& icon, std::shared_ptr<plat::Label>& text,
                       std::shared_ptr<plat::ProgressView>& bar) {
  owner.setBackgroundColor(plat::Color::clear());
  icon = std::make_shared<plat::ImageView>();
  icon->setAccessibilityId(idPrefix + ".icon");
  icon->setContentMode(plat::ContentMode::AspectFit);
  bar = std::make_shared<plat::ProgressView>();
  bar->setAccessibilityId(idPrefix + ".bar");
  bar->setProgress(0);
  bar->setTrackTint(colorFromHexString("0x585858"));
  bar->setProgressTint(plat::Color::white());
  bar->layer().setBorderColor(plat::Color::black());
  bar->layer().setBorderWidth(borderWidth);
  text = std::make_shared<plat::Label>();
  text->setAccessibilityId(idPrefix + ".text");
  text->setFont(BHConfig::blackFont10());
  text->setTextColor(plat::Color::white());
  text->setAlignment(plat::TextAlignment::Center);
  owner.addSubview(icon);
  owner.addSubview(bar);
  owner.addSubview(text);
}

void placeIconTextAndBar(const plat::Rect& bounds, plat::ImageView& icon, plat::Label& text, plat::ProgressView& bar,
                         double barHeight) {
  const double w = bounds.size.width, h = bounds.size.height;
  const double side = std::min(h, w / 3);
  icon.setFrame(plat::Rect(0, (h - side) / 2, side, side));
  const double x = side + 2, width = std::max(0.0, w - side - 2);
  bar.setFrame(plat::Rect(x, h - barHeight, width, barHeight));
  text.setFrame(plat::Rect(x, 0, width, h - barHeight));
}

BHDeviceProductionProgressView::BHDeviceProductionProgressView() { setup(); }

BHDeviceProductionProgressView::BHDeviceProductionProgressView(const plat::Rect& frame) : plat::View(frame) { setup(); }

void BHDeviceProductionProgressView::setup() {
  addIconTextAndBar(*this, "deviceProgress", 0.35, imageView, label, progressView);
}

void BHDeviceProductionProgressView::didMoveToWindow() { imageView->setTransform(plat::AffineTransform::identity()); }

void BHDeviceProductionProgressView::stopClock() {
  imageView->stopAnimating();
  clockAnimated = false;
  progressView->setProgressTint(plat::Color::white());
}

void BHDeviceProductionProgressView::startSwipeHint() {
  if (imageView->layer().animation(kHintKey)) return;
  std::weak_ptr<plat::View> weakIcon = imageView;
  plat::dispatch::main([weakIcon] {
    auto icon = weakIcon.lock();
    if (!icon || icon->layer().animation(kHintKey)) return;
    auto nudge =
        std::make_shared<plat::KeyframeAnimation>("transform.translation.x", std::vector<plat::AnimValue>{0.0, 5.0});
    nudge->duration = 0.2;
    nudge->repeatCount = HUGE_VALF;
    nudge->autoreverses = true;
    icon->layer().addAnimation(nudge, kHintKey);
  });
}

void BHDeviceProductionProgressView::setIcon(const char* name) {
  if (imageView->isAnimating() || !imageView->animationImages().empty()) {
    imageView->stopAnimating();
    imageView->setAnimationImages({});
  }
  imageView->setImage(plat::Image::named(name));
}

void BHDeviceProductionProgressView::showTime(bool roundedBar) {
  if (clockAnimated) {
    if (!imageView->isAnimating()) {
      imageView->setAnimationImages(plat::Image::frames("booster_clock_anim_"));
      imageView->setAnimationDuration(0.2);
      imageView->startAnimating();
    }
  } else {
    setIcon("bh_clock");
  }
  label->setText(durationText(timeLeft + 0.5));
  const double done = roundedBar ? std::ceil(timeToComplete) - std::ceil(timeLeft) : timeToComplete - timeLeft;
  progressView->setProgress(share(done, timeToComplete), false);
}

void BHDeviceProductionProgressView::showTaps() {
  setIcon("tap");
  label->setText(counterText(taps, tapsToProduce));
  progressView->setProgress(share(static_cast<double>(taps), static_cast<double>(tapsToProduce)), false);
}

void BHDeviceProductionProgressView::layoutSubviews() {
  plat::View::layoutSubviews();
  // A thin bar stretched with the screen's height.
  placeIconTextAndBar(bounds(), *imageView, *label, *progressView,
                      std::min(bounds().size.height * 0.4, 2 * BHUIConfig::heightScale() * 2.3));
  switch (type) {
    case BHDeviceProductionProgressViewType::time: showTime(true); break;
    case BHDeviceProductionProgressViewType::taps: showTaps(); break;
    case BHDeviceProductionProgressViewType::swipes:
      setIcon("tap");
      startSwipeHint();
      label->setText(counterText(swipesToProduce + 1, swipesCount));
      progressView->setProgress(share(static_cast<double>(swipes), static_cast<double>(swipesToComplete)), false);
      break;
    case BHDeviceProductionProgressViewType::timeAndTaps:
      if (timeLeft > 0) {
        showTime(false);
      } else {
        showTaps();
      }
      break;
    case BHDeviceProductionProgressViewType::none: break;
  }
}
