#pragma once
// A view that shows a movable window onto larger content: the content offset is the bounds origin. Its own
// pan recogniser drags the content; release decelerates (velocity × 0.998 per ms), snaps to pages, or bounces
// back from past an edge. Dragging and deceleration put the main run loop in tracking mode. Motion is
// stepped by a run-loop timer (every mode), so a manual clock plays it exactly.
#include <cstdint>
#include <memory>

#include "platform/core/Geometry.h"
#include "platform/view/Controls.h"
#include "platform/view/Gestures.h"
#include "platform/view/View.h"

namespace plat {

class ScrollView;
class RefreshControl;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void didScroll(ScrollView&) {}
  virtual void willBeginDragging(ScrollView&) {}
  // `decelerate`: motion continues after the finger lifted (didEndDecelerating follows).
  virtual void didEndDragging(ScrollView&, bool /*decelerate*/) {}
  virtual void didEndDecelerating(ScrollView&) {}
  // After setContentOffset(…, true) or scrollToItem(…, true) arrived.
  virtual void didEndScrollingAnimation(ScrollView&) {}
};

class ScrollView : public View {
 public:
  ScrollView();
  explicit ScrollView(const Rect& frame);
  ~ScrollView() override;

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size);
  Point contentOffset() const { return bounds().origin; }
  // Without animation: moves now (stopping any motion) and tells didScroll.
  void setContentOffset(Point p) { setContentOffset(p, false); }
  void setContentOffset(Point, bool animated);
  EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(EdgeInsets);
  // The offsets the content rests between (with the insets).
  Point minimumOffset() const;
  Point maximumOffset() const;

  bool pagingEnabled() const { return paging_; }
  void setPagingEnabled(bool v) { paging_ = v; }
  bool bounces() const { return bounces_; }
  void setBounces(bool v) { bounces_ = v; }
  // Bounce (and so drag) along an axis even when the content fits it.
  bool alwaysBounceVertical() const { return alwaysBounceV_; }
  void setAlwaysBounceVertical(bool v) { alwaysBounceV_ = v; }
  bool alwaysBounceHorizontal() const { return alwaysBounceH_; }
  void setAlwaysBounceHorizontal(bool v) { alwaysBounceH_ = v; }
  bool scrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool);
  bool showsHorizontalIndicator() const { return showsH_; }
  void setShowsHorizontalIndicator(bool v) { showsH_ = v; }
  bool showsVerticalIndicator() const { return showsV_; }
  void setShowsVerticalIndicator(bool v) { showsV_ = v; }
  void setShowsIndicators(bool v) { showsH_ = showsV_ = v; }
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool v) { scrollsToTop_ = v; }
  // Content touches wait kContentTouchDelay for the pan to decide.
  bool delaysContentTouches() const;
  void setDelaysContentTouches(bool);
  // Whether dragging may start from (and cancel) a touch the content already has.
  bool canCancelContentTouches() const { return canCancel_; }
  void setCanCancelContentTouches(bool v) { canCancel_ = v; }

  // Whether the content can move along each axis (larger than the bounds, or bouncing there).
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;
  bool isTracking() const;  // a finger is down on it
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  PanGesture& panGestureRecognizer();

  // Desktop wheel: moves the offset by `delta` points (clamped, no bounce). The first notch begins a
  // drag; kWheelEndDelay after the last one it ends (a paged view then snaps) and didEndDecelerating follows.
  // False when the view cannot move that way (the host then offers the wheel to an outer scroll view).
  bool scrollWheel(Point delta);
  void flashScrollIndicators();

  // Asked before content touches are delivered; false keeps them from `content`.
  virtual bool touchesShouldBegin(const TouchSet&, View* content);
  // Asked when dragging would start from a touch `content` already has; the default spares controls.
  virtual bool touchesShouldCancel(View* content);

  // Pull to refresh at the top (collection and table views use it too).
  void setRefreshControl(std::shared_ptr<RefreshControl>);
  const std::shared_ptr<RefreshControl>& refreshControl() const { return refresh_; }

  std::weak_ptr<ScrollViewDelegate> delegate;

  void layoutSubviews() override;
  void frameDidChange() override;
  Role role() const override { return Role::ScrollView; }

 protected:
  // After every change of the offset (drag, motion, code): subclasses place their content here.
  virtual void contentOffsetDidChange() {}
  // The delegate to tell; subclasses with their own delegate type answer with it.
  virtual std::shared_ptr<ScrollViewDelegate> scrollDelegate() const { return delegate.lock(); }
  // Moves without stopping motion and tells didScroll.
  void moveTo(Point);
  void stopMotion();

 private:
  class Pan;
  struct Axis;
  struct Motion;
  friend class Pan;
  friend class RefreshControl;

  void handlePan();
  bool touchDown();  // true when the touch caught moving content
  void beginDragging();
  void endDragging(Point velocity);
  void startMotion();
  void step();
  void finishMotion();
  void wheelEnded();
  void leaveTracking();
  void enterTracking();
  void updateIndicators();
  void hideIndicatorsLater();
  Point clamped(Point) const;

  Size contentSize_;
  EdgeInsets contentInset_;
  std::shared_ptr<Pan> pan_;
  std::unique_ptr<Motion> motion_;
  std::shared_ptr<Timer> ticker_, wheelTimer_, indicatorTimer_;
  std::shared_ptr<Layer> hIndicator_, vIndicator_;
  std::shared_ptr<RefreshControl> refresh_;
  Point dragStart_, dragOrigin_;
  bool paging_ = false, bounces_ = true, alwaysBounceV_ = false, alwaysBounceH_ = false, scrollEnabled_ = true;
  bool showsH_ = true, showsV_ = true, scrollsToTop_ = true, canCancel_ = true;
  bool dragging_ = false, decelerating_ = false, tracking_ = false, wheeling_ = false;
  bool dragH_ = false, dragV_ = false, inTrackingMode_ = false;
  uint64_t motionSerial_ = 0;   // changes whenever motion starts or stops
  std::shared_ptr<int> alive_;  // timers hold it weakly: they do nothing once the view is gone
};

// The spinner at the top of a scroll view: dragging past it sends ValueChanged and keeps it open until
// endRefreshing.
class RefreshControl : public Control {
 public:
  RefreshControl();
  bool isRefreshing() const { return refreshing_; }
  // Shows the spinner without sending ValueChanged (a refresh started by code).
  void beginRefreshing();
  void endRefreshing();
  Color tintColor() const;
  void setTintColor(Color);
  Role role() const override { return Role::Activity; }

 private:
  friend class ScrollView;
  void attach(ScrollView*);
  void pulled(double distance, bool dragging);
  void place();
  ScrollView* scroll_ = nullptr;
  std::shared_ptr<ActivityIndicator> spinner_;
  bool refreshing_ = false, armed_ = false, insetAdded_ = false;
};

}  // namespace plat
