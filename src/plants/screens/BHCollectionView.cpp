#include "plants/BHCollectionView.h"

plat::View* BHCollectionView::hitTest(plat::Point point, const plat::TouchEvent* event) {
  if (isHidden() || !userInteractionEnabled() || alpha() < 0.01 || !pointInside(point, event)) return nullptr;
  if (auto touches = touchDelegate.lock()) {
    if (plat::View* view = touches->hitView(*this, event, point)) return view;
  }
  return plat::CollectionView::hitTest(point, event);
}
