#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace {

using plat::Mode;
using plat::Timer;

class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Clock::install(clock_);
    loop_.reset();
    start_ = clock_->now();
  }
  void TearDown() override {
    loop_.reset();
    plat::Clock::install(nullptr);
  }

  double elapsed() const { return clock_->now() - start_; }

  // Schedules a one-shot timer that appends its name and firing time to `fired_`.
  std::shared_ptr<Timer> oneShot(std::string name, double seconds, Mode mode = Mode::Default) {
    return Timer::schedule(
        seconds, false, [this, name](Timer&) { fired_.emplace_back(name, elapsed()); }, mode);
  }

  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
  plat::RunLoop& loop_ = plat::RunLoop::main();
  plat::Date start_;
  std::vector<std::pair<std::string, double>> fired_;
};

using Fired = std::vector<std::pair<std::string, double>>;

TEST_F(RunLoopTest, TimersFireInTimeOrderEachAtItsInstant) {
  auto late = oneShot("three", 3);
  oneShot("first-at-1", 1);
  oneShot("two", 2);
  oneShot("second-at-1", 1);  // same instant: scheduling order breaks the tie
  oneShot("five", 5);

  loop_.advance(1.5);
  EXPECT_EQ(fired_, (Fired{{"first-at-1", 1}, {"second-at-1", 1}}));
  EXPECT_DOUBLE_EQ(elapsed(), 1.5);
  EXPECT_TRUE(late->isValid());

  loop_.advance(2);
  loop_.advance(10);
  EXPECT_EQ(fired_, (Fired{{"first-at-1", 1}, {"second-at-1", 1}, {"two", 2}, {"three", 3}, {"five", 5}}));
  EXPECT_DOUBLE_EQ(elapsed(), 13.5);
  EXPECT_FALSE(late->isValid());  // a one-shot timer is spent once it has fired
}

TEST_F(RunLoopTest, ThirtySecondTimerFiresWhenTheClockGetsThere) {
  oneShot("thirty", 30);
  loop_.advance(29.9);
  EXPECT_TRUE(fired_.empty());
  loop_.advance(0.1);
  ASSERT_EQ(fired_.size(), 1u);
  EXPECT_NEAR(fired_[0].second, 30, 1e-6);
}

TEST_F(RunLoopTest, RepeatingTimerFiresAtEveryInstantOfALongAdvance) {
  std::vector<double> at;
  auto timer = Timer::schedule(0.15, true, [&](Timer&) { at.push_back(elapsed()); });
  loop_.advance(30);
  ASSERT_EQ(at.size(), 200u);
  EXPECT_NEAR(at.front(), 0.15, 1e-6);
  EXPECT_NEAR(at[99], 15, 1e-6);
  EXPECT_NEAR(at.back(), 30, 1e-6);
  EXPECT_TRUE(timer->isValid());
  EXPECT_NEAR(timer->fireDate() - start_, 30.15, 1e-6);
}

TEST_F(RunLoopTest, LateRepeatingTimerFiresOnceAndRealigns) {
  int count = 0;
  auto timer = Timer::schedule(1, true, [&](Timer&) { ++count; });
  clock_->advance(3.5);  // time passes without the loop turning, as when the process was suspended
  loop_.runTurn();
  EXPECT_EQ(count, 1);
  EXPECT_DOUBLE_EQ(timer->fireDate() - start_, 4);
  loop_.advance(1);
  EXPECT_EQ(count, 2);
}

TEST_F(RunLoopTest, CallbacksCanInvalidateTheirOwnTimerOrAnother) {
  int repeats = 0;
  auto self = Timer::schedule(1, true, [&](Timer& t) {
    if (++repeats == 3) t.invalidate();
  });
  std::shared_ptr<Timer> victim;
  auto killer = Timer::schedule(5, false, [&](Timer&) { victim->invalidate(); });
  bool victimFired = false;
  victim = Timer::schedule(5, false, [&](Timer&) { victimFired = true; });  // due at the same instant

  loop_.advance(10);
  EXPECT_EQ(repeats, 3);
  EXPECT_FALSE(self->isValid());
  EXPECT_FALSE(victimFired);
  EXPECT_FALSE(victim->isValid());
}

TEST_F(RunLoopTest, DroppedHandleKeepsTheTimerScheduled) {
  int count = 0;
  Timer::schedule(1, true, [&](Timer&) { ++count; });  // handle dropped at once
  loop_.advance(3);
  EXPECT_EQ(count, 3);
}

TEST_F(RunLoopTest, WeaklyHeldOwnerStopsReceivingOnceGone) {
  struct Owner {
    int ticks = 0;
  };
  auto owner = std::make_shared<Owner>();
  std::weak_ptr<Owner> watch = owner;
  auto timer = Timer::schedule(1, true, plat::weakly(owner, [](Owner& o, Timer&) { ++o.ticks; }));
  loop_.advance(2);
  EXPECT_EQ(owner->ticks, 2);
  owner.reset();
  loop_.advance(2);  // fires into nothing
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(timer->isValid());
}

TEST_F(RunLoopTest, SetFireDateReschedules) {
  auto timer = oneShot("moved", 10);
  timer->setFireDate(start_ + 2);
  loop_.advance(3);
  EXPECT_EQ(fired_, (Fired{{"moved", 2}}));

  std::vector<double> at;
  auto repeating = Timer::schedule(1, true, [&](Timer&) { at.push_back(elapsed()); });  // due at 4, 5, ...
  repeating->setFireDate(start_ + 4.5);                                                 // then every second from there
  loop_.advance(3);
  EXPECT_EQ(at, (std::vector<double>{4.5, 5.5}));
}

TEST_F(RunLoopTest, PausedTimersWaitThenFireWhatFellDueOnceAndRealign) {
  std::vector<double> at;
  auto repeating = Timer::schedule(1, true, [&](Timer&) { at.push_back(elapsed()); });
  auto due = oneShot("due while paused", 2);
  auto later = oneShot("after the pause", 10);
  Timer::schedule(1, false, [](Timer&) {});  // keeps a dropped-handle timer apart from the paused ones
  loop_.advance(1.5);
  for (auto* t : {&repeating, &due, &later}) (*t)->pause();
  EXPECT_TRUE(repeating->isPaused() && repeating->isValid());
  loop_.advance(4);  // to 5.5: nothing of the paused timers runs
  EXPECT_EQ(at, (std::vector<double>{1}));
  EXPECT_TRUE(fired_.empty());

  later->setFireDate(start_ + 8);  // takes the date, stays paused
  EXPECT_TRUE(later->isPaused());
  for (auto* t : {&repeating, &due, &later}) (*t)->resume();
  EXPECT_TRUE(fired_.empty());  // on the next turn, not inside the call
  loop_.advance(3);             // to 8.5
  EXPECT_EQ(fired_, (Fired{{"due while paused", 5.5}, {"after the pause", 8}}));
  EXPECT_EQ(at, (std::vector<double>{1, 5.5, 6, 7, 8}));

  repeating->pause();
  repeating->invalidate();  // a paused timer ends as any other
  EXPECT_FALSE(repeating->isPaused() || repeating->isValid());
  auto parked = oneShot("parked", 1);
  parked->pause();
  loop_.reset();  // drops paused timers too
  EXPECT_FALSE(parked->isValid());
  parked->resume();
  loop_.advance(2);
  EXPECT_EQ(fired_.size(), 2u);
}

TEST_F(RunLoopTest, FireRunsTheActionNowAndSpendsOnlyAOneShot) {
  int count = 0;
  auto once = Timer::schedule(10, false, [&](Timer&) { ++count; });
  auto repeating = Timer::schedule(10, true, [&](Timer&) { ++count; });
  once->fire();
  repeating->fire();
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(once->isValid());
  EXPECT_TRUE(repeating->isValid());
  EXPECT_DOUBLE_EQ(repeating->fireDate() - start_, 10);
  once->fire();  // an invalid timer does nothing
  loop_.advance(10);
  EXPECT_EQ(count, 3);
}

TEST_F(RunLoopTest, DefaultTimerWaitsWhileTrackingAndCommonOneFires) {
  oneShot("default", 1);
  oneShot("common", 1, Mode::Common);
  loop_.enterTracking();
  loop_.enterTracking();  // nested: counted
  EXPECT_EQ(loop_.currentMode(), Mode::Tracking);

  loop_.advance(2);
  EXPECT_EQ(fired_, (Fired{{"common", 1}}));
  loop_.leaveTracking();
  loop_.advance(1);
  EXPECT_EQ(fired_.size(), 1u);

  loop_.leaveTracking();
  EXPECT_EQ(loop_.currentMode(), Mode::Default);
  loop_.drain();
  EXPECT_EQ(fired_, (Fired{{"common", 1}, {"default", 3}}));
}

TEST_F(RunLoopTest, MainQueueRunsInEveryModeAndAfterTimersOfTheTurn) {
  std::vector<std::string> order;
  loop_.enterTracking();
  plat::dispatch::main([&] { order.push_back("task"); });
  Timer::schedule(
      0, false, [&](Timer&) { order.push_back("timer"); }, Mode::Common);
  loop_.runTurn();
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "task"}));
}

TEST_F(RunLoopTest, WorkAddedDuringATurnWaitsForTheNextTurn) {
  std::vector<std::string> order;
  plat::dispatch::main([&] {
    order.push_back("task");
    plat::dispatch::main([&] { order.push_back("posted"); });
    Timer::schedule(0, false, [&](Timer&) { order.push_back("zero-delay timer"); });
  });
  Timer::schedule(0, false, [&](Timer&) {
    order.push_back("timer");
    plat::dispatch::main([&] { order.push_back("posted by timer"); });
  });

  loop_.runTurn();
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "task"}));
  EXPECT_EQ(loop_.secondsUntilNextEvent(), 0);
  loop_.runTurn();
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "task", "zero-delay timer", "posted by timer", "posted"}));
  EXPECT_EQ(loop_.secondsUntilNextEvent(), std::numeric_limits<double>::infinity());
}

TEST_F(RunLoopTest, DrainStopsAtTheCapWhenWorkRepostsItselfForever) {
  std::function<void()> forever = [&] { plat::dispatch::main(forever); };
  plat::dispatch::main(forever);
  plat::LogCapture log;
  EXPECT_FALSE(loop_.drain(50));
  EXPECT_TRUE(log.contains("drain"));
}

TEST_F(RunLoopTest, ThrowingCallbackIsLoggedAndTheTurnGoesOn) {
  bool after = false;
  plat::dispatch::main([] { throw std::runtime_error("boom"); });
  plat::dispatch::main([&] { after = true; });
  plat::LogCapture log;
  loop_.runTurn();
  EXPECT_TRUE(after);
  EXPECT_TRUE(log.contains("boom"));
}

TEST_F(RunLoopTest, BadInputIsRefusedWithALogLine) {
  plat::LogCapture log;
  auto empty = Timer::schedule(1, false, nullptr);
  EXPECT_FALSE(empty->isValid());

  loop_.advance(-1);
  EXPECT_DOUBLE_EQ(elapsed(), 0);

  plat::Clock::install(nullptr);
  loop_.advance(1);
  EXPECT_TRUE(log.contains("manual clock"));
}

TEST_F(RunLoopTest, ResetDropsEverything) {
  bool ran = false;
  auto timer = Timer::schedule(1, false, [&](Timer&) { ran = true; });
  plat::dispatch::main([&] { ran = true; });
  loop_.enterTracking();
  loop_.reset();
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(loop_.currentMode(), Mode::Default);
  loop_.advance(2);
  EXPECT_FALSE(ran);
}

TEST_F(RunLoopTest, WaitUntilRunsWorkPostedFromAnotherThread) {
  bool done = false;
  std::thread worker([&] { plat::dispatch::main([&] { done = plat::dispatch::isMainThread(); }); });
  EXPECT_TRUE(loop_.waitUntil([&] { return done; }, 10));
  worker.join();
  EXPECT_FALSE(loop_.waitUntil([] { return false; }, 0.01));  // gives up at the wall-time limit
}

TEST_F(RunLoopTest, RunEndsOnStopFromATimerOrAnotherThread) {
  // run() sleeps only until the next fire date; each tick moves the manual clock past the next one.
  std::vector<double> ticks;
  Timer::schedule(0.01, true, [&](Timer& t) {
    ticks.push_back(elapsed());
    if (ticks.size() == 3) {
      t.invalidate();
      loop_.stop();
      return;
    }
    clock_->advance(0.011);
  });
  clock_->advance(0.011);
  loop_.run();
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_NEAR(ticks[2], 0.033, 1e-6);

  // A stop from another thread ends a run that waits for nothing (no timer, no work).
  std::thread stopper;
  bool waiting = false;
  plat::dispatch::main([&] {
    waiting = true;
    stopper = std::thread([&] { loop_.stop(); });
  });
  loop_.run();
  stopper.join();
  EXPECT_TRUE(waiting);

  // A stop before run() is kept: the next run() does one turn and returns.
  bool ran = false;
  loop_.stop();
  plat::dispatch::main([&] { ran = true; });
  loop_.run();
  EXPECT_TRUE(ran);
}

}  // namespace
