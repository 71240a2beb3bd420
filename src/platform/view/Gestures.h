#pragma once
// Gesture recognisers: small state machines fed with the touches of their view and its subviews. The window
// delivers every touch to the recognisers of the hit view and its ancestors (innermost first) before the view
// sees it, and arbitrates between them:
//   - one recogniser that recognises fails the others sharing its touches, unless a delegate lets both run;
//   - requireToFail(other) makes a recogniser wait until `other` fails (and fail when `other` recognises);
//   - with cancelsTouchesInView, recognising cancels the touches in their view (touchesCancelled);
//   - with delaysTouchesBegan, the view sees no touch while the recogniser may still recognise;
//   - a tap recogniser does not begin over an enabled Control below its view: the control wins the tap.
// Discrete recognisers (tap, swipe) go Possible → Ended (recognised) or Failed; continuous ones (pan, long
// press, pinch) go Possible → Began → Changed… → Ended or Cancelled. Actions run at every change but to
// Failed. A recogniser returns to Possible once all its touches are gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/view/Touch.h"

namespace plat {

class View;
class Timer;
class GestureRecognizer;
using GestureRecognizerPtr = std::shared_ptr<GestureRecognizer>;

namespace detail {
class TouchArena;
}  // namespace detail

enum class GestureState { Possible, Began, Changed, Ended /* = recognised */, Cancelled, Failed };

class GestureDelegate {
 public:
  virtual ~GestureDelegate() = default;
  // Asked when the recogniser is about to begin (or recognise); false makes it fail.
  virtual bool shouldBegin(GestureRecognizer&) { return true; }
  // Asked for each new touch; false keeps the touch from this recogniser.
  virtual bool shouldReceive(GestureRecognizer&, const Touch&) { return true; }
  // True lets the two recognise together (asked of both recognisers' delegates).
  virtual bool simultaneously(GestureRecognizer&, GestureRecognizer& /*other*/) { return false; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  GestureRecognizer();
  virtual ~GestureRecognizer();
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  // Actions run in the order added, with the recogniser in its new state.
  void addAction(std::function<void(GestureRecognizer&)>);
  void removeAllActions();

  bool enabled() const { return enabled_; }
  // Disabling a recogniser that is recognising cancels it; one that is undecided fails.
  void setEnabled(bool);
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool v) { cancelsTouchesInView_ = v; }
  bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
  void setDelaysTouchesBegan(bool v) { delaysTouchesBegan_ = v; }

  GestureState state() const { return state_; }
  // The view it is attached to (known once it has been offered a touch), or nullptr once removed.
  View* view() const;
  // The centroid of its touches in `in` (nullptr: window); after they ended, where they were last.
  Point location(const View* in) const;
  Point location(size_t touchIndex, const View* in) const;
  size_t touchCount() const { return touches_.size(); }

  // This recogniser recognises only after `other` failed; it fails when `other` recognises.
  void requireToFail(GestureRecognizerPtr other);
  std::weak_ptr<GestureDelegate> delegate;

 protected:
  // Touch callbacks: the touch is among touches() during them (an ended touch is removed just after).
  virtual void began(const Touch&) {}
  virtual void moved(const Touch&) {}
  virtual void ended(const Touch&) {}
  virtual void cancelled(const Touch&);  // default: Cancelled when recognising, else Failed
  // Back to Possible: forget everything about the last gesture.
  virtual void reset() {}
  // Requests a state change; the window arbitrates recognition (Began, or Ended straight from Possible).
  void setState(GestureState);

  // Asked before recognising: a subclass may refuse (the tap over a control).
  virtual bool canBegin() { return true; }
  // Whether recognising this one may fail `other`, and whether `other` may fail this one.
  virtual bool canPrevent(const GestureRecognizer& /*other*/) const { return true; }
  virtual bool canBePreventedBy(const GestureRecognizer& /*other*/) const { return true; }

  const std::vector<TouchPtr>& touches() const { return touches_; }
  // Window coordinates of the touches' centroid.
  Point centroid() const;
  // For recognisers that delay touches: the view may have the touches now, though this one still decides.
  void releaseDelayedTouches();
  // The view never sees this touch (a scroll view catching its moving content).
  void withholdTouchFromView(const Touch&);
  // Whether the touch's view has seen it begin.
  bool touchReachedView(const Touch&) const;
  // Attaches a recogniser that its view owns and sets up itself (scroll views and tables).
  void setOwnerView(View* v) { view_ = v; }

 private:
  friend class detail::TouchArena;
  void fireActions();

  std::vector<std::function<void(GestureRecognizer&)>> actions_;
  std::vector<std::weak_ptr<GestureRecognizer>> requiresFailureOf_;
  std::vector<TouchPtr> touches_;
  std::weak_ptr<detail::TouchArena> arena_;
  View* view_ = nullptr;
  std::weak_ptr<View> viewWeak_;
  bool viewShared_ = false;  // view_ came from a shared view, so viewWeak_ tells whether it lives
  Point lastCentroid_;
  GestureState state_ = GestureState::Possible;
  GestureState pendingState_ = GestureState::Possible;  // the recognition waiting on requireToFail
  bool pending_ = false;
  bool engaged_ = false;  // has taken part since its last reset
  bool delayReleased_ = false;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  bool delaysTouchesBegan_ = false;
};

// Recognises when the required number of taps (each with the required number of fingers) end within
// kTapMovement of where they began, each tap following the last within kMultiTapInterval.
class TapGesture : public GestureRecognizer {
 public:
  int tapsRequired() const { return tapsRequired_; }
  void setTapsRequired(int n) { tapsRequired_ = n < 1 ? 1 : n; }
  int touchesRequired() const { return touchesRequired_; }
  void setTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

 protected:
  void began(const Touch&) override;
  void moved(const Touch&) override;
  void ended(const Touch&) override;
  void reset() override;
  bool canBegin() override;
  // A tap never fails one that needs more taps: single and double taps can both work.
  bool canPrevent(const GestureRecognizer& other) const override;

 private:
  void stopTimer();
  int tapsRequired_ = 1, touchesRequired_ = 1;
  int tapsDone_ = 0;
  size_t fingersThisTap_ = 0;
  Point firstTapAt_;
  std::vector<std::pair<int, Point>> starts_;  // touch id → where it went down
  std::shared_ptr<Timer> timer_;
};

// Begins when the touches stay down for minimumDuration without moving more than allowableMovement; then
// Changed while they move, Ended when they lift.
class LongPressGesture : public GestureRecognizer {
 public:
  double minimumDuration() const { return minimumDuration_; }
  void setMinimumDuration(double s) { minimumDuration_ = s > 0 ? s : 0; }
  double allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(double d) { allowableMovement_ = d > 0 ? d : 0; }
  int touchesRequired() const { return touchesRequired_; }
  void setTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

 protected:
  void began(const Touch&) override;
  void moved(const Touch&) override;
  void ended(const Touch&) override;
  void reset() override;

 private:
  void stopTimer();
  double minimumDuration_ = 0.5, allowableMovement_ = 10;
  int touchesRequired_ = 1;
  Point start_;
  std::shared_ptr<Timer> timer_;
};

// Begins once the touches moved kPanHysteresis points; translation and velocity follow them.
class PanGesture : public GestureRecognizer {
 public:
  // The movement since the pan's touches went down (plus any setTranslation), in the coordinates of `in`.
  Point translation(const View* in) const;
  void setTranslation(Point, const View* in);
  // Points a second in the coordinates of `in`, over the last kVelocityWindow of samples.
  Point velocity(const View* in) const;
  int minimumTouches() const { return minimumTouches_; }
  void setMinimumTouches(int n) { minimumTouches_ = n < 1 ? 1 : n; }
  int maximumTouches() const { return maximumTouches_; }
  void setMaximumTouches(int n) { maximumTouches_ = n < 1 ? 1 : n; }

 protected:
  void began(const Touch&) override;
  void moved(const Touch&) override;
  void ended(const Touch&) override;
  void reset() override;
  // The translation in window coordinates.
  Point rawTranslation() const { return centroid() - origin_; }

 private:
  void sample(double time);
  Point origin_;  // window point the translation is measured from
  bool rebase_ = false;
  std::vector<std::pair<double, Point>> samples_;  // time, centroid
  int minimumTouches_ = 1, maximumTouches_ = 1 << 20;
};

// Recognises a quick straight movement: at least kSwipeDistance within kSwipeDuration, mostly along one of
// the allowed directions.
class SwipeGesture : public GestureRecognizer {
 public:
  enum Dir : uint8_t { Right = 1, Left = 2, Up = 4, Down = 8 };
  uint8_t directions() const { return directions_; }
  void setDirections(uint8_t d) { directions_ = d; }
  // The direction of the last recognised swipe.
  Dir recognizedDirection() const { return recognized_; }

 protected:
  void began(const Touch&) override;
  void moved(const Touch&) override;
  void ended(const Touch&) override;
  void reset() override;

 private:
  uint8_t directions_ = Right;
  Dir recognized_ = Right;
  Point start_;
  double startTime_ = 0;
};

// Two touches: scale is their distance over the distance when the pinch began.
class PinchGesture : public GestureRecognizer {
 public:
  double scale() const { return scale_; }
  void setScale(double s);                       // the next changes continue from this scale
  double velocity() const { return velocity_; }  // scale a second

 protected:
  void began(const Touch&) override;
  void moved(const Touch&) override;
  void ended(const Touch&) override;
  void reset() override;

 private:
  double spread() const;
  double startSpread_ = 0, base_ = 1, scale_ = 1, velocity_ = 0, lastTime_ = 0;
};

}  // namespace plat
