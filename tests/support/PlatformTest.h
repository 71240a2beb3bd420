#pragma once
// Base fixture for game tests: a fresh platform (manual clock, seeded random, in-memory defaults, empty run
// loop) before each test, and the same again after it so nothing leaks out. The reset happens in the
// constructor, so members of derived fixtures are already built under the manual clock.
#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/core/Testing.h"

namespace testing_support {

class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() : env_(plat::testing::reset()) {}
  void TearDown() override { plat::testing::reset(); }

  plat::ManualClock& clock() { return *env_.clock; }
  // Moves time forward, firing every timer at its own instant.
  void advance(double seconds) { plat::RunLoop::main().advance(seconds); }
  void drain() { plat::RunLoop::main().drain(); }

 private:
  plat::testing::Environment env_;
};

}  // namespace testing_support
