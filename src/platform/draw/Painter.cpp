#include "platform/draw/Painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/draw/Image.h"
#include "platform/draw/PangoSupport.h"
#include "platform/draw/Text.h"

namespace plat {

namespace {

cairo_operator_t toCairo(BlendMode m) {
  switch (m) {
    case BlendMode::Normal: return CAIRO_OPERATOR_OVER;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case BlendMode::SourceOut: return CAIRO_OPERATOR_OUT;
    case BlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
  }
  return CAIRO_OPERATOR_OVER;
}

// Cairo lets these change the destination outside the drawn shape; the painter keeps every mode inside it
// by clipping to the shape and painting.
bool unbounded(BlendMode m) {
  return m == BlendMode::SourceIn || m == BlendMode::SourceOut || m == BlendMode::DestinationIn;
}

double painterClamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

bool painterFinite(const Rect& r) {
  return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
         std::isfinite(r.size.height);
}

// The most pixels a point covers under a transform (its largest singular value).
double largestStretch(const cairo_matrix_t& m) {
  const double sum = m.xx * m.xx + m.yx * m.yx + m.xy * m.xy + m.yy * m.yy;
  const double det = m.xx * m.yy - m.xy * m.yx;
  return std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
}

// Two pictures' pixels mixed, `f` (0...256) of the second: two channels at a time, rounded.
inline uint32_t mixPixels(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f + 0x800080u) >> 8) & 0xff00ffu;
  const uint32_t ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f + 0x800080u) & 0xff00ff00u;
  return rb | ag;
}

// Fills `out` (width x height, its top-left pixel at (left, top) on the frame) with the picture sampled through
// `toSource` (the frame's pixels to the picture's) by a bilinear filter, the picture clear all around it, as cairo's
// bilinear filter without extension samples it; a row's work starts and ends where the picture does. Half the work of
// cairo's general transformed path, which fetches every pixel of the box through a cleared scanline buffer.
void turnBilinear(const Image& picture, const AffineTransform& toSource, double left, double top, int width, int height,
                  uint32_t* out) {
  const int w = picture.pixelWidth(), h = picture.pixelHeight();
  const uint32_t* src = picture.pixels();
  constexpr double kOne = 65536;
  const auto du = static_cast<int64_t>(std::llround(toSource.a * kOne));
  const auto dv = static_cast<int64_t>(std::llround(toSource.b * kOne));
  const auto tap = [&](int64_t x, int64_t y) {
    return x < 0 || y < 0 || x >= w || y >= h ? 0u : src[static_cast<size_t>(y) * static_cast<size_t>(w) + size_t(x)];
  };
  for (int y = 0; y < height; ++y) {
    // The sample of a pixel's centre, in the picture's pixels from the centre of its first pixel.
    const Point first = toSource.apply(Point{left + 0.5, top + y + 0.5});
    const double u0 = first.x - 0.5, v0 = first.y - 0.5;
    // Where along the row the sample's four taps can touch the picture: -1 < u < w and -1 < v < h.
    double from = 0, to = width;
    for (const auto& [start, step, limit] : {std::tuple{u0, toSource.a, w}, std::tuple{v0, toSource.b, h}}) {
      if (std::fabs(step) < 1e-12) {
        if (start <= -1 || start >= limit) from = to;
        continue;
      }
      double a = (-1 - start) / step, b = (limit - start) / step;
      if (a > b) std::swap(a, b);
      from = std::max(from, std::floor(a));
      to = std::min(to, std::ceil(b) + 1);
    }
    if (!(to > from)) continue;
    const int x0 = static_cast<int>(from), x1 = static_cast<int>(to);
    int64_t u = std::llround((u0 + toSource.a * x0) * kOne), v = std::llround((v0 + toSource.b * x0) * kOne);
    uint32_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = x0; x < x1; ++x, u += du, v += dv) {
      const int64_t iu = u >> 16, iv = v >> 16;
      const auto fu = static_cast<uint32_t>((u >> 8) & 0xff), fv = static_cast<uint32_t>((v >> 8) & 0xff);
      uint32_t p00, p10, p01, p11;
      if (iu >= 0 && iv >= 0 && iu + 1 < w && iv + 1 < h) {
        const uint32_t* at = src + static_cast<size_t>(iv) * static_cast<size_t>(w) + size_t(iu);
        p00 = at[0], p10 = at[1], p01 = at[w], p11 = at[w + 1];
      } else {
        p00 = tap(iu, iv), p10 = tap(iu + 1, iv), p01 = tap(iu, iv + 1), p11 = tap(iu + 1, iv + 1);
      }
      // Between four alike pixels (the clear around a round picture, a flat colour) the sample is that pixel.
      if (p00 == p10 && p00 == p01 && p00 == p11) {
        row[x] = p00;
      } else {
        row[x] = mixPixels(mixPixels(p00, p10, fu), mixPixels(p01, p11, fu), fv);
      }
    }
  }
}

// A cairo surface over an image's pixels; cairo only reads them.
cairo_surface_t* surfaceOf(const Image& image) {
  auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels()));
  return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.pixelWidth(), image.pixelHeight(),
                                             image.pixelWidth() * 4);
}

// Three passes of a box blur of half-width r along rows, then along columns, in place on 8-bit alpha.
void boxBlur(unsigned char* data, int width, int height, int stride, int r) {
  if (r <= 0) return;
  std::vector<unsigned char> line(static_cast<size_t>(std::max(width, height)));
  auto pass = [&](unsigned char* base, int count, int step) {
    int window = 2 * r + 1;
    for (int k = 0; k < count; ++k) line[static_cast<size_t>(k)] = base[k * step];
    int sum = 0;
    for (int k = -r; k <= r; ++k)
      if (k >= 0 && k < count) sum += line[static_cast<size_t>(k)];
    for (int k = 0; k < count; ++k) {
      base[k * step] = static_cast<unsigned char>((sum + window / 2) / window);
      int out = k - r, in = k + r + 1;
      if (out >= 0) sum -= line[static_cast<size_t>(out)];
      if (in < count) sum += line[static_cast<size_t>(in)];
    }
  };
  for (int p = 0; p < 3; ++p) {
    for (int y = 0; y < height; ++y) pass(data + y * stride, width, 1);
    for (int x = 0; x < width; ++x) pass(data + x, height, stride);
  }
}

}  // namespace

Gradient Gradient::of(const std::vector<Color>& colors, const std::vector<double>& locations) {
  Gradient g;
  for (size_t i = 0; i < colors.size(); ++i) {
    double at = locations.size() == colors.size() ? locations[i]
                : colors.size() > 1               ? double(i) / double(colors.size() - 1)
                                                  : 0.0;
    g.stops.push_back({at, colors[i]});
  }
  return g;
}

struct Painter::Impl {
  struct State {
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
  };
  enum class Kind { Layer, Shadow, RoundedClip };
  struct Group {
    Kind kind = Kind::Layer;
    double alpha = 1;  // layer alpha
    Size offset;
    double blur = 0;
    Color color;
    State outer;           // state when the group began
    size_t saveBase = 0;   // saves made inside the group sit above this
    bool clipped = false;  // a shadow group clipped to where its drawing lies
    // A rounded clip: the picture of its coverage and where its top-left pixel lies on the device; none when it is a
    // clip to its path.
    cairo_surface_t* coverage = nullptr;
    Point coverageAt;
  };
  State state;
  std::vector<State> saves;
  std::vector<Group> groups;

  size_t saveBase() const { return groups.empty() ? 0 : groups.back().saveBase; }
};

namespace {

// The innermost group when it is of `kind`, taken off with the saves made inside it, the state back to the one it
// began with; nothing (logged as `misuse`) otherwise.
std::optional<Painter::Impl::Group> endGroup(Painter& p, Painter::Impl& impl, Painter::Impl::Kind kind,
                                             const char* misuse) {
  if (impl.groups.empty() || impl.groups.back().kind != kind) {
    logWarning(std::string("painter: ") + misuse);
    return std::nullopt;
  }
  while (impl.saves.size() > impl.saveBase()) p.restore();
  Painter::Impl::Group g = impl.groups.back();
  impl.groups.pop_back();
  impl.state = g.outer;
  return g;
}

}  // namespace

Painter::Painter(cairo_t* cr) : cr_(cairo_reference(cr)), impl_(std::make_unique<Impl>()) { cairo_save(cr_); }

Painter::~Painter() {
  while (!impl_->groups.empty()) {
    switch (impl_->groups.back().kind) {
      case Impl::Kind::Layer: endLayer(); break;
      case Impl::Kind::Shadow: endShadow(); break;
      case Impl::Kind::RoundedClip: endRoundedClip(); break;
    }
  }
  while (!impl_->saves.empty()) restore();
  cairo_restore(cr_);
  cairo_destroy(cr_);
}

void Painter::save() {
  cairo_save(cr_);
  impl_->saves.push_back(impl_->state);
}

void Painter::restore() {
  if (impl_->saves.size() <= impl_->saveBase()) return;  // nothing saved here: a stray restore is ignored
  cairo_restore(cr_);
  impl_->state = impl_->saves.back();
  impl_->saves.pop_back();
}

// A non-finite number would put the Cairo context into an error state for good: such steps are dropped.
void Painter::translate(double dx, double dy) {
  if (std::isfinite(dx) && std::isfinite(dy))
    cairo_translate(cr_, dx, dy);
  else
    logWarning("painter: ignored a translation that is not finite");
}

void Painter::scale(double sx, double sy) {
  if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) {
    logWarning("painter: ignored a degenerate scale");
    return;
  }
  cairo_scale(cr_, sx, sy);
}

void Painter::rotate(double radians) {
  if (std::isfinite(radians)) cairo_rotate(cr_, radians);
}

void Painter::concat(const AffineTransform& t) {
  if (!t.isInvertible() || !std::isfinite(t.tx) || !std::isfinite(t.ty)) {
    logWarning("painter: ignored a transform without inverse");
    return;
  }
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cr_, &m);
}

AffineTransform Painter::transform() const {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

Rect Painter::clipBounds() const {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  return Rect(x1, y1, x2 - x1, y2 - y1);
}

void Painter::setAlpha(double a) { impl_->state.alpha = painterClamp01(a); }
double Painter::alpha() const { return impl_->state.alpha; }
void Painter::setBlendMode(BlendMode m) { impl_->state.blend = m; }
BlendMode Painter::blendMode() const { return impl_->state.blend; }

namespace {

bool finitePath(const Path& path) {
  for (const PathElement& e : path.elements())
    for (const Point& p : e.p)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Callers check finitePath first: Cairo would take NaN coordinates as garbage.
void painterApplyPath(cairo_t* cr, const Path& path) {
  cairo_new_path(cr);
  for (const PathElement& e : path.elements()) {
    switch (e.kind) {
      case PathElement::Kind::Move: cairo_move_to(cr, e.p[0].x, e.p[0].y); break;
      case PathElement::Kind::Line: cairo_line_to(cr, e.p[0].x, e.p[0].y); break;
      case PathElement::Kind::Quad: {
        double x0, y0;
        cairo_get_current_point(cr, &x0, &y0);
        Point c = e.p[0], end = e.p[1];
        cairo_curve_to(cr, x0 + 2.0 / 3.0 * (c.x - x0), y0 + 2.0 / 3.0 * (c.y - y0), end.x + 2.0 / 3.0 * (c.x - end.x),
                       end.y + 2.0 / 3.0 * (c.y - end.y), end.x, end.y);
        break;
      }
      case PathElement::Kind::Cubic:
        cairo_curve_to(cr, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
        break;
      case PathElement::Kind::Close: cairo_close_path(cr); break;
    }
  }
}

void setFillRule(cairo_t* cr, FillRule rule) {
  cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void setSource(cairo_t* cr, Color c, double alpha) {
  cairo_set_source_rgba(cr, painterClamp01(c.r), painterClamp01(c.g), painterClamp01(c.b), painterClamp01(c.a) * alpha);
}

void applyStroke(cairo_t* cr, const StrokeStyle& s) {
  cairo_set_line_width(cr, std::isfinite(s.width) ? std::max(0.0, s.width) : 1.0);
  cairo_set_line_join(cr, s.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                          : s.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                      : CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr, s.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                         : s.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_BUTT);
  cairo_set_miter_limit(cr, std::isfinite(s.miterLimit) ? std::max(1.0, s.miterLimit) : 10.0);
  // Cairo refuses negative lengths and an all-zero pattern (the context would go into an error state).
  bool usable = !s.dash.empty();
  double total = 0;
  for (double d : s.dash) {
    usable = usable && std::isfinite(d) && d >= 0;
    total += d;
  }
  if (usable && total > 0)
    cairo_set_dash(cr, s.dash.data(), static_cast<int>(s.dash.size()), s.dashPhase);
  else
    cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

void Painter::fill(const Path& path, Color color, FillRule rule) {
  if (path.isEmpty() || !finitePath(path)) return;
  cairo_save(cr_);
  painterApplyPath(cr_, path);
  setFillRule(cr_, rule);
  setSource(cr_, color, impl_->state.alpha);
  cairo_set_operator(cr_, toCairo(impl_->state.blend));
  if (unbounded(impl_->state.blend)) {
    cairo_clip(cr_);
    cairo_paint(cr_);
  } else {
    cairo_fill(cr_);
  }
  cairo_restore(cr_);
}

void Painter::fillRect(const Rect& r, Color color) { fill(Path::rect(r), color); }

namespace {

// Rounded rectangles, filled or outlined, as pictures, by their look in device pixels. Cairo converts a rounded path's
// curves to spans at every fill and, inside a clip, builds a mask of its size too: a screen of rounded cards costs more
// than the pictures around them, which cost about half as much as a fill to paint. A look is kept the second time it is
// asked for, so that one seen once (a card sliding past, at a new fraction of a pixel every frame) costs nothing.
class RoundedPictures {
 public:
  struct Look {
    double width, height;   // device pixels
    double phaseX, phaseY;  // where it starts within its first pixel
    double radiusX, radiusY;
    double lineX, lineY;  // an outline's width in device pixels; 0 for a fill
    double r, g, b, a;    // the colour as the fill paints it
    bool operator==(const Look&) const = default;
  };

  static RoundedPictures& shared() {
    static RoundedPictures pictures;
    return pictures;
  }

  ~RoundedPictures() { clear(); }

  // A new reference to the look's picture, made by `make` at its second request and kept; at the first, a picture
  // made for that request alone when `everyTime`, else nullptr (also when it cannot be made).
  cairo_surface_t* picture(const Look& look, const std::function<cairo_surface_t*()>& make, bool everyTime) {
    std::lock_guard lock(mutex_);
    auto found = pictures_.find(look);
    if (found == pictures_.end()) {
      if (pictures_.size() >= kMaxLooks || bytes_ >= kMaxBytes) clear();
      pictures_.emplace(look, nullptr);
      return everyTime ? make() : nullptr;
    }
    if (!found->second) {
      found->second = make();
      if (!found->second) return nullptr;
      bytes_ +=
          size_t(cairo_image_surface_get_stride(found->second)) * size_t(cairo_image_surface_get_height(found->second));
    }
    return cairo_surface_reference(found->second);
  }

 private:
  // Past either bound every look is forgotten: those of the screens drawn since come back at their second frame.
  static constexpr size_t kMaxLooks = 4096;
  static constexpr size_t kMaxBytes = size_t(32) << 20;

  struct Hash {
    size_t operator()(const Look& l) const {
      size_t h = 0;
      for (double v :
           {l.width, l.height, l.phaseX, l.phaseY, l.radiusX, l.radiusY, l.lineX, l.lineY, l.r, l.g, l.b, l.a})
        h = h * 1'000'003 ^ std::hash<double>()(v);
      return h;
    }
  };

  void clear() {
    for (auto& [look, picture] : pictures_)
      if (picture) cairo_surface_destroy(picture);
    pictures_.clear();
    bytes_ = 0;
  }

  std::mutex mutex_;
  std::unordered_map<Look, cairo_surface_t*, Hash> pictures_;
  size_t bytes_ = 0;
};

// A rounded rectangle drawn through `m`, filled (lineWidth 0) or outlined, as a picture at whole pixels: the box of
// device pixels it covers, and its look but for the colour.
struct RoundedPlacement {
  Rect box;
  RoundedPictures::Look look;
};

// Nothing where the rectangle does not stand upright on the device, or would make too large a picture.
std::optional<RoundedPlacement> placeRounded(const cairo_matrix_t& m, const Rect& rect, double radius,
                                             double lineWidth) {
  const double x = m.xx * rect.minX() + m.x0, y = m.yy * rect.minY() + m.y0;
  const double width = m.xx * rect.width(), height = m.yy * rect.height();
  // An outline reaches half its width beyond the rectangle.
  const double outsideX = m.xx * lineWidth / 2, outsideY = m.yy * lineWidth / 2;
  const bool upright = m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0;
  if (!upright || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius) || !std::isfinite(lineWidth) ||
      !(width > 0) || !(height > 0) || !(width + 2 * outsideX < Image::kMaxSide) ||
      !(height + 2 * outsideY < Image::kMaxSide))
    return std::nullopt;
  const double left = std::floor(x - outsideX), top = std::floor(y - outsideY);
  return RoundedPlacement{
      Rect(left, top, std::ceil(x + width + outsideX - left), std::ceil(y + height + outsideY - top)),
      {width, height, x - std::floor(x), y - std::floor(y), m.xx * radius, m.yy * radius, 2 * outsideX, 2 * outsideY, 0,
       0, 0, 0}};
}

// The placed rectangle's picture in `color` (times `alpha`), as Cairo fills or strokes its path: a new reference to the
// one kept of its look (RoundedPictures::picture), or nullptr.
cairo_surface_t* roundedPicture(const cairo_matrix_t& m, const Rect& rect, double radius, double lineWidth,
                                const RoundedPlacement& placed, Color color, double alpha, bool everyTime) {
  RoundedPictures::Look look = placed.look;
  look.r = painterClamp01(color.r);
  look.g = painterClamp01(color.g);
  look.b = painterClamp01(color.b);
  look.a = painterClamp01(color.a) * alpha;
  return RoundedPictures::shared().picture(
      look,
      [&]() -> cairo_surface_t* {
        cairo_surface_t* made =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(placed.box.width()), int(placed.box.height()));
        if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
          cairo_surface_destroy(made);
          return nullptr;
        }
        // Not known to be clear, so Cairo composites the fill onto it as it does onto a frame.
        cairo_surface_mark_dirty(made);
        cairo_t* pc = cairo_create(made);
        cairo_matrix_t at = m;
        at.x0 -= placed.box.minX();
        at.y0 -= placed.box.minY();
        cairo_set_matrix(pc, &at);
        painterApplyPath(pc, Path::roundedRect(rect, radius));
        cairo_set_source_rgba(pc, look.r, look.g, look.b, look.a);
        if (lineWidth > 0) {
          applyStroke(pc, StrokeStyle{.width = lineWidth});
          cairo_stroke(pc);
        } else {
          cairo_fill(pc);
        }
        cairo_destroy(pc);
        cairo_surface_flush(made);
        return made;
      },
      everyTime);
}

}  // namespace

void Painter::fillRoundedRect(const Rect& rect, double radius, Color color) {
  paintRoundedRect(rect, radius, 0, color);
}

void Painter::strokeRoundedRect(const Rect& rect, double radius, double width, Color color) {
  if (width > 0) paintRoundedRect(rect, radius, width, color);
}

void Painter::paintRoundedRect(const Rect& rect, double radius, double lineWidth, Color color) {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  const StrokeStyle outline{.width = lineWidth};
  // Painted at whole pixels only where it stands upright, composited as the fill would be.
  const auto placed = impl_->state.blend == BlendMode::Normal ? placeRounded(m, rect, radius, lineWidth) : std::nullopt;
  // A fill composited from its picture gives the filled path's pixels; an outline differs from the stroked path by a
  // level here and there, so it is painted from a picture every time, also the first, and looks the same whichever
  // part of it a kept frame draws again.
  cairo_surface_t* picture =
      placed ? roundedPicture(m, rect, radius, lineWidth, *placed, color, impl_->state.alpha, lineWidth > 0) : nullptr;
  if (!picture) {
    if (lineWidth > 0) {
      stroke(Path::roundedRect(rect, radius), color, outline);
    } else {
      fill(Path::roundedRect(rect, radius), color);
    }
    return;
  }
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_source_surface(cr_, picture, placed->box.minX(), placed->box.minY());
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(picture);
}

bool Painter::clipsRoundFromPicture(const AffineTransform& toDevice, const Rect& rect, double radius) {
  const cairo_matrix_t m{toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx, toDevice.ty};
  return placeRounded(m, rect, radius, 0).has_value();
}

void Painter::beginRoundedClip(const Rect& rect, double radius) {
  Impl::Group g;
  g.kind = Impl::Kind::RoundedClip;
  g.outer = impl_->state;
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  cairo_save(cr_);
  const auto placed = placeRounded(m, rect, radius, 0);
  // Its coverage is needed at every drawing: a clip to the path would come out a shade different.
  if (placed) g.coverage = roundedPicture(m, rect, radius, 0, *placed, Color::black(), 1, true);
  if (g.coverage) {
    g.coverageAt = placed->box.origin;
    clipToPixels(placed->box);  // the group spans no more than the rectangle
  } else {
    clip(Path::roundedRect(rect, radius));
  }
  g.saveBase = impl_->saves.size();
  impl_->groups.push_back(g);
  if (g.coverage) cairo_push_group(cr_);
}

void Painter::endRoundedClip() {
  const auto ended = endGroup(*this, *impl_, Impl::Kind::RoundedClip, "endRoundedClip without beginRoundedClip");
  if (!ended) return;
  const Impl::Group& g = *ended;
  if (g.coverage) {
    cairo_pop_group_to_source(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_mask_surface(cr_, g.coverage, g.coverageAt.x, g.coverageAt.y);
    cairo_surface_destroy(g.coverage);
  }
  cairo_restore(cr_);
}

void Painter::stroke(const Path& path, Color color, const StrokeStyle& style) {
  if (path.isEmpty() || !(style.width > 0) || !finitePath(path)) return;
  cairo_save(cr_);
  painterApplyPath(cr_, path);
  applyStroke(cr_, style);
  setSource(cr_, color, impl_->state.alpha);
  cairo_set_operator(cr_, toCairo(impl_->state.blend));
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void Painter::clip(const Path& path, FillRule rule) {
  // A broken path clips everything away rather than nothing.
  if (!finitePath(path)) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, 0, 0, 0, 0);
    cairo_clip(cr_);
    return;
  }
  painterApplyPath(cr_, path);
  setFillRule(cr_, rule);
  cairo_clip(cr_);
}

void Painter::clipToPixels(const Rect& r) {
  if (!painterFinite(r)) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  cairo_identity_matrix(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.minX(), r.minY(), r.width(), r.height());
  cairo_clip(cr_);
  cairo_set_matrix(cr_, &m);
}

void Painter::clipRect(const Rect& r) {
  if (!painterFinite(r)) return;
  Rect s = r.standardized();
  cairo_new_path(cr_);
  cairo_rectangle(cr_, s.minX(), s.minY(), s.width(), s.height());
  cairo_clip(cr_);
}

void Painter::fillLinearGradient(const Path& area, const Gradient& g, Point start, Point end, bool extendBefore,
                                 bool extendAfter) {
  if (area.isEmpty() || g.stops.empty() || !finitePath(area)) return;
  if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y)) return;
  double dx = end.x - start.x, dy = end.y - start.y, len = std::hypot(dx, dy);
  if (!(len > 1e-9) || !std::isfinite(len)) return;
  cairo_save(cr_);
  painterApplyPath(cr_, area);
  cairo_clip(cr_);
  if (extendBefore != extendAfter) {
    // Cairo pads both ends or neither: keep one end by clipping away the half-plane beyond the other.
    Rect b = area.bounds();
    double reach = len + 2;
    for (Point c :
         {Point{b.minX(), b.minY()}, Point{b.maxX(), b.minY()}, Point{b.minX(), b.maxY()}, Point{b.maxX(), b.maxY()}})
      reach = std::max(reach, std::hypot(c.x - start.x, c.y - start.y) + len + 2);
    Point u{dx / len, dy / len}, n{-u.y, u.x};
    // The kept side: from the start onwards when only after is extended, up to the end when only before is.
    Point anchor = extendAfter ? start : end;
    Point dir = extendAfter ? u : Point{-u.x, -u.y};
    Point quad[4] = {anchor + n * reach, anchor - n * reach, anchor - n * reach + dir * (2 * reach),
                     anchor + n * reach + dir * (2 * reach)};
    Path half;
    half.addPolygon(quad);
    painterApplyPath(cr_, half);
    cairo_clip(cr_);
  }
  cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  for (const auto& s : g.stops)
    cairo_pattern_add_color_stop_rgba(pattern, painterClamp01(s.location), painterClamp01(s.color.r),
                                      painterClamp01(s.color.g), painterClamp01(s.color.b), painterClamp01(s.color.a));
  cairo_pattern_set_extend(pattern, extendBefore || extendAfter ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
  cairo_set_source(cr_, pattern);
  cairo_set_operator(cr_, toCairo(impl_->state.blend));
  cairo_paint_with_alpha(cr_, impl_->state.alpha);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr_);
}

// A picture drawn at another size than its pixels is made again at that size once, kept with the picture, and
// painted pixel for pixel. One drawn by a recipe (a placeholder card, a room's wall among them) is drawn again,
// sharp, where cairo's filter would stretch it pixel by pixel at every frame; one drawn much smaller than its
// pixels (a double-density picture on a single-density frame, say) is filtered down: cairo's good filter costs
// tens of times more when it shrinks a picture than when it paints one at its own size.
// A turned picture is made at as many pixels a point as the transform stretches it at most, whatever its angle: the
// same copy serves every angle of a turn, and turning it from there is a plain bilinear filter.
ImagePtr Painter::resampledFor(const Image& image, const Rect& dst) const {
  cairo_matrix_t ctm;
  cairo_get_matrix(cr_, &ctm);
  const bool upright = ctm.xy == 0 && ctm.yx == 0;
  const double stretch = upright ? 0 : largestStretch(ctm);
  const double pw = std::abs(dst.width() * (upright ? ctm.xx : stretch));
  const double ph = std::abs(dst.height() * (upright ? ctm.yy : stretch));
  const int w = image.pixelWidth(), h = image.pixelHeight();
  if (!(pw >= 1 && ph >= 1 && pw <= Image::kMaxSide && ph <= Image::kMaxSide)) return nullptr;
  const int tw = static_cast<int>(std::lround(pw)), th = static_cast<int>(std::lround(ph));
  if (image.isRedrawable()) {
    if (tw == w && th == h) return nullptr;
    return image.resampled(tw, th, [&] { return image.redrawn(tw, th); });
  }
  if (!(pw <= w && ph <= h) || (pw > w * 0.75 && ph > h * 0.75)) return nullptr;
  return image.resampled(tw, th, [&]() -> ImagePtr {
    std::vector<uint32_t> pixels(static_cast<size_t>(tw) * static_cast<size_t>(th), 0);
    cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                  CAIRO_FORMAT_ARGB32, tw, th, tw * 4);
    cairo_t* cr = cairo_create(target);
    cairo_surface_t* surface = surfaceOf(image);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, double(w) / tw, double(h) / th);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
    cairo_destroy(cr);
    cairo_surface_finish(target);
    cairo_surface_destroy(target);
    return Image::fromPixels(tw, th, image.scale() * tw / w, std::move(pixels));
  });
}

void Painter::drawImage(const Image& image, const Rect& dstIn, double alpha, BlendMode blend) {
  if (!painterFinite(dstIn) || dstIn.isEmpty() || image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return;
  Rect dst = dstIn.standardized();
  if (image.caps()) {
    if (const ImagePtr sliced = slicedFor(image, dst.size)) drawImage(*sliced, dst, alpha, blend);
    return;
  }
  double a = painterClamp01(alpha) * impl_->state.alpha;
  cairo_matrix_t ctm;
  cairo_get_matrix(cr_, &ctm);
  // Over what lies beneath, a turned picture is its kept turn copied: the copy's clear corners change nothing there.
  if ((ctm.xy != 0 || ctm.yx != 0) && blend == BlendMode::Normal) {
    if (const auto turned = turnedFor(image, dst)) {
      if (!turned->picture) return;
      cairo_surface_t* surface = surfaceOf(*turned->picture);
      cairo_save(cr_);
      cairo_identity_matrix(cr_);
      cairo_set_source_surface(cr_, surface, turned->within.minX(), turned->within.minY());
      cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
      cairo_paint_with_alpha(cr_, a);
      cairo_restore(cr_);
      cairo_surface_destroy(surface);
      return;
    }
  }
  const ImagePtr resampled = resampledFor(image, dst);
  const Image& source = resampled ? *resampled : image;
  cairo_surface_t* surface = surfaceOf(source);
  const int w = source.pixelWidth(), h = source.pixelHeight();
  if (ctm.xy == 0 && ctm.yx == 0 && ctm.xx > 0 && ctm.yy > 0) {
    // A picture as many pixels wide and high as the place it fills, upright, is copied pixel for pixel from the
    // nearest whole pixel: between two pixels cairo's filter would blend each with its neighbour at every frame, at
    // several times the cost, and show it a shade blurred. Its edges are rounded on their own, so pictures that
    // meet still meet.
    const double left = std::round(ctm.xx * dst.minX() + ctm.x0), right = std::round(ctm.xx * dst.maxX() + ctm.x0);
    const double top = std::round(ctm.yy * dst.minY() + ctm.y0), bottom = std::round(ctm.yy * dst.maxY() + ctm.y0);
    if (right - left == w && bottom - top == h) {
      cairo_save(cr_);
      cairo_identity_matrix(cr_);
      cairo_new_path(cr_);
      cairo_rectangle(cr_, left, top, w, h);
      cairo_clip(cr_);
      cairo_set_source_surface(cr_, surface, left, top);
      cairo_set_operator(cr_, toCairo(blend));
      cairo_paint_with_alpha(cr_, a);
      cairo_restore(cr_);
      cairo_surface_destroy(surface);
      return;
    }
  }
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, dst.minX(), dst.minY(), dst.width(), dst.height());
  cairo_clip(cr_);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, w / dst.width(), h / dst.height());
  cairo_matrix_translate(&m, -dst.minX(), -dst.minY());
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_set_source(cr_, pattern);
  cairo_set_operator(cr_, toCairo(blend));
  cairo_paint_with_alpha(cr_, a);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr_);
  cairo_surface_destroy(surface);
}

bool Painter::turnsFromCopy(const AffineTransform& toDevice, const Rect& dst) {
  const Rect covered = toDevice.apply(dst).integral();
  return (toDevice.b != 0 || toDevice.c != 0) && covered.width() <= Image::kMaxSide &&
         covered.height() <= Image::kMaxSide;
}

Rect Painter::inkBox(const Image& image, const AffineTransform& toDevice, const Rect& dst) {
  const Rect corners = toDevice.apply(dst);
  if (toDevice.b == 0 && toDevice.c == 0) return corners;
  return corners.intersection(inkCircleBox(image, toDevice, dst));
}

Rect Painter::inkCircleBox(const Image& image, const AffineTransform& toDevice, const Rect& dst) {
  const Size size = image.size();
  if (!(size.width > 0) || !(size.height > 0)) return toDevice.apply(dst);
  // The ink lies within an ellipse about the place's centre, the circle stretched as the picture is; its turned box
  // reaches as far as the rows of the linear part weighted by the ellipse's radii. A sample filtered between pixels
  // takes a pixel more.
  const double radius = image.inkRadius() + 1 / image.scale();
  const double rx = radius * dst.width() / size.width, ry = radius * dst.height() / size.height;
  const double halfWidth = std::hypot(toDevice.a * rx, toDevice.c * ry);
  const double halfHeight = std::hypot(toDevice.b * rx, toDevice.d * ry);
  const Point centre = toDevice.apply(Point{dst.midX(), dst.midY()});
  return Rect(centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight);
}

AffineTransform Painter::leastTurn(const Image& image, const AffineTransform& toPixels, const Rect& dst) {
  const int folds = image.turnSymmetry();
  const double size = std::hypot(toPixels.a, toPixels.b);
  const bool similar =
      std::fabs(toPixels.a - toPixels.d) <= 1e-9 * size && std::fabs(toPixels.b + toPixels.c) <= 1e-9 * size;
  if (folds <= 1 || !similar || !(size > 0)) return toPixels;
  const double fold = 2 * std::numbers::pi / folds;
  const double whole = std::round(std::atan2(toPixels.b, toPixels.a) / fold) * fold;
  if (whole == 0) return toPixels;
  const Point centre{dst.midX(), dst.midY()};
  return AffineTransform::translation(-centre.x, -centre.y)
      .then(AffineTransform::rotation(-whole))
      .then(AffineTransform::translation(centre.x, centre.y))
      .then(toPixels);
}

// The picture in `dst` as the current transform turns it, cut to the picture being drawn on (what lies off it is never
// seen) and kept with the picture for as long as it is drawn under the same turn: a picture turned in steps is turned
// once a step, and copied pixel for pixel whenever what lies over or under it is drawn again. A turn without a picture
// when nothing of it lies on the picture being drawn; nothing when it would be too large to keep.
std::optional<Image::Turned> Painter::turnedFor(const Image& image, const Rect& dst) const {
  cairo_matrix_t ctm;
  cairo_get_matrix(cr_, &ctm);
  if (!turnsFromCopy({ctm.xx, ctm.yx, ctm.xy, ctm.yy, ctm.x0, ctm.y0}, dst)) return std::nullopt;
  const AffineTransform toPixels = leastTurn(image, {ctm.xx, ctm.yx, ctm.xy, ctm.yy, ctm.x0, ctm.y0}, dst);
  Rect within = inkBox(image, toPixels, dst).integral();
  if (cairo_surface_t* target = cairo_get_target(cr_); cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE)
    within =
        within.intersection(Rect(0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)));
  if (within.isEmpty()) return Image::Turned{};
  const ImagePtr resampled = resampledFor(image, dst);
  return image.turned(toPixels, dst, within, [&]() -> Image::Turned {
    const int tw = static_cast<int>(within.width()), th = static_cast<int>(within.height());
    const Image& source = resampled ? *resampled : image;
    // From the turned copy's pixels to the source's: the frame's pixels back to points, then into the picture.
    const AffineTransform toSource =
        toPixels.inverted()
            .then(AffineTransform::translation(-dst.minX(), -dst.minY()))
            .then(AffineTransform::scale(source.pixelWidth() / dst.width(), source.pixelHeight() / dst.height()));
    std::vector<uint32_t> pixels(static_cast<size_t>(tw) * static_cast<size_t>(th), 0);
    turnBilinear(source, toSource, within.minX(), within.minY(), tw, th, pixels.data());
    return {toPixels, dst, within, Image::fromPixels(tw, th, 1, std::move(pixels))};
  });
}

namespace {
std::vector<uint32_t> renderPixels(int w, int h, double sx, double sy, bool opaque,
                                   const std::function<void(Painter&)>& fn);
}  // namespace

// A stretchable picture is composed at a size once, at its own density, kept with the picture and then drawn as any
// other: its nine pieces, each a cut of the picture filtered to its place, cost tens of times more than painting
// one picture, at every frame that shows them (a button that pulses under a transform among them). Composed whole,
// its seams do not show where it is faded or blended either.
ImagePtr Painter::slicedFor(const Image& image, Size size) const {
  const double s = image.scale();
  const double pw = std::round(size.width * s), ph = std::round(size.height * s);
  if (!(pw >= 1 && ph >= 1 && pw <= Image::kMaxSide && ph <= Image::kMaxSide)) return nullptr;
  const int tw = static_cast<int>(pw), th = static_cast<int>(ph);
  return image.resampled(tw, th, [&] {
    return Image::fromPixels(tw, th, s, renderPixels(tw, th, tw / size.width, th / size.height, false, [&](Painter& p) {
                               p.drawSlices(image, Rect({0, 0}, size));
                             }));
  });
}

// The nine pieces of a stretchable picture: the corners at their size, the edges and the middle stretched or tiled.
void Painter::drawSlices(const Image& image, const Rect& dst) {
  cairo_surface_t* surface = surfaceOf(image);
  const int w = image.pixelWidth(), h = image.pixelHeight();
  const EdgeInsets caps = *image.caps();
  const double s = image.scale();
  // Source edges in pixels, the caps cut to the picture.
  double cl = std::max(0.0, caps.left) * s, cr = std::max(0.0, caps.right) * s;
  double ct = std::max(0.0, caps.top) * s, cb = std::max(0.0, caps.bottom) * s;
  if (cl + cr > w) {
    double k = w / (cl + cr);
    cl *= k, cr *= k;
  }
  if (ct + cb > h) {
    double k = h / (ct + cb);
    ct *= k, cb *= k;
  }
  // Destination caps in points, shrunk together when the destination is smaller than them.
  double dl = cl / s, dr = cr / s, dt = ct / s, db = cb / s;
  if (dl + dr > dst.width()) {
    double k = dst.width() / (dl + dr);
    dl *= k, dr *= k;
  }
  if (dt + db > dst.height()) {
    double k = dst.height() / (dt + db);
    dt *= k, db *= k;
  }
  double sx[4] = {0, cl, w - cr, double(w)}, sy[4] = {0, ct, h - cb, double(h)};
  double dxs[4] = {dst.minX(), dst.minX() + dl, dst.maxX() - dr, dst.maxX()};
  double dys[4] = {dst.minY(), dst.minY() + dt, dst.maxY() - db, dst.maxY()};
  bool tile = image.resizeMode() == ResizeMode::Tile;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
      double dw = dxs[i + 1] - dxs[i], dh = dys[j + 1] - dys[j];
      if (sw <= 0 || sh <= 0 || dw <= 1e-9 || dh <= 1e-9) continue;
      cairo_surface_t* piece = cairo_surface_create_for_rectangle(surface, sx[i], sy[j], sw, sh);
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(piece);
      bool tileX = tile && i == 1, tileY = tile && j == 1;
      cairo_matrix_t m;
      cairo_matrix_init_scale(&m, tileX ? s : sw / dw, tileY ? s : sh / dh);
      cairo_matrix_translate(&m, -dxs[i], -dys[j]);
      cairo_pattern_set_matrix(pattern, &m);
      cairo_pattern_set_extend(pattern, tileX || tileY ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
      cairo_set_source(cr_, pattern);
      cairo_new_path(cr_);
      cairo_rectangle(cr_, dxs[i], dys[j], dw, dh);
      cairo_fill(cr_);
      cairo_pattern_destroy(pattern);
      cairo_surface_destroy(piece);
    }
  }
  cairo_surface_destroy(surface);
}

void Painter::drawImage(const Image& image, Point origin) { drawImage(image, Rect(origin, image.size())); }

void Painter::beginLayer(double alpha) {
  Impl::Group g;
  g.alpha = painterClamp01(alpha);
  g.outer = impl_->state;
  g.saveBase = impl_->saves.size();
  impl_->groups.push_back(g);
  impl_->state.alpha = 1;  // the layer's own alpha applies once, when it is composited
  cairo_push_group(cr_);
}

void Painter::endLayer() {
  const auto ended = endGroup(*this, *impl_, Impl::Kind::Layer, "endLayer without beginLayer");
  if (!ended) return;
  const Impl::Group& g = *ended;
  cairo_pop_group_to_source(cr_);
  cairo_save(cr_);
  cairo_set_operator(cr_, toCairo(g.outer.blend));
  cairo_paint_with_alpha(cr_, g.alpha * g.outer.alpha);
  cairo_restore(cr_);
}

void Painter::beginShadow(Size offset, double blur, Color color, std::optional<Rect> within) {
  Impl::Group g;
  g.kind = Impl::Kind::Shadow;
  g.offset = offset;
  g.blur = std::isfinite(blur) ? std::max(0.0, blur) : 0.0;
  g.color = color;
  g.outer = impl_->state;
  g.saveBase = impl_->saves.size();
  if (within && painterFinite(*within)) {
    g.clipped = true;
    cairo_save(cr_);
    clipToPixels(*within);
  }
  impl_->groups.push_back(g);
  impl_->state.alpha = 1;
  cairo_push_group(cr_);
}

void Painter::endShadow() {
  const auto ended = endGroup(*this, *impl_, Impl::Kind::Shadow, "endShadow without beginShadow");
  if (!ended) return;
  const Impl::Group& g = *ended;
  cairo_pattern_t* content = cairo_pop_group(cr_);
  if (g.clipped) cairo_restore(cr_);

  // The offset and the blur follow the current transform, so a shadow scales with what casts it.
  double ox = std::isfinite(g.offset.width) ? g.offset.width : 0,
         oy = std::isfinite(g.offset.height) ? g.offset.height : 0;
  cairo_user_to_device_distance(cr_, &ox, &oy);
  cairo_matrix_t ctm;
  cairo_get_matrix(cr_, &ctm);
  double deviceBlur = g.blur * std::sqrt(std::fabs(ctm.xx * ctm.yy - ctm.xy * ctm.yx));
  // Three box passes of half-width r spread like a Gaussian of deviation sqrt(r (r + 1)); the shadow's
  // blur is taken as twice that deviation.
  double sigma = deviceBlur / 2;
  int r = static_cast<int>(std::lround((-1 + std::sqrt(1 + 4 * sigma * sigma)) / 2));
  r = std::clamp(r, 0, 200);

  cairo_surface_t* group = nullptr;
  cairo_pattern_get_surface(content, &group);
  double gx = 0, gy = 0;
  cairo_surface_get_device_offset(group, &gx, &gy);
  cairo_surface_t* pixels = cairo_surface_map_to_image(group, nullptr);
  int w = cairo_image_surface_get_width(pixels), h = cairo_image_surface_get_height(pixels);
  const unsigned char* src = cairo_image_surface_get_data(pixels);
  const int srcStride = cairo_image_surface_get_stride(pixels);
  // The group spans the whole clip, which is often the whole frame, while what casts the shadow is usually
  // small: only the box of its drawn pixels is blurred.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  if (g.color.a > 0 && cairo_image_surface_get_format(pixels) == CAIRO_FORMAT_ARGB32) {
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(src + y * srcStride);
      for (int x = 0; x < w; ++x) {
        if (row[x] >> 24) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
      }
    }
  }
  if (x1 >= x0 && y1 >= y0) {
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    int pad = 3 * r;
    int mw = bw + 2 * pad, mh = bh + 2 * pad;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
    if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS) {
      cairo_surface_flush(mask);
      unsigned char* dstData = cairo_image_surface_get_data(mask);
      int dstStride = cairo_image_surface_get_stride(mask);
      for (int y = 0; y < bh; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(src + (y + y0) * srcStride) + x0;
        unsigned char* out = dstData + (y + pad) * dstStride + pad;
        for (int x = 0; x < bw; ++x) out[x] = static_cast<unsigned char>(row[x] >> 24);
      }
      boxBlur(dstData, mw, mh, dstStride, r);
      cairo_surface_mark_dirty(mask);
      cairo_save(cr_);
      cairo_identity_matrix(cr_);
      cairo_set_operator(cr_, toCairo(g.outer.blend));
      setSource(cr_, g.color, g.outer.alpha);
      // Pixel (0, 0) of the group lies at minus its device offset.
      cairo_mask_surface(cr_, mask, -gx - pad + ox + x0, -gy - pad + oy + y0);
      cairo_restore(cr_);
    }
    cairo_surface_destroy(mask);
  }
  cairo_surface_unmap_image(group, pixels);

  cairo_save(cr_);
  cairo_set_source(cr_, content);
  cairo_set_operator(cr_, toCairo(g.outer.blend));
  cairo_paint_with_alpha(cr_, g.outer.alpha);
  cairo_restore(cr_);
  cairo_pattern_destroy(content);
}

// ---- text ----

namespace {

// Places the run's glyphs at the start of its baseline, at their scale; cairo_restore puts the transform back.
void enterRun(cairo_t* cr, const pango::GlyphRun& g, Point origin) {
  cairo_save(cr);
  cairo_translate(cr, origin.x + g.x, origin.y + g.baseline);
  cairo_scale(cr, g.scale, g.scale);
  cairo_move_to(cr, 0, 0);
}

// Adds the glyphs' outlines to the path: a path keeps where it was made whatever the transform afterwards.
void glyphPath(cairo_t* cr, const pango::GlyphRun& g, Point origin) {
  enterRun(cr, g, origin);
  pango_cairo_glyph_string_path(cr, g.font, g.glyphs);
  cairo_restore(cr);
}

}  // namespace

void Painter::drawText(const TextLayout& layout, Point origin) {
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
  pango::forEachGlyphRun(layout, [&](const pango::GlyphRun& g) {
    const TextAttributes& a = *g.attributes;
    Color fg = a.foreground.value_or(Color::black());
    double strokeWidth = a.strokeWidth.value_or(0);
    if (!std::isfinite(strokeWidth)) strokeWidth = 0;
    double lineWidth = std::fabs(strokeWidth) / 100 * g.pointSize;

    bool shadowed = a.shadow && a.shadow->color.a > 0;
    if (shadowed) {
      // Confine the shadow's layer to the run and where its shadow falls, so it stays small.
      PangoRectangle ink;
      pango_glyph_string_extents(g.glyphs, g.font, &ink, nullptr);
      double grow = lineWidth + 3 * a.shadow->blur + 2;
      const double unit = g.scale / PANGO_SCALE;
      Rect box(origin.x + g.x + ink.x * unit, origin.y + g.baseline + ink.y * unit, ink.width * unit,
               ink.height * unit);
      box = box.insetBy(-grow, -grow);
      save();
      clipRect(box.unionWith(box.offsetBy(a.shadow->offset.width, a.shadow->offset.height)));
      beginShadow(a.shadow->offset, a.shadow->blur, a.shadow->color);
    }
    cairo_save(cr_);
    cairo_set_operator(cr_, toCairo(impl_->state.blend));
    if (strokeWidth <= 0) {
      cairo_new_path(cr_);
      setSource(cr_, fg, impl_->state.alpha);
      enterRun(cr_, g, origin);
      pango_cairo_show_glyph_string(cr_, g.font, g.glyphs);
      cairo_restore(cr_);
    }
    if (strokeWidth != 0) {
      cairo_new_path(cr_);
      glyphPath(cr_, g, origin);
      cairo_set_line_width(cr_, lineWidth);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      setSource(cr_, a.strokeColor.value_or(fg), impl_->state.alpha);
      cairo_stroke(cr_);
    }
    bool underline = a.underline.value_or(false), strike = a.strikethrough.value_or(false);
    if (underline || strike) {
      if (PangoFontMetrics* m = pango_font_get_metrics(g.font, nullptr)) {
        auto bar = [&](int position, int thickness, Color c) {
          const double unit = g.scale / PANGO_SCALE;
          double top = origin.y + g.baseline - position * unit;
          cairo_new_path(cr_);
          cairo_rectangle(cr_, origin.x + g.x, top, g.width, std::max(thickness * unit, 0.5));
          setSource(cr_, c, impl_->state.alpha);
          cairo_fill(cr_);
        };
        if (underline)
          bar(pango_font_metrics_get_underline_position(m), pango_font_metrics_get_underline_thickness(m),
              a.underlineColor.value_or(fg));
        if (strike)
          bar(pango_font_metrics_get_strikethrough_position(m), pango_font_metrics_get_strikethrough_thickness(m), fg);
        pango_font_metrics_unref(m);
      }
    }
    cairo_restore(cr_);
    if (shadowed) {
      endShadow();
      restore();
    }
  });
}

void Painter::strokeText(const TextLayout& layout, Point origin, const StrokeStyle& style, Color color) {
  if (!(style.width > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
  cairo_save(cr_);
  cairo_new_path(cr_);
  pango::forEachGlyphRun(layout, [&](const pango::GlyphRun& g) { glyphPath(cr_, g, origin); });
  applyStroke(cr_, style);
  setSource(cr_, color, impl_->state.alpha);
  cairo_set_operator(cr_, toCairo(impl_->state.blend));
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

Path Painter::textPath(const TextLayout& layout, Point origin) const {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  pango::forEachGlyphRun(layout, [&](const pango::GlyphRun& g) { glyphPath(cr, g, origin); });
  cairo_path_t* cp = cairo_copy_path(cr);
  Path path;
  if (cp->status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < cp->num_data; i += cp->data[i].header.length) {
      const cairo_path_data_t* d = &cp->data[i];
      switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO: path.moveTo({d[1].point.x, d[1].point.y}); break;
        case CAIRO_PATH_LINE_TO: path.lineTo({d[1].point.x, d[1].point.y}); break;
        case CAIRO_PATH_CURVE_TO:
          path.curveTo({d[1].point.x, d[1].point.y}, {d[2].point.x, d[2].point.y}, {d[3].point.x, d[3].point.y});
          break;
        case CAIRO_PATH_CLOSE_PATH: path.close(); break;
      }
    }
  }
  cairo_path_destroy(cp);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return path;
}

// ---- ImageRenderer ----

namespace {

// The picture's size in pixels; nullopt (logged when too big) when nothing can be drawn.
std::optional<std::pair<int, int>> renderedPixelSize(Size size, double scale) {
  if (!(scale > 0) || !std::isfinite(scale) || !(size.width > 0) || !(size.height > 0)) return std::nullopt;
  double pw = std::ceil(size.width * scale - 1e-9), ph = std::ceil(size.height * scale - 1e-9);
  if (!(pw <= Image::kMaxSide && ph <= Image::kMaxSide)) {
    logWarning("image: refused to draw a picture above the largest size");
    return std::nullopt;
  }
  return std::pair{static_cast<int>(pw), static_cast<int>(ph)};
}

// sx and sy pixels a point; empty when Cairo has no memory for the drawing.
std::vector<uint32_t> renderPixels(int w, int h, double sx, double sy, bool opaque,
                                   const std::function<void(Painter&)>& fn) {
  // Drawn straight into the picture's own pixels (rows of 32-bit pixels are what Cairo lays out for this
  // format), which are cleared once and never copied.
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, w, h, w * 4);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    logWarning("image: no memory for a picture");
    return {};
  }
  cairo_t* cr = cairo_create(surface);
  if (opaque) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }
  cairo_scale(cr, sx, sy);
  {
    Painter painter(cr);
    if (fn) fn(painter);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  if (opaque)
    for (uint32_t& p : pixels) p |= 0xFF000000u;
  return pixels;
}

}  // namespace

ImagePtr ImageRenderer::render(Size size, double scale, bool opaque, const std::function<void(Painter&)>& fn) {
  auto pixelSize = renderedPixelSize(size, scale);
  if (!pixelSize) return nullptr;
  auto [w, h] = *pixelSize;
  return Image::fromPixels(w, h, scale, renderPixels(w, h, scale, scale, opaque, fn));
}

ImagePtr ImageRenderer::renderLater(Size size, double scale, bool opaque, std::function<void(Painter&)> fn) {
  auto pixelSize = renderedPixelSize(size, scale);
  if (!pixelSize) return nullptr;
  auto [w, h] = *pixelSize;
  return Image::drawnLater(w, h, scale, [opaque, fn = std::move(fn)](int pw, int ph, double sx, double sy) {
    return renderPixels(pw, ph, sx, sy, opaque, fn);
  });
}

}  // namespace plat
