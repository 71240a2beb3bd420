#pragma once
// Small helpers shared by the draw tests: render a picture, compare colours with a tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"

namespace draw_test {

inline plat::ImagePtr render(plat::Size size, const std::function<void(plat::Painter&)>& fn, double scale = 1) {
  auto img = plat::ImageRenderer::render(size, scale, false, fn);
  EXPECT_NE(img, nullptr);
  return img;
}

inline ::testing::AssertionResult colorNear(const plat::Color& actual, const plat::Color& expected, double tol = 0.02) {
  bool ok = std::abs(actual.a - expected.a) <= tol;
  // Colour channels only matter where something is visible.
  if (expected.a > 0.01)
    ok = ok && std::abs(actual.r - expected.r) <= tol && std::abs(actual.g - expected.g) <= tol &&
         std::abs(actual.b - expected.b) <= tol;
  if (ok) return ::testing::AssertionSuccess();
  auto fmt = [](const plat::Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
  };
  return ::testing::AssertionFailure() << "got " << fmt(actual) << ", expected " << fmt(expected);
}

}  // namespace draw_test
