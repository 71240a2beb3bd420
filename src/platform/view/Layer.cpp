#include "platform/view/Layer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/draw/Painter.h"
#include "platform/view/Render.h"
#include "platform/view/Screen.h"
#include "platform/view/Window.h"

namespace plat {

namespace {

std::unordered_set<const Layer*>& animatingLayers() {
  static std::unordered_set<const Layer*> set;
  return set;
}

uint64_t gChangeSerial = 0;  // layers live on the main thread

bool layerFinite(double v) { return std::isfinite(v); }
bool layerFinite(Point p) { return layerFinite(p.x) && layerFinite(p.y); }
bool layerFinite(const Rect& r) {
  return layerFinite(r.origin) && layerFinite(r.size.width) && layerFinite(r.size.height);
}
bool layerFinite(const AffineTransform& t) {
  return layerFinite(t.a) && layerFinite(t.b) && layerFinite(t.c) && layerFinite(t.d) && layerFinite(t.tx) &&
         layerFinite(t.ty);
}

// Setters take non-finite numbers as a mistake of the caller: logged, and the old value stays.
template <class T>
bool acceptable(const T& v, const char* what) {
  if (layerFinite(v)) return true;
  logWarning(std::string("Layer: ignored a non-finite ") + what);
  return false;
}

// Lengths of path pieces, for trimming strokes.
struct Polyline {
  std::vector<Point> points;
  bool closed = false;
};

std::vector<Polyline> layerFlatten(const Path& path) {
  constexpr int kCurveSteps = 24;
  std::vector<Polyline> out;
  Point current{};
  auto open = [&](Point p) {
    if (out.empty() || out.back().closed || out.back().points.empty()) {
      if (out.empty() || !out.back().points.empty()) out.emplace_back();
      out.back().points.push_back(p);
    }
  };
  for (const auto& e : path.elements()) {
    switch (e.kind) {
      case PathElement::Kind::Move:
        out.emplace_back();
        out.back().points.push_back(e.p[0]);
        current = e.p[0];
        break;
      case PathElement::Kind::Line:
        open(current);
        out.back().points.push_back(e.p[0]);
        current = e.p[0];
        break;
      case PathElement::Kind::Quad:
        open(current);
        for (int i = 1; i <= kCurveSteps; ++i) {
          double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
          out.back().points.push_back(current * (u * u) + e.p[0] * (2 * u * t) + e.p[1] * (t * t));
        }
        current = e.p[1];
        break;
      case PathElement::Kind::Cubic:
        open(current);
        for (int i = 1; i <= kCurveSteps; ++i) {
          double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
          out.back().points.push_back(current * (u * u * u) + e.p[0] * (3 * u * u * t) + e.p[1] * (3 * u * t * t) +
                                      e.p[2] * (t * t * t));
        }
        current = e.p[2];
        break;
      case PathElement::Kind::Close:
        if (!out.empty() && !out.back().points.empty()) {
          out.back().points.push_back(out.back().points.front());
          out.back().closed = true;
          current = out.back().points.front();
        }
        break;
    }
  }
  return out;
}

// The part of the path's outline from `start` to `end` of its whole length, as lines.
Path layerTrimmed(const Path& path, double start, double end) {
  start = std::clamp(start, 0.0, 1.0);
  end = std::clamp(end, 0.0, 1.0);
  if (start <= 0 && end >= 1) return path;
  Path out;
  if (end <= start) return out;
  auto lines = layerFlatten(path);
  double total = 0;
  for (const auto& l : lines) {
    for (size_t i = 1; i < l.points.size(); ++i)
      total += std::hypot(l.points[i].x - l.points[i - 1].x, l.points[i].y - l.points[i - 1].y);
  }
  if (total <= 0) return out;
  const double from = start * total, to = end * total;
  double walked = 0;
  for (const auto& l : lines) {
    bool drawing = false;
    for (size_t i = 1; i < l.points.size(); ++i) {
      Point a = l.points[i - 1], b = l.points[i];
      double len = std::hypot(b.x - a.x, b.y - a.y);
      double s0 = walked, s1 = walked + len;
      walked = s1;
      if (s1 < from || s0 > to || len <= 0) continue;
      double t0 = std::max(0.0, (from - s0) / len), t1 = std::min(1.0, (to - s0) / len);
      Point p0 = a + (b - a) * t0, p1 = a + (b - a) * t1;
      if (!drawing) {
        out.moveTo(p0);
        drawing = true;
      }
      out.lineTo(p1);
    }
  }
  return out;
}

}  // namespace

Layer::Layer() : serial_(++gChangeSerial), treeSerial_(serial_), alive_(std::make_shared<int>(0)) {}

uint64_t Layer::latestChangeSerial() { return gChangeSerial; }

Layer::~Layer() {
  for (auto& r : animations_) {
    if (r.endTimer) r.endTimer->invalidate();
    if (!r.ended && r.animation && r.animation->onStop) {
      RunLoop::main().post([anim = r.animation] { anim->onStop(false); });
    }
  }
  if (registered_) animatingLayers().erase(this);
  for (auto& s : sublayers_) s->superlayer_ = nullptr;
  if (mask_) mask_->superlayer_ = nullptr;
}

void Layer::changed(bool content) {
  if (content) backing_.valid = false;
  serial_ = ++gChangeSerial;
  markTreeChanged(serial_);
}

void Layer::markTreeChanged(uint64_t serial) {
  for (Layer* l = this; l; l = l->superlayer_) {
    l->treeSerial_ = serial;
    l->dirty_ = true;
  }
}

void Layer::clearRenderMarks() {
  animationDue_ = plat::now() + secondsUntilAnimationChange();
  clearMarks();
}

void Layer::clearMarks() {
  if (!dirty_) return;
  dirty_ = false;
  for (auto& s : sublayers_) s->clearMarks();
  if (mask_) mask_->clearMarks();
}

void Layer::setBounds(const Rect& r) {
  if (!acceptable(r, "bounds") || r == model_.bounds) return;
  bool resized = r.size != model_.bounds.size;
  model_.bounds = r;
  changed(resized);
}

void Layer::setPosition(Point p) {
  if (!acceptable(p, "position") || p == model_.position) return;
  model_.position = p;
  changed();
}

void Layer::setAnchorPoint(Point p) {
  if (!acceptable(p, "anchor point") || p == model_.anchorPoint) return;
  model_.anchorPoint = p;
  changed();
}

void Layer::setTransform(const AffineTransform& t) {
  if (!acceptable(t, "transform") || t == model_.transform) return;
  model_.transform = t;
  changed();
}

void Layer::setOpacity(double v) {
  if (!acceptable(v, "opacity")) return;
  v = std::clamp(v, 0.0, 1.0);
  if (v == model_.opacity) return;
  model_.opacity = v;
  changed();
}

void Layer::setZPosition(double v) {
  if (!acceptable(v, "z position") || v == model_.zPosition) return;
  model_.zPosition = v;
  changed();
}

void Layer::setHidden(bool v) {
  if (v == model_.hidden) return;
  model_.hidden = v;
  changed();
}

void Layer::setMasksToBounds(bool v) {
  if (v == model_.masksToBounds) return;
  model_.masksToBounds = v;
  changed();
}

void Layer::setBackgroundColor(std::optional<Color> c) {
  if (c == model_.backgroundColor) return;
  model_.backgroundColor = c;
  changed();
}

void Layer::setCornerRadius(double v) {
  if (!acceptable(v, "corner radius")) return;
  v = std::max(0.0, v);
  if (v == model_.cornerRadius) return;
  model_.cornerRadius = v;
  changed();
}

void Layer::setBorderWidth(double v) {
  if (!acceptable(v, "border width")) return;
  v = std::max(0.0, v);
  if (v == model_.borderWidth) return;
  model_.borderWidth = v;
  changed();
}

void Layer::setBorderColor(Color c) {
  if (c == model_.borderColor) return;
  model_.borderColor = c;
  changed();
}

void Layer::setShadowColor(Color c) {
  if (c == model_.shadowColor) return;
  model_.shadowColor = c;
  changed();
}

void Layer::setShadowOffset(Size s) {
  if (!acceptable(Point{s.width, s.height}, "shadow offset") || s == model_.shadowOffset) return;
  model_.shadowOffset = s;
  changed();
}

void Layer::setShadowOpacity(double v) {
  if (!acceptable(v, "shadow opacity")) return;
  v = std::clamp(v, 0.0, 1.0);
  if (v == model_.shadowOpacity) return;
  model_.shadowOpacity = v;
  changed();
}

void Layer::setShadowRadius(double v) {
  if (!acceptable(v, "shadow radius")) return;
  v = std::max(0.0, v);
  if (v == model_.shadowRadius) return;
  model_.shadowRadius = v;
  changed();
}

void Layer::setShadowPath(std::optional<Path> p) {
  if (p == model_.shadowPath) return;
  model_.shadowPath = std::move(p);
  changed();
}

void Layer::setContents(ImagePtr image) {
  if (image == model_.contents) return;
  model_.contents = std::move(image);
  changed();
}

void Layer::setContentMode(ContentMode m) {
  if (m == model_.contentMode) return;
  model_.contentMode = m;
  changed();
}

void Layer::setMask(LayerPtr m) {
  if (m == mask_) return;
  if (m && (m.get() == this || m->superlayer_)) {
    logWarning("Layer::setMask: the mask must be a layer of its own, outside any tree; ignored");
    return;
  }
  if (mask_) mask_->superlayer_ = nullptr;
  mask_ = std::move(m);
  if (mask_) mask_->superlayer_ = this;
  changed();
}

bool Layer::setValue(std::string_view keyPath, const AnimValue& v) {
  LayerState next = model_;
  if (!next.setValue(keyPath, v)) {
    logWarning("Layer::setValue: cannot set \"" + std::string(keyPath) + "\" to that value; ignored");
    return false;
  }
  bool resized = next.bounds.size != model_.bounds.size;
  bool content = resized || next.path != model_.path || next.strokeStart != model_.strokeStart ||
                 next.strokeEnd != model_.strokeEnd || next.lineWidth != model_.lineWidth ||
                 next.fillColor != model_.fillColor || next.strokeColor != model_.strokeColor;
  model_ = std::move(next);
  changed(content);
  return true;
}

void Layer::setFrame(const Rect& raw) {
  if (!acceptable(raw, "frame")) return;
  Rect r = raw.standardized();
  Rect b = model_.bounds;
  b.size = r.size;
  setBounds(b);
  setPosition({r.origin.x + model_.anchorPoint.x * r.size.width, r.origin.y + model_.anchorPoint.y * r.size.height});
}

void Layer::insertAt(LayerPtr layer, size_t index) {
  if (!layer) {
    logWarning("Layer: cannot add an empty sublayer");
    return;
  }
  for (const Layer* l = this; l; l = l->superlayer_) {
    if (l == layer.get()) {
      logWarning("Layer: a layer cannot become a sublayer of itself or of its own sublayer; ignored");
      return;
    }
  }
  if (layer->superlayer_ == this) {
    auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
    if (it != sublayers_.end()) {
      size_t old = static_cast<size_t>(it - sublayers_.begin());
      sublayers_.erase(it);
      if (old < index) --index;
    }
  } else if (layer->superlayer_) {
    layer->removeFromSuperlayer();
  }
  index = std::min(index, sublayers_.size());
  layer->superlayer_ = this;
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
  layer->changed();  // marks this layer's tree too: the new sublayer's own change says where
}

void Layer::addSublayer(LayerPtr layer) { insertAt(std::move(layer), sublayers_.size() + 1); }

void Layer::insertSublayer(LayerPtr layer, size_t index) { insertAt(std::move(layer), index); }

void Layer::insertSublayerAbove(LayerPtr layer, const Layer& sibling) {
  auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const LayerPtr& s) { return s.get() == &sibling; });
  if (it == sublayers_.end()) {
    logWarning("Layer::insertSublayerAbove: the sibling is not a sublayer; appended");
    addSublayer(std::move(layer));
    return;
  }
  insertAt(std::move(layer), static_cast<size_t>(it - sublayers_.begin()) + 1);
}

void Layer::insertSublayerBelow(LayerPtr layer, const Layer& sibling) {
  auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const LayerPtr& s) { return s.get() == &sibling; });
  if (it == sublayers_.end()) {
    logWarning("Layer::insertSublayerBelow: the sibling is not a sublayer; appended");
    addSublayer(std::move(layer));
    return;
  }
  insertAt(std::move(layer), static_cast<size_t>(it - sublayers_.begin()));
}

void Layer::removeFromSuperlayer() {
  Layer* parent = superlayer_;
  if (!parent) return;
  LayerPtr keep = weak_from_this().lock();  // the parent may hold the last reference
  superlayer_ = nullptr;
  // Losing its mask changes how the parent looks; losing a sublayer only uncovers where that one was.
  if (parent->mask_.get() == this) {
    parent->mask_.reset();
    parent->changed();
  } else {
    auto& subs = parent->sublayers_;
    subs.erase(std::remove_if(subs.begin(), subs.end(), [&](const LayerPtr& s) { return s.get() == this; }),
               subs.end());
    parent->markTreeChanged(++gChangeSerial);
  }
}

const Layer& Layer::root() const {
  const Layer* l = this;
  while (l->superlayer_) l = l->superlayer_;
  return *l;
}

namespace {

AffineTransform toRoot(const Layer* l) {
  AffineTransform m;
  for (; l && l->superlayer(); l = l->superlayer()) m = m.then(l->model().toSuperlayer());
  return m;
}

}  // namespace

AffineTransform Layer::transformTo(const Layer* to) const {
  AffineTransform up = toRoot(this);
  if (!to) return up;
  return up.then(toRoot(to).inverted());
}

Point Layer::convert(Point p, const Layer* to) const { return transformTo(to).apply(p); }

Point Layer::convertFrom(Point p, const Layer* from) const {
  if (from) return from->convert(p, this);
  return toRoot(this).inverted().apply(p);
}

// ---- animations ----

void Layer::addAnimation(AnimationPtr anim, std::string key) {
  attachAnimation(std::move(anim), std::move(key), false);
}

void Layer::addAnimation(AnimationPtr anim, std::string key, bool blocksTouches) {
  attachAnimation(std::move(anim), std::move(key), blocksTouches);
}

void Layer::attachAnimation(AnimationPtr anim, std::string key, bool blocksTouches) {
  if (!anim) {
    logWarning("Layer::addAnimation: no animation given; ignored");
    return;
  }
  if (auto problem = anim->problem()) {
    logWarning("Layer::addAnimation: " + *problem + "; ignored");
    return;
  }
  Running r;
  r.named = !key.empty();
  r.serial = nextSerial_++;
  if (r.named) {
    auto it =
        std::find_if(animations_.begin(), animations_.end(), [&](const Running& e) { return e.named && e.key == key; });
    if (it != animations_.end()) {
      Running old = std::move(*it);
      animations_.erase(it);
      stopEntry(std::move(old));
    }
    r.key = std::move(key);
  } else {
    r.key = "#";
    r.key += std::to_string(r.serial);
  }
  const Date now = plat::now();
  r.start = now + (std::isfinite(anim->beginTime) ? anim->beginTime : 0);
  // A motion in steps starts on a tick of its rate: motions stepping at one rate (or at rates of shared ticks) step
  // together, one frame a step for all of them, however far apart in time they were added.
  if (const double rate = anim->framesPerSecond; rate > 0 && std::isfinite(rate))
    r.start = Date{std::floor(r.start.sinceEpoch * rate) / rate};
  r.blocksTouches = blocksTouches;
  r.animation = anim;
  // The picture from before the change is only worth drawing for someone who sees it fade; without it a fade
  // draws the layer as it is now.
  if (dynamic_cast<const FadeTransition*>(anim.get()) && Window::screenShown())
    r.snapshot = Renderer::snapshotLayer(*this, Screen::main().scale);
  const double active = anim->activeDuration();
  if (std::isfinite(active)) {
    double delay = std::max(0.0, (r.start + active) - now);
    std::weak_ptr<int> alive = alive_;
    uint64_t serial = r.serial;
    r.endTimer = Timer::schedule(
        delay, false,
        [alive, this, serial](Timer&) {
          if (alive.lock()) finishAnimation(serial);
        },
        Mode::Common);
  }
  animations_.push_back(std::move(r));
  updateAnimatingRegistration();
  changed();
}

void Layer::finishAnimation(uint64_t serial) {
  auto it = std::find_if(animations_.begin(), animations_.end(), [&](const Running& e) { return e.serial == serial; });
  if (it == animations_.end() || it->ended) return;
  AnimationPtr anim = it->animation;
  if (anim->removedOnCompletion) {
    animations_.erase(it);
  } else {
    it->ended = true;
    it->endTimer.reset();
  }
  updateAnimatingRegistration();
  changed();
  if (anim->onStop) anim->onStop(true);
}

void Layer::stopEntry(Running&& entry) {
  if (entry.endTimer) entry.endTimer->invalidate();
  if (!entry.ended && entry.animation && entry.animation->onStop) {
    RunLoop::main().post([anim = entry.animation] { anim->onStop(false); });
  }
}

AnimationPtr Layer::animation(std::string_view key) const {
  if (key.empty()) return nullptr;
  for (const auto& r : animations_) {
    if (r.named && r.key == key) return r.animation;
  }
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& r : animations_) {
    if (r.named) keys.push_back(r.key);
  }
  return keys;
}

void Layer::removeAnimation(std::string_view key) {
  if (key.empty()) return;
  auto it =
      std::find_if(animations_.begin(), animations_.end(), [&](const Running& e) { return e.named && e.key == key; });
  if (it == animations_.end()) return;
  Running old = std::move(*it);
  animations_.erase(it);
  updateAnimatingRegistration();
  changed();
  stopEntry(std::move(old));
}

void Layer::removeAllAnimations() {
  if (animations_.empty()) return;
  auto old = std::move(animations_);
  animations_.clear();
  updateAnimatingRegistration();
  changed();
  for (auto& r : old) stopEntry(std::move(r));
}

bool Layer::isAnimating() const {
  return std::any_of(animations_.begin(), animations_.end(), [](const Running& r) { return !r.ended; });
}

bool Layer::animationBlocksTouches() const {
  return std::any_of(animations_.begin(), animations_.end(), [](const Running& r) { return r.blocksTouches; });
}

void Layer::updateAnimatingRegistration() {
  bool animating = isAnimating();
  if (animating == registered_) return;
  registered_ = animating;
  if (animating) {
    animatingLayers().insert(this);
  } else {
    animatingLayers().erase(this);
  }
}

bool Layer::anythingAnimating() { return !animatingLayers().empty(); }

namespace {

// Whether `layer` lies in `root`'s tree with nothing hidden or fully transparent on the way up. The layer's own
// opacity does not count: it may be the very thing animating (a fade-out ends at 0). An ancestor that is fading
// is animating itself and asks for its own frames.
bool showsInTree(const Layer* layer, const Layer* root) {
  for (const Layer* up = layer; up; up = up->superlayer()) {
    if (up->hidden() || (up != layer && up->opacity() <= 0)) return false;
    if (up == root) return true;
  }
  return false;
}

}  // namespace

double Layer::secondsUntilAnimationChange() const {
  double soonest = std::numeric_limits<double>::infinity();
  const Date now = plat::now();
  for (const Layer* l : animatingLayers()) {
    if (!showsInTree(l, this)) continue;
    for (const auto& r : l->animations_) {
      if (r.ended) continue;
      soonest = std::min(soonest, std::max(0.0, r.animation->secondsUntilChange(now - r.start)));
      if (soonest == 0) return 0;
    }
  }
  return soonest;
}

LayerState Layer::presentation() const { return presentationAt(plat::now()); }

LayerState Layer::presentationAt(Date when) const {
  LayerState s = model_;
  for (const auto& r : animations_) r.animation->applyAt(s, r.animation->shownTime(when - r.start));
  return s;
}

void Layer::setNeedsDisplay() { changed(true); }

void Layer::drawContent(Painter& p, const LayerState&) {
  if (delegate_) delegate_->drawLayer(*this, p);
}

// ---- ShapeLayer ----

void ShapeLayer::setPath(Path p) {
  if (p == model_.path) return;
  model_.path = std::move(p);
  changed(true);
}

void ShapeLayer::setFillColor(std::optional<Color> c) {
  if (c == model_.fillColor) return;
  model_.fillColor = c;
  changed(true);
}

void ShapeLayer::setStrokeColor(std::optional<Color> c) {
  if (c == model_.strokeColor) return;
  model_.strokeColor = c;
  changed(true);
}

void ShapeLayer::setLineWidth(double v) {
  if (!std::isfinite(v) || v == model_.lineWidth) return;
  model_.lineWidth = std::max(0.0, v);
  changed(true);
}

void ShapeLayer::setStrokeStart(double v) {
  if (!std::isfinite(v) || v == model_.strokeStart) return;
  model_.strokeStart = std::clamp(v, 0.0, 1.0);
  changed(true);
}

void ShapeLayer::setStrokeEnd(double v) {
  if (!std::isfinite(v) || v == model_.strokeEnd) return;
  model_.strokeEnd = std::clamp(v, 0.0, 1.0);
  changed(true);
}

void ShapeLayer::setFillRule(FillRule r) {
  if (r == fillRule_) return;
  fillRule_ = r;
  changed(true);
}

void ShapeLayer::drawContent(Painter& p, const LayerState& s) {
  if (s.path.isEmpty()) return;
  if (s.fillColor && s.fillColor->a > 0) p.fill(s.path, *s.fillColor, fillRule_);
  if (s.strokeColor && s.strokeColor->a > 0 && s.lineWidth > 0) {
    StrokeStyle style;
    style.width = s.lineWidth;
    p.stroke(layerTrimmed(s.path, s.strokeStart, s.strokeEnd), *s.strokeColor, style);
  }
}

bool ShapeLayer::contentDiffers(const LayerState& s) const {
  return s.path != model_.path || s.strokeStart != model_.strokeStart || s.strokeEnd != model_.strokeEnd ||
         s.lineWidth != model_.lineWidth || s.fillColor != model_.fillColor || s.strokeColor != model_.strokeColor;
}

// ---- GradientLayer ----

void GradientLayer::setColors(std::vector<Color> c) {
  if (c == colors_) return;
  colors_ = std::move(c);
  changed(true);
}

void GradientLayer::setLocations(std::vector<double> l) {
  if (l == locations_) return;
  locations_ = std::move(l);
  changed(true);
}

void GradientLayer::setStartPoint(Point p) {
  if (p == start_) return;
  start_ = p;
  changed(true);
}

void GradientLayer::setEndPoint(Point p) {
  if (p == end_) return;
  end_ = p;
  changed(true);
}

void GradientLayer::drawContent(Painter& p, const LayerState& s) {
  if (colors_.empty()) return;
  const Rect& b = s.bounds;
  auto at = [&](Point u) { return Point{b.origin.x + u.x * b.size.width, b.origin.y + u.y * b.size.height}; };
  p.fillLinearGradient(Path::rect(b), Gradient::of(colors_, locations_), at(start_), at(end_), true, true);
}

}  // namespace plat
