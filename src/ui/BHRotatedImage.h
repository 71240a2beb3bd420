#pragma once
// An image and an outlined label turned by an angle set in the interface designer (degrees, clockwise on
// screen). Constructors keep the angle at 0 without applying a transform.
#include "platform/view/ImageView.h"
#include "ui/BHOutlineLabel.h"

class BHRotatedImage : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;

  double rotationAngle() const { return rotationAngle_; }
  // Stores the angle and turns the view by it.
  void setRotationAngle(double degrees);

 private:
  double rotationAngle_ = 0;
};

class BHRotatedLabel : public BHOutlineLabel {
 public:
  using BHOutlineLabel::BHOutlineLabel;

  double rotationAngle() const { return rotationAngle_; }
  void setRotationAngle(double degrees);

 private:
  double rotationAngle_ = 0;
};
