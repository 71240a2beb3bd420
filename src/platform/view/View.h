#pragma once
// Views: a rectangle in a tree that draws, lays out its children and takes touches. Each view is backed by a
// layer (its geometry, colours and animations live there); the view adds the tree of subviews, layout,
// drawing, hit testing and the animation-block behaviour of its setters.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/view/Layer.h"
#include "platform/view/Touch.h"

namespace plat {

class Painter;
class Window;
class View;
class Constraint;
class GestureRecognizer;
using ViewPtr = std::shared_ptr<View>;
using ConstraintPtr = std::shared_ptr<Constraint>;
using GestureRecognizerPtr = std::shared_ptr<GestureRecognizer>;

// What a view is to someone looking for it (tests find labels, buttons and images by role and text).
enum class Role {
  Generic,
  Window,
  Label,
  Image,
  Button,
  Control,
  Cell,
  ScrollView,
  TextField,
  TextView,
  Slider,
  Switch,
  Progress,
  Activity
};

// How a subview follows its superview's size changes when its frame is not driven by constraints.
namespace autoresize {
constexpr uint8_t None = 0;
constexpr uint8_t FlexibleLeftMargin = 1;
constexpr uint8_t FlexibleWidth = 2;
constexpr uint8_t FlexibleRightMargin = 4;
constexpr uint8_t FlexibleTopMargin = 8;
constexpr uint8_t FlexibleHeight = 16;
constexpr uint8_t FlexibleBottomMargin = 32;
}  // namespace autoresize

class View : public std::enable_shared_from_this<View>, protected LayerDelegate {
 public:
  View();
  explicit View(const Rect& frame);
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  // Views alive now, in the whole process: a screen that is gone and still holds its view tree shows here.
  static int64_t liveCount();
  // Moves with every change of any view tree that a search by identifier could see: a view added, moved, removed
  // or destroyed, or given another identifier. Whoever indexes a tree keeps the count it saw and indexes again
  // once it has moved.
  static uint64_t treeChanges();

  // Geometry. The frame derives from the center (the layer's position), the bounds size, the transform and
  // the anchor point; setting it (under any transform) sets the center and the bounds size. Inside an
  // animation block these setters, alpha and the background colour animate.
  Rect frame() const { return layer_->frame(); }
  void setFrame(const Rect&);
  const Rect& bounds() const { return layer_->bounds(); }
  void setBounds(const Rect&);
  Point center() const { return layer_->position(); }
  void setCenter(Point);
  const AffineTransform& transform() const { return layer_->transform(); }
  void setTransform(const AffineTransform&);
  Point anchorPoint() const { return layer_->anchorPoint(); }
  void setAnchorPoint(Point);  // the center stays, so the frame moves
  double alpha() const { return layer_->opacity(); }
  void setAlpha(double);
  const std::optional<Color>& backgroundColor() const { return layer_->backgroundColor(); }
  virtual void setBackgroundColor(std::optional<Color>);
  virtual void setHidden(bool);
  bool isHidden() const { return layer_->hidden(); }
  bool clipsToBounds() const { return layer_->masksToBounds(); }
  void setClipsToBounds(bool v) { layer_->setMasksToBounds(v); }
  bool userInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool v) { userInteractionEnabled_ = v; }
  ContentMode contentMode() const { return layer_->contentMode(); }
  virtual void setContentMode(ContentMode);
  uint8_t autoresizing() const { return autoresizing_; }
  void setAutoresizing(uint8_t mask) { autoresizing_ = mask; }
  bool constraintsDriveFrame() const { return constraintsDriveFrame_; }
  void setConstraintsDriveFrame(bool);

  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  const std::string& accessibilityId() const { return accessibilityId_; }
  void setAccessibilityId(std::string s);
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string s) { accessibilityLabel_ = std::move(s); }
  const std::string& restorationId() const { return restorationId_; }
  void setRestorationId(std::string s) { restorationId_ = std::move(s); }
  virtual Role role() const { return Role::Generic; }

  // Corner radius, border, shadow and the rest live on the layer.
  Layer& layer() const { return *layer_; }
  const LayerPtr& layerPtr() const { return layer_; }

  // The tree. Adding a view that has a superview moves it; adding a view to itself or to one of its own
  // subviews is logged and ignored. Subview order is drawing order (after zPosition) and the reverse of hit
  // order.
  void addSubview(ViewPtr);
  void insertSubview(ViewPtr, size_t index);  // an index past the end appends
  void insertSubviewAbove(ViewPtr, const View& sibling);
  void insertSubviewBelow(ViewPtr, const View& sibling);
  void bringSubviewToFront(const View&);
  void sendSubviewToBack(const View&);
  void removeFromSuperview();
  const std::vector<ViewPtr>& subviews() const { return subviews_; }
  View* superview() const { return superview_; }
  // The window at the root of the tree, or nullptr when the root is no window.
  Window* window() const;
  bool isDescendant(const View& of) const;  // true for the view itself
  // Depth first, this view included.
  View* viewWithTag(int) const;
  View* find(std::string_view accessibilityId) const;

  // Layout: setNeedsLayout asks for layoutSubviews on a later pass (the end of this run-loop turn, or the next
  // render, or layoutIfNeeded, whichever comes first). The default layoutSubviews places subviews whose
  // constraints drive their frames.
  virtual void layoutSubviews();
  void setNeedsLayout();
  // Runs pending layout now, from the topmost ancestor that asked for it down through this view's tree.
  void layoutIfNeeded();
  bool needsLayout() const { return needsLayout_; }
  // After the frame (position or size) changed.
  virtual void frameDidChange() {}
  virtual Size sizeThatFits(Size) const;
  void sizeToFit();
  // The size the view's content asks for; a negative dimension has no preference.
  virtual Size intrinsicContentSize() const { return {-1, -1}; }

  // Drawing: draw paints the view's own content in its bounds coordinates. It is rendered once into a cached
  // bitmap and used until setNeedsDisplay (or a size change).
  virtual void draw(Painter&, const Rect& dirty);
  void setNeedsDisplay() { layer_->setNeedsDisplay(); }

  // Hit testing in this view's coordinates. Skips hidden, non-interactive and nearly transparent views (alpha
  // < 0.01) and views in an animation block without allowUserInteraction; asks pointInside, then the
  // subviews front to back. Flags are read at each call.
  virtual View* hitTest(Point, const TouchEvent* = nullptr);
  virtual bool pointInside(Point, const TouchEvent* = nullptr) const;  // bounds; max edges excluded
  // True while an animation block without allowUserInteraction animates this view.
  bool animationBlocksTouches() const { return layer_->animationBlocksTouches(); }

  // Between coordinate spaces of views of the same tree (to nullptr: the window's, that is the root's).
  Point convert(Point, const View* to) const;
  Rect convert(const Rect&, const View* to) const;
  Point convertFrom(Point, const View* from) const;
  Rect convertFrom(const Rect&, const View* from) const;

  virtual void touchesBegan(const TouchSet&, const TouchEvent&) {}
  virtual void touchesMoved(const TouchSet&, const TouchEvent&) {}
  virtual void touchesEnded(const TouchSet&, const TouchEvent&) {}
  virtual void touchesCancelled(const TouchSet&, const TouchEvent&) {}
  void addGestureRecognizer(GestureRecognizerPtr);
  void removeGestureRecognizer(const GestureRecognizer&);
  const std::vector<GestureRecognizerPtr>& gestureRecognizers() const { return gestures_; }

  virtual void didMoveToSuperview() {}
  virtual void didMoveToWindow() {}
  // In a window, while the screen is shown (Window::screenShown).
  bool isOnScreen() const;

  // A timer of this view's own animation: it runs while the view is on screen and waits otherwise (a room the
  // player left, a run that shows nothing), as Timer::pause tells; it ends with the view. What the game's rules
  // time never goes here: they keep time whether or not anyone watches.
  std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, Timer::Action action, Mode mode = Mode::Default);
  // After a builder (storyboard scene, nib) has made the view and set its outlets.
  virtual void awakeFromBuild() {}

  // Constraints this view takes part in (active or not), as first or second item.
  std::vector<ConstraintPtr> constraints() const;

 protected:
  // For views backed by a layer of another class (a gradient, a shape).
  explicit View(LayerPtr layer);
  void drawLayer(Layer&, Painter&) override;

 private:
  friend class Constraint;
  friend class Window;
  friend void layoutConstrainedSubviews(View&);
  void insertAt(ViewPtr, size_t index);
  void detachFromSuperview();
  void moved(Window* oldWindow);
  // Pauses or resumes this view's own timers as it is on screen or not (not its subviews').
  void followScreen();
  void boundsSizeChanged(Size old);
  void applyAutoresizing(Size old, Size now);
  void markSubtreeLayout();
  void runLayout();
  void placeConstrainedSubviews();

  LayerPtr layer_;
  std::vector<ViewPtr> subviews_;
  View* superview_ = nullptr;
  std::vector<GestureRecognizerPtr> gestures_;
  std::vector<ConstraintPtr> constraints_;    // shared with the other item of each
  std::vector<std::weak_ptr<Timer>> timers_;  // of scheduleTimer, the loop holds them
  std::string accessibilityId_, accessibilityLabel_, restorationId_;
  int tag_ = 0;
  uint8_t autoresizing_ = 0;
  bool userInteractionEnabled_ = true;
  bool constraintsDriveFrame_ = false;
  bool needsLayout_ = true;
  bool subtreeNeedsLayout_ = true;
};

}  // namespace plat
