#pragma once
// Touches as views receive them. One Touch object follows one finger (or the mouse button) from Began to
// Ended or Cancelled; the window fills in the fields and the views read them.
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"

namespace plat {

class View;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Point inWindow;           // where it is now, in window coordinates
  Point previous;           // where it was at the previous event, in window coordinates
  double timestamp = 0;     // seconds, from the clock's uptime
  int tapCount = 1;
  View* view = nullptr;     // the view hit when it began; the touch keeps it until it ends

  // In the coordinates of `in` (nullptr: the window's).
  Point location(const View* in) const;
  Point previousLocation(const View* in) const;
};

using TouchPtr = std::shared_ptr<Touch>;
using TouchSet = std::vector<TouchPtr>;

struct TouchEvent {
  double timestamp = 0;
  TouchSet touches;  // every touch of the event, changed or not
  // The touches that began in `view`.
  TouchSet touchesFor(const View* view) const;
};

}  // namespace plat
