#pragma once
// The alien portal of the locker room: an inner swirl, a glow and a star field stacked in a container, each
// turning endlessly at its own speed and direction. The container is stretched sideways by the view's aspect
// ratio, so the round pictures fill a wide portal as an ellipse. Main thread.
#include <memory>

#include "platform/view/ImageView.h"
#include "platform/view/View.h"

class BHPortalView : public plat::View {
 public:
  // Builds the container and the three pictures ("portal_inner", "portal_glow", "portal_stars").
  explicit BHPortalView(const plat::Rect& frame);

  std::weak_ptr<plat::View> portalContainer;
  std::weak_ptr<plat::ImageView> innerView;
  std::weak_ptr<plat::ImageView> glowView;
  std::weak_ptr<plat::ImageView> starsView;

  // Seconds of one turn of each picture.
  double innerAnimationDuration = 12;
  double glowAnimationDuration = 12;
  double starsAnimationDuration = 60;

  // Starts the three turns from angle 0; while they run, a second start leaves them where they are.
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  void layoutSubviews() override;

 private:
  bool animating_ = false;
};
