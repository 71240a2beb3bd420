#include "platform/view/Render.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"
#include "platform/draw/Text.h"
#include "platform/view/Tuning.h"
#include "platform/view/View.h"

namespace plat {

// What a retained frame knows of a layer from its last update.
// Not in the anonymous namespace: RetainedFrame::Impl, which the header declares, holds it.
struct TrackedLayer {
  Rect extent;             // the layer with its sublayers as drawn, in pixels of the frame; empty when nothing shows
  uint64_t stamp = 0;      // the last update that found it in the tree
  bool animating = false;  // it animated at that update
  // While it animates, the look it was drawn with: an animation whose value has not moved since (a frame
  // animation between its frames, a pulse at rest) damages nothing.
  std::optional<LayerState> shown;
  AffineTransform toPixels;       // from its superlayer's coordinates to the frame's pixels, as last drawn
  std::optional<Rect> plainClip;  // what the layers it lies in let show of it, when drawn plainly, as last drawn
  // Drawn only whole: a shadow is made from all of the caster's content (unless painted from the one it cast
  // before), and the antialiased edges of a turned fill, border or clip, of a masked or live-drawn shape, or of a
  // rounded clip that does not stand upright, come out a shade different when a clip cuts through them. A rounded
  // background, border or upright clip is painted from its picture at whole pixels, and a turned picture copied from
  // its kept turned copy: the same whatever cuts them.
  bool whole = false;
  // At that update nothing in its tree animated, and this many layers of its tree were recorded.
  bool quiet = false;
  size_t layers = 0;
  // The shadow its drawing cast (a glow), kept while that drawing looks the same at the same place on the frame.
  struct KeptShadow {
    std::shared_ptr<cairo_surface_t> coverage;  // A8, blurred
    Point at;                                   // where its top-left pixel lies on the frame
    AffineTransform device;                     // the layer's coordinates to the frame's pixels
    LayerState look;                            // its look, where and how it is placed and its shadow's colour left out
    uint64_t newestChange = 0;
    Size offset;
    double radius = 0;
  };
  mutable std::optional<KeptShadow> keptShadow;
  // What it paints beneath its sublayers that hides all below it, in pixels of the frame, cut by the clips above it:
  // an opaque background (between its corners when rounded), or the opaque middle of its picture (found when first
  // asked for). Nothing when it or a layer it lies in is drawn through a group, shadow, mask, fade or turned or
  // rounded clip.
  Rect opaqueBackground;
  ImagePtr picture;
  Rect pictureAt;    // where the picture is placed, in pixels
  Rect pictureClip;  // what of it shows
  // A picture alone, turning at that update, that the layers it lies in draw plainly: what lies beneath it can be kept
  // (RetainedFrame's kept beneath).
  bool turning = false;
};
using TrackedLayers = std::unordered_map<const Layer*, TrackedLayer>;

namespace {

struct Context {
  Painter& p;
  double scale;  // device pixels per point at the root
  Date now;
  // A retained frame's partial update: layers whose extent misses `cull` are not drawn.
  const TrackedLayers* tracked = nullptr;
  Rect cull{};
  // Until it is reached, what is painted before this layer lies beneath its opaque paint all over `cull`: only the
  // layers it lies in are entered, and of them only what is painted after it (their borders) is drawn.
  const Layer* backdrop = nullptr;
  // The drawing stops where this layer would be painted: neither it nor anything painted after it is drawn.
  const Layer* stopAt = nullptr;
  bool stopped = false;
};

double scaleOf(const Painter& p) {
  AffineTransform t = p.transform();
  double s = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
  return std::isfinite(s) && s > 0 ? s : 1;
}

// Three box passes of half-width r over 8-bit coverage: close to a Gaussian blur.
void blurAlpha(unsigned char* data, int width, int height, int stride, int r) {
  if (r <= 0) return;
  std::vector<int> line(static_cast<size_t>(std::max(width, height)));
  auto pass = [&](unsigned char* base, int count, int step) {
    const int window = 2 * r + 1;
    for (int k = 0; k < count; ++k) line[static_cast<size_t>(k)] = base[k * step];
    int sum = 0;
    for (int k = 0; k <= r && k < count; ++k) sum += line[static_cast<size_t>(k)];
    for (int k = 0; k < count; ++k) {
      base[k * step] = static_cast<unsigned char>((sum + window / 2) / window);
      int out = k - r, in = k + r + 1;
      if (out >= 0) sum -= line[static_cast<size_t>(out)];
      if (in < count) sum += line[static_cast<size_t>(in)];
    }
  };
  for (int i = 0; i < 3; ++i) {
    for (int y = 0; y < height; ++y) pass(data + y * stride, width, 1);
    for (int x = 0; x < width; ++x) pass(data + x, height, stride);
  }
}

void renderApplyPath(cairo_t* cr, const Path& path) {
  cairo_new_path(cr);
  for (const auto& e : path.elements()) {
    switch (e.kind) {
      case PathElement::Kind::Move: cairo_move_to(cr, e.p[0].x, e.p[0].y); break;
      case PathElement::Kind::Line: cairo_line_to(cr, e.p[0].x, e.p[0].y); break;
      case PathElement::Kind::Quad: {
        double x0 = 0, y0 = 0;
        if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &x0, &y0);
        cairo_curve_to(cr, x0 + 2.0 / 3 * (e.p[0].x - x0), y0 + 2.0 / 3 * (e.p[0].y - y0),
                       e.p[1].x + 2.0 / 3 * (e.p[0].x - e.p[1].x), e.p[1].y + 2.0 / 3 * (e.p[0].y - e.p[1].y), e.p[1].x,
                       e.p[1].y);
        break;
      }
      case PathElement::Kind::Cubic:
        cairo_curve_to(cr, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
        break;
      case PathElement::Kind::Close: cairo_close_path(cr); break;
    }
  }
}

// The half-width of the three box passes that blur a shadow of `radius` (user units) under the current transform.
int shadowBoxRadius(cairo_t* cr, double radius) {
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  const double deviceBlur = radius * std::sqrt(std::fabs(ctm.xx * ctm.yy - ctm.xy * ctm.yx));
  const double sigma = deviceBlur / 2;
  return std::clamp(static_cast<int>(std::lround((-1 + std::sqrt(1 + 4 * sigma * sigma)) / 2)), 0, 200);
}

// Paints a shadow's blurred coverage (A8) in its colour, its top-left pixel at `at` on the device.
void paintCoverage(Painter& p, cairo_surface_t* coverage, Point at, Color color) {
  cairo_t* cr = p.cairo();
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * p.alpha());
  cairo_mask_surface(cr, coverage, at.x, at.y);
  cairo_restore(cr);
}

// The shadow a shape would cast, without the shape: its coverage rendered at device resolution, blurred and
// painted in the shadow colour.
void shadowOfPath(Painter& p, const Path& path, Size offset, double radius, Color color) {
  cairo_t* cr = p.cairo();
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  const int r = shadowBoxRadius(cr, radius);
  double ox = offset.width, oy = offset.height;
  cairo_user_to_device_distance(cr, &ox, &oy);

  // Device box of the shape, grown by the blur and cut to the visible area.
  cairo_save(cr);
  renderApplyPath(cr, path);
  double x1, y1, x2, y2;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  double cx1, cy1, cx2, cy2;
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  cairo_restore(cr);
  auto toDevice = [&](double& ax, double& ay, double& bx, double& by) {
    double xs[4] = {ax, bx, ax, bx}, ys[4] = {ay, ay, by, by};
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
      cairo_user_to_device(cr, &xs[i], &ys[i]);
      minX = std::min(minX, xs[i]), maxX = std::max(maxX, xs[i]);
      minY = std::min(minY, ys[i]), maxY = std::max(maxY, ys[i]);
    }
    ax = minX, ay = minY, bx = maxX, by = maxY;
  };
  toDevice(x1, y1, x2, y2);
  toDevice(cx1, cy1, cx2, cy2);
  const int pad = 3 * r + 1;
  // The shadow lands `offset` away from the shape: keep the part of the shape whose shadow can be seen.
  double left = std::max(std::floor(x1) - pad, std::floor(cx1 - ox) - pad);
  double top = std::max(std::floor(y1) - pad, std::floor(cy1 - oy) - pad);
  double right = std::min(std::ceil(x2) + pad, std::ceil(cx2 - ox) + pad);
  double bottom = std::min(std::ceil(y2) + pad, std::ceil(cy2 - oy) + pad);
  if (!(right > left) || !(bottom > top) || right - left > Image::kMaxSide || bottom - top > Image::kMaxSide) return;
  int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  cairo_t* mc = cairo_create(mask);
  cairo_matrix_t m = ctm;
  m.x0 -= left;
  m.y0 -= top;
  cairo_set_matrix(mc, &m);
  renderApplyPath(mc, path);
  cairo_set_source_rgba(mc, 0, 0, 0, 1);
  cairo_fill(mc);
  cairo_destroy(mc);
  cairo_surface_flush(mask);
  blurAlpha(cairo_image_surface_get_data(mask), w, h, cairo_image_surface_get_stride(mask), r);
  cairo_surface_mark_dirty(mask);
  paintCoverage(p, mask, {left + ox, top + oy}, color);
  cairo_surface_destroy(mask);
}

// Whether no pixel of the picture changes what it is composited over.
bool isClear(const Image& image) {
  const uint32_t* pixels = image.pixels();
  const size_t count = static_cast<size_t>(image.pixelWidth()) * static_cast<size_t>(image.pixelHeight());
  return std::all_of(pixels, pixels + count, [](uint32_t pixel) { return pixel == 0; });
}

// Draws the layer's own content into its backing store, through a recording first so that a layer that draws
// nothing (most plain views) keeps no bitmap at all. Measuring a recording's ink replays it once more (an outlined
// text is stroked twice), so it is measured only when the content came out empty at its last drawing, or is drawn
// for the first time: content that showed something (a counter whose text changes) is replayed into its bitmap
// unmeasured, and the bitmap kept when a pixel came out.
// Within the clip of `cr`, its pixels become those of `from` (its top-left at `x`, `y`), or clear without `from`, as
// they are; `cr` paints over what it holds again afterwards.
void replacePixels(cairo_t* cr, cairo_surface_t* from, double x = 0, double y = 0) {
  if (from) {
    cairo_set_source_surface(cr, from, x, y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  } else {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  }
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void rasterise(Layer& layer, double scale) {
  auto& b = layer.backing();
  const LayerState& s = layer.model();
  const bool showedBefore = b.image != nullptr;
  b.valid = true;
  b.scale = scale;
  b.size = s.bounds.size;
  b.image = nullptr;
  b.empty = true;
  if (!(s.bounds.size.width > 0) || !(s.bounds.size.height > 0)) return;
  cairo_rectangle_t extents{0, 0, s.bounds.size.width, s.bounds.size.height};
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  {
    cairo_t* cr = cairo_create(rec);
    {
      Painter p(cr);
      p.clipRect(Rect(0, 0, s.bounds.size.width, s.bounds.size.height));
      p.translate(-s.bounds.origin.x, -s.bounds.origin.y);
      layer.drawContent(p, s);
    }
    cairo_destroy(cr);
  }
  bool inked = showedBefore;
  if (!inked) {
    double ix = 0, iy = 0, iw = 0, ih = 0;
    cairo_recording_surface_ink_extents(rec, &ix, &iy, &iw, &ih);
    inked = iw > 0 && ih > 0;
  }
  if (inked) {
    b.image = ImageRenderer::render(s.bounds.size, scale, false, [&](Painter& p) {
      cairo_set_source_surface(p.cairo(), rec, 0, 0);
      cairo_paint(p.cairo());
    });
    if (b.image && isClear(*b.image)) b.image = nullptr;
    b.empty = b.image == nullptr;
  }
  cairo_surface_destroy(rec);
}

void drawOwnContent(Layer& layer, const LayerState& s, Context& c) {
  if (!layer.drawsContent()) return;
  if (layer.contentDiffers(s)) {  // an animated path: drawn live each frame
    Painter::Saved saved(c.p);
    c.p.clipRect(s.bounds);
    layer.drawContent(c.p, s);
    return;
  }
  auto& b = layer.backing();
  if (!b.valid || b.scale != c.scale || b.size != layer.model().bounds.size) rasterise(layer, c.scale);
  if (!b.image) return;
  Size drawn = b.size == s.bounds.size ? b.image->size() : s.bounds.size;  // stretched while the size animates
  c.p.drawImage(*b.image, Rect(s.bounds.origin, drawn));
}

// A running fade blends the picture from before the change by the clock, whatever its presentation says.
bool fadesBySnapshot(const Layer& layer) {
  for (const auto& r : layer.runningAnimations()) {
    if (r.snapshot && dynamic_cast<const FadeTransition*>(r.animation.get())) return true;
  }
  return false;
}

// Whether the layer, as `s` shows it, paints nothing itself (but its picture, `besidesPicture`): no picture, fill,
// border or shadow, no mask or fade, and content of its own (a view's drawing) that came out empty; that content is
// drawn here when it is out of date, as the next frame would draw it.
bool paintsNothingOfItsOwn(Layer& layer, const LayerState& s, double scale, bool besidesPicture = false) {
  if ((s.contents && !besidesPicture) || (s.backgroundColor && s.backgroundColor->a > 0) ||
      (s.borderWidth > 0 && s.borderColor.a > 0) || (s.shadowOpacity > 0 && s.shadowColor.a > 0) || layer.mask() ||
      fadesBySnapshot(layer))
    return false;
  if (!layer.drawsContent()) return true;
  if (layer.contentDiffers(s)) return false;
  auto& b = layer.backing();
  if (!b.valid || b.scale != scale || b.size != layer.model().bounds.size) rasterise(layer, scale);
  return b.empty;
}

// Whether a layer tree (a mask) gives each pixel the same value whatever part of it a clip lets be drawn: only pictures
// and fills, its own drawing kept as a picture, upright, nothing animating, shadowed, masked or clipped round.
bool drawnAlikeUnderAnyClip(const Layer& layer) {
  const LayerState& s = layer.model();
  if (layer.hasAnimations() || layer.mask() || (layer.drawsContent() && layer.contentDiffers(s)) ||
      (s.shadowOpacity > 0 && s.shadowColor.a > 0) || (s.cornerRadius > 0 && s.masksToBounds) || s.transform.b != 0 ||
      s.transform.c != 0)
    return false;
  return std::all_of(layer.sublayers().begin(), layer.sublayers().end(),
                     [](const LayerPtr& sub) { return drawnAlikeUnderAnyClip(*sub); });
}

// Whether a layer turned on the frame, as `s` shows it through `toPixels` (its coordinates to the frame's pixels),
// paints nothing of its own but pictures, each copied from the turned copy kept of it: the same whatever clip cuts
// through it. A fill, border or clip of its bounds, turned, has antialiased edges that come out a shade different
// when a clip cuts them.
bool turnedAlikeUnderAnyClip(const Layer& layer, const LayerState& s, const AffineTransform& toPixels) {
  if ((s.backgroundColor && s.backgroundColor->a > 0) || (s.borderWidth > 0 && s.borderColor.a > 0) || s.masksToBounds)
    return false;
  if (s.contents && !Painter::turnsFromCopy(toPixels, placeContent(s.contentMode, s.contents->size(), s.bounds)))
    return false;
  return !layer.drawsContent() || Painter::turnsFromCopy(toPixels, s.bounds);
}

// What the layer shows now: its model, or its presentation (made in `animated`) while animations are attached.
const LayerState& shownState(const Layer& layer, std::optional<LayerState>& animated) {
  if (!layer.hasAnimations()) return layer.model();
  return animated.emplace(layer.presentation());
}

void renderTree(Layer& layer, Context& c, bool root, bool ignoreOwnOpacity = false);

// The sublayers in the order they are painted: by zPosition, in their own order where equal. A copy: a draw may
// change the tree.
std::vector<LayerPtr> paintingOrder(const Layer& layer) {
  const auto& subs = layer.sublayers();
  std::vector<LayerPtr> list(subs.begin(), subs.end());
  if (!std::all_of(list.begin(), list.end(), [](const LayerPtr& l) { return l->zPosition() == 0; }))
    std::stable_sort(list.begin(), list.end(),
                     [](const LayerPtr& a, const LayerPtr& b) { return a->zPosition() < b->zPosition(); });
  return list;
}

// Whether what `a` paints beneath its sublayers is painted before `b`: true for a layer `b` lies in and for a layer
// painted earlier along the tree, false for `b` itself, a layer in it and a layer painted after it. A layer of another
// tree counts as painted before.
bool paintedBefore(const Layer& a, const Layer& b) {
  std::vector<const Layer*> chain;  // b and the layers it lies in, innermost first
  for (const Layer* l = &b; l; l = l->superlayer()) chain.push_back(l);
  const Layer* branch = nullptr;  // of the layers a lies in (or a), the one just inside the layer shared with b
  for (const Layer* l = &a; l; branch = l, l = l->superlayer()) {
    const auto shared = std::find(chain.begin(), chain.end(), l);
    if (shared == chain.end()) continue;
    if (shared == chain.begin()) return false;  // b itself, or a lies in it
    if (!branch) return true;                   // b lies in a
    const Layer* branchOfB = *(shared - 1);
    for (const LayerPtr& sub : paintingOrder(*l)) {
      if (sub.get() == branch) return true;
      if (sub.get() == branchOfB) return false;
    }
    return false;
  }
  return true;
}

// The corner radius drawn: at most half the shorter side.
double cornerRadiusOf(const LayerState& s) {
  return std::min({s.cornerRadius, s.bounds.size.width / 2, s.bounds.size.height / 2});
}

void drawSublayers(Layer& layer, Context& c) {
  for (const LayerPtr& l : paintingOrder(layer)) renderTree(*l, c, false);
}

// Everything of the layer in its own coordinates except the group, shadow and mask around it.
void drawContents(Layer& layer, const LayerState& s, Context& c) {
  Painter& p = c.p;
  const Rect& b = s.bounds;
  const double radius = cornerRadiusOf(s);
  // A layer the backdrop lies in: what it paints beneath its sublayers is hidden.
  const bool beneath = c.backdrop != nullptr;
  if (!beneath && s.backgroundColor && s.backgroundColor->a > 0) {
    if (radius > 0) {
      p.fillRoundedRect(b, radius, *s.backgroundColor);
    } else {
      p.fillRect(b, *s.backgroundColor);
    }
  }
  {
    Painter::Saved saved(p);
    const bool roundedClip = s.masksToBounds && radius > 0;
    if (roundedClip) {
      p.beginRoundedClip(b, radius);
    } else if (s.masksToBounds) {
      p.clipRect(b);
    }
    if (!beneath) {
      if (s.contents) p.drawImage(*s.contents, placeContent(s.contentMode, s.contents->size(), b));
      drawOwnContent(layer, s, c);
    }
    drawSublayers(layer, c);
    if (roundedClip) p.endRoundedClip();
  }
  if (c.stopped) return;  // a border lies over the layer the drawing stopped at
  if (s.borderWidth > 0 && s.borderColor.a > 0) {
    const double w = std::min(s.borderWidth, std::min(b.size.width, b.size.height) / 2);
    if (w > 0) {
      const Rect inner = b.insetBy(w / 2, w / 2);
      if (radius > 0) {
        p.strokeRoundedRect(inner, std::max(0.0, radius - w / 2), w, s.borderColor);
      } else {
        StrokeStyle style;
        style.width = w;
        p.stroke(Path::rect(inner), s.borderColor, style);
      }
    }
  }
}

void drawBody(Layer& layer, const LayerState& s, Context& c) {
  // A running fade shows the picture from before the change fading out under the live layer fading in.
  for (const auto& r : layer.runningAnimations()) {
    if (!r.snapshot) continue;
    auto* fade = dynamic_cast<const FadeTransition*>(r.animation.get());
    if (!fade) continue;
    auto f = fade->fadeAt(c.now - r.start);
    if (!f) continue;
    c.p.drawImage(*r.snapshot, Rect(s.bounds.origin, r.snapshot->size()), 1 - *f);
    c.p.beginLayer(*f);
    drawContents(layer, s, c);
    c.p.endLayer();
    return;
  }
  drawContents(layer, s, c);
}

// The newest change of the layer's tree (sublayers and masks), or nothing while something in it below the layer
// animates: its drawing may then differ from frame to frame.
std::optional<uint64_t> newestChangeBelow(const Layer& layer, bool top = true) {
  if (!top && layer.isAnimating()) return std::nullopt;
  uint64_t newest = layer.changeSerial();
  for (const Layer* sub : {layer.mask().get()}) {
    if (!sub) continue;
    auto n = newestChangeBelow(*sub, false);
    if (!n) return std::nullopt;
    newest = std::max(newest, *n);
  }
  for (const LayerPtr& sub : layer.sublayers()) {
    auto n = newestChangeBelow(*sub, false);
    if (!n) return std::nullopt;
    newest = std::max(newest, *n);
  }
  return newest;
}

// What of a layer's look its shadow's shape depends on: not where it is placed (the device transform says that), nor
// its opacity or its shadow's colour and opacity (the kept coverage is painted in them).
LayerState castingLook(const LayerState& s) {
  LayerState look = s;
  look.position = {};
  look.anchorPoint = {};
  look.transform = {};
  look.zPosition = 0;
  look.opacity = 1;
  look.shadowOpacity = 0;
  look.shadowColor = Color::clear();
  return look;
}

// Whether the shadow a tracked layer cast at an earlier frame is still the one it casts, as `s` shows it placed by
// `device` (its coordinates to the frame's pixels, as the kept frame computes them): the same drawing, nothing below
// it animating, the same shape of shadow at the same place.
bool keptShadowHolds(const TrackedLayer& t, const Layer& layer, const LayerState& s, const AffineTransform& device) {
  if (!t.keptShadow) return false;
  const auto& kept = *t.keptShadow;
  if (kept.device != device || kept.offset != s.shadowOffset || kept.radius != s.shadowRadius) return false;
  const auto newest = newestChangeBelow(layer);
  return newest && kept.newestChange == *newest && kept.look == castingLook(s);
}

// The shadow of what a tracked layer draws (itself and its sublayers), as the frame shows it now: the one cast at an
// earlier frame while that drawing has not changed, else cast again and kept. Its coverage is drawn alone into a
// picture of the layer's extent on the frame, blurred as a shadow group's would be. Nothing when something below the
// layer animates.
const TrackedLayer::KeptShadow* keptShadow(Layer& layer, const LayerState& s, const TrackedLayer& t, Context& c) {
  const AffineTransform device = s.toSuperlayer().then(t.toPixels);
  if (keptShadowHolds(t, layer, s, device)) return &*t.keptShadow;
  t.keptShadow.reset();
  const auto newest = newestChangeBelow(layer);
  if (!newest) return nullptr;
  cairo_t* cr = c.p.cairo();
  const int r = shadowBoxRadius(cr, s.shadowRadius);
  double ox = s.shadowOffset.width, oy = s.shadowOffset.height;
  cairo_user_to_device_distance(cr, &ox, &oy);
  // The extent holds the caster and its shadow: grown by the blur and the offset, it holds the caster's blur too.
  const Rect area =
      t.extent.integral().insetBy(-(3 * r + 1 + std::ceil(std::fabs(ox))), -(3 * r + 1 + std::ceil(std::fabs(oy))));
  if (area.isEmpty() || area.width() > Image::kMaxSide || area.height() > Image::kMaxSide) return nullptr;
  const int w = static_cast<int>(area.width()), h = static_cast<int>(area.height());
  std::shared_ptr<cairo_surface_t> coverage(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h), cairo_surface_destroy);
  if (cairo_surface_status(coverage.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  {
    cairo_t* mc = cairo_create(coverage.get());
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    m.x0 -= area.minX();
    m.y0 -= area.minY();
    cairo_set_matrix(mc, &m);
    {
      Painter alone(mc);
      Context body{alone, c.scale, c.now};
      drawBody(layer, s, body);
    }
    cairo_destroy(mc);
  }
  cairo_surface_flush(coverage.get());
  blurAlpha(cairo_image_surface_get_data(coverage.get()), w, h, cairo_image_surface_get_stride(coverage.get()), r);
  cairo_surface_mark_dirty(coverage.get());
  t.keptShadow = TrackedLayer::KeptShadow{
      std::move(coverage), {area.minX() + ox, area.minY() + oy}, device, castingLook(s), *newest, s.shadowOffset,
      s.shadowRadius};
  return &*t.keptShadow;
}

void renderTree(Layer& layer, Context& c, bool root, bool ignoreOwnOpacity) {
  if (c.stopped) return;
  if (&layer == c.stopAt) {
    c.stopped = true;
    return;
  }
  const TrackedLayer* tracked = nullptr;
  if (c.tracked && !root) {
    auto it = c.tracked->find(&layer);
    if (it != c.tracked->end()) tracked = &it->second;
    if (tracked && !tracked->extent.intersects(c.cull)) return;
  }
  if (c.backdrop == &layer) {
    c.backdrop = nullptr;  // reached: it and what is painted after it are drawn
  } else if (c.backdrop) {
    const Layer* above = c.backdrop->superlayer();
    while (above && above != &layer) above = above->superlayer();
    if (!above) return;  // beneath the backdrop
  }
  std::optional<LayerState> animated;  // made only for a layer that animates
  // A kept frame draws an animating layer as its last update found it: held as drawn while its change is too small
  // to see.
  const LayerState& s = tracked && tracked->shown ? *tracked->shown : shownState(layer, animated);
  const double opacity = ignoreOwnOpacity ? 1.0 : s.opacity;
  if (s.hidden || opacity < tuning::kDrawAlphaThreshold) return;
  Painter& p = c.p;
  Painter::Saved saved(p);
  if (root) {
    p.translate(-s.bounds.origin.x, -s.bounds.origin.y);
  } else {
    AffineTransform m = s.toSuperlayer();
    if (!m.isInvertible()) return;  // collapsed to nothing
    p.concat(m);
  }
  const bool group = opacity < 1;
  const bool shadow = s.shadowOpacity > 0 && s.shadowColor.a > 0;
  const Color shadowColor = s.shadowColor.withAlpha(s.shadowColor.a * s.shadowOpacity);
  Layer* mask = layer.mask().get();
  // A group is a picture of the whole clip, the whole frame at first, until it is composited: it is cut to where
  // the layer draws.
  if ((group || mask) && tracked) p.clipToPixels(tracked->extent.integral());
  if (group) p.beginLayer(opacity);
  if (shadow && s.shadowPath) shadowOfPath(p, *s.shadowPath, s.shadowOffset, s.shadowRadius, shadowColor);
  bool composite = shadow && !s.shadowPath;
  // A glow pulses on a drawing that stays the same: its shadow is cast once and painted again at every frame.
  if (composite && tracked && !mask && !fadesBySnapshot(layer)) {
    if (const auto* kept = keptShadow(layer, s, *tracked, c)) {
      paintCoverage(p, kept->coverage.get(), kept->at, shadowColor);
      composite = false;
    }
  }
  if (composite) {
    std::optional<Rect> within;
    if (tracked) within = tracked->extent;
    p.beginShadow(s.shadowOffset, s.shadowRadius, shadowColor, within);
  }
  if (mask) {
    cairo_push_group(p.cairo());
  }
  drawBody(layer, s, c);
  if (mask) {
    cairo_t* cr = p.cairo();
    cairo_pattern_t* content = cairo_pop_group(cr);
    cairo_push_group(cr);
    renderTree(*mask, c, false);
    cairo_pattern_t* alpha = cairo_pop_group(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, alpha);
    cairo_pattern_destroy(alpha);
    cairo_pattern_destroy(content);
  }
  if (composite) p.endShadow();
  if (group) p.endLayer();
}

}  // namespace

void Renderer::renderLayer(Layer& root, Painter& p) {
  Context c{p, scaleOf(p), plat::now()};
  renderTree(root, c, true);
  root.clearRenderMarks();
}

void Renderer::render(View& root, Painter& p) {
  root.layoutIfNeeded();
  renderLayer(root.layer(), p);
}

ImagePtr Renderer::snapshot(View& view, double scale) {
  view.layoutIfNeeded();
  Size size = view.bounds().size;
  if (!(size.width > 0) || !(size.height > 0)) return nullptr;
  return ImageRenderer::render(size, scale, false, [&](Painter& p) { renderLayer(view.layer(), p); });
}

ImagePtr Renderer::snapshotLayer(Layer& layer, double scale) {
  Size size = layer.bounds().size;
  if (!(size.width > 0) || !(size.height > 0)) return nullptr;
  return ImageRenderer::render(size, scale, false, [&](Painter& p) {
    Context c{p, scaleOf(p), plat::now()};
    renderTree(layer, c, true, true);
  });
}

Result<void> Renderer::writePng(View& view, const std::filesystem::path& file, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return makeError("render", "the scale must be a positive number");
  ImagePtr image = snapshot(view, scale);
  if (!image) return makeError("render", "nothing to render: the view has no area (or is too large)");
  std::vector<uint8_t> png = image->png();
  if (png.empty()) return makeError("render", "could not encode the picture");
  return writeFileAtomically(file, png,
                             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

bool Renderer::needsDisplay(const View& root) {
  return root.layer().needsRender() || root.layer().animationDue() <= plat::now() || root.needsLayout();
}

// ---------------------------------------------------------------------------------------------------------
// RetainedFrame

namespace {

// A partial update covering more than this share of the picture draws all of it instead. While a picture turns, a
// larger share: its step, drawn from what is kept beneath it, already covers much of the picture (a pop-up's rays), and
// drawn whole, the frame would draw all that lies beneath it too.
constexpr double kFullRepaintShare = 0.5;
constexpr double kFullRepaintShareWhileTurning = 0.8;
const Color kDamageOutline{1, 0, 0.3, 1};
// The stats line of the damage outlines: its text size in points, and the widest text it holds, which sizes its box.
constexpr double kStatsPoints = 9;
constexpr char kStatsWidest[] = "888.88 ms  88888888 px  100.0 %";
// How far in from its edges a picture's opaque middle is taken to hide what lies beneath, in the picture's own pixels
// and in the frame's: filtered to another size, the middle's edge pixels blend with their clear neighbours.
constexpr double kCoverMarginSourcePixels = 3;
constexpr double kCoverMarginPixels = 2;

// The whole pixels inside a region of the frame.
Rect wholePixelsWithin(const Rect& r) {
  if (r.isEmpty()) return Rect();
  const double left = std::ceil(r.minX()), top = std::ceil(r.minY());
  const double right = std::floor(r.maxX()), bottom = std::floor(r.maxY());
  return right > left && bottom > top ? Rect(left, top, right - left, bottom - top) : Rect();
}

// The area the rectangles cover together, what they share counted once.
double coveredArea(const std::vector<Rect>& rects) {
  std::vector<double> edges;
  for (const Rect& r : rects) {
    if (r.isEmpty()) continue;
    edges.push_back(r.minX());
    edges.push_back(r.maxX());
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  double area = 0;
  std::vector<std::pair<double, double>> spans;  // of the rectangles across one strip between two edges
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    spans.clear();
    for (const Rect& r : rects) {
      if (!r.isEmpty() && r.minX() <= edges[i] && r.maxX() >= edges[i + 1]) spans.emplace_back(r.minY(), r.maxY());
    }
    std::sort(spans.begin(), spans.end());
    double covered = 0, bottom = -std::numeric_limits<double>::infinity();
    for (const auto& [top, end] : spans) {
      covered += std::max(0.0, end - std::max(top, bottom));
      bottom = std::max(bottom, end);
    }
    area += covered * (edges[i + 1] - edges[i]);
  }
  return area;
}

// Whether the rectangles together cover all of `area`.
bool covers(const std::vector<Rect>& rects, const Rect& area) {
  std::vector<Rect> inside;
  for (const Rect& r : rects) inside.push_back(r.intersection(area));
  return coveredArea(inside) >= area.width() * area.height();
}

// What of the rectangles lies outside `hole`: of each, up to four bands around the part in it.
std::vector<Rect> outside(const std::vector<Rect>& rects, const Rect& hole) {
  std::vector<Rect> left;
  for (const Rect& r : rects) {
    const Rect middle = r.intersection(hole);
    if (middle.isEmpty()) {
      left.push_back(r);
      continue;
    }
    for (const Rect& band : {Rect(r.minX(), r.minY(), r.width(), middle.minY() - r.minY()),
                             Rect(r.minX(), middle.maxY(), r.width(), r.maxY() - middle.maxY()),
                             Rect(r.minX(), middle.minY(), middle.minX() - r.minX(), middle.height()),
                             Rect(middle.maxX(), middle.minY(), r.maxX() - middle.maxX(), middle.height())}) {
      if (!band.isEmpty()) left.push_back(band);
    }
  }
  return left;
}

// Clips the drawing to the rectangles.
void clipTo(cairo_t* cr, const std::vector<Rect>& rects) {
  for (const Rect& r : rects) cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
  cairo_clip(cr);
}

// Whether two looks of a layer differ only in their shadow's opacity or colour.
bool differsInShadowOnly(const LayerState& was, const LayerState& now) {
  if (now.shadowOpacity == was.shadowOpacity && now.shadowColor == was.shadowColor) return false;
  LayerState same = now;
  same.shadowOpacity = was.shadowOpacity;
  same.shadowColor = was.shadowColor;
  return same == was;
}

// Where a tracked layer hides all beneath it: its opaque background, or its picture's opaque middle.
Rect opaqueCover(const TrackedLayer& t) {
  Rect cover = t.opaqueBackground;
  if (t.picture && !t.pictureAt.isEmpty()) {
    const Rect core = t.picture->opaqueCore();
    const Size size = t.picture->size();
    if (!core.isEmpty() && size.width > 0 && size.height > 0) {
      const double sx = t.pictureAt.width() / size.width, sy = t.pictureAt.height() / size.height;
      // A picture opaque to its edges is opaque however it is filtered.
      const double margin = core == Rect({0, 0}, size)
                                ? 0
                                : kCoverMarginPixels + kCoverMarginSourcePixels * std::max(sx, sy) / t.picture->scale();
      const Rect placed(t.pictureAt.minX() + core.minX() * sx, t.pictureAt.minY() + core.minY() * sy, core.width() * sx,
                        core.height() * sy);
      const Rect middle = wholePixelsWithin(placed.insetBy(margin, margin).intersection(t.pictureClip));
      if (middle.width() * middle.height() > cover.width() * cover.height()) cover = middle;
    }
  }
  return cover;
}

}  // namespace

struct RetainedFrame::Impl {
  cairo_surface_t* surface = nullptr;
  int width = 0, height = 0;
  double scale = 0;
  bool invalid = true;
  bool newPicture = false;  // the picture was just made: Cairo gives it cleared
  bool showDamage = false;
  bool lastFull = false;
  std::vector<Rect> damage;
  std::vector<Rect> outlines;  // the outlines drawn at the last update, one-pixel strips cleaned at the next
  RetainedFrame::Stats stats;
  double drawn = 0;   // of the update going on: the pixels drawn from the layers (Stats::drawnPixels)
  uint64_t seen = 0;  // the latest change serial at the last update
  Date visibleChange{std::numeric_limits<double>::infinity()};
  uint64_t stamp = 0;
  TrackedLayers tracked;
  // Of the update going on: the layers recorded or passed over with their trees, and those found animating.
  size_t accounted = 0, animatingFound = 0;
  // Of the update going on: each damaged region as addDamage grew it, with the layer that made it (null: one that left
  // the tree) and why: its look changed (its model, or an animation of it), or it is drawn only whole and the damage
  // touched it; and the turning pictures found.
  enum class Cause { Changed, Animated, Whole };
  struct DamageSource {
    Rect area;
    const Layer* layer;
    Cause cause;
  };
  std::vector<DamageSource> damageSources;
  std::vector<const Layer*> turningFound;
  // What lies beneath a turning picture (TrackedLayer::turning), kept while it turns: a picture of the frame's size
  // whose pixels over `area` (what the frames drawn from it needed) hold everything painted before that layer, but for
  // its `stale` parts, which are drawn again when it is next used. Where only the turning picture and what lies over it
  // changed, a frame copies it back and draws from the turning picture on, instead of drawing the room beneath the
  // picture again at every step.
  //
  // A picture whose turns repeat (Image::turnSymmetry) shows a handful of looks, one after the other: the frame's
  // pixels over all it can reach (reach) with a look seen twice are kept too, and a step to a look kept is a copy, but
  // for what else changed there since (the room moving beneath), which is drawn again as the frame draws it and kept
  // with the look.
  struct KeptLook {
    ImagePtr picture;
    Rect place;            // where the picture is placed in the layer
    AffineTransform turn;  // the least turn that shows it so (Painter::leastTurn)
    bool upright = false;  // drawn upright, not through a turned copy
    double opacity = 1;
    Rect area;                                // of the frame, in pixels
    std::shared_ptr<cairo_surface_t> pixels;  // area's size
    std::vector<Rect> stale;                  // where something else changed since: drawn again at its next use
  };
  struct KeptBeneath {
    std::shared_ptr<cairo_surface_t> pixels;
    Rect area;
    std::vector<Rect> stale;
    std::vector<KeptLook> looks;    // the newest first
    std::vector<KeptLook> sighted;  // looks drawn once, without pixels
  };
  // A kept look's stale parts beyond this many are drawn again as the one box that holds them.
  static constexpr size_t kStaleParts = 16;
  static constexpr size_t kKeptLooks = 8;
  std::unordered_map<const Layer*, KeptBeneath> beneath;

  ~Impl() {
    if (surface) cairo_surface_destroy(surface);
  }

  Rect picture() const { return Rect(0, 0, width, height); }

  // Adds a region in pixels, grown to whole pixels and one more for antialiased edges; overlapping regions merge
  // into their bounding box unless it is larger than the two together (a frame round a still middle).
  void addDamage(const Rect& area, const Layer* source, Cause cause) {
    if (area.isEmpty()) return;
    Rect r = area.integral().insetBy(-1, -1).intersection(picture());
    if (r.isEmpty()) return;
    damageSources.push_back({r, source, cause});
    const auto size = [](const Rect& a) { return a.width() * a.height(); };
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < damage.size(); ++i) {
        if (damage[i].intersects(r) && size(r.unionWith(damage[i])) <= size(r) + size(damage[i])) {
          r = r.unionWith(damage[i]);
          damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
          merged = true;
          break;
        }
      }
    }
    damage.push_back(r);
  }

  // Damages `area` but for what lies wholly within `kept`: the strips around it.
  void addDamageAround(const Rect& area, const Rect& kept, const Layer* source) {
    for (const Rect& band : outside({area}, kept)) addDamage(band, source, Cause::Animated);
  }

  // The whole pixels a tracked layer's drawing can touch, as addDamage grows its extent.
  Rect touchedBy(const TrackedLayer& t) const {
    return t.extent.isEmpty() ? Rect() : t.extent.integral().insetBy(-1, -1).intersection(picture());
  }

  double damagedArea() const {
    double area = 0;
    for (const Rect& r : damage) area += r.width() * r.height();
    return area;
  }

  // Records where the layer's tree shows now and damages what changed; returns that extent. `plainClip` is what the
  // layers it lies in let show of it, in pixels, when they are all drawn plainly (no group, shadow, mask, fade, turned
  // or rounded clip); nothing otherwise. With `passOverQuiet`, a tree that lies where it lay, under the same plain
  // clip, in which nothing changed since the last update and nothing animated then, keeps its records as they are: a
  // frame visits only the trees that changed.
  Rect visit(Layer& layer, const AffineTransform& parentToPixels, bool root, std::optional<Rect> plainClip,
             bool passOverQuiet) {
    auto [entry, fresh] = tracked.try_emplace(&layer);
    TrackedLayer& t = entry->second;  // stays valid while the map grows
    if (passOverQuiet && !fresh && !root && t.quiet && layer.treeChangeSerial() <= seen &&
        t.toPixels == parentToPixels && t.plainClip == plainClip) {
      accounted += t.layers;
      return t.extent;
    }
    t.plainClip = plainClip;
    const size_t accountedBefore = accounted++, animatingBefore = animatingFound;
    std::optional<LayerState> animated;
    const LayerState& now = shownState(layer, animated);
    const Rect before = t.extent;
    const bool animating = layer.isAnimating();
    const bool changed = fresh || layer.changeSerial() > seen || (layer.mask() && layer.mask()->changeSerial() > seen);
    // What an animation changed less than a player can see since the layer was drawn leaves it as drawn, in place
    // and in look, until the change shows: a frame another layer asks for redraws nothing of it.
    const bool held = animating && t.animating && t.shown && !changed && !visiblyChanged(layer, t, now);
    const bool looksNew =
        !held && (animating || t.animating) && (!t.shown || !(*t.shown == now) || fadesBySnapshot(layer));
    const bool ownChange = changed || looksNew;
    // A glow's pulse changes nothing where the layer's own opaque paint lies over its shadow.
    const bool shadowOnly = looksNew && !changed && t.shown && differsInShadowOnly(*t.shown, now);
    t.stamp = stamp;
    t.animating = animating;
    t.toPixels = parentToPixels;
    if (animating) ++animatingFound;
    if (!animating) {
      t.shown.reset();
    } else if (!held) {
      t.shown = now;
    }
    const LayerState& s = held ? *t.shown : now;
    t.opaqueBackground = t.pictureAt = t.pictureClip = Rect();
    t.picture = nullptr;
    const bool wasTurning = std::exchange(t.turning, false);

    Rect extent;
    const bool shows =
        !s.hidden && s.opacity >= tuning::kDrawAlphaThreshold && (root || s.toSuperlayer().isInvertible());
    if (shows) {
      const AffineTransform m =
          (root ? AffineTransform::translation(-s.bounds.origin.x, -s.bounds.origin.y) : s.toSuperlayer())
              .then(parentToPixels);
      Rect own = s.bounds;
      if (s.contents && !s.masksToBounds)
        own = own.unionWith(placeContent(s.contentMode, s.contents->size(), s.bounds));
      extent = m.apply(own);
      // A picture alone reaches no farther than its ink: turned, a round one covers far less than its corners' box. One
      // that turns goes on turning through the steps that stand it upright. One whose turns repeat, turning, reaches
      // the box its ink turns within at every step: the looks kept of its steps (lookOf) cover the same pixels.
      const bool turned = m.b != 0 || m.c != 0;
      if (s.contents && !s.masksToBounds && (turned || (wasTurning && animating)) &&
          paintsNothingOfItsOwn(layer, s, scale, true)) {
        const Rect place = placeContent(s.contentMode, s.contents->size(), s.bounds);
        extent = animating && s.contents->turnSymmetry() > 1 ? Painter::inkCircleBox(*s.contents, m, place)
                                                             : Painter::inkBox(*s.contents, m, place);
        t.turning = animating && plainClip && !extent.isEmpty();
        if (t.turning) turningFound.push_back(&layer);
      }
      // Where nothing of the layer's own is painted, showing, hiding or moving it changes no pixel but its
      // sublayers' (a picture view whose picture is missing, a plain container): it damages nothing itself.
      if (extent.intersects(picture()) && paintsNothingOfItsOwn(layer, s, scale)) extent = Rect();
      const bool shadowed = s.shadowOpacity > 0 && s.shadowColor.a > 0;
      const bool roundedClip = s.cornerRadius > 0 && s.masksToBounds;
      // Its own shadow lies beneath what it paints; sublayers lie in its shadow's group and inside its clip.
      if (plainClip && (s.opacity < 1 || layer.mask() || fadesBySnapshot(layer) || m.b != 0 || m.c != 0))
        plainClip.reset();
      if (plainClip) {
        if (s.backgroundColor && s.backgroundColor->a >= 1) {
          // Rounded, it hides what lies beneath but for its corners: the larger of its bands between them.
          const double radius = std::max(0.0, cornerRadiusOf(s));
          const Rect across = s.bounds.insetBy(radius, 0), down = s.bounds.insetBy(0, radius);
          const Rect band = across.width() * across.height() >= down.width() * down.height() ? across : down;
          t.opaqueBackground = wholePixelsWithin(m.apply(band).intersection(*plainClip));
        }
        if (s.contents && !s.contents->caps() && !roundedClip) {
          t.picture = s.contents;
          t.pictureAt = m.apply(placeContent(s.contentMode, s.contents->size(), s.bounds));
          t.pictureClip = s.masksToBounds ? plainClip->intersection(m.apply(s.bounds)) : *plainClip;
        }
        if (shadowed || roundedClip) {
          plainClip.reset();
        } else if (s.masksToBounds) {
          plainClip = plainClip->intersection(m.apply(s.bounds));
        }
      }
      Rect subs;
      for (const LayerPtr& sub : layer.sublayers())
        subs = subs.unionWith(visit(*sub, m, false, plainClip, passOverQuiet));
      if (s.masksToBounds) subs = subs.intersection(m.apply(s.bounds));
      extent = extent.unionWith(subs);
      // A glow painted from the shadow cast at an earlier frame comes out the same whatever part of it is drawn.
      const bool shadowKept =
          shadowed && !s.shadowPath && !layer.mask() && !fadesBySnapshot(layer) && keptShadowHolds(t, layer, s, m);
      t.whole = (shadowed && !shadowKept) || ((m.b != 0 || m.c != 0) && !turnedAlikeUnderAnyClip(layer, s, m)) ||
                (roundedClip && !Painter::clipsRoundFromPicture(m, s.bounds, cornerRadiusOf(s))) ||
                (layer.mask() && !drawnAlikeUnderAnyClip(*layer.mask())) ||
                (layer.drawsContent() && layer.contentDiffers(s));
      if (shadowed) {
        const Rect caster = s.shadowPath ? m.apply(s.shadowPath->bounds()) : extent;
        const Size offset = m.apply(s.shadowOffset);
        const double blur = 2 * s.shadowRadius * std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) + 2;
        extent = extent.unionWith(caster.offsetBy(offset.width, offset.height).insetBy(-blur, -blur));
      }
    }
    t.extent = extent;
    t.layers = accounted - accountedBefore;
    t.quiet = animatingFound == animatingBefore;
    if (shadowOnly && before == extent) {
      addDamageAround(extent, opaqueCover(t), &layer);
    } else if (ownChange) {
      const Cause cause = changed ? Cause::Changed : Cause::Animated;
      addDamage(before, &layer, cause);
      addDamage(extent, &layer, cause);
    }
    return extent;
  }

  // Seconds until something animating shows a change a player can see on the picture: a move of a pixel, a visible
  // step of its opacity or a colour, anything else that differs at all. Looked for at the ticks of the frame clock,
  // from the animations' own next change on, up to the horizon.
  double secondsUntilVisibleChange(const Layer& root) const {
    const double firstChange = root.secondsUntilAnimationChange();
    if (!(firstChange < tuning::kVisibleChangeHorizon)) return firstChange;
    const Date now = plat::now();
    double soonest = tuning::kVisibleChangeHorizon;
    for (const auto& [layer, t] : tracked) {
      if (!t.animating || !t.shown) continue;
      for (double ahead = std::max(firstChange, tuning::kFrameSeconds); ahead < soonest;
           ahead += tuning::kFrameSeconds) {
        if (visiblyChanged(*layer, t, layer->presentationAt(now + ahead))) {
          soonest = ahead;
          break;
        }
      }
    }
    return soonest;
  }

  // Whether the layer looking `now` shows a change a player can see from how it was last drawn.
  bool visiblyChanged(const Layer& layer, const TrackedLayer& t, const LayerState& now) const {
    if (fadesBySnapshot(layer)) return true;
    const LayerState& was = *t.shown;
    if (now == was) return false;
    const auto shows = [](const LayerState& s) { return !s.hidden && s.opacity >= tuning::kDrawAlphaThreshold; };
    if (shows(now) != shows(was)) return true;
    if (!shows(was)) return false;
    const AffineTransform before = was.toSuperlayer().then(t.toPixels);
    const AffineTransform after = now.toSuperlayer().then(t.toPixels);
    if (!before.isInvertible() || !after.isInvertible()) return true;
    // The drawing, sublayers and shadow with it, where it was and where it goes: off the picture nothing shows.
    const AffineTransform moved = before.inverted().then(after);
    if (!t.extent.isEmpty() && !t.extent.intersects(picture()) && !moved.apply(t.extent).intersects(picture()))
      return false;
    double farthest = 0;
    for (const Rect& area : {t.extent, before.apply(was.bounds)}) {
      for (const Point c : {Point{area.minX(), area.minY()}, Point{area.maxX(), area.minY()},
                            Point{area.minX(), area.maxY()}, Point{area.maxX(), area.maxY()}}) {
        const Point to = moved.apply(c);
        farthest = std::max(farthest, std::hypot(to.x - c.x, to.y - c.y));
      }
    }
    const Size sizeBefore = before.apply(was.bounds.size), sizeAfter = after.apply(now.bounds.size);
    farthest = std::max(
        {farthest, std::fabs(sizeAfter.width - sizeBefore.width), std::fabs(sizeAfter.height - sizeBefore.height)});
    if (farthest >= tuning::kVisibleMovePixels) return true;
    // Lengths drawn in pixels, opacities and colours in steps a player can tell apart.
    const double pixels = std::sqrt(std::fabs(t.toPixels.a * t.toPixels.d - t.toPixels.b * t.toPixels.c));
    const auto length = [&](double a, double b) { return std::fabs(a - b) * pixels >= tuning::kVisibleMovePixels; };
    const auto step = [](double a, double b) { return std::fabs(a - b) >= tuning::kVisibleOpacityStep; };
    const auto colour = [&](const Color& a, const Color& b) {
      return step(a.r, b.r) || step(a.g, b.g) || step(a.b, b.b) || step(a.a, b.a);
    };
    const auto maybeColour = [&](const std::optional<Color>& a, const std::optional<Color>& b) {
      return a.has_value() != b.has_value() || (a && colour(*a, *b));
    };
    const Size offsetBefore = t.toPixels.apply(was.shadowOffset), offsetAfter = t.toPixels.apply(now.shadowOffset);
    // Beyond the edge of what casts it, where it is seen, a blurred shadow covers at most about half: its opacity
    // shows at half its step.
    if (step(now.opacity, was.opacity) || step(now.shadowOpacity / 2, was.shadowOpacity / 2) ||
        length(now.cornerRadius, was.cornerRadius) || length(now.borderWidth, was.borderWidth) ||
        length(now.shadowRadius, was.shadowRadius) || length(now.lineWidth, was.lineWidth) ||
        std::hypot(offsetAfter.width - offsetBefore.width, offsetAfter.height - offsetBefore.height) >=
            tuning::kVisibleMovePixels ||
        colour(now.borderColor, was.borderColor) || colour(now.shadowColor, was.shadowColor) ||
        maybeColour(now.backgroundColor, was.backgroundColor) || maybeColour(now.fillColor, was.fillColor) ||
        maybeColour(now.strokeColor, was.strokeColor))
      return true;
    // What is left differs at all (a picture, a path, the order): that shows. Compared field by field: a copy of the
    // look to compare whole would cost more than the rest of this frame's look at the layer.
    return now.zPosition != was.zPosition || now.hidden != was.hidden || now.masksToBounds != was.masksToBounds ||
           now.shadowPath != was.shadowPath || now.contents != was.contents || now.contentMode != was.contentMode ||
           now.path != was.path || now.strokeStart != was.strokeStart || now.strokeEnd != was.strokeEnd;
  }

  void collectDamage(View& root) {
    ++stamp;
    damage.clear();
    damageSources.clear();
    turningFound.clear();
    const AffineTransform toPixels = AffineTransform::scale(scale, scale);
    accounted = animatingFound = 0;
    // A new picture (a new size) records every layer again.
    visit(root.layer(), toPixels, true, picture(), !invalid);
    // More records than layers found: some layers left the tree (or went under a hidden one). Every record of the
    // tree is stamped again to find them; they uncover where they were.
    if (accounted != tracked.size()) {
      turningFound.clear();
      visit(root.layer(), toPixels, true, picture(), false);
      for (auto it = tracked.begin(); it != tracked.end();) {
        if (it->second.stamp == stamp) {
          ++it;
          continue;
        }
        addDamage(it->second.extent, nullptr, Cause::Changed);
        it = tracked.erase(it);
      }
    }
    // Whatever is drawn only whole and touched by the damage is drawn whole.
    for (bool grew = !damage.empty(); grew;) {
      grew = false;
      for (const auto& [layer, t] : tracked) {
        if (!t.whole || t.extent.isEmpty()) continue;
        bool touched = false, inside = false;
        for (const Rect& r : damage) {
          touched = touched || r.intersects(t.extent);
          inside = inside || r.contains(t.extent.integral().intersection(picture()));
        }
        if (touched && !inside) {
          addDamage(t.extent, layer, Cause::Whole);
          grew = true;
        }
      }
    }
  }

  // Brings what is kept beneath the turning pictures up to date with this update's damage: a part a layer painted
  // before the turning picture changed is stale. A picture that no longer turns or left the tree, or a new frame, gives
  // up what was kept.
  void keepBeneath() {
    for (auto it = beneath.begin(); it != beneath.end();) {
      const auto found = tracked.find(it->first);
      KeptBeneath& kept = it->second;
      if (invalid || found == tracked.end() || !found->second.turning) {
        it = beneath.erase(it);
        continue;
      }
      const Layer& turning = *it->first;
      std::vector<Rect> stale;
      for (const auto& [r, source, cause] : damageSources) {
        if (cause == Cause::Whole) continue;
        if (r.intersects(kept.area) && (!source || paintedBefore(*source, turning))) stale.push_back(r);
        // The turning picture's own steps leave its kept looks as they are; any other change there does not.
        if (source == &turning && cause == Cause::Animated) continue;
        for (KeptLook& look : kept.looks) {
          const Rect part = r.intersection(look.area);
          if (part.isEmpty()) continue;
          look.stale.push_back(part);
          if (look.stale.size() > kStaleParts) {
            Rect box;
            for (const Rect& each : look.stale) box = box.unionWith(each);
            look.stale = {box};
          }
        }
      }
      // A layer drawn only whole is drawn again whole where a stale part touches it, as the frame draws it.
      for (const Rect& r : grownByWhole(std::move(stale))) {
        if (const Rect part = r.intersection(kept.area); !part.isEmpty()) kept.stale.push_back(part);
      }
      ++it;
    }
  }

  // `parts` with the extents of the layers drawn only whole that they reach into, as the frame's damage grows.
  std::vector<Rect> grownByWhole(std::vector<Rect> parts) const {
    for (bool grew = !parts.empty(); grew;) {
      grew = false;
      for (const auto& [layer, t] : tracked) {
        if (!t.whole || t.extent.isEmpty()) continue;
        const Rect whole = touchedBy(t);
        const bool touched =
            std::any_of(parts.begin(), parts.end(), [&](const Rect& p) { return p.intersects(whole); });
        const bool inside = std::any_of(parts.begin(), parts.end(), [&](const Rect& p) { return p.contains(whole); });
        if (touched && !inside) {
          parts.push_back(whole);
          grew = true;
        }
      }
    }
    return parts;
  }

  // The turning picture to draw `box` from, from what is kept beneath it: the last painted of those whose own step
  // damaged the box (the more is copied), but for one beneath which other changes cover more than half the box (the
  // room moving beneath it between its steps, another turning picture stepping beneath it): those are drawn twice, into
  // the kept picture and then over it, where drawing the box at once costs less. Null when none is worth it.
  const Layer* steppedOver(const Rect& box) const {
    const Layer* last = nullptr;
    std::vector<Rect> under;
    for (const Layer* layer : turningFound) {
      if (last && paintedBefore(*layer, *last)) continue;
      under.clear();
      bool stepped = false;
      for (const DamageSource& d : damageSources) {
        const Rect part = d.area.intersection(box);
        if (part.isEmpty()) continue;
        if (d.layer == layer) {
          stepped = stepped || d.cause != Cause::Whole;
        } else if (!d.layer || paintedBefore(*d.layer, *layer)) {
          under.push_back(part);
        }
      }
      if (stepped && coveredArea(under) <= box.width() * box.height() / 2) last = layer;
    }
    return last;
  }

  // What a look of a turning picture is kept over: all its drawing can touch, and all of the layers drawn only whole
  // that reach into that, so that none is drawn cut by its edge.
  Rect reach(const TrackedLayer& t) const {
    Rect area = touchedBy(t);
    for (Rect grown = area;; area = grown) {
      for (const Rect& part : grownByWhole({area})) grown = grown.unionWith(part);
      if (grown == area) return area;
    }
  }

  // The look of a turning picture whose turns repeat, as its kept looks tell them apart, with the area it is kept over
  // (no pixels yet); none for one whose turns do not repeat.
  std::optional<KeptLook> lookOf(const Layer& layer) const {
    const TrackedLayer& t = tracked.at(&layer);
    const LayerState& s = t.shown ? *t.shown : layer.model();
    if (!s.contents || s.contents->turnSymmetry() <= 1) return std::nullopt;
    const Rect place = placeContent(s.contentMode, s.contents->size(), s.bounds);
    const AffineTransform m = s.toSuperlayer().then(t.toPixels);
    return KeptLook{s.contents, place,  Painter::leastTurn(*s.contents, m, place), m.b == 0 && m.c == 0, s.opacity,
                    reach(t),   nullptr};
  }

  // Of the looks kept (or only sighted) beneath `layer`, the one that shows `look` over `box`; null when none does.
  KeptLook* keptLook(const Layer& layer, const KeptLook& look, const Rect& box, bool sighted = false) {
    const auto kept = beneath.find(&layer);
    if (kept == beneath.end()) return nullptr;
    for (KeptLook& candidate : sighted ? kept->second.sighted : kept->second.looks) {
      if (candidate.picture == look.picture && candidate.place == look.place && candidate.upright == look.upright &&
          candidate.opacity == look.opacity && candidate.area.contains(box) &&
          Image::placesAlike(candidate.turn, look.turn, look.place))
        return &candidate;
    }
    return nullptr;
  }

  // Draws the parts of a kept look of the turning `layer` where something else changed since it was kept, as the frame
  // draws them (what is kept beneath the layer, the layer and what lies over it), on `cr`, the frame's, clipped to the
  // pass's `rects`; and keeps them with the look.
  void drawStaleParts(View& root, const Layer& layer, KeptLook& look, cairo_t* cr, const std::vector<Rect>& rects) {
    const std::vector<Rect> parts = grownByWhole(std::exchange(look.stale, {}));
    Rect box;
    for (const Rect& part : parts) box = box.unionWith(part);
    const KeptBeneath* kept = keptBeneath(root, layer, box);
    cairo_save(cr);
    clipTo(cr, parts);
    std::vector<Rect> drawnParts;
    for (const Rect& part : parts) {
      for (const Rect& r : rects) drawnParts.push_back(part.intersection(r));
    }
    drawn += coveredArea(drawnParts);
    replacePixels(cr, kept ? kept->pixels.get() : nullptr);
    {
      Painter p(cr);
      p.scale(scale, scale);
      Context c{p, scale, plat::now(), &tracked, box, kept ? &layer : nullptr};
      renderTree(root.layer(), c, true);
    }
    cairo_restore(cr);
    // The look takes the parts drawn now, as far as it reaches.
    cairo_t* into = cairo_create(look.pixels.get());
    for (const Rect& part : parts) {
      const Rect inside = part.intersection(look.area);
      cairo_rectangle(into, inside.minX() - look.area.minX(), inside.minY() - look.area.minY(), inside.width(),
                      inside.height());
    }
    cairo_clip(into);
    replacePixels(into, surface, -look.area.minX(), -look.area.minY());
    cairo_destroy(into);
    cairo_surface_flush(look.pixels.get());
  }

  // Keeps the frame's pixels over `look.area` as those of that look of the turning `layer` when it was seen there
  // before, else notes it seen.
  void keepLook(const Layer& layer, KeptLook look) {
    const auto kept = beneath.find(&layer);
    if (kept == beneath.end()) return;
    if (!keptLook(layer, look, look.area, true)) {
      auto& sighted = kept->second.sighted;
      sighted.insert(sighted.begin(), std::move(look));
      if (sighted.size() > kKeptLooks) sighted.resize(kKeptLooks);
      return;
    }
    const int w = int(look.area.width()), h = int(look.area.height());
    look.pixels.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
    if (cairo_surface_status(look.pixels.get()) != CAIRO_STATUS_SUCCESS) return;
    cairo_t* cr = cairo_create(look.pixels.get());
    replacePixels(cr, surface, -look.area.minX(), -look.area.minY());
    cairo_destroy(cr);
    cairo_surface_flush(look.pixels.get());
    auto& looks = kept->second.looks;
    looks.insert(looks.begin(), std::move(look));
    if (looks.size() > kKeptLooks) looks.resize(kKeptLooks);
  }

  // What is kept beneath the turning `layer` over `box` at least, made when new, grown to the box and its stale parts
  // drawn again: everything painted before the layer, from the topmost opaque layer beneath them that covers them. Null
  // when no picture could be made.
  const KeptBeneath* keptBeneath(View& root, const Layer& layer, const Rect& box) {
    auto [entry, fresh] = beneath.try_emplace(&layer);
    KeptBeneath& kept = entry->second;
    if (fresh) kept.pixels.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    if (cairo_surface_status(kept.pixels.get()) != CAIRO_STATUS_SUCCESS) {
      beneath.erase(entry);
      return nullptr;
    }
    if (!kept.area.contains(box)) {
      // With the layers drawn only whole that the new part reaches into.
      for (const Rect& part : grownByWhole({box})) {
        kept.stale.push_back(part);
        kept.area = kept.area.unionWith(part);
      }
    }
    if (kept.stale.empty()) return &kept;
    cairo_t* cr = cairo_create(kept.pixels.get());
    Rect stale;
    for (const Rect& r : kept.stale) stale = stale.unionWith(r);
    clipTo(cr, kept.stale);
    drawn += coveredArea(kept.stale);
    const Layer* cover = backdropFor(root.layer(), stale);
    if (cover && !paintedBefore(*cover, layer)) cover = nullptr;
    if (!cover) replacePixels(cr, nullptr);
    {
      Painter p(cr);
      p.scale(scale, scale);
      Context c{p, scale, plat::now(), &tracked, stale, cover, &layer};
      renderTree(root.layer(), c, true);
    }
    cairo_destroy(cr);
    cairo_surface_flush(kept.pixels.get());
    kept.stale.clear();
    return &kept;
  }

  static TextLayout statsLayout(const std::string& text) {
    TextAttributes look;
    look.font = Font::system(kStatsPoints, true);
    look.foreground = Color::white();
    return TextLayout(AttributedString(text, look));
  }

  // Where the stats line goes, in pixels: the box of its widest text in the bottom left corner.
  Rect statsBox() const {
    const Rect used = statsLayout(kStatsWidest).usedRect();
    const double h = std::ceil((used.maxY() + 2) * scale);
    return Rect(0, height - h, std::ceil((used.maxX() + 4) * scale), h);
  }

  // Over the picture, already drawn beneath it (the caller damaged its box).
  void drawStats() {
    char text[64];
    const double share = width > 0 && height > 0 ? 100 * stats.damagedPixels / (double(width) * height) : 0;
    std::snprintf(text, sizeof text, "%.2f ms  %.0f px  %.1f %%", stats.seconds * 1000, stats.damagedPixels, share);
    cairo_t* cr = cairo_create(surface);
    {
      Painter p(cr);
      const Rect box = statsBox();
      p.fillRect(box, Color{0, 0, 0, 0.7});
      p.translate(box.minX(), box.minY());
      p.scale(scale, scale);
      p.drawText(statsLayout(text), {2, 1});
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }

  // The topmost layer, in the order they are painted, whose opaque paint hides all beneath it over `area`; null when
  // none does. Looked for from the top down, so that no picture beneath it is read.
  const Layer* backdropFor(const Layer& layer, const Rect& area) const {
    // A layer's extent holds its sublayers': where it does not hold the area, nothing in it covers the area.
    const auto it = tracked.find(&layer);
    // Every record left after collectDamage is of a layer in the tree: those of a quiet tree passed over still hold.
    if (it == tracked.end() || !it->second.extent.contains(area)) return nullptr;
    const std::vector<LayerPtr> order = paintingOrder(layer);
    for (auto sub = order.rbegin(); sub != order.rend(); ++sub) {
      if (const Layer* found = backdropFor(**sub, area)) return found;
    }
    return opaqueCover(it->second).contains(area) ? &layer : nullptr;
  }

  // Draws the damage; the first `outlined` rectangles of it are what changed (the rest cleans old outlines). Each
  // region is drawn from the topmost layer that hides all beneath it there: what lies under the room's opaque walls
  // and counters is not drawn again.
  void draw(View& root, bool full, size_t outlined) {
    // Regions that overlap are drawn in the same pass, so that what is drawn only whole is drawn once, whole.
    std::vector<std::vector<Rect>> touching;
    for (const Rect& r : damage) {
      std::vector<Rect> joined{r};
      std::erase_if(touching, [&](std::vector<Rect>& group) {
        if (std::none_of(group.begin(), group.end(), [&](const Rect& g) { return g.intersects(r); })) return false;
        joined.insert(joined.end(), group.begin(), group.end());
        return true;
      });
      touching.push_back(std::move(joined));
    }
    // Each pass draws from its backdrop on: the topmost opaque layer, or a turning picture whose kept beneath is copied
    // back first.
    struct Pass {
      const Layer* backdrop;
      bool keptBeneath;
      std::vector<Rect> rects;
    };
    std::vector<Pass> passes;
    for (auto& group : touching) {
      Rect box;
      for (const Rect& r : group) box = box.unionWith(r);
      // Only a step of a turning picture is drawn from what is kept beneath it: where only the room beneath it changed,
      // drawing the room there once is cheaper than bringing the kept picture up to date and copying it back (a room
      // that moves at every frame would be drawn twice a frame). The kept picture takes it when next used.
      const Layer* turning = full ? nullptr : steppedOver(box);
      const Layer* backdrop = turning ? turning : backdropFor(root.layer(), box);
      auto pass = std::find_if(passes.begin(), passes.end(), [&](const Pass& p) {
        return p.backdrop == backdrop && p.keptBeneath == (turning != nullptr);
      });
      if (pass == passes.end()) pass = passes.insert(passes.end(), {backdrop, turning != nullptr, {}});
      pass->rects.insert(pass->rects.end(), group.begin(), group.end());
    }
    cairo_t* cr = cairo_create(surface);
    // The looks of turning pictures drawn now, kept once every pass is drawn.
    std::vector<std::pair<const Layer*, KeptLook>> newLooks;
    for (auto& [backdrop, keptBeneath, rects] : passes) {
      cairo_save(cr);
      // A look of the turning picture seen before is copied back over all its drawing can reach; the rest of the pass
      // (another change beside it) is drawn from what is kept beneath it.
      std::optional<KeptLook> look = keptBeneath && !showDamage ? lookOf(*backdrop) : std::nullopt;
      if (KeptLook* shown = look ? keptLook(*backdrop, *look, look->area) : nullptr) {
        clipTo(cr, rects);
        clipTo(cr, {shown->area});
        replacePixels(cr, shown->pixels.get(), shown->area.minX(), shown->area.minY());
        if (!shown->stale.empty()) drawStaleParts(root, *backdrop, *shown, cr, rects);
        cairo_restore(cr);
        cairo_save(cr);
        rects = outside(rects, shown->area);
        look.reset();
      }
      Rect cull;
      for (const Rect& r : rects) cull = cull.unionWith(r);
      if (cull.isEmpty()) {
        cairo_restore(cr);
        continue;
      }
      if (!full) clipTo(cr, rects);
      const KeptBeneath* kept = keptBeneath ? this->keptBeneath(root, *backdrop, cull) : nullptr;
      if (keptBeneath && !kept) backdrop = nullptr;
      if (kept && look && covers(rects, look->area)) newLooks.emplace_back(backdrop, std::move(*look));
      drawn += coveredArea(rects);
      // A picture just made is clear already: its memory comes zeroed. Under a backdrop its opaque paint covers all.
      if (kept || (!newPicture && !backdrop)) replacePixels(cr, kept ? kept->pixels.get() : nullptr);
      {
        Painter p(cr);
        p.scale(scale, scale);
        // A whole picture leaves out what lies outside it too: the rest of a scrolling room, a view parked off
        // screen (drawing them would also draw their pictures, which nobody sees yet).
        Context c{p, scale, plat::now(), &tracked, cull, backdrop};
        renderTree(root.layer(), c, true);
      }
      cairo_restore(cr);
    }
    newPicture = false;
    cairo_destroy(cr);
    for (auto& [layer, look] : newLooks) keepLook(*layer, std::move(look));
    cr = cairo_create(surface);
    if (showDamage) {
      cairo_set_source_rgba(cr, kDamageOutline.r, kDamageOutline.g, kDamageOutline.b, kDamageOutline.a);
      for (size_t i = 0; i < outlined; ++i) {
        const Rect& r = damage[i];
        // Four strips, not the rectangle: the next update cleans them without redrawing what they surround.
        for (const Rect& strip :
             {Rect(r.minX(), r.minY(), r.width(), 1), Rect(r.minX(), r.maxY() - 1, r.width(), 1),
              Rect(r.minX(), r.minY(), 1, r.height()), Rect(r.maxX() - 1, r.minY(), 1, r.height())}) {
          cairo_rectangle(cr, strip.minX(), strip.minY(), strip.width(), strip.height());
          outlines.push_back(strip);
        }
      }
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
};

RetainedFrame::RetainedFrame() : impl_(std::make_unique<Impl>()) {}

RetainedFrame::~RetainedFrame() = default;

void RetainedFrame::update(View& root, double scale) {
  const auto started = std::chrono::steady_clock::now();
  Impl& im = *impl_;
  root.layoutIfNeeded();
  const Size size = root.bounds().size;
  if (!(scale > 0) || !std::isfinite(scale) || !(size.width > 0) || !(size.height > 0)) return;
  const double w = std::ceil(size.width * scale), h = std::ceil(size.height * scale);
  if (!(w <= Image::kMaxSide) || !(h <= Image::kMaxSide)) return;
  if (!im.surface || int(w) != im.width || int(h) != im.height || scale != im.scale) {
    if (im.surface) cairo_surface_destroy(im.surface);
    im.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
    if (cairo_surface_status(im.surface) != CAIRO_STATUS_SUCCESS) {
      logError("render: cannot make a frame of " + std::to_string(int(w)) + " x " + std::to_string(int(h)) + " pixels");
      cairo_surface_destroy(im.surface);
      im.surface = nullptr;
      return;
    }
    im.width = int(w);
    im.height = int(h);
    im.scale = scale;
    im.invalid = true;
    im.newPicture = true;
  }
  im.collectDamage(root);
  im.keepBeneath();
  im.drawn = 0;
  const double share = im.turningFound.empty() ? kFullRepaintShare : kFullRepaintShareWhileTurning;
  const bool full = im.invalid || im.damagedArea() > share * w * h;
  if (full) im.damage = {im.picture()};
  const size_t changed = im.damage.size();
  const double changedPixels = im.damagedArea();
  if (!full) im.damage.insert(im.damage.end(), im.outlines.begin(), im.outlines.end());
  im.outlines.clear();
  // The stats line is drawn again whenever anything is: what is drawn beneath it would cover it.
  const bool stats = im.showDamage && !im.damage.empty();
  if (stats && !full) im.damage.push_back(im.statsBox().intersection(im.picture()));  // after the outlined ones
  if (!im.damage.empty()) im.draw(root, full, changed);
  root.layer().clearRenderMarks();
  im.visibleChange = plat::now() + im.secondsUntilVisibleChange(root.layer());
  im.seen = Layer::latestChangeSerial();
  im.invalid = false;
  im.lastFull = full;
  if (changed > 0)
    im.stats = {std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), changedPixels,
                im.drawn};
  if (stats) im.drawStats();
}

void RetainedFrame::invalidate() { impl_->invalid = true; }

void RetainedFrame::setShowDamage(bool on) {
  if (on == impl_->showDamage) return;
  impl_->showDamage = on;
  impl_->invalid = true;
}

const std::vector<Rect>& RetainedFrame::damage() const { return impl_->damage; }

bool RetainedFrame::lastWasFull() const { return impl_->lastFull; }

Date RetainedFrame::nextVisibleChange() const { return impl_->visibleChange; }

const RetainedFrame::Stats& RetainedFrame::lastStats() const { return impl_->stats; }

const unsigned char* RetainedFrame::data() const {
  return impl_->surface ? cairo_image_surface_get_data(impl_->surface) : nullptr;
}

int RetainedFrame::width() const { return impl_->width; }

int RetainedFrame::height() const { return impl_->height; }

int RetainedFrame::stride() const { return impl_->surface ? cairo_image_surface_get_stride(impl_->surface) : 0; }

ImagePtr RetainedFrame::image() const {
  const Impl& im = *impl_;
  if (!im.surface) return nullptr;
  std::vector<uint32_t> pixels(static_cast<size_t>(im.width) * static_cast<size_t>(im.height));
  const unsigned char* rows = cairo_image_surface_get_data(im.surface);
  const int stride = cairo_image_surface_get_stride(im.surface);
  for (int y = 0; y < im.height; ++y) {
    std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(im.width),
                rows + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(im.width) * 4);
  }
  return Image::fromPixels(im.width, im.height, im.scale, std::move(pixels));
}

}  // namespace plat
