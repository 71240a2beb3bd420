#include "ui/BHRotatedImage.h"

#include <numbers>

namespace {
plat::AffineTransform turnedBy(double degrees) {
  return plat::AffineTransform::rotation(degrees * std::numbers::pi / 180);
}
}  // namespace

void BHRotatedImage::setRotationAngle(double degrees) {
  rotationAngle_ = degrees;
  setTransform(turnedBy(degrees));
}

void BHRotatedLabel::setRotationAngle(double degrees) {
  rotationAngle_ = degrees;
  setTransform(turnedBy(degrees));
}
