#include "ui/BHRespectView.h"

#include <cmath>

#include "platform/view/ViewAnimation.h"

BHRespectView::BHRespectView() = default;
BHRespectView::BHRespectView(const plat::Rect& frame) : plat::View(frame) {}

void BHRespectView::setRespect(double respect) {
  respect_ = respect;
  update();
}

void BHRespectView::awakeFromBuild() {
  plat::View::awakeFromBuild();
  setUp();
}

void BHRespectView::setUp() {
  setClipsToBounds(true);
  setBackgroundColor(plat::Color::clear());
  fillView_->setBackgroundColor(plat::Color::white());
  addSubview(fillView_);
  fullRespectImageView_ = std::make_shared<plat::ImageView>(fullRespectImage);
  backRespectImageView_ = std::make_shared<plat::ImageView>(respectImage);
  // The frame picture lies over the full picture, which lies over the bar.
  addSubview(fullRespectImageView_);
  addSubview(backRespectImageView_);
}

void BHRespectView::update() {
  bool full = respect_ >= 1;
  if (fullRespectImageView_) fullRespectImageView_->setHidden(!full);
  fillView_->setHidden(full);
  std::weak_ptr<plat::View> weak = weak_from_this();
  plat::anim::animate({.duration = 0.35}, [weak] {
    if (auto self = weak.lock()) static_cast<BHRespectView&>(*self).layoutFill();
  });
}

void BHRespectView::layoutFill() {
  double w = frame().size.width, h = frame().size.height;
  // The frame picture's border: about 4.5 points on a 113-point meter.
  double inset = std::ceil(h * 0.039823009);
  double fill = std::round(respect_ * (h - 2 * inset));
  plat::Rect bar{{inset, h - (inset + fill)}, {w - 2 * inset, fill}};
  fillView_->setFrame(bar);
  if (fullRespectImageView_) {
    fullRespectImageView_->setFrame({{bar.origin.x - 1, bar.origin.y - 1}, {bar.size.width + 2, bar.size.height + 2}});
  }
  fillView_->setNeedsLayout();
}

void BHRespectView::layoutSubviews() {
  plat::View::layoutSubviews();
  // The frame picture covers the whole meter.
  if (backRespectImageView_) backRespectImageView_->setFrame(bounds());
}
