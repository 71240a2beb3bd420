#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"

namespace {

namespace dispatch = plat::dispatch;

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousMode_ = dispatch::backgroundMode();
    dispatch::setBackgroundMode(dispatch::BackgroundMode::Deterministic);
    plat::Clock::install(clock_);
    loop_.reset();
  }
  void TearDown() override {
    loop_.reset();
    plat::Clock::install(nullptr);
    dispatch::setBackgroundMode(previousMode_);
  }

  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
  plat::RunLoop& loop_ = plat::RunLoop::main();
  dispatch::BackgroundMode previousMode_{};
};

TEST_F(DispatchTest, DeterministicBackgroundRunsInOrderOnTheMainThreadNextTurn) {
  std::vector<std::string> order;
  bool allOnMain = true;
  auto record = [&](std::string name) {
    return [&, name] {
      order.push_back(name);
      allOnMain = allOnMain && dispatch::isMainThread();
    };
  };
  dispatch::main(record("main"));
  dispatch::background(record("one"), dispatch::Qos::UserInitiated);
  dispatch::background([&, record] {
    record("two")();
    dispatch::background(record("nested"));  // the turn after
  });
  dispatch::background(record("three"));
  EXPECT_TRUE(order.empty());

  loop_.runTurn();
  EXPECT_EQ(order, (std::vector<std::string>{"one", "two", "three", "main"}));
  loop_.runTurn();
  EXPECT_EQ(order.back(), "nested");
  EXPECT_TRUE(allOnMain);
}

TEST_F(DispatchTest, ThreadedBackgroundRunsOffTheMainThreadAndReturnsWithMain) {
  dispatch::setBackgroundMode(dispatch::BackgroundMode::Threaded);
  std::atomic<bool> ranOffMain{false};
  bool back = false;
  dispatch::background([&] {
    ranOffMain = !dispatch::isMainThread();
    dispatch::main([&] { back = dispatch::isMainThread(); });
  });
  EXPECT_TRUE(loop_.waitUntil([&] { return back; }, 10));
  EXPECT_TRUE(ranOffMain);
}

TEST_F(DispatchTest, SerialQueueRunsOneAtATimeInOrderOffTheMainThread) {
  dispatch::setBackgroundMode(dispatch::BackgroundMode::Threaded);
  std::vector<int> seen;  // touched only by the queue's thread until it is gone
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::atomic<bool> onMain{false};
  {
    dispatch::SerialQueue queue("test.serial");
    EXPECT_EQ(queue.label(), "test.serial");
    for (int i = 0; i < 200; ++i) {
      queue.async([&, i] {
        if (running.fetch_add(1) != 0) overlapped = true;
        if (dispatch::isMainThread()) onMain = true;
        seen.push_back(i);
        running.fetch_sub(1);
      });
    }
  }  // waits for the queued work
  ASSERT_EQ(seen.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(seen[i], i);
  EXPECT_FALSE(overlapped);
  EXPECT_FALSE(onMain);
}

TEST_F(DispatchTest, DeterministicSerialQueueRunsOnTheMainThreadNextTurn) {
  std::vector<int> seen;
  dispatch::SerialQueue queue("test.deterministic");
  queue.async([&] { seen.push_back(1); });
  queue.asyncAfter(2, [&] { seen.push_back(3); });
  queue.async([&] { seen.push_back(2); });
  EXPECT_TRUE(seen.empty());
  loop_.runTurn();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  loop_.advance(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(DispatchTest, MainAfterGoesByTheClockEvenWhileTracking) {
  bool ran = false;
  loop_.enterTracking();
  dispatch::mainAfter(5, [&] { ran = true; });
  loop_.advance(4.9);
  EXPECT_FALSE(ran);
  loop_.advance(0.1);
  EXPECT_TRUE(ran);
}

TEST_F(DispatchTest, MainThreadIsTheOneThatStartedTheProcess) {
  EXPECT_TRUE(dispatch::isMainThread());
  bool other = true;
  std::thread([&] { other = dispatch::isMainThread(); }).join();
  EXPECT_FALSE(other);
  dispatch::assertMainThread();  // fine here
}

#ifndef NDEBUG
TEST_F(DispatchTest, AssertMainThreadAbortsElsewhereInDebugBuilds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(std::thread([] { dispatch::assertMainThread(); }).join(), "main-thread-only");
}
#endif

}  // namespace
