#pragma once
// Touches as views receive them. One Touch object follows one finger (or the mouse button) from Began to
// Ended or Cancelled: the window keeps it, updates it at every event and hands the same object to the
// gesture recognisers and to the view it began in. Hosts and tests build events with TouchEvent::single or
// fill `touches` themselves; only id, phase, inWindow and (optionally) timestamp are read from them.
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"

namespace plat {

class View;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Point inWindow;        // where it is now, in window coordinates
  Point previous;        // where it was at the previous event, in window coordinates
  double timestamp = 0;  // seconds, from the clock's uptime
  int tapCount = 1;      // 2 for the second of two quick taps at the same place, and so on
  View* view = nullptr;  // the view hit when it began; the touch keeps it until it ends

  // In the coordinates of `in` (nullptr: the window's).
  Point location(const View* in) const;
  Point previousLocation(const View* in) const;
  bool isFinished() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

using TouchPtr = std::shared_ptr<Touch>;
using TouchSet = std::vector<TouchPtr>;

struct TouchEvent {
  double timestamp = 0;  // 0: the clock's uptime when the window receives it
  TouchSet touches;      // as sent: the changed touches; as delivered: every touch of the window
  // The touches that began in `view`.
  TouchSet touchesFor(const View* view) const;

  // One touch changing: what a mouse button makes. A negative timestamp takes the clock's uptime.
  static TouchEvent single(int id, TouchPhase phase, Point inWindow, double timestamp = -1);
  // Several touches changing at once (two fingers of a pinch).
  static TouchEvent of(std::vector<Touch> touches, double timestamp = -1);
};

}  // namespace plat
