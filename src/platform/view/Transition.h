#pragma once
// Animated presentation and dismissal. The platform makes a TransitionContext (a container view on top of the
// window, the two controllers and their views) and hands it to an AnimatedTransitioning: a built-in one for the
// controller's transition style, or the one its transitioning delegate supplies. The animator places and animates
// the views and calls completeTransition when done; the platform then finishes the appearance calls and runs the
// completion on a later turn.
//
// Views handed over: presenting, toView is the presented controller's view (the animator adds it to the
// container) and fromView the presenter's, except under the custom modal style, where the presenter's view is
// not the animator's business (nullptr). Dismissing, fromView is the presented view and toView the presenter's
// (nullptr under the custom style); the platform removes the container afterwards.
#include <functional>
#include <memory>

#include "platform/view/ViewController.h"

namespace plat {

namespace transition {
constexpr double kModalDuration = 0.35;  // cover vertical and cross-dissolve
constexpr double kPushDuration = 0.35;   // navigation push and pop
}  // namespace transition

class TransitionContext {
 public:
  TransitionContext(ViewPtr container, ViewControllerPtr from, ViewControllerPtr to, ViewPtr fromView, ViewPtr toView,
                    bool animated, bool presenting, std::function<void(bool)> onComplete);

  View& container() const { return *container_; }
  const ViewPtr& containerPtr() const { return container_; }
  const ViewPtr& fromView() const { return fromView_; }
  const ViewPtr& toView() const { return toView_; }
  // Held weakly: the platform keeps the context as long as the presentation lasts.
  ViewControllerPtr fromController() const { return from_.lock(); }
  ViewControllerPtr toController() const { return to_.lock(); }
  bool isAnimated() const { return animated_; }
  bool isPresenting() const { return presenting_; }
  // Where a controller's view ends up: the container's bounds for the controller coming in; for the one going
  // away, where its view is now.
  Rect finalFrame(const ViewController&) const;

  // The animator reports the end once; a second report is logged and ignored. didComplete = false cancels:
  // the presentation (or dismissal) is undone.
  void completeTransition(bool didComplete);
  bool isCompleted() const { return completed_; }

 private:
  ViewPtr container_;
  std::weak_ptr<ViewController> from_, to_;
  ViewPtr fromView_, toView_;
  bool animated_, presenting_;
  bool completed_ = false;
  std::function<void(bool)> onComplete_;
  // The platform keeps a context alive until its animator reports the end, whatever happens to the
  // presentation meanwhile, so an animator may hold on to the reference it was given. The platform holds it, not
  // the context itself: a context that held itself would, with its views, outlive a run loop that stops before
  // the end is reported.
  static void keepUntilComplete(std::shared_ptr<TransitionContext> context);
  friend class ViewController;
  friend class NavigationController;
};

namespace testing {
// Lets go of the contexts whose end was never reported (a test that stopped mid-transition); called before the
// run loop is emptied, so the animations that die with their views report to nobody.
void resetTransitions();
}  // namespace testing

class AnimatedTransitioning {
 public:
  virtual ~AnimatedTransitioning() = default;
  virtual double duration(TransitionContext&) = 0;
  virtual void animate(TransitionContext&) = 0;
  // After the platform has finished the transition.
  virtual void animationEnded(bool /*completed*/) {}
};

class TransitioningDelegate {
 public:
  virtual ~TransitioningDelegate() = default;
  // nullptr: the built-in animation of the presented controller's transition style.
  virtual std::shared_ptr<AnimatedTransitioning> forPresented(ViewController& /*presented*/,
                                                              ViewController& /*presenting*/) {
    return nullptr;
  }
  virtual std::shared_ptr<AnimatedTransitioning> forDismissed(ViewController& /*dismissed*/) { return nullptr; }
};

// The presented view slides up from below the container (and back down when dismissed).
class CoverVerticalTransition : public AnimatedTransitioning {
 public:
  explicit CoverVerticalTransition(bool presenting) : presenting_(presenting) {}
  double duration(TransitionContext&) override;
  void animate(TransitionContext&) override;

 private:
  bool presenting_;
};

// The presented view fades in (and out when dismissed).
class CrossDissolveTransition : public AnimatedTransitioning {
 public:
  explicit CrossDissolveTransition(bool presenting) : presenting_(presenting) {}
  double duration(TransitionContext&) override;
  void animate(TransitionContext&) override;

 private:
  bool presenting_;
};

std::shared_ptr<AnimatedTransitioning> builtInTransition(TransitionStyle, bool presenting);

}  // namespace plat
