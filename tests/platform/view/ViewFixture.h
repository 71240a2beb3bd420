#pragma once
// A fresh platform and view module per test: manual clock, empty run loop, default screen, no key window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Geometry.h"
#include "platform/view/Screen.h"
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

}  // namespace view_testing
