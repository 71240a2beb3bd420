#pragma once
// Containers that change how touches reach their content, and the styled item strip of the room screens.
// (The plant rooms' collection that asks its touch delegate first is plants/BHCollectionView.h.)
#include <functional>
#include <memory>
#include <optional>

#include "platform/view/ScrollView.h"
#include "platform/view/TableView.h"
#include "platform/view/View.h"

// Dragging from a button still scrolls (the device rooms' top scroll area).
class BHIgnoringButtonsScrollView : public plat::ScrollView {
 public:
  using plat::ScrollView::ScrollView;
  bool touchesShouldCancel(plat::View* content) override;
};

// Content touches arrive at once in the table and in every scroll view inside it (the friends screens).
class BHTableView : public plat::TableView {
 public:
  using plat::TableView::TableView;
  void awakeFromBuild() override;
};

// Touches on the view's own empty area pass through to what lies below; its subviews still get theirs.
class BHNoTouchView : public plat::View {
 public:
  using plat::View::View;
  // When set, it decides: given the point, the event and the view the platform found.
  std::function<plat::View*(plat::Point, const plat::TouchEvent*, plat::View*)> hitTestFunction;
  plat::View* hitTest(plat::Point, const plat::TouchEvent* = nullptr) override;
};

// A hidden, rounded, half-white strip of item buttons, side by side: the i-th at x = (width + 10) × i + 10,
// y = 10, each of itemSize.
class BHPickerView : public plat::ScrollView {
 public:
  // A zero frame with the strip's styling; the frame constructor adds no styling.
  BHPickerView();
  explicit BHPickerView(const plat::Rect& frame) : plat::ScrollView(frame) {}

  // 61 × 86 design points, scaled for the screen (and 1.2 on a tablet); computed once.
  static plat::Size itemSize();
  void removeAllItems();
};
