#include "ui/BHHashFlyView.h"

#include <memory>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/draw/Image.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewAnimation.h"

namespace {

double rnd() { return plat::Random::shared().unit(); }

void grow(const plat::ViewPtr& leaf, double duration, std::function<void(bool)> done = {}) {
  plat::PropertyAnimator grower(duration, plat::Curve::EaseOut, [leaf] { leaf->setTransform({}); });
  if (done) grower.addCompletion(std::move(done));
  grower.start();
}

// Every leaf shrinks towards the top right corner and leaves the view.
void flyAway(plat::View& view) {
  plat::Point corner{view.frame().size.width, 20};
  for (const plat::ViewPtr& leaf : view.subviews()) {
    plat::PropertyAnimator flight(0.7875 + rnd() * 0.7875, plat::Curve::EaseIn, [leaf, corner] {
      leaf->setTransform(plat::AffineTransform::scale(0.07, 0.07));
      leaf->setCenter(corner);
    });
    // The flight belongs to the leaf's layer: it holds the leaf weakly.
    flight.addCompletion(plat::weakly(leaf, [](plat::View& flown, bool) { flown.removeFromSuperview(); }));
    flight.start();
  }
}

}  // namespace

void BHHashFlyView::startFlight() {
  double w = bounds().size.width, h = bounds().size.height;
  int count = 6 + int(plat::Random::shared().below(5));
  for (int i = 0; i < count; ++i) {
    auto leaf = std::make_shared<plat::ImageView>(plat::Image::named("hash_final_kief"));
    leaf->setContentMode(plat::ContentMode::AspectFit);
    double x = rnd() * 58 - 29, y = h - 31 * rnd();
    leaf->setFrame({{x, y}, {w / 5, w / 5}});
    addSubview(leaf);
    leaf->setTransform(plat::AffineTransform::scale(0, 0));
  }

  // Older leaves of a burst still in flight take part again.
  std::vector<plat::ViewPtr> leaves = subviews();
  if (leaves.empty()) return;
  std::weak_ptr<plat::View> weak = weak_from_this();
  grow(leaves.front(), 0.315, [weak](bool) {
    if (auto self = weak.lock()) flyAway(*self);
  });
  for (size_t i = 1; i < leaves.size(); ++i) grow(leaves[i], 0.1575 + rnd() * 0.1575);
}
