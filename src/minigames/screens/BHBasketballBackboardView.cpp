#include "minigames/BHBasketballBackboardView.h"

#include "platform/draw/Image.h"

namespace {

constexpr double kLitDrop = 12;
constexpr double kGridCycle = 1.0;

std::shared_ptr<plat::ImageView> part(plat::View& parent, const plat::Rect& frame, const std::string& image,
                                      const std::string& id) {
  auto view = std::make_shared<plat::ImageView>(frame);
  view->setImage(plat::Image::namedOrPlaceholder(image, frame.size));
  view->setHighlightedImage(plat::Image::namedOrPlaceholder(image + "_highlighted", frame.size));
  view->setAccessibilityId("backboard." + id);
  view->setUserInteractionEnabled(false);
  parent.addSubview(view);
  return view;
}

}  // namespace

std::shared_ptr<BHBasketballBackboardView> BHBasketballBackboardView::fromNib(const plat::Rect& frame) {
  auto view = std::make_shared<BHBasketballBackboardView>(frame);
  const double w = frame.width(), h = frame.height();
  const plat::Rect net(w * 0.2, h * 0.45, w * 0.6, h * 0.5);
  view->backGridImageView = part(*view, net, "basketball_back_grid", "backGrid");
  view->ringImageView = part(*view, {0, 0, w, h * 0.6}, "basketball_backboard", "ring");
  view->gridImageView = part(*view, net, "basketball_grid_0", "grid");
  return view;
}

void BHBasketballBackboardView::toggleHighlight() {
  if (!ringImageView || !backGridImageView || !gridImageView) return;
  ringImageView->setHighlighted(!ringImageView->highlighted());
  backGridImageView->setHighlighted(!backGridImageView->highlighted());
  plat::Rect frame = gridImageView->frame();
  frame.origin.y = ringImageView->highlighted() ? frame.origin.y + kLitDrop : backGridImageView->frame().origin.y;
  gridImageView->setFrame(frame);
}

void BHBasketballBackboardView::animateGrid() {
  if (!gridImageView) return;
  if (highlighted()) {
    stopGrid();
    return;
  }
  gridImageView->setAnimationImages(plat::Image::frames("basketball_grid_"));
  gridImageView->setAnimationDuration(kGridCycle);
  gridImageView->startAnimating();
}

void BHBasketballBackboardView::stopGrid() {
  if (!gridImageView) return;
  gridImageView->stopAnimating();
  gridImageView->layer().removeAllAnimations();
  gridImageView->setImage(plat::Image::namedOrPlaceholder("basketball_grid_0", gridImageView->frame().size));
}
