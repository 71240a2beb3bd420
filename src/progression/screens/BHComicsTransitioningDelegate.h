#pragma once
// The comics player slides in from the left when presented and out to the right when dismissed, in 0.25 s.
// Every presenter of the comics player (the root screen, the client screen, the comics list) keeps one
// delegate and gives it to the player together with the custom modal style.
#include <memory>

#include "platform/view/Transition.h"

// One animator per presentation or dismissal.
class BHComicsTransitioning : public plat::AnimatedTransitioning {
 public:
  explicit BHComicsTransitioning(bool presenting) : presenting_(presenting) {}

  bool presenting() const { return presenting_; }
  // 0.25 s when the transition is animated, else 0.
  double duration(plat::TransitionContext&) override;
  // Presenting: the incoming view fills the container and moves from just left of it to x 0. Dismissing:
  // the outgoing view moves from where it is to x = its width. Always reported as completed, also when the
  // context holds no view to move.
  void animate(plat::TransitionContext&) override;

 private:
  bool presenting_;
};

class BHComicsTransitioningDelegate : public plat::TransitioningDelegate {
 public:
  std::shared_ptr<plat::AnimatedTransitioning> forPresented(plat::ViewController& presented,
                                                            plat::ViewController& presenting) override;
  std::shared_ptr<plat::AnimatedTransitioning> forDismissed(plat::ViewController& dismissed) override;
};
