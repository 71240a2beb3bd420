// The base fixture fails a test for each error it did not expect: a timer or a dispatched block that throws
// is one.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "support/PlatformTest.h"

namespace {

class LoggedErrorsTest : public testing_support::PlatformTest {
 protected:
  // gtest's failure catchers take no members of the fixture: the check goes through this.
  static void check() { current->checkLoggedErrors(); }
  void SetUp() override { current = this; }
  static inline LoggedErrorsTest* current = nullptr;
};

TEST_F(LoggedErrorsTest, ATimerOrADispatchedBlockThatThrowsFailsTheTest) {
  plat::Timer::schedule(1, false, [](plat::Timer&) { throw std::runtime_error("the timer broke"); });
  advance(1);
  EXPECT_NONFATAL_FAILURE(check(), "the timer broke");

  plat::dispatch::main([] { throw std::runtime_error("the block broke"); });
  drain();
  EXPECT_NONFATAL_FAILURE(check(), "the block broke");

  plat::logWarning("a warning is no fault");
  check();
}

TEST_F(LoggedErrorsTest, AnExpectedErrorPassesAndMustHappen) {
  expectLoggedError("store unreadable");
  plat::logError("defaults: store unreadable, moved aside");
  check();

  expectLoggedError("never logged");
  EXPECT_NONFATAL_FAILURE(check(), "never logged");
}

TEST_F(LoggedErrorsTest, ATestsOwnCaptureTakesTheLinesItReads) {
  plat::LogCapture log;
  plat::logError("read by the test");
  EXPECT_TRUE(log.contains("read by the test"));
}

}  // namespace
