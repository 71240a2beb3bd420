// Window::sendEvent, the arbitration between gesture recognisers, and the first responder.
#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/view/DragHandover.h"
#include "platform/view/Screen.h"
#include "platform/view/ScrollView.h"
#include "platform/view/TextInput.h"
#include "platform/view/TouchArena.h"
#include "platform/view/Tuning.h"
#include "platform/view/Window.h"

namespace plat {

namespace {

bool terminal(GestureState s) {
  return s == GestureState::Ended || s == GestureState::Cancelled || s == GestureState::Failed;
}

bool touchDispatchActive(GestureState s) { return s == GestureState::Began || s == GestureState::Changed; }

template <class T>
bool holds(const std::vector<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

double uptimeNow() { return Clock::shared().uptime(); }

}  // namespace

// ---- events ----

TouchEvent TouchEvent::single(int id, TouchPhase phase, Point inWindow, double timestamp) {
  Touch t;
  t.id = id;
  t.phase = phase;
  t.inWindow = inWindow;
  t.previous = inWindow;
  return of({t}, timestamp);
}

TouchEvent TouchEvent::of(std::vector<Touch> touches, double timestamp) {
  TouchEvent e;
  e.timestamp = timestamp < 0 ? uptimeNow() : timestamp;
  for (auto& t : touches) {
    if (t.timestamp <= 0) t.timestamp = e.timestamp;
    e.touches.push_back(std::make_shared<Touch>(t));
  }
  return e;
}

// ---- the arena ----

namespace detail {

View* TouchArena::liveView(const Entry& e) const {
  if (e.viewShared && e.viewWeak.expired()) return nullptr;
  return e.touch->view;
}

bool TouchArena::attached(const GestureRecognizer& g) const { return g.enabled_ && g.view() != nullptr; }

bool TouchArena::undecided(const GestureRecognizer& g) const {
  return g.engaged_ && g.state_ == GestureState::Possible && g.arena_.lock().get() == this;
}

bool TouchArena::shares(const GestureRecognizer& a, const GestureRecognizer& b) const {
  for (const auto& t : a.touches_) {
    if (holds(b.touches_, t)) return true;
  }
  return false;
}

bool TouchArena::simultaneous(GestureRecognizer& a, GestureRecognizer& b) const {
  if (auto d = a.delegate.lock(); d && d->simultaneously(a, b)) return true;
  if (auto d = b.delegate.lock(); d && d->simultaneously(b, a)) return true;
  return false;
}

bool TouchArena::delayed(const Entry& e) const {
  if (e.viewBegan) return false;
  for (const auto& r : e.recognizers) {
    if (r->enabled_ && r->delaysTouchesBegan_ && r->engaged_ && r->state_ == GestureState::Possible &&
        !r->delayReleased_) {
      return true;
    }
  }
  return false;
}

void TouchArena::engage(GestureRecognizer& g) {
  if (g.engaged_) return;
  g.engaged_ = true;
  if (auto p = g.shared_from_this()) engaged_.push_back(p);
}

void TouchArena::dispatch(const TouchEvent& incoming) {
  auto keepSelf = shared_from_this();
  ++depth_;
  const double now = incoming.timestamp > 0 ? incoming.timestamp : uptimeNow();
  std::vector<std::pair<int, TouchPhase>> changed;
  for (const auto& in : incoming.touches) {
    if (!in || in->phase == TouchPhase::Stationary) continue;
    if (!std::isfinite(in->inWindow.x) || !std::isfinite(in->inWindow.y)) {
      logWarning("Window::sendEvent: ignored a touch at a non-finite point");
      continue;
    }
    const double t = in->timestamp > 0 ? in->timestamp : now;
    auto it = entries_.find(in->id);
    if (in->phase == TouchPhase::Began) {
      if (it != entries_.end()) {
        logWarning("Window::sendEvent: touch " + std::to_string(in->id) + " began again; the old one is cancelled");
        TouchEvent cancel = TouchEvent::single(in->id, TouchPhase::Cancelled, it->second.touch->inWindow, t);
        --depth_;
        dispatch(cancel);
        ++depth_;
      }
      auto touch = std::make_shared<Touch>();
      touch->id = in->id;
      touch->phase = TouchPhase::Began;
      touch->inWindow = touch->previous = in->inWindow;
      touch->timestamp = t;
      const bool again =
          t - lastTapTime_ <= tuning::kMultiTapInterval &&
          std::hypot(in->inWindow.x - lastTapAt_.x, in->inWindow.y - lastTapAt_.y) <= tuning::kMultiTapDistance;
      touch->tapCount = again ? lastTapCount_ + 1 : 1;
      View* hit = window_.hitTest(in->inWindow, &incoming);
      touch->view = hit;
      Entry e;
      e.touch = touch;
      if (hit) {
        e.viewWeak = hit->weak_from_this();
        e.viewShared = !e.viewWeak.expired();
        const auto take = [&](const GestureRecognizerPtr& g, View* v) {
          if (!g->enabled_ || g->pending_ || terminal(g->state_) || holds(e.recognizers, g)) return;
          if (auto other = g->arena_.lock(); other && other.get() != this && g->engaged_) return;
          g->view_ = v;
          g->viewWeak_ = v->weak_from_this();
          g->viewShared_ = !g->viewWeak_.expired();
          g->arena_ = weak_from_this();
          if (auto d = g->delegate.lock(); d && !d->shouldReceive(*g, *touch)) return;
          e.recognizers.push_back(g);
        };
        // Recognisers of the hit view and its ancestors, innermost first; then the pan of the scroll view the
        // nearest of them hands its drags to.
        for (View* v = hit; v; v = v->superview()) {
          auto recognizers = v->gestureRecognizers();
          for (auto& g : recognizers) take(g, v);
        }
        const std::shared_ptr<ScrollView> dragged = dragsScrollOf(*hit);
        if (dragged) take(dragged->panGestureRecognizer().shared_from_this(), dragged.get());
      } else {
        e.viewDone = true;  // nothing under the finger: the touch goes nowhere
      }
      entries_[in->id] = std::move(e);
      changed.emplace_back(in->id, TouchPhase::Began);
    } else {
      if (it == entries_.end()) continue;  // a touch we never saw begin
      Touch& touch = *it->second.touch;
      touch.previous = touch.inWindow;
      touch.inWindow = in->inWindow;
      touch.phase = in->phase;
      touch.timestamp = t;
      changed.emplace_back(in->id, in->phase);
    }
  }

  for (auto& [id, phase] : changed) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    it->second.touch->phase = phase;
    deliverToRecognizers(it->second, phase);
  }
  for (auto& [id, phase] : changed) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    Entry& e = it->second;
    switch (phase) {
      case TouchPhase::Began: e.held.push_back(Held::Began); break;
      case TouchPhase::Moved: e.held.push_back(Held::Moved); break;
      case TouchPhase::Ended: e.held.push_back(Held::Ended); break;
      case TouchPhase::Cancelled: e.held.push_back(Held::Cancelled); break;
      case TouchPhase::Stationary: break;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
      if (phase == TouchPhase::Ended) {
        lastTapAt_ = e.touch->inWindow;
        lastTapTime_ = e.touch->timestamp;
        lastTapCount_ = e.touch->tapCount;
      }
      e.finished = true;
      retired_.push_back(std::move(e));
      entries_.erase(it);
    }
  }
  --depth_;
  settle();
}

void TouchArena::deliverToRecognizers(Entry& e, TouchPhase phase) {
  TouchPtr t = e.touch;
  auto recognizers = e.recognizers;
  for (auto& r : recognizers) {
    GestureRecognizer& g = *r;
    const bool mine = holds(g.touches_, t);
    if (!attached(g)) {
      if (mine) std::erase(g.touches_, t);
      continue;
    }
    const bool live = !terminal(g.state_);
    switch (phase) {
      case TouchPhase::Began:
        if (!live) break;
        g.touches_.push_back(t);
        engage(g);
        g.lastCentroid_ = g.centroid();
        g.began(*t);
        break;
      case TouchPhase::Moved:
        if (!live || !mine) break;
        g.lastCentroid_ = g.centroid();
        g.moved(*t);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        if (!mine) break;
        g.lastCentroid_ = g.centroid();
        if (live) {
          if (phase == TouchPhase::Ended) {
            g.ended(*t);
          } else {
            g.cancelled(*t);
          }
        }
        std::erase(g.touches_, t);
        break;
      case TouchPhase::Stationary: break;
    }
  }
}

void TouchArena::transition(GestureRecognizer& g, GestureState s) {
  if (terminal(g.state_)) return;  // a finished recogniser waits for its reset
  auto keepSelf = shared_from_this();
  auto keep = g.shared_from_this();
  ++depth_;
  switch (s) {
    case GestureState::Possible: break;
    case GestureState::Began:
      if (g.state_ != GestureState::Possible) break;
      if (g.pending_) {
        g.pendingState_ = GestureState::Began;
      } else {
        decide(g, GestureState::Began);
      }
      break;
    case GestureState::Changed:
      if (touchDispatchActive(g.state_)) apply(g, GestureState::Changed);
      break;
    case GestureState::Ended:
      if (touchDispatchActive(g.state_)) {
        apply(g, GestureState::Ended);
      } else if (g.pending_) {
        g.pendingState_ = GestureState::Ended;
      } else {
        decide(g, GestureState::Ended);
      }
      break;
    case GestureState::Cancelled:
      if (touchDispatchActive(g.state_)) {
        apply(g, GestureState::Cancelled);
      } else {
        fail(g);
      }
      break;
    case GestureState::Failed: fail(g); break;
  }
  --depth_;
  settle();
}

void TouchArena::decide(GestureRecognizer& g, GestureState s) {
  if (!attached(g) || !g.canBegin()) {
    fail(g);
    return;
  }
  if (auto d = g.delegate.lock(); d && !d->shouldBegin(g)) {
    fail(g);
    return;
  }
  // Someone else already recognising these touches keeps this one out.
  auto others = engaged_;
  for (auto& o : others) {
    if (o.get() == &g || !touchDispatchActive(o->state_) || !shares(g, *o)) continue;
    if (!simultaneous(g, *o) && o->canPrevent(g) && g.canBePreventedBy(*o)) {
      fail(g);
      return;
    }
  }
  for (auto& w : g.requiresFailureOf_) {
    auto dep = w.lock();
    if (!dep) continue;
    if (touchDispatchActive(dep->state_) || dep->state_ == GestureState::Ended) {
      fail(g);
      return;
    }
    if (undecided(*dep)) {
      g.pending_ = true;
      g.pendingState_ = s;
      return;
    }
  }
  g.pending_ = false;
  g.state_ = s;
  recognized(g);
  g.fireActions();
}

void TouchArena::recognized(GestureRecognizer& g) {
  auto others = engaged_;
  for (auto& o : others) {
    if (o.get() == &g || terminal(o->state_)) continue;
    bool requiresMe = false;
    for (auto& w : o->requiresFailureOf_) requiresMe = requiresMe || w.lock().get() == &g;
    if (requiresMe) {
      fail(*o);
      continue;
    }
    if (o->state_ == GestureState::Possible && shares(g, *o) && !simultaneous(g, *o) && g.canPrevent(*o) &&
        o->canBePreventedBy(g)) {
      fail(*o);
    }
  }
  if (g.cancelsTouchesInView_) {
    for (const auto& t : g.touches_) withhold(*t);
  }
}

void TouchArena::fail(GestureRecognizer& g) {
  if (terminal(g.state_)) return;
  g.state_ = GestureState::Failed;
  g.pending_ = false;
  // Those waiting for this one to fail may recognise now.
  auto others = engaged_;
  for (auto& o : others) {
    if (!o->pending_) continue;
    bool waits = false;
    for (auto& w : o->requiresFailureOf_) waits = waits || w.lock().get() == &g;
    if (!waits) continue;
    GestureState s = o->pendingState_;
    o->pending_ = false;
    decide(*o, s);
  }
}

void TouchArena::apply(GestureRecognizer& g, GestureState s) {
  g.state_ = s;
  if (s != GestureState::Failed && s != GestureState::Possible) g.fireActions();
}

void TouchArena::releaseDelay(GestureRecognizer&) {
  if (depth_ == 0) settle();
}

void TouchArena::withhold(const Touch& t) {
  auto mark = [&](Entry& e) {
    if (e.touch.get() == &t) e.cancelRequested = true;
  };
  for (auto& [id, e] : entries_) mark(e);
  for (auto& e : retired_) mark(e);
  if (depth_ == 0) settle();
}

bool TouchArena::reachedView(const Touch& t) const {
  for (const auto& [id, e] : entries_) {
    if (e.touch.get() == &t) return e.viewBegan;
  }
  for (const auto& e : retired_) {
    if (e.touch.get() == &t) return e.viewBegan;
  }
  return false;
}

void TouchArena::recognizerDisabled(GestureRecognizer& g) {
  auto keepSelf = shared_from_this();
  auto keep = g.shared_from_this();
  ++depth_;
  if (touchDispatchActive(g.state_)) {
    apply(g, GestureState::Cancelled);
  } else if (g.state_ == GestureState::Possible && g.engaged_) {
    fail(g);
  }
  g.touches_.clear();
  for (auto& [id, e] : entries_) std::erase(e.recognizers, keep);
  --depth_;
  settle();
}

void TouchArena::cancelAll() {
  if (entries_.empty()) return;
  std::vector<Touch> all;
  for (auto& [id, e] : entries_) {
    Touch t;
    t.id = id;
    t.phase = TouchPhase::Cancelled;
    t.inWindow = e.touch->inWindow;
    all.push_back(t);
  }
  dispatch(TouchEvent::of(std::move(all)));
}

void TouchArena::settle() {
  if (depth_ > 0) return;
  ++depth_;
  flushViews();
  resetIdle();
  --depth_;
}

void TouchArena::flushViews() {
  struct Delivery {
    View* view;
    std::weak_ptr<View> weak;
    bool shared;
    Held phase;
    TouchSet touches;
  };
  std::vector<Delivery> out;
  auto add = [&](const Entry& e, View* v, Held phase) {
    for (auto& d : out) {
      if (d.view == v && d.phase == phase) {
        d.touches.push_back(e.touch);
        return;
      }
    }
    out.push_back({v, e.viewWeak, e.viewShared, phase, {e.touch}});
  };
  auto handle = [&](Entry& e) {
    if (e.viewDone) {
      e.held.clear();
      return;
    }
    View* v = liveView(e);
    if (!v) {
      e.viewDone = true;
      e.held.clear();
      return;
    }
    if (e.cancelRequested) {
      if (e.viewBegan) add(e, v, Held::Cancelled);
      e.viewDone = true;
      e.held.clear();
      return;
    }
    if (e.held.empty() || delayed(e)) return;
    bool movedSent = false;
    for (Held h : e.held) {
      switch (h) {
        case Held::Began:
          if (!e.viewBegan) add(e, v, Held::Began);
          e.viewBegan = true;
          break;
        case Held::Moved:
          // Moves that waited collapse into one: the view sees where the touch is now.
          if (e.viewBegan && !movedSent) add(e, v, Held::Moved);
          movedSent = true;
          break;
        case Held::Ended:
        case Held::Cancelled:
          if (e.viewBegan) add(e, v, h);
          e.viewDone = true;
          break;
      }
    }
    e.held.clear();
  };
  for (auto& [id, e] : entries_) handle(e);
  for (auto& e : retired_) handle(e);
  std::erase_if(retired_, [](const Entry& e) { return e.viewDone; });
  if (out.empty()) return;

  TouchEvent event;
  event.timestamp = uptimeNow();
  for (auto& [id, e] : entries_) event.touches.push_back(e.touch);
  for (auto& d : out) {
    for (const auto& t : d.touches) {
      if (t->isFinished()) event.touches.push_back(t);  // an ending touch is still part of its event
    }
  }
  for (auto& d : out) {
    ViewPtr keep = d.weak.lock();
    if (d.shared && !keep) continue;
    switch (d.phase) {
      case Held::Began: d.view->touchesBegan(d.touches, event); break;
      case Held::Moved: d.view->touchesMoved(d.touches, event); break;
      case Held::Ended: d.view->touchesEnded(d.touches, event); break;
      case Held::Cancelled: d.view->touchesCancelled(d.touches, event); break;
    }
  }
}

void TouchArena::resetIdle() {
  auto engaged = engaged_;
  for (auto& g : engaged) {
    if (!attached(*g)) {
      // Removed from its view (or the view went away) while taking part.
      if (touchDispatchActive(g->state_)) apply(*g, GestureState::Cancelled);
      if (!terminal(g->state_)) g->state_ = GestureState::Failed;
      g->touches_.clear();
    }
    if (!g->touches_.empty() || !terminal(g->state_)) continue;
    g->state_ = GestureState::Possible;
    g->pending_ = false;
    g->engaged_ = false;
    g->delayReleased_ = false;
    g->reset();
    std::erase(engaged_, g);
  }
}

}  // namespace detail

// ---- Window ----

detail::TouchArena& Window::touchArena() const {
  if (!touchArena_) touchArena_ = std::make_shared<detail::TouchArena>(const_cast<Window&>(*this));
  return *touchArena_;
}

void Window::sendEvent(const TouchEvent& event) {
  ViewPtr keep = weak_from_this().lock();
  touchArena();
  auto arena = touchArena_;
  arena->dispatch(event);
}

void Window::cancelAllTouches() {
  if (!touchArena_) return;
  auto arena = touchArena_;
  arena->cancelAll();
}

View* Window::firstResponder() const {
  if (!touchArena_) return nullptr;
  auto v = touchArena_->responder.lock();
  if (!v || v->window() != this) return nullptr;
  return v.get();
}

bool Window::setFirstResponder(View* view) {
  if (!view) return resignFirstResponder();
  if (view->window() != this) {
    logWarning("Window::setFirstResponder: the view is not in this window");
    return false;
  }
  auto weak = view->weak_from_this();
  if (weak.expired()) {
    logWarning("Window::setFirstResponder: only views held by a shared pointer can take typing");
    return false;
  }
  auto& a = touchArena();
  View* current = firstResponder();
  if (current == view) return true;
  if (current) {
    a.handingOver = true;
    bool resigned = true;
    if (auto* input = dynamic_cast<TextInput*>(current)) {
      resigned = input->resignFirstResponder();
    } else {
      responderDidResign(current);
    }
    a.handingOver = false;
    if (!resigned) return false;
  }
  a.responder = weak;
  return true;
}

bool Window::resignFirstResponder() {
  View* current = firstResponder();
  if (!current) {
    if (touchArena_) touchArena_->responder.reset();
    return true;
  }
  if (auto* input = dynamic_cast<TextInput*>(current)) return input->resignFirstResponder();
  responderDidResign(current);
  return true;
}

void Window::responderDidResign(View* view) {
  if (!touchArena_) return;
  auto& a = *touchArena_;
  auto current = a.responder.lock();
  if (current && current.get() != view) return;
  a.responder.reset();
  if (!a.handingOver && a.keyboardShown) {
    a.keyboardShown = false;
    Value::Dict info{{"height", keyboardHeight()}, {"duration", tuning::kKeyboardAnimationDuration}};
    NotificationCenter::shared().post(names::KeyboardWillHide, this, std::move(info));
  }
}

void Window::announceKeyboard() {
  auto& a = touchArena();
  a.keyboardShown = true;
  Value::Dict info{{"height", keyboardHeight()}, {"duration", tuning::kKeyboardAnimationDuration}};
  NotificationCenter::shared().post(names::KeyboardWillShow, this, std::move(info));
}

bool Window::isKeyboardShown() const { return touchArena_ && touchArena_->keyboardShown; }

double Window::keyboardHeight() {
  const double fallback =
      Device::current().idiom == Idiom::Pad ? tuning::kKeyboardHeightPad : tuning::kKeyboardHeightPhone;
  double h = Settings::shared().get<double>(tuning::kKeyboardHeightSetting, fallback);
  return std::isfinite(h) && h >= 0 ? h : fallback;
}

}  // namespace plat
