#pragma once
// A disk that turns without end (the weed room's vinyl, the devices' crusher). The owner sets up the image
// view, gives it a picture and the seconds a turn takes, then starts it; to stop, the owner clears `animating`
// and removes the image layer's animations.
#include <memory>

#include "platform/view/ImageView.h"
#include "platform/view/View.h"

class BHDiskRotatedView : public plat::View {
 public:
  using plat::View::View;

  std::shared_ptr<plat::ImageView> diskImageView;
  // True while the turn is installed.
  bool animating = false;
  // Seconds a turn takes.
  double animationDuration = 0;

  // An image view pinned to every edge of this view.
  void setupDiskImageView();
  // From the angle shown now, one turn every animationDuration, endlessly; nothing while animating.
  void startRotating();
};
