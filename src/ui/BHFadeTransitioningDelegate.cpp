#include "ui/BHFadeTransitioningDelegate.h"

#include "platform/view/ViewAnimation.h"

namespace {
constexpr double kFadeTransitionFadeSeconds = 0.5;
}

double BHFadeTransitioning::duration(plat::TransitionContext& context) {
  return context.isAnimated() ? kFadeTransitionFadeSeconds : 0;
}

void BHFadeTransitioning::animate(plat::TransitionContext& context) {
  plat::ViewPtr view = presenting_ ? context.toView() : context.fromView();
  if (view && presenting_) {
    view->setFrame(context.container().bounds());
    context.container().addSubview(view);
    view->setAlpha(0);
  } else if (view) {
    view->setAlpha(1);
  }
  plat::AnimOptions options;
  options.duration = duration(context);
  options.beginFromCurrentState = true;
  const double target = presenting_ ? 1 : 0;
  // The platform keeps the context alive until it is told the transition is complete.
  plat::anim::animateKeyframes(
      options,
      [view, target](plat::KeyframeBuilder& frames) {
        frames.add(0, 1, [&] {
          if (view) view->setAlpha(target);
        });
      },
      [&context](bool) { context.completeTransition(true); });
}

std::shared_ptr<plat::AnimatedTransitioning> BHFadeTransitioningDelegate::forPresented(plat::ViewController&,
                                                                                       plat::ViewController&) {
  return std::make_shared<BHFadeTransitioning>(true);
}

std::shared_ptr<plat::AnimatedTransitioning> BHFadeTransitioningDelegate::forDismissed(plat::ViewController&) {
  return std::make_shared<BHFadeTransitioning>(false);
}
