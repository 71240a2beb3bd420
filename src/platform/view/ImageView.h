#pragma once
// Shows a picture placed by the content mode; can tint it and play a list of pictures as frames on the clock.
#include <optional>
#include <vector>

#include "platform/view/View.h"

namespace plat {

class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(ImagePtr image);  // sized to the image
  explicit ImageView(const Rect& frame);

  const ImagePtr& image() const { return image_; }
  void setImage(ImagePtr);
  const ImagePtr& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(ImagePtr);
  bool highlighted() const { return highlighted_; }
  void setHighlighted(bool);
  // Every pixel takes the colour at its own opacity (a template picture); nullopt shows the picture as it is.
  const std::optional<Color>& tintColor() const { return tintColor_; }
  void setTintColor(std::optional<Color>);

  const std::vector<ImagePtr>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<ImagePtr>);
  // Seconds for one pass over the frames; 0: a thirtieth of a second a frame.
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double);
  // Passes before it stops; 0 repeats forever.
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int);
  // Plays the frames from the first, each at its own instant of the clock; the still picture shows again
  // after the last pass or stopAnimating.
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const;

  Size sizeThatFits(Size) const override;
  Size intrinsicContentSize() const override;
  Role role() const override { return Role::Image; }

 private:
  ImagePtr shown(const ImagePtr&) const;  // tinted when a tint is set
  void refresh();

  ImagePtr image_, highlightedImage_;
  bool highlighted_ = false;
  std::optional<Color> tintColor_;
  std::vector<ImagePtr> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  // The last tinted picture, so a tint is computed once per picture and colour.
  mutable ImagePtr tintSource_, tinted_;
  mutable std::optional<Color> tintUsed_;
};

}  // namespace plat
