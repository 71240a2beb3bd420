#include "ui/BHTouchContainers.h"

#include <deque>

#include "catalogue/BHConfig.h"
#include "platform/view/Controls.h"

bool BHIgnoringButtonsScrollView::touchesShouldCancel(plat::View* content) {
  if (dynamic_cast<plat::Button*>(content)) return true;
  return plat::ScrollView::touchesShouldCancel(content);
}

void BHTableView::awakeFromBuild() {
  plat::TableView::awakeFromBuild();
  std::deque<plat::View*> queue{this};
  while (!queue.empty()) {
    plat::View* view = queue.front();
    queue.pop_front();
    if (auto* scroll = dynamic_cast<plat::ScrollView*>(view)) scroll->setDelaysContentTouches(false);
    for (const plat::ViewPtr& child : view->subviews()) queue.push_back(child.get());
  }
}

plat::View* BHNoTouchView::hitTest(plat::Point point, const plat::TouchEvent* event) {
  plat::View* found = plat::View::hitTest(point, event);
  if (hitTestFunction) return hitTestFunction(point, event, found);
  return found == this ? nullptr : found;
}

BHPickerView::BHPickerView() : plat::ScrollView(plat::Rect{}) {
  setScrollsToTop(false);
  setShowsVerticalIndicator(false);
  setShowsHorizontalIndicator(true);
  setDelaysContentTouches(true);
  setClipsToBounds(true);
  setHidden(true);
  layer().setCornerRadius(10);
  setBackgroundColor(plat::Color::white(0.7));
  layer().setBorderColor(plat::Color::white());
  layer().setBorderWidth(2);
}

plat::Size BHPickerView::itemSize() {
  const double scale = BHUIConfig::widthScale() * BHUIConfig::iPadFactor();
  return plat::Size{61 * scale, 86 * scale};
}

void BHPickerView::removeAllItems() {
  // A copy: removing changes the list.
  std::vector<plat::ViewPtr> items = subviews();
  for (const plat::ViewPtr& item : items) item->removeFromSuperview();
}
