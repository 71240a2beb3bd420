#include "platform/view/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/view/DragHandover.h"
#include "platform/view/Tuning.h"
#include "platform/view/ViewAnimation.h"

namespace plat {

namespace {

// Decay constant of the deceleration: v(t) = v0 · e^(−λt).
const double kLambda = -1000.0 * std::log(tuning::kDecelerationRate);

double uptime() { return Clock::shared().uptime(); }

// Each view that hands its drags to a scroll view, with that scroll view; few at a time (a room's client figures).
std::vector<std::pair<std::weak_ptr<View>, std::weak_ptr<ScrollView>>>& handovers() {
  static std::vector<std::pair<std::weak_ptr<View>, std::weak_ptr<ScrollView>>> table;
  return table;
}

// How far content dragged `excess` points past an edge shows, on a view `extent` long.
double rubber(double excess, double extent) {
  if (extent <= 0) return 0;
  return (1 - 1 / (excess * tuning::kRubberBand / extent + 1)) * extent;
}

// The finger distance that shows `shown` points past an edge.
double unrubber(double shown, double extent) {
  if (extent <= 0 || shown >= extent) return shown;
  return extent * (1 / (1 - shown / extent) - 1) / tuning::kRubberBand;
}

}  // namespace

// ---- motion: a plan per axis, made of deceleration and eased segments ----

struct Segment {
  enum Kind { Decel, Tween } kind;
  double begin, duration;
  double a, b;  // Decel: start and velocity; Tween: from and to
  Curve curve = Curve::EaseOut;

  double at(double local) const {
    local = std::clamp(local, 0.0, duration);
    if (kind == Decel) return a + b * (1 - std::exp(-kLambda * local)) / kLambda;
    if (duration <= 0) return b;
    return a + (b - a) * ease(curve, local / duration);
  }
};

struct ScrollView::Axis {
  std::vector<Segment> segments;
  bool idle() const { return segments.empty(); }
  double end() const { return segments.empty() ? 0 : segments.back().begin + segments.back().duration; }
  void add(Segment s) {
    s.begin = end();
    segments.push_back(s);
  }
  double at(double t) const {
    const Segment* current = &segments.front();
    for (const auto& s : segments) {
      if (s.begin <= t) current = &s;
    }
    return current->at(t - current->begin);
  }

  // What the content does after the finger lifts at `x` moving at `v` (offset points a second).
  static Axis release(double x, double v, double lo, double hi, double extent, bool bounces, bool paging) {
    Axis axis;
    if (!std::isfinite(v)) v = 0;
    if (x < lo || x > hi) {
      axis.add({Segment::Tween, 0, tuning::kBounceDuration, x, x < lo ? lo : hi});
      return axis;
    }
    if (paging) {
      double target = x;
      if (extent > 0) {
        double p = x / extent;
        double k = v > tuning::kPagingFlickSpeed    ? std::floor(p + 1e-9) + 1
                   : v < -tuning::kPagingFlickSpeed ? std::ceil(p - 1e-9) - 1
                                                    : std::round(p);
        target = std::clamp(k * extent, lo, hi);
      }
      if (target != x) axis.add({Segment::Tween, 0, tuning::kPagingSnapDuration, x, target});
      return axis;
    }
    if (std::fabs(v) < tuning::kMinimumFlingSpeed) return axis;
    const double stopAfter = std::log(std::fabs(v) / tuning::kDecelerationStopSpeed) / kLambda;
    const double rest = x + v * (1 - std::exp(-kLambda * stopAfter)) / kLambda;
    if (rest >= lo && rest <= hi) {
      axis.add({Segment::Decel, 0, stopAfter, x, v});
      return axis;
    }
    // Reaches an edge on the way.
    const double edge = rest < lo ? lo : hi;
    const double reach = -std::log(1 - (edge - x) * kLambda / v) / kLambda;
    axis.add({Segment::Decel, 0, reach, x, v});
    if (!bounces) return axis;
    const double speed = std::fabs(v - kLambda * (edge - x));
    const double out = std::min(speed * tuning::kBounceOvershootSeconds, extent / 4);
    const double beyond = edge + (v > 0 ? out : -out);
    axis.add({Segment::Tween, 0, tuning::kBounceOutDuration, edge, beyond});
    axis.add({Segment::Tween, 0, tuning::kBounceDuration, beyond, edge});
    return axis;
  }
};

struct ScrollView::Motion {
  double start = 0;
  Axis x, y;
  bool user = true;  // after a drag (didEndDecelerating) or from code (didEndScrollingAnimation)
};

// ---- the scroll view's pan ----

class ScrollView::Pan : public PanGesture {
 public:
  explicit Pan(ScrollView* owner) : owner_(owner) {
    setOwnerView(owner);
    setDelaysTouchesBegan(true);
  }
  void detach() {
    owner_ = nullptr;
    setOwnerView(nullptr);
    if (delay_) delay_->invalidate();
  }
  ScrollView* owner_;

 protected:
  void began(const Touch& t) override {
    PanGesture::began(t);
    if (!owner_) return;
    // A finger on moving content stops it; that touch is not meant for the content.
    if (touches().size() == 1 && owner_->touchDown()) withholdTouchFromView(t);
    if (t.view && t.view != owner_) {
      TouchSet set;
      for (const auto& p : touches()) {
        if (p.get() == &t) set.push_back(p);
      }
      if (!owner_->touchesShouldBegin(set, t.view)) withholdTouchFromView(t);
    }
    if (delaysTouchesBegan() && !delay_) {
      std::weak_ptr<GestureRecognizer> weak = weak_from_this();
      delay_ = Timer::schedule(
          tuning::kContentTouchDelay, false,
          [weak](Timer&) {
            if (auto self = std::static_pointer_cast<Pan>(weak.lock())) self->releaseDelayedTouches();
          },
          Mode::Common);
    }
  }
  void reset() override {
    PanGesture::reset();
    if (delay_) delay_->invalidate();
    delay_.reset();
    if (owner_) owner_->tracking_ = false;
  }
  bool canBegin() override {
    if (!owner_ || !owner_->scrollEnabled_) return false;
    const bool h = owner_->canScrollHorizontally(), v = owner_->canScrollVertically();
    if (!h && !v) return false;
    // Along one axis only: a drag mostly across it is someone else's (the outer scroller's).
    Point d = rawTranslation();
    const bool across = std::fabs(d.x) > std::fabs(d.y);
    if (h != v && across != h) return false;
    for (const auto& t : touches()) {
      // A view that hands its drags to this scroll view gives up its touch to one, control or not.
      if (t->view && t->view != owner_ && touchReachedView(*t) && dragsScrollOf(*t->view).get() != owner_ &&
          !(owner_->canCancel_ && owner_->touchesShouldCancel(t->view))) {
        return false;
      }
    }
    return true;
  }

 private:
  std::shared_ptr<Timer> delay_;
};

// ---- ScrollView ----

ScrollView::ScrollView() : alive_(std::make_shared<int>(0)) {
  setClipsToBounds(true);
  pan_ = std::make_shared<Pan>(this);
  pan_->addAction([this](GestureRecognizer& g) {
    if (static_cast<Pan&>(g).owner_ == this) handlePan();
  });
  addGestureRecognizer(pan_);
  for (auto* indicator : {&hIndicator_, &vIndicator_}) {
    *indicator = std::make_shared<Layer>();
    (*indicator)->setBackgroundColor(Color::black(0.35));
    (*indicator)->setCornerRadius(tuning::kIndicatorThickness / 2);
    (*indicator)->setZPosition(1e6);
    (*indicator)->setOpacity(0);
    layer().addSublayer(*indicator);
  }
}

ScrollView::ScrollView(const Rect& frame) : ScrollView() { setFrame(frame); }

ScrollView::~ScrollView() {
  pan_->detach();
  for (auto* t : {&ticker_, &wheelTimer_, &indicatorTimer_}) {
    if (*t) (*t)->invalidate();
  }
  if (refresh_) refresh_->scroll_ = nullptr;
  leaveTracking();
}

void ScrollView::setContentSize(Size s) {
  if (!std::isfinite(s.width) || !std::isfinite(s.height)) {
    logWarning("ScrollView::setContentSize: ignored a non-finite size");
    return;
  }
  s = {std::max(0.0, s.width), std::max(0.0, s.height)};
  if (s == contentSize_) return;
  contentSize_ = s;
  updateIndicators();
}

void ScrollView::setContentInset(EdgeInsets e) {
  if (e == contentInset_) return;
  contentInset_ = e;
  updateIndicators();
}

Point ScrollView::minimumOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumOffset() const {
  const Point lo = minimumOffset();
  const Size b = bounds().size;
  return {std::max(lo.x, contentSize_.width + contentInset_.right - b.width),
          std::max(lo.y, contentSize_.height + contentInset_.bottom - b.height)};
}

Point ScrollView::clamped(Point p) const {
  const Point lo = minimumOffset(), hi = maximumOffset();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

bool ScrollView::canScrollHorizontally() const {
  return maximumOffset().x > minimumOffset().x || (bounces_ && alwaysBounceH_);
}

bool ScrollView::canScrollVertically() const {
  return maximumOffset().y > minimumOffset().y || (bounces_ && alwaysBounceV_);
}

bool ScrollView::isTracking() const { return tracking_; }

PanGesture& ScrollView::panGestureRecognizer() { return *pan_; }

void ScrollView::setScrollEnabled(bool v) {
  scrollEnabled_ = v;
  pan_->setEnabled(v);
}

bool ScrollView::delaysContentTouches() const { return pan_->delaysTouchesBegan(); }

void ScrollView::setDelaysContentTouches(bool v) { pan_->setDelaysTouchesBegan(v); }

bool ScrollView::touchesShouldBegin(const TouchSet&, View*) { return true; }

bool ScrollView::touchesShouldCancel(View* content) { return dynamic_cast<Control*>(content) == nullptr; }

void ScrollView::enterTracking() {
  if (inTrackingMode_) return;
  inTrackingMode_ = true;
  RunLoop::main().enterTracking();
}

void ScrollView::leaveTracking() {
  if (!inTrackingMode_) return;
  inTrackingMode_ = false;
  RunLoop::main().leaveTracking();
}

void ScrollView::moveTo(Point p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (p == contentOffset()) return;
  auto keep = weak_from_this().lock();
  Rect b = bounds();
  b.origin = p;
  setBounds(b);
  contentOffsetDidChange();
  if (refresh_) {
    refresh_->pulled(minimumOffset().y - p.y, dragging_);
  }
  updateIndicators();
  if (auto d = scrollDelegate()) d->didScroll(*this);
}

void ScrollView::stopMotion() {
  if (ticker_) ticker_->invalidate();
  ticker_.reset();
  const bool user = motion_ && motion_->user;
  motion_.reset();
  ++motionSerial_;
  if (user || decelerating_) {
    decelerating_ = false;
    if (!dragging_) leaveTracking();
  }
}

void ScrollView::setContentOffset(Point p, bool animated) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    logWarning("ScrollView::setContentOffset: ignored a non-finite offset");
    return;
  }
  stopMotion();
  if (!animated) {
    moveTo(p);
    hideIndicatorsLater();
    return;
  }
  const Point from = contentOffset();
  if (from == p) return;
  auto m = std::make_unique<Motion>();
  m->user = false;
  if (from.x != p.x) m->x.add({Segment::Tween, 0, tuning::kScrollAnimationDuration, from.x, p.x, Curve::EaseInOut});
  if (from.y != p.y) m->y.add({Segment::Tween, 0, tuning::kScrollAnimationDuration, from.y, p.y, Curve::EaseInOut});
  motion_ = std::move(m);
  startMotion();
}

void ScrollView::startMotion() {
  motion_->start = uptime();
  ++motionSerial_;
  if (ticker_) ticker_->invalidate();
  std::weak_ptr<int> alive = alive_;
  ticker_ = Timer::schedule(
      tuning::kScrollFrameInterval, true,
      [alive, this](Timer&) {
        if (!alive.expired()) step();
      },
      Mode::Common);
}

void ScrollView::step() {
  if (!motion_) return;
  auto keep = weak_from_this().lock();
  const double t = uptime() - motion_->start;
  Point p = contentOffset();
  if (!motion_->x.idle()) p.x = motion_->x.at(t);
  if (!motion_->y.idle()) p.y = motion_->y.at(t);
  const uint64_t serial = motionSerial_;
  const double end = std::max(motion_->x.end(), motion_->y.end());
  moveTo(p);
  if (serial != motionSerial_ || !motion_) return;  // didScroll started or stopped something else
  if (t >= end) finishMotion();
}

void ScrollView::finishMotion() {
  if (ticker_) ticker_->invalidate();
  ticker_.reset();
  const bool user = motion_ && motion_->user;
  motion_.reset();
  ++motionSerial_;
  hideIndicatorsLater();
  if (user) {
    decelerating_ = false;
    leaveTracking();
    if (auto d = scrollDelegate()) d->didEndDecelerating(*this);
  } else if (auto d = scrollDelegate()) {
    d->didEndScrollingAnimation(*this);
  }
}

bool ScrollView::touchDown() {
  tracking_ = true;
  if (!motion_ && !wheeling_) return false;
  if (wheeling_) {
    wheeling_ = false;
    dragging_ = false;
    if (wheelTimer_) wheelTimer_->invalidate();
  }
  stopMotion();
  leaveTracking();
  return true;
}

void ScrollView::handlePan() {
  switch (pan_->state()) {
    case GestureState::Began: beginDragging(); break;
    case GestureState::Changed: {
      if (!dragging_) break;
      const Point d = pan_->translation(this) - dragOrigin_;
      const Point lo = minimumOffset(), hi = maximumOffset();
      const Size extent = bounds().size;
      auto follow = [&](bool allowed, double start, double delta, double low, double high, double ext, double current) {
        if (!allowed) return current;
        double raw = start - delta;
        if (raw < low) return bounces_ ? low - rubber(low - raw, ext) : low;
        if (raw > high) return bounces_ ? high + rubber(raw - high, ext) : high;
        return raw;
      };
      Point p = contentOffset();
      p.x = follow(dragH_, dragStart_.x, d.x, lo.x, hi.x, extent.width, p.x);
      p.y = follow(dragV_, dragStart_.y, d.y, lo.y, hi.y, extent.height, p.y);
      moveTo(p);
      break;
    }
    case GestureState::Ended: {
      Point v = pan_->velocity(this);
      endDragging({dragH_ ? -v.x : 0, dragV_ ? -v.y : 0});
      break;
    }
    case GestureState::Cancelled: endDragging({}); break;
    default: break;
  }
}

void ScrollView::beginDragging() {
  auto keep = weak_from_this().lock();
  stopMotion();
  dragging_ = true;
  dragH_ = canScrollHorizontally();
  dragV_ = canScrollVertically();
  // Where the drag starts, as the finger distance it stands for (content caught past an edge stays put).
  const Point p = contentOffset(), lo = minimumOffset(), hi = maximumOffset();
  const Size extent = bounds().size;
  auto raw = [&](double x, double low, double high, double ext) {
    if (x < low) return low - unrubber(low - x, ext);
    if (x > high) return high + unrubber(x - high, ext);
    return x;
  };
  dragStart_ = {raw(p.x, lo.x, hi.x, extent.width), raw(p.y, lo.y, hi.y, extent.height)};
  // The content follows the finger from the point where the pan's slop ended.
  const Point t = pan_->translation(this);
  const double moved = std::hypot(t.x, t.y);
  dragOrigin_ = moved > tuning::kPanHysteresis ? t * (tuning::kPanHysteresis / moved) : t;
  enterTracking();
  if (auto d = scrollDelegate()) d->willBeginDragging(*this);
}

void ScrollView::endDragging(Point velocity) {
  if (!dragging_) return;
  auto keep = weak_from_this().lock();
  dragging_ = false;
  if (refresh_ && refresh_->refreshing_ && !refresh_->insetAdded_) {
    refresh_->insetAdded_ = true;
    contentInset_.top += tuning::kRefreshHeight;
  }
  const Point p = contentOffset(), lo = minimumOffset(), hi = maximumOffset();
  auto m = std::make_unique<Motion>();
  m->user = true;
  if (dragH_) m->x = Axis::release(p.x, velocity.x, lo.x, hi.x, bounds().size.width, bounces_, paging_);
  if (dragV_) m->y = Axis::release(p.y, velocity.y, lo.y, hi.y, bounds().size.height, bounces_, paging_);
  const bool decelerate = !m->x.idle() || !m->y.idle();
  const uint64_t serial = motionSerial_;
  if (auto d = scrollDelegate()) d->didEndDragging(*this, decelerate);
  if (serial != motionSerial_) return;  // the delegate moved the content itself
  if (!decelerate) {
    leaveTracking();
    hideIndicatorsLater();
    return;
  }
  decelerating_ = true;
  motion_ = std::move(m);
  startMotion();
}

bool ScrollView::scrollWheel(Point delta) {
  if (!scrollEnabled_ || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return false;
  const Point lo = minimumOffset(), hi = maximumOffset();
  const Point from = contentOffset();
  Point to = from;
  if (delta.x != 0 && hi.x > lo.x) to.x = std::clamp(from.x + delta.x, lo.x, hi.x);
  if (delta.y != 0 && hi.y > lo.y) to.y = std::clamp(from.y + delta.y, lo.y, hi.y);
  if (to == from && !wheeling_) return false;
  if (!wheeling_) {
    stopMotion();
    wheeling_ = true;
    dragging_ = true;
    dragH_ = hi.x > lo.x;
    dragV_ = hi.y > lo.y;
    enterTracking();
    if (auto d = scrollDelegate()) d->willBeginDragging(*this);
  }
  moveTo(to);
  if (wheelTimer_) wheelTimer_->invalidate();
  std::weak_ptr<int> alive = alive_;
  wheelTimer_ = Timer::schedule(
      tuning::kWheelEndDelay, false,
      [alive, this](Timer&) {
        if (!alive.expired()) wheelEnded();
      },
      Mode::Common);
  return to != from;
}

void ScrollView::wheelEnded() {
  if (!wheeling_) return;
  auto keep = weak_from_this().lock();
  wheeling_ = false;
  dragging_ = false;
  const Point p = contentOffset(), lo = minimumOffset(), hi = maximumOffset();
  auto m = std::make_unique<Motion>();
  m->user = true;
  if (paging_) {
    if (dragH_) m->x = Axis::release(p.x, 0, lo.x, hi.x, bounds().size.width, bounces_, true);
    if (dragV_) m->y = Axis::release(p.y, 0, lo.y, hi.y, bounds().size.height, bounces_, true);
  }
  const uint64_t serial = motionSerial_;
  // The wheel always reports an ending motion, so "did end decelerating" marks the end of every scroll.
  if (auto d = scrollDelegate()) d->didEndDragging(*this, true);
  if (serial != motionSerial_) return;
  if (m->x.idle() && m->y.idle()) {
    leaveTracking();
    hideIndicatorsLater();
    if (auto d = scrollDelegate()) d->didEndDecelerating(*this);
    return;
  }
  decelerating_ = true;
  motion_ = std::move(m);
  startMotion();
}

void ScrollView::updateIndicators() {
  const Rect b = bounds();
  const Point lo = minimumOffset(), hi = maximumOffset();
  const double t = tuning::kIndicatorThickness, m = tuning::kIndicatorMargin;
  auto place = [&](Layer& bar, bool shown, double visible, double total, double offset, double low, double high,
                   bool vertical) {
    if (!shown || total <= visible || visible <= 0) {
      bar.setOpacity(0);
      return;
    }
    const double track = std::max(0.0, visible - 2 * m);
    const double length = std::max(std::min(track, 36.0), track * visible / total);
    const double progress = high > low ? std::clamp((offset - low) / (high - low), 0.0, 1.0) : 0;
    const double along = offset + m + (track - length) * progress;
    if (vertical) {
      bar.setFrame(Rect(b.maxX() - t - m, along, t, length));
    } else {
      bar.setFrame(Rect(along, b.maxY() - t - m, length, t));
    }
    bar.setOpacity(dragging_ || decelerating_ || motion_ ? 1 : bar.opacity());
  };
  place(*vIndicator_, showsV_, b.height(), contentSize_.height + contentInset_.top + contentInset_.bottom, b.minY(),
        lo.y, hi.y, true);
  place(*hIndicator_, showsH_, b.width(), contentSize_.width + contentInset_.left + contentInset_.right, b.minX(), lo.x,
        hi.x, false);
}

void ScrollView::hideIndicatorsLater() {
  if (indicatorTimer_) indicatorTimer_->invalidate();
  std::weak_ptr<int> alive = alive_;
  indicatorTimer_ = Timer::schedule(
      tuning::kIndicatorLinger, false,
      [alive, this](Timer&) {
        if (alive.expired() || dragging_ || decelerating_ || motion_) return;
        hIndicator_->setOpacity(0);
        vIndicator_->setOpacity(0);
      },
      Mode::Common);
}

void ScrollView::flashScrollIndicators() {
  updateIndicators();
  const Rect b = bounds();
  if (showsV_ && contentSize_.height > b.height()) vIndicator_->setOpacity(1);
  if (showsH_ && contentSize_.width > b.width()) hIndicator_->setOpacity(1);
  hideIndicatorsLater();
}

void ScrollView::setRefreshControl(std::shared_ptr<RefreshControl> r) {
  if (refresh_ == r) return;
  if (refresh_) {
    if (refresh_->insetAdded_) contentInset_.top -= tuning::kRefreshHeight;
    refresh_->insetAdded_ = false;
    refresh_->scroll_ = nullptr;
    refresh_->removeFromSuperview();
  }
  refresh_ = std::move(r);
  if (refresh_) refresh_->attach(this);
}

void ScrollView::layoutSubviews() {
  View::layoutSubviews();
  if (refresh_) refresh_->place();
  updateIndicators();
}

void ScrollView::frameDidChange() {
  View::frameDidChange();
  updateIndicators();
}

// ---- RefreshControl ----

RefreshControl::RefreshControl() {
  spinner_ = std::make_shared<ActivityIndicator>();
  addSubview(spinner_);
}

Color RefreshControl::tintColor() const { return spinner_->color(); }

void RefreshControl::setTintColor(Color c) { spinner_->setColor(c); }

void RefreshControl::attach(ScrollView* s) {
  scroll_ = s;
  s->insertSubview(std::static_pointer_cast<View>(shared_from_this()), 0);
  place();
}

void RefreshControl::place() {
  if (!scroll_) return;
  setFrame(Rect(0, -tuning::kRefreshHeight, scroll_->bounds().width(), tuning::kRefreshHeight));
  Rect b = bounds();
  spinner_->setCenter(b.center());
}

void RefreshControl::pulled(double distance, bool dragging) {
  if (!dragging || refreshing_ || distance < tuning::kRefreshTriggerDistance) return;
  auto keep = shared_from_this();
  refreshing_ = true;
  spinner_->start();
  sendActions(ControlEvent::ValueChanged);
}

void RefreshControl::beginRefreshing() {
  if (refreshing_) return;
  refreshing_ = true;
  spinner_->start();
  if (scroll_ && !insetAdded_) {
    insetAdded_ = true;
    EdgeInsets e = scroll_->contentInset();
    e.top += tuning::kRefreshHeight;
    scroll_->setContentInset(e);
  }
}

void RefreshControl::endRefreshing() {
  if (!refreshing_) return;
  refreshing_ = false;
  spinner_->stop();
  if (!scroll_ || !insetAdded_) return;
  insetAdded_ = false;
  EdgeInsets e = scroll_->contentInset();
  e.top -= tuning::kRefreshHeight;
  scroll_->setContentInset(e);
  if (!scroll_->isDragging() && scroll_->contentOffset().y < scroll_->minimumOffset().y) {
    scroll_->setContentOffset({scroll_->contentOffset().x, scroll_->minimumOffset().y}, true);
  }
}

// ---- drags handed over ----

void handDragsTo(View& view, const std::shared_ptr<ScrollView>& scroll) {
  auto& table = handovers();
  std::erase_if(table, [&view](const auto& entry) {
    const auto held = entry.first.lock();
    return !held || held.get() == &view || entry.second.expired();
  });
  if (scroll) table.emplace_back(view.weak_from_this(), scroll);
}

std::shared_ptr<ScrollView> dragsScrollOf(const View& view) {
  for (const View* v = &view; v; v = v->superview()) {
    for (const auto& [from, to] : handovers()) {
      if (from.lock().get() == v) return to.lock();
    }
  }
  return nullptr;
}

}  // namespace plat
