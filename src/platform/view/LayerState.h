#pragma once
// The animatable state of a layer as a plain value: what the model holds and what presentation() returns
// (the model with the running animations applied). Key paths name its fields for animations.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/core/Geometry.h"

namespace plat {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

// Where a layer's contents image (or an image view's image) sits in its bounds.
enum class ContentMode {
  ScaleToFill,
  AspectFit,
  AspectFill,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};
// The rectangle a picture of `content` size takes inside `bounds` under `mode`.
Rect placeContent(ContentMode mode, Size content, const Rect& bounds);

using AnimValue = std::variant<double, Point, Size, Rect, Color, AffineTransform, Path, ImagePtr>;

// Animatable fields by name. Transform sub-paths read the transform's decomposition and write it back
// recomposed; "transform.rotation" and "transform.rotation.z" are the same.
enum class KeyPath : uint8_t {
  Invalid,
  Opacity,
  Position,
  PositionX,
  PositionY,
  AnchorPoint,
  ZPosition,
  Bounds,
  BoundsOrigin,
  BoundsSize,
  BoundsWidth,
  BoundsHeight,
  Transform,
  Rotation,
  Scale,
  ScaleX,
  ScaleY,
  Translation,
  TranslationX,
  TranslationY,
  BackgroundColor,
  CornerRadius,
  BorderWidth,
  BorderColor,
  ShadowOpacity,
  ShadowRadius,
  ShadowOffset,
  ShadowColor,
  Contents,
  Path,
  StrokeStart,
  StrokeEnd,
  LineWidth,
  FillColor,
  StrokeColor,
};
KeyPath parseKeyPath(std::string_view);
// The canonical name of a key path ("" for Invalid).
std::string_view keyPathName(KeyPath);

// An affine transform as translation, rotation, scale and shear: (x, y) is scaled, sheared along x,
// rotated and then translated. compose() gives the transform back exactly.
struct TransformParts {
  double tx = 0, ty = 0, rotation = 0, scaleX = 1, scaleY = 1, shear = 0;
  static TransformParts of(const AffineTransform&);
  AffineTransform compose() const;
};

struct LayerState {
  Rect bounds;
  Point position;
  Point anchorPoint{0.5, 0.5};  // may lie outside 0...1
  AffineTransform transform;
  double opacity = 1, zPosition = 0;
  bool hidden = false, masksToBounds = false;
  std::optional<Color> backgroundColor;
  double cornerRadius = 0, borderWidth = 0;
  Color borderColor = Color::black();
  Color shadowColor = Color::black();
  Size shadowOffset{0, -3};
  double shadowOpacity = 0, shadowRadius = 3;
  std::optional<plat::Path> shadowPath;
  ImagePtr contents;
  ContentMode contentMode = ContentMode::ScaleToFill;
  // Read by shape layers only.
  plat::Path path;
  std::optional<Color> fillColor = Color::black(), strokeColor;
  double lineWidth = 1, strokeStart = 0, strokeEnd = 1;

  // Same look: contents compare by picture identity.
  bool operator==(const LayerState&) const = default;

  // The bounds as the superlayer sees them: transformed about the anchor point and placed at the position.
  Rect frame() const;
  // Maps this layer's own coordinates (those of its bounds) to the superlayer's.
  AffineTransform toSuperlayer() const;

  std::optional<AnimValue> value(KeyPath) const;
  std::optional<AnimValue> value(std::string_view keyPath) const { return value(parseKeyPath(keyPath)); }
  // False (and nothing changes) for an unknown key path or a value of another type. Point and Size stand in
  // for each other.
  bool setValue(KeyPath, const AnimValue&);
  bool setValue(std::string_view keyPath, const AnimValue& v) { return setValue(parseKeyPath(keyPath), v); }
};

namespace animvalue {
// Values move linearly between a and b (t outside 0...1 extrapolates, for springs); colours in premultiplied
// form, transforms through their parts, paths point by point when their elements match; images and
// mismatched paths switch at the midpoint. Mismatched types give b.
AnimValue lerp(const AnimValue& a, const AnimValue& b, double t);
// Sums and differences for "by" values and additive animations: numbers add, transforms concatenate
// (b applies first, in a's own space, like rotatedBy), colours add channel-wise; other kinds give a unchanged.
AnimValue add(const AnimValue& a, const AnimValue& b);
AnimValue subtract(const AnimValue& a, const AnimValue& b);
// The value converted to the kind `like` holds (Point and Size convert); nullopt when it cannot be.
std::optional<AnimValue> coerce(const AnimValue& v, const AnimValue& like);
}  // namespace animvalue

}  // namespace plat
