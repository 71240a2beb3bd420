#pragma once
// The plants' horizontal collection. A plant room stacks its own touchable things (client figures, heaps,
// doors) over the plants, so every touch that reaches this view is first offered to its touch delegate, the
// room; only when the room takes none does the usual hit test run.
#include <memory>

#include "platform/view/CollectionView.h"

class BHCollectionView;

class BHCollectionViewDelegate {
 public:
  virtual ~BHCollectionViewDelegate() = default;
  // The view that receives a touch at `point` (collection-view coordinates), or nullptr to let the collection
  // view decide.
  virtual plat::View* hitView(BHCollectionView& collectionView, const plat::TouchEvent* event, plat::Point point) = 0;
};

class BHCollectionView : public plat::CollectionView {
 public:
  using plat::CollectionView::CollectionView;

  std::weak_ptr<BHCollectionViewDelegate> touchDelegate;

  plat::View* hitTest(plat::Point point, const plat::TouchEvent* event = nullptr) override;
};
