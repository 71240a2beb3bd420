#include "platform/view/View.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/view/Constraints.h"
#include "platform/view/Tuning.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"

namespace plat {

namespace {

// The deferred layout pass: once per turn, for every tree that asked. The token tells whether the posted task
// is still waiting (a reset of the run loop drops it together with its token).
struct LayoutPass {
  std::vector<std::weak_ptr<View>> roots;
  std::weak_ptr<int> token;
};

LayoutPass& layoutPass() {
  static LayoutPass pass;
  return pass;
}

void scheduleLayout(View& root) {
  auto weak = root.weak_from_this();
  if (weak.expired()) return;  // a view not held by a shared pointer lays out when rendered or asked
  auto& pass = layoutPass();
  bool known = std::any_of(pass.roots.begin(), pass.roots.end(), [&](const std::weak_ptr<View>& w) {
    return !w.owner_before(weak) && !weak.owner_before(w);
  });
  if (!known) pass.roots.push_back(weak);
  if (!pass.token.expired()) return;
  auto token = std::make_shared<int>(0);
  pass.token = token;
  RunLoop::main().post([token] {
    auto roots = std::move(layoutPass().roots);
    layoutPass().roots.clear();
    for (auto& w : roots) {
      if (auto v = w.lock()) v->layoutIfNeeded();
    }
  });
}

}  // namespace

View::View() : View(std::make_shared<Layer>()) {}

View::View(const Rect& frame) : View() { setFrame(frame); }

namespace {
std::atomic<int64_t> liveViews{0};
std::atomic<uint64_t> treeChangeCount{0};
void treeChanged() { treeChangeCount.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

int64_t View::liveCount() { return liveViews.load(std::memory_order_relaxed); }
uint64_t View::treeChanges() { return treeChangeCount.load(std::memory_order_relaxed); }

void View::setAccessibilityId(std::string s) {
  if (s == accessibilityId_) return;
  accessibilityId_ = std::move(s);
  treeChanged();
}

View::View(LayerPtr layer) : layer_(layer ? std::move(layer) : std::make_shared<Layer>()) {
  layer_->setDelegate(this);
  liveViews.fetch_add(1, std::memory_order_relaxed);
}

View::~View() {
  liveViews.fetch_sub(1, std::memory_order_relaxed);
  treeChanged();
  if (layer_->delegate() == this) layer_->setDelegate(nullptr);
  for (auto& s : subviews_) s->superview_ = nullptr;
  auto mine = std::move(constraints_);
  for (auto& c : mine) c->forget(*this);
  for (auto& weak : timers_) {
    if (auto timer = weak.lock()) timer->invalidate();
  }
}

// ---- geometry ----

void View::setFrame(const Rect& raw) {
  if (!std::isfinite(raw.origin.x) || !std::isfinite(raw.origin.y) || !std::isfinite(raw.size.width) ||
      !std::isfinite(raw.size.height)) {
    logWarning("View::setFrame: ignored a non-finite frame");
    return;
  }
  Rect r = raw.standardized();
  Rect b = bounds();
  b.size = r.size;
  Point a = anchorPoint();
  Point c{r.origin.x + a.x * r.size.width, r.origin.y + a.y * r.size.height};
  setBounds(b);
  setCenter(c);
}

void View::setBounds(const Rect& r) {
  const Rect old = bounds();
  if (r == old) return;
  anim::detail::record(*layer_, KeyPath::Bounds, old, r);
  layer_->setBounds(r);
  if (bounds().size != old.size) boundsSizeChanged(old.size);
}

void View::setCenter(Point p) {
  const Point old = center();
  if (p == old) return;
  anim::detail::record(*layer_, KeyPath::Position, old, p);
  layer_->setPosition(p);
  if (center() != old) frameDidChange();
}

void View::setTransform(const AffineTransform& t) {
  const AffineTransform old = transform();
  if (t == old) return;
  anim::detail::record(*layer_, KeyPath::Transform, old, t);
  layer_->setTransform(t);
  if (transform() != old) frameDidChange();
}

void View::setAnchorPoint(Point p) {
  if (p == anchorPoint()) return;
  layer_->setAnchorPoint(p);
  frameDidChange();
}

void View::setAlpha(double a) {
  if (!std::isfinite(a)) {
    logWarning("View::setAlpha: ignored a non-finite alpha");
    return;
  }
  a = std::clamp(a, 0.0, 1.0);
  if (a == alpha()) return;
  anim::detail::record(*layer_, KeyPath::Opacity, alpha(), a);
  layer_->setOpacity(a);
}

void View::setBackgroundColor(std::optional<Color> c) {
  if (c == backgroundColor()) return;
  anim::detail::record(*layer_, KeyPath::BackgroundColor, backgroundColor().value_or(Color::clear()),
                       c.value_or(Color::clear()));
  layer_->setBackgroundColor(c);
}

void View::setHidden(bool h) { layer_->setHidden(h); }

void View::setContentMode(ContentMode m) { layer_->setContentMode(m); }

void View::setConstraintsDriveFrame(bool v) {
  if (v == constraintsDriveFrame_) return;
  constraintsDriveFrame_ = v;
  if (superview_) superview_->setNeedsLayout();
}

void View::boundsSizeChanged(Size old) {
  setNeedsLayout();
  applyAutoresizing(old, bounds().size);
  frameDidChange();
}

void View::applyAutoresizing(Size old, Size now) {
  // Each flexible part (margin or size) takes a share of the change in proportion to its current length.
  auto spread = [](double delta, double before, double size, double after, bool fb, bool fs, bool fa) {
    double parts[3] = {fb ? before : 0, fs ? size : 0, fa ? after : 0};
    int flexible = int(fb) + int(fs) + int(fa);
    double sum = parts[0] + parts[1] + parts[2];
    double share[3];
    for (int i = 0; i < 3; ++i) {
      bool f = i == 0 ? fb : i == 1 ? fs : fa;
      share[i] = !f ? 0 : sum > 0 ? delta * parts[i] / sum : delta / flexible;
    }
    return std::pair<double, double>{before + share[0], size + share[1]};
  };
  const double dw = now.width - old.width, dh = now.height - old.height;
  for (auto& s : subviews_) {
    uint8_t m = s->autoresizing_;
    if (m == 0 || s->constraintsDriveFrame_) continue;
    Rect f = s->frame();
    using namespace autoresize;
    if (dw != 0 && (m & (FlexibleLeftMargin | FlexibleWidth | FlexibleRightMargin))) {
      auto [x, w] = spread(dw, f.minX(), f.width(), old.width - f.maxX(), m & FlexibleLeftMargin, m & FlexibleWidth,
                           m & FlexibleRightMargin);
      f.origin.x = x;
      f.size.width = std::max(0.0, w);
    }
    if (dh != 0 && (m & (FlexibleTopMargin | FlexibleHeight | FlexibleBottomMargin))) {
      auto [y, h] = spread(dh, f.minY(), f.height(), old.height - f.maxY(), m & FlexibleTopMargin, m & FlexibleHeight,
                           m & FlexibleBottomMargin);
      f.origin.y = y;
      f.size.height = std::max(0.0, h);
    }
    s->setFrame(f);
  }
}

// ---- tree ----

Window* View::window() const {
  const View* v = this;
  while (v->superview_) v = v->superview_;
  return const_cast<Window*>(dynamic_cast<const Window*>(v));
}

bool View::isDescendant(const View& of) const {
  for (const View* v = this; v; v = v->superview_) {
    if (v == &of) return true;
  }
  return false;
}

void View::insertAt(ViewPtr view, size_t index) {
  if (!view) {
    logWarning("View: cannot add an empty subview");
    return;
  }
  if (isDescendant(*view)) {
    logWarning("View: a view cannot become a subview of itself or of its own subview; ignored");
    return;
  }
  Window* oldWindow = view->window();
  const bool sameParent = view->superview_ == this;
  if (sameParent) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    size_t old = static_cast<size_t>(it - subviews_.begin());
    subviews_.erase(it);
    if (old < index) --index;
  } else if (view->superview_) {
    view->detachFromSuperview();
  }
  index = std::min(index, subviews_.size());
  treeChanged();
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = this;
  // Keep the layers in subview order: just below the next subview's layer, else on top.
  if (index + 1 < subviews_.size()) {
    layer_->insertSublayerBelow(view->layer_, *subviews_[index + 1]->layer_);
  } else {
    layer_->addSublayer(view->layer_);
  }
  if (sameParent) return;
  setNeedsLayout();
  view->didMoveToSuperview();
  if (view->window() != oldWindow) view->moved(oldWindow);
}

void View::addSubview(ViewPtr v) { insertAt(std::move(v), subviews_.size() + 1); }
void View::insertSubview(ViewPtr v, size_t index) { insertAt(std::move(v), index); }

void View::insertSubviewAbove(ViewPtr v, const View& sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewPtr& s) { return s.get() == &sibling; });
  if (it == subviews_.end()) {
    logWarning("View::insertSubviewAbove: the sibling is not a subview; appended");
    addSubview(std::move(v));
    return;
  }
  insertAt(std::move(v), static_cast<size_t>(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(ViewPtr v, const View& sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewPtr& s) { return s.get() == &sibling; });
  if (it == subviews_.end()) {
    logWarning("View::insertSubviewBelow: the sibling is not a subview; appended");
    addSubview(std::move(v));
    return;
  }
  insertAt(std::move(v), static_cast<size_t>(it - subviews_.begin()));
}

void View::bringSubviewToFront(const View& v) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewPtr& s) { return s.get() == &v; });
  if (it == subviews_.end()) return;
  insertAt(*it, subviews_.size());
}

void View::sendSubviewToBack(const View& v) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewPtr& s) { return s.get() == &v; });
  if (it == subviews_.end()) return;
  insertAt(*it, 0);
}

void View::detachFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  auto& subs = parent->subviews_;
  auto it = std::find_if(subs.begin(), subs.end(), [&](const ViewPtr& s) { return s.get() == this; });
  ViewPtr keep;
  if (it != subs.end()) {
    keep = *it;
    subs.erase(it);
    treeChanged();
  }
  superview_ = nullptr;
  if (layer_->superlayer() == parent->layer_.get()) layer_->removeFromSuperlayer();
  parent->setNeedsLayout();
}

void View::removeFromSuperview() {
  if (!superview_) return;
  ViewPtr keep = weak_from_this().lock();
  Window* oldWindow = window();
  detachFromSuperview();
  didMoveToSuperview();
  if (window() != oldWindow) moved(oldWindow);
}

void View::moved(Window* oldWindow) {
  didMoveToWindow();
  followScreen();
  auto subs = subviews_;
  for (auto& s : subs) s->moved(oldWindow);
}

bool View::isOnScreen() const { return window() && Window::screenShown(); }

namespace {

void forgetSpentTimers(std::vector<std::weak_ptr<Timer>>& timers) {
  std::erase_if(timers, [](const std::weak_ptr<Timer>& weak) {
    auto timer = weak.lock();
    return !timer || !timer->isValid();
  });
}

}  // namespace

void View::followScreen() {
  if (timers_.empty()) return;
  forgetSpentTimers(timers_);
  const bool shown = isOnScreen();
  for (auto& weak : timers_) {
    auto timer = weak.lock();
    if (!timer) continue;
    if (shown) {
      timer->resume();
    } else {
      timer->pause();
    }
  }
}

std::shared_ptr<Timer> View::scheduleTimer(double interval, bool repeats, Timer::Action action, Mode mode) {
  auto timer = Timer::schedule(interval, repeats, std::move(action), mode);
  forgetSpentTimers(timers_);
  timers_.push_back(timer);
  if (!isOnScreen()) timer->pause();
  return timer;
}

View* View::viewWithTag(int t) const {
  if (tag_ == t) return const_cast<View*>(this);
  for (const auto& s : subviews_) {
    if (View* v = s->viewWithTag(t)) return v;
  }
  return nullptr;
}

View* View::find(std::string_view id) const {
  if (accessibilityId_ == id) return const_cast<View*>(this);
  for (const auto& s : subviews_) {
    if (View* v = s->find(id)) return v;
  }
  return nullptr;
}

// ---- layout ----

void View::setNeedsLayout() {
  needsLayout_ = true;
  markSubtreeLayout();
  View* root = this;
  while (root->superview_) root = root->superview_;
  scheduleLayout(*root);
}

void View::markSubtreeLayout() {
  for (View* v = this; v && !v->subtreeNeedsLayout_; v = v->superview_) v->subtreeNeedsLayout_ = true;
}

void View::layoutIfNeeded() {
  View* start = this;
  for (View* v = superview_; v; v = v->superview_) {
    if (v->needsLayout_) start = v;
  }
  start->runLayout();
}

void View::runLayout() {
  if (!needsLayout_ && !subtreeNeedsLayout_) return;
  if (needsLayout_) {
    needsLayout_ = false;
    layoutSubviews();
  }
  subtreeNeedsLayout_ = false;
  auto subs = subviews_;
  for (auto& s : subs) s->runLayout();
}

void View::layoutSubviews() { placeConstrainedSubviews(); }

void View::placeConstrainedSubviews() { layoutConstrainedSubviews(*this); }

Size View::sizeThatFits(Size) const { return bounds().size; }

void View::sizeToFit() {
  Size s = sizeThatFits(bounds().size);
  if (!std::isfinite(s.width) || !std::isfinite(s.height)) return;
  setFrame(Rect(frame().origin, Size{std::max(0.0, s.width), std::max(0.0, s.height)}));
}

// ---- drawing ----

void View::draw(Painter&, const Rect&) {}

void View::drawLayer(Layer& layer, Painter& p) { draw(p, layer.bounds()); }

// ---- touches ----

View* View::hitTest(Point p, const TouchEvent* event) {
  if (isHidden() || !userInteractionEnabled_ || alpha() < tuning::kHitAlphaThreshold || animationBlocksTouches()) {
    return nullptr;
  }
  if (!pointInside(p, event)) return nullptr;
  for (size_t i = subviews_.size(); i-- > 0;) {
    if (i >= subviews_.size()) continue;  // a view changed the tree while being asked
    ViewPtr sub = subviews_[i];
    AffineTransform m = sub->layer_->model().toSuperlayer();
    if (!m.isInvertible()) continue;
    if (View* hit = sub->hitTest(m.inverted().apply(p), event)) return hit;
  }
  return this;
}

bool View::pointInside(Point p, const TouchEvent*) const { return bounds().contains(p); }

Point View::convert(Point p, const View* to) const { return layer_->convert(p, to ? to->layer_.get() : nullptr); }

Rect View::convert(const Rect& r, const View* to) const {
  return layer_->transformTo(to ? to->layer_.get() : nullptr).apply(r);
}

Point View::convertFrom(Point p, const View* from) const {
  return layer_->convertFrom(p, from ? from->layer_.get() : nullptr);
}

Rect View::convertFrom(const Rect& r, const View* from) const {
  if (from) return from->convert(r, this);
  return layer_->transformTo(nullptr).inverted().apply(r);
}

void View::addGestureRecognizer(GestureRecognizerPtr g) {
  if (!g) return;
  if (std::find(gestures_.begin(), gestures_.end(), g) != gestures_.end()) return;
  gestures_.push_back(std::move(g));
}

void View::removeGestureRecognizer(const GestureRecognizer& g) {
  gestures_.erase(
      std::remove_if(gestures_.begin(), gestures_.end(), [&](const GestureRecognizerPtr& p) { return p.get() == &g; }),
      gestures_.end());
}

std::vector<ConstraintPtr> View::constraints() const { return constraints_; }

// ---- touches (free functions) ----

Point Touch::location(const View* in) const { return in ? in->convertFrom(inWindow, nullptr) : inWindow; }
Point Touch::previousLocation(const View* in) const { return in ? in->convertFrom(previous, nullptr) : previous; }

TouchSet TouchEvent::touchesFor(const View* view) const {
  TouchSet out;
  for (const auto& t : touches) {
    if (t && t->view == view) out.push_back(t);
  }
  return out;
}

}  // namespace plat
