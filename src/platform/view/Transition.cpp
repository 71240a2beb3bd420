#include "platform/view/Transition.h"

#include <algorithm>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/view/ViewAnimation.h"

namespace plat {

namespace {

std::vector<std::shared_ptr<TransitionContext>>& inFlight() {
  static std::vector<std::shared_ptr<TransitionContext>> contexts;
  return contexts;
}

}  // namespace

void TransitionContext::keepUntilComplete(std::shared_ptr<TransitionContext> context) {
  inFlight().push_back(std::move(context));
}

void testing::resetTransitions() {
  auto contexts = std::move(inFlight());
  inFlight().clear();
}

TransitionContext::TransitionContext(ViewPtr container, ViewControllerPtr from, ViewControllerPtr to, ViewPtr fromView,
                                     ViewPtr toView, bool animated, bool presenting,
                                     std::function<void(bool)> onComplete)
    : container_(std::move(container)),
      from_(std::move(from)),
      to_(std::move(to)),
      fromView_(std::move(fromView)),
      toView_(std::move(toView)),
      animated_(animated),
      presenting_(presenting),
      onComplete_(std::move(onComplete)) {}

Rect TransitionContext::finalFrame(const ViewController& vc) const {
  if (to_.lock().get() == &vc) return container_->bounds();
  if (vc.isViewLoaded()) return vc.viewIfLoaded()->frame();
  return {};
}

void TransitionContext::completeTransition(bool didComplete) {
  if (completed_) {
    logWarning("TransitionContext::completeTransition called twice; the second call is ignored");
    return;
  }
  completed_ = true;
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  // The context stays alive at least until the next turn, so an animator that reports twice in a row is only
  // logged; the platform's own reference (held while the presentation lasts) may keep it longer.
  auto& contexts = inFlight();
  auto it = std::find_if(contexts.begin(), contexts.end(), [this](const auto& c) { return c.get() == this; });
  if (it != contexts.end()) {
    dispatch::main([keep = std::move(*it)] {});
    contexts.erase(it);
  }
  if (done) done(didComplete);
}

namespace {

// Runs `changes` animated over the context's duration (or at once), then reports the end.
void transitionRun(TransitionContext& ctx, double seconds, Curve curve, const std::function<void()>& changes) {
  auto ctxPtr = &ctx;
  if (!ctx.isAnimated() || seconds <= 0) {
    anim::withoutAnimation(changes);
    ctxPtr->completeTransition(true);
    return;
  }
  AnimOptions options;
  options.duration = seconds;
  options.curve = curve;
  // The context outlives the animation: the platform keeps it until completeTransition.
  anim::animate(options, changes, [ctxPtr](bool) { ctxPtr->completeTransition(true); });
}

}  // namespace

double CoverVerticalTransition::duration(TransitionContext& ctx) {
  return ctx.isAnimated() ? transition::kModalDuration : 0;
}

void CoverVerticalTransition::animate(TransitionContext& ctx) {
  const Rect bounds = ctx.container().bounds();
  if (presenting_) {
    ViewPtr to = ctx.toView();
    if (to) {
      anim::withoutAnimation([&] {
        to->setFrame(bounds.offsetBy(0, bounds.height()));
        to->setAlpha(1);
        ctx.container().addSubview(to);
      });
    }
    transitionRun(ctx, duration(ctx), Curve::EaseOut, [&] {
      if (to) to->setFrame(bounds);
    });
  } else {
    ViewPtr from = ctx.fromView();
    transitionRun(ctx, duration(ctx), Curve::EaseIn, [&] {
      if (from) from->setFrame(from->frame().offsetBy(0, bounds.height()));
    });
  }
}

double CrossDissolveTransition::duration(TransitionContext& ctx) {
  return ctx.isAnimated() ? transition::kModalDuration : 0;
}

void CrossDissolveTransition::animate(TransitionContext& ctx) {
  if (presenting_) {
    ViewPtr to = ctx.toView();
    if (to) {
      anim::withoutAnimation([&] {
        to->setFrame(ctx.container().bounds());
        to->setAlpha(0);
        ctx.container().addSubview(to);
      });
    }
    transitionRun(ctx, duration(ctx), Curve::EaseInOut, [&] {
      if (to) to->setAlpha(1);
    });
  } else {
    ViewPtr from = ctx.fromView();
    transitionRun(ctx, duration(ctx), Curve::EaseInOut, [&] {
      if (from) from->setAlpha(0);
    });
  }
}

std::shared_ptr<AnimatedTransitioning> builtInTransition(TransitionStyle style, bool presenting) {
  if (style == TransitionStyle::CrossDissolve) return std::make_shared<CrossDissolveTransition>(presenting);
  return std::make_shared<CoverVerticalTransition>(presenting);
}

}  // namespace plat
