#include "ui/BHDiskRotatedView.h"

#include <cfloat>
#include <numbers>

#include "platform/view/Animation.h"
#include "platform/view/Constraints.h"

void BHDiskRotatedView::setupDiskImageView() {
  diskImageView = std::make_shared<plat::ImageView>(frame());
  addSubview(diskImageView);
  plat::pinEdges(*diskImageView, *this);
}

void BHDiskRotatedView::startRotating() {
  if (animating) return;
  animating = true;
  if (!diskImageView) return;
  plat::Layer& layer = diskImageView->layer();
  layer.removeAllAnimations();
  double current = 0;
  if (auto value = layer.value("transform.rotation"))
    if (const double* angle = std::get_if<double>(&*value)) current = *angle;
  auto turn = std::make_shared<plat::BasicAnimation>("transform.rotation", current, current + 2 * std::numbers::pi,
                                                     animationDuration);
  turn->curve = plat::Curve::Linear;
  turn->repeatCount = FLT_MAX;  // endless in practice
  layer.addAnimation(turn, "transform.rotation");
}
