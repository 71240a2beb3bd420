#pragma once
// A fresh platform and view module per test: manual clock, empty run loop, default screen, no key window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Geometry.h"
#include "platform/core/RunLoop.h"
#include "platform/view/Screen.h"
#include "platform/view/Window.h"
#include "support/PlatformTest.h"

namespace view_testing {

class ViewFixture : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    plat::testing::resetView();
  }
  void TearDown() override {
    plat::testing::resetView();
    PlatformTest::TearDown();
  }
};

inline ::testing::AssertionResult near(const plat::Rect& a, const plat::Rect& b, double eps = 1e-9) {
  if (std::fabs(a.origin.x - b.origin.x) <= eps && std::fabs(a.origin.y - b.origin.y) <= eps &&
      std::fabs(a.size.width - b.size.width) <= eps && std::fabs(a.size.height - b.size.height) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.origin.x << ", " << a.origin.y << ", " << a.size.width << ", "
                                       << a.size.height << ") vs (" << b.origin.x << ", " << b.origin.y << ", "
                                       << b.size.width << ", " << b.size.height << ")";
}

inline ::testing::AssertionResult near(plat::Point a, plat::Point b, double eps = 1e-9) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Touches sent to a window at the clock's current time, as a mouse or a finger makes them.
inline void touch(plat::Window& w, plat::TouchPhase phase, plat::Point at, int id = 1) {
  w.sendEvent(plat::TouchEvent::single(id, phase, at));
}

inline void tap(plat::Window& w, plat::Point at, int id = 1) {
  touch(w, plat::TouchPhase::Began, at, id);
  touch(w, plat::TouchPhase::Ended, at, id);
}

// Presses at `from`, moves to `to` in `steps` even moves over `seconds` (the clock advancing between them)
// and lifts there unless `lift` is false.
inline void drag(plat::Window& w, plat::Point from, plat::Point to, double seconds = 0.3, int steps = 10,
                 bool lift = true, int id = 1) {
  touch(w, plat::TouchPhase::Began, from, id);
  for (int i = 1; i <= steps; ++i) {
    plat::RunLoop::main().advance(seconds / steps);
    double f = double(i) / steps;
    touch(w, plat::TouchPhase::Moved, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, id);
  }
  if (lift) touch(w, plat::TouchPhase::Ended, to, id);
}

}  // namespace view_testing
