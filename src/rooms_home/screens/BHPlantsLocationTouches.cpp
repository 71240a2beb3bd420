// Which of the things stacked over a plant room's floor takes a touch: the plants' own touch areas win over
// everything; then taps go to the front-most room item, and other touches to the pan views (the client figures
// among them), the swipe views, a room item standing there and the plant cells, in that order.
#include <algorithm>

#include "plants/BHPlantsCell.h"
#include "rooms_home/BHPlantsLocationViewController.h"

namespace {

// Whether the view takes a touch at `point` (in its own coordinates): never while it, or a view it is in, is hidden.
bool takesTouch(const plat::View& view, plat::Point point) {
  if (!view.userInteractionEnabled() || !view.bounds().contains(point)) return false;
  for (const plat::View* shown = &view; shown; shown = shown->superview())
    if (shown->isHidden()) return false;
  return true;
}

}  // namespace

void TappableItem::sortInPlace(std::vector<std::shared_ptr<TappableItem>>& items) {
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->layer > b->layer; });
}

bool BHPlantsLocationViewController::isPointOnPlant(plat::Point point) const {
  auto plants = plantsViewController.lock();
  if (!plants || !plants->collectionView) return false;
  const auto& collection = *plants->collectionView;
  const auto index = collection.indexPathForItem(point);
  if (!index) return false;
  auto cell = std::dynamic_pointer_cast<BHPlantsCell>(collection.cellForItem(*index));
  if (!cell) return false;
  const plat::Point inCell = cell->convertFrom(point, &collection);
  for (plat::View* touchView : cell->touchViews()) {
    if (!touchView->isHidden() && touchView->frame().contains(inCell)) return true;
  }
  return false;
}

std::shared_ptr<TappableItem> BHPlantsLocationViewController::itemAt(const plat::View& from, plat::Point point) const {
  std::vector<std::shared_ptr<TappableItem>> items;
  items.reserve(tappableItems.size());
  for (const auto& [key, item] : tappableItems) items.push_back(item);
  TappableItem::sortInPlace(items);
  for (const auto& item : items) {
    auto itemView = item->view.lock();
    if (!itemView) continue;
    const plat::Point inItem = itemView->convertFrom(point, &from);
    // A location of exactly (0, 0) is what a view outside the window reports; it is never a real tap.
    if (takesTouch(*itemView, inItem) && !(inItem.x == 0 && inItem.y == 0)) return item;
  }
  return nullptr;
}

void BHPlantsLocationViewController::handleTap(const plat::GestureRecognizer& recognizer) {
  auto plants = plantsViewController.lock();
  const plat::View* collection = plants ? plants->collectionView.get() : nullptr;
  const bool onPlant = collection && isPointOnPlant(recognizer.location(collection));
  if (onPlant) return;
  if (auto item = itemAt(view(), recognizer.location(&view())); item && item->action) item->action();
}

plat::View* BHPlantsLocationViewController::hitView(BHCollectionView& collectionView, const plat::TouchEvent* event,
                                                    plat::Point point) {
  if (plantsViewController.expired()) return nullptr;
  if (!isPointOnPlant(point)) {
    for (const auto& pan : panViews) {
      if (takesTouch(*pan, pan->convertFrom(point, &collectionView))) return pan.get();
    }
  }
  for (const auto& swipe : swipeViews) {
    if (takesTouch(*swipe, swipe->convertFrom(point, &collectionView))) return swipe.get();
  }
  if (!isPointOnPlant(point)) {
    if (auto item = itemAt(collectionView, point)) {
      if (auto itemView = item->view.lock()) return itemView.get();
    }
  }
  for (const auto& cell : collectionView.visibleCells()) {
    if (plat::View* hit = cell->hitTest(cell->convertFrom(point, &collectionView), event)) return hit;
  }
  return &collectionView;
}
