#include "platform/view/LayerState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace plat {

Rect placeContent(ContentMode mode, Size content, const Rect& bounds) {
  const double w = bounds.size.width, h = bounds.size.height;
  double cw = content.width, ch = content.height;
  if (mode == ContentMode::ScaleToFill || !(cw > 0) || !(ch > 0)) return bounds;
  if (mode == ContentMode::AspectFit || mode == ContentMode::AspectFill) {
    double k = mode == ContentMode::AspectFit ? std::min(w / cw, h / ch) : std::max(w / cw, h / ch);
    cw *= k;
    ch *= k;
  }
  double x = bounds.origin.x + (w - cw) / 2;
  double y = bounds.origin.y + (h - ch) / 2;
  switch (mode) {
    case ContentMode::Top:
    case ContentMode::TopLeft:
    case ContentMode::TopRight: y = bounds.origin.y; break;
    case ContentMode::Bottom:
    case ContentMode::BottomLeft:
    case ContentMode::BottomRight: y = bounds.origin.y + h - ch; break;
    default: break;
  }
  switch (mode) {
    case ContentMode::Left:
    case ContentMode::TopLeft:
    case ContentMode::BottomLeft: x = bounds.origin.x; break;
    case ContentMode::Right:
    case ContentMode::TopRight:
    case ContentMode::BottomRight: x = bounds.origin.x + w - cw; break;
    default: break;
  }
  return Rect(x, y, cw, ch);
}

KeyPath parseKeyPath(std::string_view s) {
  static const std::unordered_map<std::string_view, KeyPath> names = {
      {"opacity", KeyPath::Opacity},
      {"position", KeyPath::Position},
      {"position.x", KeyPath::PositionX},
      {"position.y", KeyPath::PositionY},
      {"anchorPoint", KeyPath::AnchorPoint},
      {"zPosition", KeyPath::ZPosition},
      {"bounds", KeyPath::Bounds},
      {"bounds.origin", KeyPath::BoundsOrigin},
      {"bounds.size", KeyPath::BoundsSize},
      {"bounds.size.width", KeyPath::BoundsWidth},
      {"bounds.size.height", KeyPath::BoundsHeight},
      {"transform", KeyPath::Transform},
      {"transform.rotation", KeyPath::Rotation},
      {"transform.rotation.z", KeyPath::Rotation},
      {"transform.scale", KeyPath::Scale},
      {"transform.scale.x", KeyPath::ScaleX},
      {"transform.scale.y", KeyPath::ScaleY},
      {"transform.translation", KeyPath::Translation},
      {"transform.translation.x", KeyPath::TranslationX},
      {"transform.translation.y", KeyPath::TranslationY},
      {"backgroundColor", KeyPath::BackgroundColor},
      {"cornerRadius", KeyPath::CornerRadius},
      {"borderWidth", KeyPath::BorderWidth},
      {"borderColor", KeyPath::BorderColor},
      {"shadowOpacity", KeyPath::ShadowOpacity},
      {"shadowRadius", KeyPath::ShadowRadius},
      {"shadowOffset", KeyPath::ShadowOffset},
      {"shadowColor", KeyPath::ShadowColor},
      {"contents", KeyPath::Contents},
      {"path", KeyPath::Path},
      {"strokeStart", KeyPath::StrokeStart},
      {"strokeEnd", KeyPath::StrokeEnd},
      {"lineWidth", KeyPath::LineWidth},
      {"fillColor", KeyPath::FillColor},
      {"strokeColor", KeyPath::StrokeColor},
  };
  auto it = names.find(s);
  return it == names.end() ? KeyPath::Invalid : it->second;
}

std::string_view keyPathName(KeyPath k) {
  switch (k) {
    case KeyPath::Invalid: return "";
    case KeyPath::Opacity: return "opacity";
    case KeyPath::Position: return "position";
    case KeyPath::PositionX: return "position.x";
    case KeyPath::PositionY: return "position.y";
    case KeyPath::AnchorPoint: return "anchorPoint";
    case KeyPath::ZPosition: return "zPosition";
    case KeyPath::Bounds: return "bounds";
    case KeyPath::BoundsOrigin: return "bounds.origin";
    case KeyPath::BoundsSize: return "bounds.size";
    case KeyPath::BoundsWidth: return "bounds.size.width";
    case KeyPath::BoundsHeight: return "bounds.size.height";
    case KeyPath::Transform: return "transform";
    case KeyPath::Rotation: return "transform.rotation";
    case KeyPath::Scale: return "transform.scale";
    case KeyPath::ScaleX: return "transform.scale.x";
    case KeyPath::ScaleY: return "transform.scale.y";
    case KeyPath::Translation: return "transform.translation";
    case KeyPath::TranslationX: return "transform.translation.x";
    case KeyPath::TranslationY: return "transform.translation.y";
    case KeyPath::BackgroundColor: return "backgroundColor";
    case KeyPath::CornerRadius: return "cornerRadius";
    case KeyPath::BorderWidth: return "borderWidth";
    case KeyPath::BorderColor: return "borderColor";
    case KeyPath::ShadowOpacity: return "shadowOpacity";
    case KeyPath::ShadowRadius: return "shadowRadius";
    case KeyPath::ShadowOffset: return "shadowOffset";
    case KeyPath::ShadowColor: return "shadowColor";
    case KeyPath::Contents: return "contents";
    case KeyPath::Path: return "path";
    case KeyPath::StrokeStart: return "strokeStart";
    case KeyPath::StrokeEnd: return "strokeEnd";
    case KeyPath::LineWidth: return "lineWidth";
    case KeyPath::FillColor: return "fillColor";
    case KeyPath::StrokeColor: return "strokeColor";
  }
  return "";
}

TransformParts TransformParts::of(const AffineTransform& t) {
  TransformParts p;
  p.tx = t.tx;
  p.ty = t.ty;
  p.scaleX = std::hypot(t.a, t.b);
  if (p.scaleX == 0) {
    // The x axis collapsed: keep no rotation and read the rest straight off the second column.
    p.rotation = 0;
    p.shear = t.c;
    p.scaleY = t.d;
    return p;
  }
  p.rotation = std::atan2(t.b, t.a);
  double cs = std::cos(p.rotation), sn = std::sin(p.rotation);
  p.shear = cs * t.c + sn * t.d;
  p.scaleY = -sn * t.c + cs * t.d;
  return p;
}

AffineTransform TransformParts::compose() const {
  double cs = std::cos(rotation), sn = std::sin(rotation);
  return {cs * scaleX, sn * scaleX, cs * shear - sn * scaleY, sn * shear + cs * scaleY, tx, ty};
}

AffineTransform LayerState::toSuperlayer() const {
  const double ox = bounds.origin.x + anchorPoint.x * bounds.size.width;
  const double oy = bounds.origin.y + anchorPoint.y * bounds.size.height;
  if (transform.isIdentity()) return AffineTransform::translation(position.x - ox, position.y - oy);
  return AffineTransform::translation(-ox, -oy).then(transform).then(
      AffineTransform::translation(position.x, position.y));
}

Rect LayerState::frame() const { return toSuperlayer().apply(bounds); }

std::optional<AnimValue> LayerState::value(KeyPath k) const {
  switch (k) {
    case KeyPath::Invalid: return std::nullopt;
    case KeyPath::Opacity: return opacity;
    case KeyPath::Position: return position;
    case KeyPath::PositionX: return position.x;
    case KeyPath::PositionY: return position.y;
    case KeyPath::AnchorPoint: return anchorPoint;
    case KeyPath::ZPosition: return zPosition;
    case KeyPath::Bounds: return bounds;
    case KeyPath::BoundsOrigin: return bounds.origin;
    case KeyPath::BoundsSize: return bounds.size;
    case KeyPath::BoundsWidth: return bounds.size.width;
    case KeyPath::BoundsHeight: return bounds.size.height;
    case KeyPath::Transform: return transform;
    case KeyPath::Rotation: return TransformParts::of(transform).rotation;
    case KeyPath::Scale: {
      auto p = TransformParts::of(transform);
      return (p.scaleX + p.scaleY) / 2;
    }
    case KeyPath::ScaleX: return TransformParts::of(transform).scaleX;
    case KeyPath::ScaleY: return TransformParts::of(transform).scaleY;
    case KeyPath::Translation: return Size{transform.tx, transform.ty};
    case KeyPath::TranslationX: return transform.tx;
    case KeyPath::TranslationY: return transform.ty;
    case KeyPath::BackgroundColor: return backgroundColor.value_or(Color::clear());
    case KeyPath::CornerRadius: return cornerRadius;
    case KeyPath::BorderWidth: return borderWidth;
    case KeyPath::BorderColor: return borderColor;
    case KeyPath::ShadowOpacity: return shadowOpacity;
    case KeyPath::ShadowRadius: return shadowRadius;
    case KeyPath::ShadowOffset: return shadowOffset;
    case KeyPath::ShadowColor: return shadowColor;
    case KeyPath::Contents: return contents;
    case KeyPath::Path: return path;
    case KeyPath::StrokeStart: return strokeStart;
    case KeyPath::StrokeEnd: return strokeEnd;
    case KeyPath::LineWidth: return lineWidth;
    case KeyPath::FillColor: return fillColor.value_or(Color::clear());
    case KeyPath::StrokeColor: return strokeColor.value_or(Color::clear());
  }
  return std::nullopt;
}

bool LayerState::setValue(KeyPath k, const AnimValue& raw) {
  auto like = value(k);
  if (!like) return false;
  auto v = animvalue::coerce(raw, *like);
  if (!v) return false;
  auto num = [&] { return std::get<double>(*v); };
  auto withParts = [&](auto&& change) {
    auto p = TransformParts::of(transform);
    change(p);
    transform = p.compose();
  };
  switch (k) {
    case KeyPath::Invalid: return false;
    case KeyPath::Opacity: opacity = num(); break;
    case KeyPath::Position: position = std::get<Point>(*v); break;
    case KeyPath::PositionX: position.x = num(); break;
    case KeyPath::PositionY: position.y = num(); break;
    case KeyPath::AnchorPoint: anchorPoint = std::get<Point>(*v); break;
    case KeyPath::ZPosition: zPosition = num(); break;
    case KeyPath::Bounds: bounds = std::get<Rect>(*v); break;
    case KeyPath::BoundsOrigin: bounds.origin = std::get<Point>(*v); break;
    case KeyPath::BoundsSize: bounds.size = std::get<Size>(*v); break;
    case KeyPath::BoundsWidth: bounds.size.width = num(); break;
    case KeyPath::BoundsHeight: bounds.size.height = num(); break;
    case KeyPath::Transform: transform = std::get<AffineTransform>(*v); break;
    case KeyPath::Rotation: withParts([&](TransformParts& p) { p.rotation = num(); }); break;
    case KeyPath::Scale: withParts([&](TransformParts& p) { p.scaleX = p.scaleY = num(); }); break;
    case KeyPath::ScaleX: withParts([&](TransformParts& p) { p.scaleX = num(); }); break;
    case KeyPath::ScaleY: withParts([&](TransformParts& p) { p.scaleY = num(); }); break;
    case KeyPath::Translation: {
      Size s = std::get<Size>(*v);
      transform.tx = s.width;
      transform.ty = s.height;
      break;
    }
    case KeyPath::TranslationX: transform.tx = num(); break;
    case KeyPath::TranslationY: transform.ty = num(); break;
    case KeyPath::BackgroundColor: backgroundColor = std::get<Color>(*v); break;
    case KeyPath::CornerRadius: cornerRadius = num(); break;
    case KeyPath::BorderWidth: borderWidth = num(); break;
    case KeyPath::BorderColor: borderColor = std::get<Color>(*v); break;
    case KeyPath::ShadowOpacity: shadowOpacity = num(); break;
    case KeyPath::ShadowRadius: shadowRadius = num(); break;
    case KeyPath::ShadowOffset: shadowOffset = std::get<Size>(*v); break;
    case KeyPath::ShadowColor: shadowColor = std::get<Color>(*v); break;
    case KeyPath::Contents: contents = std::get<ImagePtr>(*v); break;
    case KeyPath::Path: path = std::get<plat::Path>(*v); break;
    case KeyPath::StrokeStart: strokeStart = num(); break;
    case KeyPath::StrokeEnd: strokeEnd = num(); break;
    case KeyPath::LineWidth: lineWidth = num(); break;
    case KeyPath::FillColor: fillColor = std::get<Color>(*v); break;
    case KeyPath::StrokeColor: strokeColor = std::get<Color>(*v); break;
  }
  return true;
}

namespace animvalue {

namespace {

double mix(double a, double b, double t) { return a + (b - a) * t; }
Point mix(Point a, Point b, double t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t)}; }
Size mix(Size a, Size b, double t) { return {mix(a.width, b.width, t), mix(a.height, b.height, t)}; }

Color mixColor(const Color& a, const Color& b, double t) {
  // Premultiplied, so fading from clear to a colour does not pass through a dark grey.
  double alpha = mix(a.a, b.a, t);
  auto channel = [&](double ca, double cb) {
    double v = mix(ca * a.a, cb * b.a, t);
    return alpha > 1e-9 ? v / alpha : mix(ca, cb, t);
  };
  auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return {unit(channel(a.r, b.r)), unit(channel(a.g, b.g)), unit(channel(a.b, b.b)), unit(alpha)};
}

std::optional<Path> mixPath(const Path& a, const Path& b, double t) {
  const auto& ea = a.elements();
  const auto& eb = b.elements();
  if (ea.size() != eb.size()) return std::nullopt;
  std::vector<PathElement> out(ea.size());
  for (size_t i = 0; i < ea.size(); ++i) {
    if (ea[i].kind != eb[i].kind) return std::nullopt;
    out[i].kind = ea[i].kind;
    for (size_t j = 0; j < 3; ++j) out[i].p[j] = mix(ea[i].p[j], eb[i].p[j], t);
  }
  return Path::fromElements(std::move(out));
}

}  // namespace

std::optional<AnimValue> coerce(const AnimValue& v, const AnimValue& like) {
  if (v.index() == like.index()) return v;
  if (std::holds_alternative<Point>(v) && std::holds_alternative<Size>(like)) {
    auto p = std::get<Point>(v);
    return Size{p.x, p.y};
  }
  if (std::holds_alternative<Size>(v) && std::holds_alternative<Point>(like)) {
    auto s = std::get<Size>(v);
    return Point{s.width, s.height};
  }
  return std::nullopt;
}

AnimValue lerp(const AnimValue& a, const AnimValue& rawB, double t) {
  auto cb = coerce(rawB, a);
  if (!cb) return rawB;
  const AnimValue& b = *cb;
  return std::visit(
      [&](const auto& va) -> AnimValue {
        using T = std::decay_t<decltype(va)>;
        const T& vb = std::get<T>(b);
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, Point> || std::is_same_v<T, Size>) {
          return mix(va, vb, t);
        } else if constexpr (std::is_same_v<T, Rect>) {
          return Rect(mix(va.origin, vb.origin, t), mix(va.size, vb.size, t));
        } else if constexpr (std::is_same_v<T, Color>) {
          return mixColor(va, vb, t);
        } else if constexpr (std::is_same_v<T, AffineTransform>) {
          auto pa = TransformParts::of(va), pb = TransformParts::of(vb);
          TransformParts p{mix(pa.tx, pb.tx, t),         mix(pa.ty, pb.ty, t),         mix(pa.rotation, pb.rotation, t),
                           mix(pa.scaleX, pb.scaleX, t), mix(pa.scaleY, pb.scaleY, t), mix(pa.shear, pb.shear, t)};
          return p.compose();
        } else if constexpr (std::is_same_v<T, Path>) {
          if (auto p = mixPath(va, vb, t)) return *p;
          return t < 0.5 ? va : vb;
        } else {
          return t < 0.5 ? va : vb;
        }
      },
      a);
}

namespace {

// Sums and differences differ only in the arithmetic and in how a transform combines: `op` adds or subtracts
// numbers channel by channel, `combine` concatenates b (or its inverse) with a.
template <class Op, class Combine>
AnimValue offset(const AnimValue& a, const AnimValue& rawB, Op op, Combine combine) {
  auto cb = coerce(rawB, a);
  if (!cb) return a;
  const AnimValue& b = *cb;
  return std::visit(
      [&](const auto& va) -> AnimValue {
        using T = std::decay_t<decltype(va)>;
        const T& vb = std::get<T>(b);
        if constexpr (std::is_same_v<T, double>) {
          return op(va, vb);
        } else if constexpr (std::is_same_v<T, Point>) {
          return Point{op(va.x, vb.x), op(va.y, vb.y)};
        } else if constexpr (std::is_same_v<T, Size>) {
          return Size{op(va.width, vb.width), op(va.height, vb.height)};
        } else if constexpr (std::is_same_v<T, Rect>) {
          return Rect(op(va.origin.x, vb.origin.x), op(va.origin.y, vb.origin.y), op(va.size.width, vb.size.width),
                      op(va.size.height, vb.size.height));
        } else if constexpr (std::is_same_v<T, Color>) {
          return Color{op(va.r, vb.r), op(va.g, vb.g), op(va.b, vb.b), op(va.a, vb.a)};
        } else if constexpr (std::is_same_v<T, AffineTransform>) {
          return combine(va, vb);
        } else {
          return va;
        }
      },
      a);
}

}  // namespace

AnimValue add(const AnimValue& a, const AnimValue& rawB) {
  return offset(a, rawB, std::plus<>{},
                [](const AffineTransform& ta, const AffineTransform& tb) { return tb.then(ta); });
}

AnimValue subtract(const AnimValue& a, const AnimValue& rawB) {
  return offset(a, rawB, std::minus<>{}, [](const AffineTransform& ta, const AffineTransform& tb) {
    return tb.isInvertible() ? tb.inverted().then(ta) : ta;
  });
}

}  // namespace animvalue

}  // namespace plat
