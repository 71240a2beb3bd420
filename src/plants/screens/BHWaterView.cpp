#include "plants/BHWaterView.h"

#include <algorithm>
#include <cmath>

#include "common/HexColor.h"
#include "platform/view/ViewAnimation.h"

BHWaterView::BHWaterView() : BHWaterView(plat::Rect(0, 0, 12, 60)) {}

BHWaterView::BHWaterView(const plat::Rect& frame)
    : plat::View(frame),
      progressView_(std::make_shared<plat::View>()),
      trackTintColor_(plat::Color::rgb255(80, 160, 230)) {
  layer().setBorderWidth(1);
  layer().setBorderColor(plat::Color::white());
  progressView_->setBackgroundColor(trackTintColor_);
  progressView_->setAccessibilityId("water.fill");
  addSubview(progressView_);
  progressView_->setFrame(fillFrame());
}

plat::Color BHWaterView::emptyColor() { return colorFromHexString("e06e6e"); }
plat::Color BHWaterView::fullColor() { return plat::Color::white(); }

void BHWaterView::setTrackTintColor(plat::Color color) {
  trackTintColor_ = color;
  progressView_->setBackgroundColor(color);
}

plat::Rect BHWaterView::fillFrame() const {
  const plat::Rect box = bounds();
  const double height = std::max(0.0, std::round(box.size.height * progress_) - 2);
  return plat::Rect(1, box.size.height - 1 - height, std::max(0.0, box.size.width - 2), height);
}

void BHWaterView::setProgress(double progress, bool animated) {
  progress_ = std::clamp(std::isnan(progress) ? 0.0 : progress, 0.0, 1.0);
  if (!animated) {
    progressView_->setFrame(fillFrame());
    return;
  }
  plat::anim::animate({.duration = 1.5}, [this] { progressView_->setFrame(fillFrame()); });
}

void BHWaterView::layoutSubviews() {
  plat::View::layoutSubviews();
  progressView_->setFrame(fillFrame());
}
