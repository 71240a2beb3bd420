#pragma once
// Variants of bundle pictures made at run time instead of shipped: tinted, faded, greyscale, recoloured
// inside their own shape, and rotated copies. Each returns a new picture and leaves its input untouched.
#include "platform/core/Geometry.h"
#include "platform/draw/Image.h"

namespace UIImage {

// Red, green and blue scaled by the colour's components (its alpha is not used; alpha stays), as a picture of
// scale 1: a 2x source gives a copy of twice its point size. Without a picture: the source (nullptr).
plat::ImagePtr tinted(const plat::ImagePtr& image, plat::Color color);
// Faded (saturation 0.15) and greyscale (saturation 0) copies at the source's scale; nullptr without a picture.
plat::ImagePtr withSaturation(const plat::ImagePtr& image);
plat::ImagePtr saturated(const plat::ImagePtr& image);
// A copy at that saturation, same point size and scale; nullptr without a picture.
plat::ImagePtr saturationRedrawn(const plat::ImagePtr& image, double saturation);
// Every pixel takes the colour at its own opacity; transparent pixels stay transparent.
plat::ImagePtr maskedWithColor(const plat::ImagePtr& image, plat::Color color);
// Turned clockwise by `radians` on a canvas of the turned picture's whole-point bounding box, at scale 1; the
// picture is drawn stretched to the canvas size, centred on it. The source when nothing can be drawn.
plat::ImagePtr rotated(const plat::ImagePtr& image, double radians);
// Turned clockwise by `degrees` on a canvas of the turned picture's bounding box, at scale 1, mirrored left
// to right first when `flip` is set. nullptr when nothing can be drawn.
plat::ImagePtr imageRotatedByDegrees(const plat::ImagePtr& image, double degrees, bool flip);

}  // namespace UIImage

namespace UIColor {

struct RGBA {
  double red, green, blue, alpha;
};
RGBA rgbaComponents(plat::Color color);

}  // namespace UIColor
