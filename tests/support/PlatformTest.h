#pragma once
// Base fixture for tests: a fresh platform (manual clock, seeded random, in-memory defaults, empty run loop)
// before each test, and the same again after it so nothing leaks out. The reset happens in the constructor, so
// members of derived fixtures are already built under the manual clock.
//
// A test fails when an error is logged that it did not expect; a timer or a dispatched block that throws is such
// an error (the run loop logs it and goes on). A test that provokes errors on purpose names them with
// expectLoggedError; one that reads the log itself holds its own plat::LogCapture, which takes the lines meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Calendar.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/testing/Testing.h"

namespace testing_support {

class PlatformTest : public ::testing::Test {
 protected:
  using Reset = plat::testing::Environment (*)();
  PlatformTest() : PlatformTest(&resetPlatform) {}
  explicit PlatformTest(Reset reset) : reset_(reset), env_(reset_()) {}
  void TearDown() override {
    checkLoggedErrors();
    reset_();
  }

  plat::ManualClock& clock() { return *env_.clock; }
  // Moves time forward, firing every timer at its own instant.
  void advance(double seconds) { plat::RunLoop::main().advance(seconds); }
  void drain() { plat::RunLoop::main().drain(); }
  // The instant of that wall time in the current time zone (noon unless an hour is given).
  static plat::Date localDate(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    const auto date = plat::Calendar::current().date(
        {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second});
    EXPECT_TRUE(date) << year << "-" << month << "-" << day << " " << hour << ":" << minute << ":" << second;
    return date.value_or(plat::Date{});
  }

  // An error containing `fragment` belongs to the test: it passes, and the test fails when none is logged.
  void expectLoggedError(std::string fragment) { expected_.push_back({std::move(fragment), false}); }
  // Fails the test for each error logged since the last check that no expected fragment names, and for each
  // expected fragment that no error has named; TearDown checks once more.
  void checkLoggedErrors() {
    const auto lines = log_->lines();
    for (; checked_ < lines.size(); ++checked_) {
      const auto& line = lines[checked_];
      if (line.level != plat::LogLevel::Error) continue;
      bool allowed = false;
      for (auto& expected : expected_) {
        if (line.message.find(expected.fragment) == std::string::npos) continue;
        expected.seen = allowed = true;
      }
      if (!allowed) ADD_FAILURE() << "unexpected error logged: " << line.message;
    }
    for (const auto& expected : expected_) {
      if (!expected.seen) ADD_FAILURE() << "expected an error naming \"" << expected.fragment << "\"; none was logged";
    }
    expected_.clear();
  }

 private:
  struct Expected {
    std::string fragment;
    bool seen;
  };
  static plat::testing::Environment resetPlatform() { return plat::testing::reset(); }

  Reset reset_;
  plat::testing::Environment env_;
  std::unique_ptr<plat::LogCapture> log_ = std::make_unique<plat::LogCapture>();
  size_t checked_ = 0;
  std::vector<Expected> expected_;
};

}  // namespace testing_support
