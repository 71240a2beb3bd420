#include "platform/view/Gestures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/view/Controls.h"
#include "platform/view/TouchArena.h"
#include "platform/view/Tuning.h"
#include "platform/view/View.h"

namespace plat {

namespace {

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A vector in window coordinates seen in the coordinates of `in` (the linear part of the conversion).
Point vectorIn(Point v, const View* in) {
  if (!in) return v;
  return in->convertFrom(v, nullptr) - in->convertFrom(Point{}, nullptr);
}

Point vectorFrom(Point v, const View* in) {
  if (!in) return v;
  return in->convert(v, nullptr) - in->convert(Point{}, nullptr);
}

bool gesturesActive(GestureState s) { return s == GestureState::Began || s == GestureState::Changed; }

}  // namespace

// ---- GestureRecognizer ----

GestureRecognizer::GestureRecognizer() = default;
GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addAction(std::function<void(GestureRecognizer&)> fn) {
  if (fn) actions_.push_back(std::move(fn));
}

void GestureRecognizer::removeAllActions() { actions_.clear(); }

void GestureRecognizer::fireActions() {
  auto keep = weak_from_this().lock();
  auto actions = actions_;
  for (auto& a : actions) a(*this);
}

void GestureRecognizer::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (v) return;
  if (auto arena = arena_.lock()) {
    arena->recognizerDisabled(*this);
  } else if (gesturesActive(state_)) {
    state_ = GestureState::Cancelled;
    fireActions();
  }
}

View* GestureRecognizer::view() const {
  if (!view_) return nullptr;
  if (viewShared_ && viewWeak_.expired()) return nullptr;
  const auto& mine = view_->gestureRecognizers();
  bool attached = std::any_of(mine.begin(), mine.end(), [&](const GestureRecognizerPtr& g) { return g.get() == this; });
  return attached ? view_ : nullptr;
}

Point GestureRecognizer::centroid() const {
  if (touches_.empty()) return lastCentroid_;
  Point sum;
  for (const auto& t : touches_) sum = sum + t->inWindow;
  return sum * (1.0 / double(touches_.size()));
}

Point GestureRecognizer::location(const View* in) const {
  Point p = centroid();
  return in ? in->convertFrom(p, nullptr) : p;
}

Point GestureRecognizer::location(size_t index, const View* in) const {
  if (index >= touches_.size()) return location(in);
  return touches_[index]->location(in);
}

void GestureRecognizer::requireToFail(GestureRecognizerPtr other) {
  if (!other || other.get() == this) return;
  for (auto& w : requiresFailureOf_) {
    if (w.lock() == other) return;
  }
  requiresFailureOf_.push_back(other);
}

void GestureRecognizer::cancelled(const Touch&) {
  setState(gesturesActive(state_) ? GestureState::Cancelled : GestureState::Failed);
}

void GestureRecognizer::setState(GestureState s) {
  if (auto arena = arena_.lock()) {
    arena->transition(*this, s);
    return;
  }
  // Not attached to a window's touches: no one to arbitrate with.
  if (s == GestureState::Possible || state_ == s) return;
  state_ = s;
  if (s != GestureState::Failed) fireActions();
}

void GestureRecognizer::releaseDelayedTouches() {
  delayReleased_ = true;
  if (auto arena = arena_.lock()) arena->releaseDelay(*this);
}

void GestureRecognizer::withholdTouchFromView(const Touch& t) {
  if (auto arena = arena_.lock()) arena->withhold(t);
}

bool GestureRecognizer::touchReachedView(const Touch& t) const {
  auto arena = arena_.lock();
  return arena && arena->reachedView(t);
}

// ---- TapGesture ----

void TapGesture::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void TapGesture::began(const Touch& t) {
  stopTimer();
  if (tapsDone_ > 0 && distance(t.inWindow, firstTapAt_) > tuning::kMultiTapDistance) {
    setState(GestureState::Failed);
    return;
  }
  if (tapsDone_ == 0 && starts_.empty()) firstTapAt_ = t.inWindow;
  starts_.emplace_back(t.id, t.inWindow);
  fingersThisTap_ = std::max(fingersThisTap_, touches().size());
  if (touches().size() > size_t(touchesRequired_)) setState(GestureState::Failed);
}

void TapGesture::moved(const Touch& t) {
  for (auto& [id, at] : starts_) {
    if (id == t.id && distance(at, t.inWindow) > tuning::kTapMovement) {
      setState(GestureState::Failed);
      return;
    }
  }
}

void TapGesture::ended(const Touch& t) {
  moved(t);
  if (state() != GestureState::Possible || touches().size() > 1) return;  // other fingers of this tap still down
  bool enoughFingers = fingersThisTap_ == size_t(touchesRequired_);
  fingersThisTap_ = 0;
  starts_.clear();
  if (!enoughFingers) {
    setState(GestureState::Failed);
    return;
  }
  if (++tapsDone_ >= tapsRequired_) {
    setState(GestureState::Ended);
    return;
  }
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = Timer::schedule(
      tuning::kMultiTapInterval, false,
      [weak](Timer&) {
        auto self = std::static_pointer_cast<TapGesture>(weak.lock());
        if (self && self->state() == GestureState::Possible) self->setState(GestureState::Failed);
      },
      Mode::Common);
}

void TapGesture::reset() {
  stopTimer();
  tapsDone_ = 0;
  fingersThisTap_ = 0;
  starts_.clear();
}

bool TapGesture::canBegin() {
  // Controls take their own taps: a tap on an ancestor does not begin over an enabled control below it.
  View* own = view();
  for (const auto& t : touches()) {
    for (View* v = t->view; v && v != own; v = v->superview()) {
      if (auto* c = dynamic_cast<Control*>(v); c && c->isEnabled()) return false;
    }
  }
  return true;
}

bool TapGesture::canPrevent(const GestureRecognizer& other) const {
  if (auto* tap = dynamic_cast<const TapGesture*>(&other)) return tap->tapsRequired() <= tapsRequired_;
  return true;
}

// ---- LongPressGesture ----

void LongPressGesture::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void LongPressGesture::began(const Touch&) {
  if (state() != GestureState::Possible) return;
  if (touches().size() > size_t(touchesRequired_)) {
    stopTimer();
    setState(GestureState::Failed);
    return;
  }
  if (touches().size() < size_t(touchesRequired_)) return;
  start_ = centroid();
  stopTimer();
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = Timer::schedule(
      minimumDuration_, false,
      [weak](Timer&) {
        auto self = std::static_pointer_cast<LongPressGesture>(weak.lock());
        if (self && self->state() == GestureState::Possible && self->touchCount() == size_t(self->touchesRequired())) {
          self->setState(GestureState::Began);
        }
      },
      Mode::Common);
}

void LongPressGesture::moved(const Touch&) {
  if (state() == GestureState::Possible) {
    if (timer_ && distance(centroid(), start_) > allowableMovement_) {
      stopTimer();
      setState(GestureState::Failed);
    }
    return;
  }
  if (gesturesActive(state())) setState(GestureState::Changed);
}

void LongPressGesture::ended(const Touch&) {
  stopTimer();
  setState(gesturesActive(state()) ? GestureState::Ended : GestureState::Failed);
}

void LongPressGesture::reset() { stopTimer(); }

// ---- PanGesture ----

void PanGesture::sample(double time) {
  Point c = centroid();
  samples_.emplace_back(time, c);
  // Keep one sample older than the window so a velocity always has a span to measure over.
  while (samples_.size() > 2 && samples_[1].first < time - tuning::kVelocityWindow) samples_.erase(samples_.begin());
}

void PanGesture::began(const Touch& t) {
  if (touches().size() == 1) {
    origin_ = centroid();
    samples_.clear();
  } else {
    // Another finger moves the centroid; keep the translation where it was.
    Point without;
    for (const auto& other : touches()) {
      if (other->id != t.id) without = without + other->inWindow;
    }
    without = without * (1.0 / double(touches().size() - 1));
    origin_ = origin_ + (centroid() - without);
    samples_.clear();
  }
  if (touches().size() > size_t(maximumTouches_) && state() == GestureState::Possible) {
    setState(GestureState::Failed);
    return;
  }
  sample(t.timestamp);
}

void PanGesture::moved(const Touch& t) {
  sample(t.timestamp);
  if (state() == GestureState::Possible) {
    Point d = rawTranslation();
    if (touches().size() >= size_t(minimumTouches_) && std::hypot(d.x, d.y) >= tuning::kPanHysteresis) {
      setState(GestureState::Began);
    }
  } else if (gesturesActive(state())) {
    setState(GestureState::Changed);
  }
}

void PanGesture::ended(const Touch& t) {
  if (touches().size() > 1) {
    Point without;
    for (const auto& other : touches()) {
      if (other->id != t.id) without = without + other->inWindow;
    }
    without = without * (1.0 / double(touches().size() - 1));
    origin_ = origin_ + (without - centroid());
    samples_.clear();
    samples_.emplace_back(t.timestamp, without);
    return;
  }
  sample(t.timestamp);
  setState(gesturesActive(state()) ? GestureState::Ended : GestureState::Failed);
}

void PanGesture::reset() {
  samples_.clear();
  origin_ = {};
}

Point PanGesture::translation(const View* in) const { return vectorIn(rawTranslation(), in); }

void PanGesture::setTranslation(Point p, const View* in) { origin_ = centroid() - vectorFrom(p, in); }

Point PanGesture::velocity(const View* in) const {
  if (samples_.size() < 2) return {};
  const auto& last = samples_.back();
  const auto& prev = samples_[samples_.size() - 2];
  // A finger that stopped before lifting has no speed left.
  if (last.first - prev.first > tuning::kVelocityWindow) return {};
  const std::pair<double, Point>* first = &prev;
  for (const auto& s : samples_) {
    if (s.first >= last.first - tuning::kVelocityWindow) {
      first = &s;
      break;
    }
  }
  if (first == &last) first = &prev;
  double dt = last.first - first->first;
  if (dt <= 1e-9) return {};
  return vectorIn((last.second - first->second) * (1.0 / dt), in);
}

// ---- SwipeGesture ----

void SwipeGesture::began(const Touch& t) {
  if (touches().size() > 1) {
    setState(GestureState::Failed);
    return;
  }
  start_ = t.inWindow;
  startTime_ = t.timestamp;
}

void SwipeGesture::moved(const Touch& t) {
  if (state() != GestureState::Possible) return;
  if (t.timestamp - startTime_ > tuning::kSwipeDuration) {
    setState(GestureState::Failed);
    return;
  }
  Point d = t.inWindow - start_;
  bool horizontal = std::fabs(d.x) >= std::fabs(d.y);
  double along = horizontal ? std::fabs(d.x) : std::fabs(d.y);
  if (along < tuning::kSwipeDistance) return;
  Dir dir = horizontal ? (d.x > 0 ? Right : Left) : (d.y > 0 ? Down : Up);
  if (!(directions_ & dir)) {
    setState(GestureState::Failed);
    return;
  }
  recognized_ = dir;
  setState(GestureState::Ended);
}

void SwipeGesture::ended(const Touch& t) {
  moved(t);
  if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void SwipeGesture::reset() {
  start_ = {};
  startTime_ = 0;
}

// ---- PinchGesture ----

double PinchGesture::spread() const {
  const auto& ts = touches();
  if (ts.size() < 2) return 0;
  return distance(ts[0]->inWindow, ts[1]->inWindow);
}

void PinchGesture::began(const Touch& t) {
  if (touches().size() == 2) {
    startSpread_ = spread();
    base_ = scale_;
    lastTime_ = t.timestamp;
  }
}

void PinchGesture::moved(const Touch& t) {
  if (touches().size() < 2 || startSpread_ <= 0) return;
  double d = spread();
  if (state() == GestureState::Possible && std::fabs(d - startSpread_) < tuning::kPinchHysteresis) return;
  double next = base_ * d / startSpread_;
  double dt = t.timestamp - lastTime_;
  if (dt > 1e-9) velocity_ = (next - scale_) / dt;
  lastTime_ = t.timestamp;
  scale_ = next;
  setState(state() == GestureState::Possible ? GestureState::Began : GestureState::Changed);
}

void PinchGesture::ended(const Touch&) {
  if (gesturesActive(state())) {
    setState(GestureState::Ended);
  } else if (state() == GestureState::Possible) {
    setState(GestureState::Failed);
  }
}

void PinchGesture::setScale(double s) {
  if (!std::isfinite(s)) return;
  scale_ = s;
  base_ = s;
  double d = spread();
  if (d > 0) startSpread_ = d;
}

void PinchGesture::reset() {
  startSpread_ = 0;
  base_ = 1;
  scale_ = 1;
  velocity_ = 0;
  lastTime_ = 0;
}

}  // namespace plat
