#pragma once
// Building view trees in code, as interface files would describe them.
#include <memory>
#include <string>

#include "platform/view/View.h"

// A new view of class V with `frame` and the accessibility id `id`, added on top of `parent`'s subviews.
template <class V>
std::shared_ptr<V> placedSubview(plat::View& parent, plat::Rect frame, std::string id) {
  auto view = std::make_shared<V>(frame);
  view->setAccessibilityId(std::move(id));
  parent.addSubview(view);
  return view;
}
