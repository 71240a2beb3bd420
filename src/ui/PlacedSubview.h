#pragma once
// Building view trees in code, as interface files would describe them.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/view/View.h"

// A new view of class V with `frame` and the accessibility id `id`, added on top of `parent`'s subviews.
template <class V>
std::shared_ptr<V> placedSubview(plat::View& parent, plat::Rect frame, std::string id) {
  std::shared_ptr<V> view;
  if constexpr (std::is_constructible_v<V, plat::Rect>) {
    view = std::make_shared<V>(frame);
  } else {
    view = std::make_shared<V>();
    view->setFrame(frame);
  }
  view->setAccessibilityId(std::move(id));
  parent.addSubview(view);
  return view;
}
