#pragma once
// The fade of the game's pop-up screens: presented screens fade in over 0.5 s and fade out the same way.
// A presenting screen keeps one delegate in its fadeTransitioningDelegate field and, when preparing a segue,
// gives it to the destination together with the custom modal style.
#include <memory>

#include "platform/view/Transition.h"

// One animator per presentation or dismissal.
class BHFadeTransitioning : public plat::AnimatedTransitioning {
 public:
  explicit BHFadeTransitioning(bool presenting) : presenting_(presenting) {}

  bool presenting() const { return presenting_; }
  // 0.5 s when the transition is animated, else 0.
  double duration(plat::TransitionContext&) override;
  // Presenting: the incoming view fills the container from alpha 0 to 1. Dismissing: the outgoing view goes
  // from 1 to 0. Always reported as completed, also when the context holds no view to fade.
  void animate(plat::TransitionContext&) override;

 private:
  bool presenting_;
};

class BHFadeTransitioningDelegate : public plat::TransitioningDelegate {
 public:
  std::shared_ptr<plat::AnimatedTransitioning> forPresented(plat::ViewController& presented,
                                                            plat::ViewController& presenting) override;
  std::shared_ptr<plat::AnimatedTransitioning> forDismissed(plat::ViewController& dismissed) override;
};
