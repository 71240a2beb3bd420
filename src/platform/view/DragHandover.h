#pragma once
// Views that stand over a scroll view's content without being inside it (the scroll view's hit test hands them the
// touches there): a drag that begins on such a view, or inside it, moves the scroll view as a drag over its content
// does, deceleration and all, while taps stay the view's. Main thread only.
#include <memory>

namespace plat {

class ScrollView;
class View;

// For as long as both live; a later call for the same view replaces the scroll view.
void handDragsTo(View& view, const std::shared_ptr<ScrollView>& scroll);
// The scroll view that the view, or the nearest view it lies in, hands its drags to; none when none does.
std::shared_ptr<ScrollView> dragsScrollOf(const View& view);

}  // namespace plat
