#include "app/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/draw/Painter.h"

namespace {

// The size of the box that holds a w × h rectangle turned by `radians`.
plat::Size turnedBox(plat::Size size, double radians) {
  const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  return {size.width * c + size.height * s, size.width * s + size.height * c};
}

}  // namespace

namespace UIImage {

plat::ImagePtr tinted(const plat::ImagePtr& image, plat::Color color) {
  if (!image) return image;
  const UIColor::RGBA c = UIColor::rgbaComponents(color);
  plat::ColorMatrix matrix;
  matrix.r = {c.red, 0, 0, 0};
  matrix.g = {0, c.green, 0, 0};
  matrix.b = {0, 0, c.blue, 0};
  matrix.a = {0, 0, 0, 1};
  matrix.bias = {0, 0, 0, 0};
  plat::ImagePtr filtered = image->transformed(matrix);
  if (!filtered) return image;
  // The filtered bitmap becomes a picture of scale 1, one point per pixel.
  plat::ImagePtr unscaled = plat::Image::fromPixels(
      filtered->pixelWidth(), filtered->pixelHeight(), 1,
      std::vector<uint32_t>(filtered->pixels(),
                            filtered->pixels() + size_t(filtered->pixelWidth()) * size_t(filtered->pixelHeight())));
  return unscaled ? unscaled : image;
}

plat::ImagePtr saturationRedrawn(const plat::ImagePtr& image, double saturation) {
  if (!image) return nullptr;
  plat::ColorControls controls;
  controls.saturation = saturation;
  return image->adjusted(controls);
}

plat::ImagePtr withSaturation(const plat::ImagePtr& image) { return saturationRedrawn(image, 0.15); }

plat::ImagePtr saturated(const plat::ImagePtr& image) { return saturationRedrawn(image, 0); }

plat::ImagePtr maskedWithColor(const plat::ImagePtr& image, plat::Color color) {
  if (!image) return nullptr;
  return image->tinted(color, plat::TintMode::SourceAtop);
}

plat::ImagePtr rotated(const plat::ImagePtr& image, double radians) {
  if (!image) return image;
  // The image rectangle turned about its origin, its bounds widened to whole points (rounding noise of the
  // sine and cosine aside).
  const plat::Size size = image->size();
  const double c = std::cos(radians), s = std::sin(radians);
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (plat::Point corner :
       {plat::Point{size.width, 0}, plat::Point{0, size.height}, plat::Point{size.width, size.height}}) {
    const double x = corner.x * c - corner.y * s, y = corner.x * s + corner.y * c;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  constexpr double kNoise = 1e-9;
  const plat::Size canvas{std::ceil(maxX - kNoise) - std::floor(minX + kNoise),
                          std::ceil(maxY - kNoise) - std::floor(minY + kNoise)};
  plat::ImagePtr drawn = plat::ImageRenderer::render(canvas, 1, false, [&](plat::Painter& p) {
    p.translate(canvas.width / 2, canvas.height / 2);
    p.rotate(radians);
    p.drawImage(*image, plat::Rect{{-canvas.width / 2, -canvas.height / 2}, canvas});
  });
  return drawn ? drawn : image;
}

plat::ImagePtr imageRotatedByDegrees(const plat::ImagePtr& image, double degrees, bool flip) {
  if (!image) return nullptr;
  const double radians = degrees / 180 * std::numbers::pi;
  const plat::Size size = image->size();
  const plat::Size canvas = turnedBox(size, radians);
  return plat::ImageRenderer::render(canvas, 1, false, [&](plat::Painter& p) {
    p.translate(canvas.width / 2, canvas.height / 2);
    p.rotate(radians);
    if (flip) p.scale(-1, 1);
    p.drawImage(*image, plat::Rect{{-size.width / 2, -size.height / 2}, size});
  });
}

}  // namespace UIImage

namespace UIColor {

RGBA rgbaComponents(plat::Color color) { return {color.r, color.g, color.b, color.a}; }

}  // namespace UIColor
