#include "progression/BHComicsTransitioningDelegate.h"

#include "platform/view/ViewAnimation.h"

namespace {
constexpr double kComicsTransitionSlideSeconds = 0.25;
}

double BHComicsTransitioning::duration(plat::TransitionContext& context) {
  return context.isAnimated() ? kComicsTransitionSlideSeconds : 0;
}

void BHComicsTransitioning::animate(plat::TransitionContext& context) {
  plat::ViewPtr view = presenting_ ? context.toView() : context.fromView();
  if (view && presenting_) {
    view->setFrame(context.container().bounds());
    context.container().addSubview(view);
    plat::Rect start = view->frame();
    start.origin.x = -start.size.width;
    view->setFrame(start);
  }
  plat::AnimOptions options;
  options.duration = duration(context);
  options.beginFromCurrentState = true;
  options.curve = plat::Curve::EaseIn;
  const bool presenting = presenting_;
  // The platform keeps the context alive until it is told the transition is complete.
  plat::anim::animate(
      options,
      [view, presenting] {
        if (!view) return;
        plat::Rect end = view->frame();
        end.origin.x = presenting ? 0 : end.size.width;
        view->setFrame(end);
      },
      [&context](bool) { context.completeTransition(true); });
}

std::shared_ptr<plat::AnimatedTransitioning> BHComicsTransitioningDelegate::forPresented(plat::ViewController&,
                                                                                         plat::ViewController&) {
  return std::make_shared<BHComicsTransitioning>(true);
}

std::shared_ptr<plat::AnimatedTransitioning> BHComicsTransitioningDelegate::forDismissed(plat::ViewController&) {
  return std::make_shared<BHComicsTransitioning>(false);
}
