#include "platform/view/ImageView.h"

#include <cmath>

#include "platform/draw/Image.h"
#include "platform/view/Tuning.h"

namespace plat {

namespace {
constexpr const char* kFramesKey = "imageView.frames";
}  // namespace

ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(ImagePtr image) : ImageView() {
  if (image) setFrame(Rect(Point{}, image->size()));
  setImage(std::move(image));
}

ImageView::ImageView(const Rect& frame) : ImageView() { setFrame(frame); }

ImagePtr ImageView::shown(const ImagePtr& picture) const {
  if (!picture || !tintColor_) return picture;
  if (picture != tintSource_ || tintColor_ != tintUsed_) {
    tintSource_ = picture;
    tintUsed_ = tintColor_;
    tinted_ = picture->tinted(*tintColor_, TintMode::SourceAtop);
  }
  return tinted_;
}

void ImageView::refresh() {
  const ImagePtr& still = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
  layer().setContents(shown(still));
}

void ImageView::setImage(ImagePtr i) {
  if (i == image_) return;
  image_ = std::move(i);
  refresh();
}

void ImageView::setHighlightedImage(ImagePtr i) {
  if (i == highlightedImage_) return;
  highlightedImage_ = std::move(i);
  refresh();
}

void ImageView::setHighlighted(bool h) {
  if (h == highlighted_) return;
  highlighted_ = h;
  refresh();
}

void ImageView::setTintColor(std::optional<Color> c) {
  if (c == tintColor_) return;
  tintColor_ = c;
  refresh();
}

void ImageView::setAnimationImages(std::vector<ImagePtr> images) {
  std::erase(images, nullptr);
  animationImages_ = std::move(images);
}

void ImageView::setAnimationDuration(double d) { animationDuration_ = std::isfinite(d) && d > 0 ? d : 0; }

void ImageView::setAnimationRepeatCount(int n) { animationRepeatCount_ = n > 0 ? n : 0; }

void ImageView::startAnimating() {
  if (animationImages_.empty()) return;
  // The frames are a discrete keyframe animation of the layer's contents, so they follow the clock exactly
  // and the layer counts as animating while they play.
  std::vector<AnimValue> frames;
  frames.reserve(animationImages_.size());
  for (const auto& f : animationImages_) frames.emplace_back(shown(f));
  auto a = std::make_shared<KeyframeAnimation>("contents", std::move(frames));
  a->discrete = true;
  a->duration = animationDuration_ > 0 ? animationDuration_
                                       : tuning::kDefaultFrameSeconds * static_cast<double>(animationImages_.size());
  a->repeatCount = animationRepeatCount_ > 0 ? static_cast<float>(animationRepeatCount_) : HUGE_VALF;
  layer().addAnimation(a, kFramesKey);
}

void ImageView::stopAnimating() { layer().removeAnimation(kFramesKey); }

bool ImageView::isAnimating() const { return layer().animation(kFramesKey) != nullptr; }

Size ImageView::sizeThatFits(Size) const {
  const ImagePtr& still = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
  return still ? still->size() : Size{};
}

Size ImageView::intrinsicContentSize() const {
  if (!image_) return {-1, -1};
  return image_->size();
}

}  // namespace plat
