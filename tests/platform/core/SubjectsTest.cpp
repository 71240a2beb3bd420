#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"

namespace {

using plat::Cancellable;
using plat::CancellableSet;
using plat::CurrentValueSubject;
using plat::PassthroughSubject;
using plat::Published;
using plat::Publisher;

// Records every value a sink receives.
template <class T>
struct SubjectsRecorder {
  std::vector<T> values;
  int finished = 0;
  Cancellable attach(const Publisher<T>& p) {
    return p.sink([this](const T& v) { values.push_back(v); }, [this] { ++finished; });
  }
};

class SubjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<plat::ManualClock>();
    plat::Clock::install(clock_);
  }
  void TearDown() override {
    plat::RunLoop::main().reset();
    plat::Clock::install(nullptr);
  }
  std::shared_ptr<plat::ManualClock> clock_;
};

TEST_F(SubjectsTest, SendReachesSinksInSubscriptionOrderUntilTheirTokenIsDropped) {
  PassthroughSubject<int> subject;
  std::vector<std::string> seen;
  auto a = subject.publisher().sink([&](int v) { seen.push_back("a" + std::to_string(v)); });
  auto b = subject.publisher().sink([&](int v) { seen.push_back("b" + std::to_string(v)); });
  subject.send(1);
  { Cancellable dropped = std::move(a); }
  subject.send(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST_F(SubjectsTest, SubscriberCancelledDuringASendIsSkipped) {
  PassthroughSubject<int> subject;
  std::vector<std::string> seen;
  Cancellable b;
  auto a = subject.publisher().sink([&](int v) {
    seen.push_back("a" + std::to_string(v));
    b.cancel();
  });
  b = subject.publisher().sink([&](int v) { seen.push_back("b" + std::to_string(v)); });
  subject.send(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
}

TEST_F(SubjectsTest, SendFromASinkIsDeliveredAtOnceDepthFirst) {
  PassthroughSubject<int> subject;
  std::vector<std::string> seen;
  auto a = subject.publisher().sink([&](int v) {
    seen.push_back("a" + std::to_string(v));
    if (v == 1) subject.send(2);
  });
  auto b = subject.publisher().sink([&](int v) { seen.push_back("b" + std::to_string(v)); });
  subject.send(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(SubjectsTest, SubscriberAddedFromASinkWaitsForTheNextSend) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> late;
  Cancellable lateToken;
  bool subscribed = false;
  auto first = subject.publisher().sink([&](int) {
    if (subscribed) return;
    subscribed = true;
    lateToken = late.attach(subject.publisher());
  });
  subject.send(1);
  subject.send(2);
  EXPECT_EQ(late.values, (std::vector<int>{2}));
}

TEST_F(SubjectsTest, SinkMayCancelItsOwnSubscriptionWhileRunning) {
  PassthroughSubject<int> subject;
  std::vector<int> seen;
  Cancellable token;
  token = subject.publisher().sink([&](int v) {
    seen.push_back(v);
    token = Cancellable();  // destroys the running sink's subscription
  });
  subject.send(1);
  subject.send(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(SubjectsTest, SubjectDestroyedBeforeOrDuringDeliveryLeavesTokensHarmless) {
  auto subject = std::make_unique<PassthroughSubject<int>>();
  auto publisher = subject->publisher();
  std::vector<int> seen;
  auto first = publisher.sink([&](int v) {
    seen.push_back(v);
    subject.reset();
  });
  auto second = publisher.sink([&](int v) { seen.push_back(v * 10); });
  subject->send(1);  // the first sink destroys the subject; the snapshot still reaches the second
  EXPECT_EQ(seen, (std::vector<int>{1, 10}));
  first.cancel();
  second.cancel();
  // A publisher kept after its subject is gone subscribes to nothing.
  auto late = publisher.sink([&](int) { seen.push_back(-1); });
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SubjectsTest, MoveAssignmentCancelsTheSubscriptionItReplaces) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> a, b;
  Cancellable token = a.attach(subject.publisher());
  token = b.attach(subject.publisher());
  subject.send(1);
  EXPECT_TRUE(a.values.empty());
  EXPECT_EQ(b.values, (std::vector<int>{1}));
}

TEST_F(SubjectsTest, CancellableSetCancelsEverythingItHolds) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> a, b;
  {
    CancellableSet set;
    a.attach(subject.publisher()).storeIn(set);
    b.attach(subject.publisher()).storeIn(set);
    subject.send(1);
    set.cancelAll();
    EXPECT_TRUE(set.empty());
    subject.send(2);
    a.attach(subject.publisher()).storeIn(set);
    subject.send(3);
  }  // destroying the set cancels the last one
  subject.send(4);
  EXPECT_EQ(a.values, (std::vector<int>{1, 3}));
  EXPECT_EQ(b.values, (std::vector<int>{1}));
}

TEST_F(SubjectsTest, FinishTellsEachLiveSubscriberOnceAndEndsTheSubject) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> live, cancelled;
  auto liveToken = live.attach(subject.publisher());
  auto cancelledToken = cancelled.attach(subject.publisher());
  cancelledToken.cancel();
  subject.finish();
  subject.finish();
  subject.send(1);
  SubjectsRecorder<int> late;
  auto lateToken = late.attach(subject.publisher());
  EXPECT_EQ(live.finished, 1);
  EXPECT_TRUE(live.values.empty());
  EXPECT_EQ(cancelled.finished, 0);
  EXPECT_EQ(late.finished, 1);  // a subscriber that comes after the end is told at once
}

TEST_F(SubjectsTest, SignalsUseVoid) {
  PassthroughSubject<plat::Void> tapped;
  int taps = 0;
  auto token = tapped.publisher().sink([&] { ++taps; });
  tapped.send();
  tapped.send();
  EXPECT_EQ(taps, 2);
}

TEST_F(SubjectsTest, DefaultPublisherNeverSends) {
  Publisher<int> none;
  int calls = 0;
  auto token = none.map([](int v) { return v; }).sink([&](int) { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST_F(SubjectsTest, CurrentValueSubjectGivesItsValueOnSubscribeAndStoresBeforeDelivering) {
  CurrentValueSubject<std::string> subject("idle");
  std::vector<std::string> seen;
  auto token = subject.publisher().sink([&](const std::string& v) { seen.push_back(v + "/" + subject.value()); });
  subject.send("busy");
  EXPECT_EQ(seen, (std::vector<std::string>{"idle/idle", "busy/busy"}));
  EXPECT_EQ(subject.value(), "busy");
}

TEST_F(SubjectsTest, PublishedTellsSubscribersBeforeStoringTheNewValue) {
  Published<int> coins(5);
  std::vector<std::pair<int, int>> seen;  // (value sent, get() inside the sink)
  auto token = coins.publisher().sink([&](int v) { seen.emplace_back(v, coins.get()); });
  coins.set(8);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{5, 5}, {8, 5}}));
  EXPECT_EQ(coins.get(), 8);
}

TEST_F(SubjectsTest, DropFirstSkipsTheCurrentValueOfEachSubscription) {
  Published<int> level(1);
  SubjectsRecorder<int> a, b;
  auto tokenA = a.attach(level.publisher().dropFirst());
  level.set(2);
  auto tokenB = b.attach(level.publisher().dropFirst());
  level.set(3);
  EXPECT_EQ(a.values, (std::vector<int>{2, 3}));
  EXPECT_EQ(b.values, (std::vector<int>{3}));
}

struct OperatorCase {
  const char* name;
  std::function<Publisher<int>(const Publisher<int>&)> chain;
  std::vector<int> sent, expected;
};

class SubjectOperators : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(SubjectOperators, PassOnWhatTheyShould) {
  const auto& c = GetParam();
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> out;
  auto token = out.attach(c.chain(subject.publisher()));
  for (int v : c.sent) subject.send(v);
  subject.finish();
  EXPECT_EQ(out.values, c.expected);
  EXPECT_EQ(out.finished, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, SubjectOperators,
    ::testing::Values(
        OperatorCase{"dropFirst2", [](auto& p) { return p.dropFirst(2); }, {1, 2, 3, 4}, {3, 4}},
        OperatorCase{"dropFirst0", [](auto& p) { return p.dropFirst(0); }, {1, 2}, {1, 2}},
        OperatorCase{
            "filter", [](auto& p) { return p.filter([](int v) { return v % 2 == 0; }); }, {1, 2, 3, 4}, {2, 4}},
        OperatorCase{"map", [](auto& p) { return p.map([](int v) { return v * 10; }); }, {1, 2}, {10, 20}},
        OperatorCase{"removeDuplicates", [](auto& p) { return p.removeDuplicates(); }, {1, 1, 2, 2, 1}, {1, 2, 1}},
        OperatorCase{"chain",
                     [](auto& p) {
                       return p.dropFirst()
                           .filter([](int v) { return v > 0; })
                           .map([](int v) { return v * 2; })
                           .removeDuplicates();
                     },
                     {5, 1, 1, -3, 1, 2, 2},
                     {2, 4}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SubjectsTest, MapChangesTheValueType) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<std::string> out;
  auto token = out.attach(subject.publisher().map([](int v) { return "#" + std::to_string(v); }));
  subject.send(7);
  EXPECT_EQ(out.values, (std::vector<std::string>{"#7"}));
}

TEST_F(SubjectsTest, ReceiveOnMainDeliversOnTheNextTurnEvenFromTheMainThread) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> out;
  auto token = out.attach(subject.publisher().receiveOnMain());
  subject.send(1);
  subject.send(2);
  subject.finish();
  EXPECT_TRUE(out.values.empty());
  plat::RunLoop::main().runTurn();
  EXPECT_EQ(out.values, (std::vector<int>{1, 2}));
  EXPECT_EQ(out.finished, 1);
}

TEST_F(SubjectsTest, ReceiveOnMainDropsQueuedValuesOnceCancelled) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> out;
  auto token = out.attach(subject.publisher().receiveOnMain());
  subject.send(1);
  token.cancel();
  plat::RunLoop::main().drain();
  EXPECT_TRUE(out.values.empty());
}

TEST_F(SubjectsTest, SendFromAnotherThreadReachesTheMainLoop) {
  PassthroughSubject<int> subject;
  std::vector<int> seen;
  bool allOnMain = true;
  auto token = subject.publisher().receiveOnMain().sink([&](int v) {
    seen.push_back(v);
    allOnMain = allOnMain && plat::dispatch::isMainThread();
  });
  std::thread sender([&] {
    subject.send(1);
    subject.send(2);
  });
  sender.join();
  plat::RunLoop::main().drain();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_TRUE(allOnMain);
}

TEST_F(SubjectsTest, ConcurrentSendsAreAllDelivered) {
  PassthroughSubject<int> subject;
  std::atomic<int> total{0};
  auto token = subject.publisher().filter([](int v) { return v > 0; }).sink([&](int v) { total += v; });
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t)
    senders.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) subject.send(1);
    });
  // Subscribing and cancelling meanwhile must not disturb the senders.
  for (int i = 0; i < 100; ++i) {
    auto churn = subject.publisher().sink([](int) {});
  }
  for (auto& t : senders) t.join();
  EXPECT_EQ(total.load(), 4000);
}

TEST_F(SubjectsTest, DebounceDeliversTheLastValueOnceTheSourceIsQuiet) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> out;
  auto token = out.attach(subject.publisher().debounce(0.5));
  auto& loop = plat::RunLoop::main();
  subject.send(1);
  loop.advance(0.3);
  subject.send(2);
  loop.advance(0.3);
  subject.send(3);
  loop.advance(0.49);
  EXPECT_TRUE(out.values.empty());
  loop.advance(0.01);
  EXPECT_EQ(out.values, (std::vector<int>{3}));
  subject.send(4);
  loop.advance(1);
  EXPECT_EQ(out.values, (std::vector<int>{3, 4}));
}

TEST_F(SubjectsTest, DebounceDeliversAWaitingValueWhenTheSourceFinishes) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> out;
  auto token = out.attach(subject.publisher().debounce(0.5));
  subject.send(1);
  subject.finish();
  plat::RunLoop::main().drain();
  EXPECT_EQ(out.values, (std::vector<int>{1}));
  EXPECT_EQ(out.finished, 1);
  plat::RunLoop::main().advance(1);
  EXPECT_EQ(out.values.size(), 1u);
}

TEST_F(SubjectsTest, DelayShiftsEachValueByTheInterval) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> out;
  auto token = out.attach(subject.publisher().delay(1));
  auto& loop = plat::RunLoop::main();
  subject.send(1);
  loop.advance(0.5);
  subject.send(2);
  loop.advance(0.5);
  EXPECT_EQ(out.values, (std::vector<int>{1}));
  loop.advance(0.5);
  EXPECT_EQ(out.values, (std::vector<int>{1, 2}));
}

TEST_F(SubjectsTest, DelayedValuesStopWhenCancelled) {
  PassthroughSubject<int> subject;
  SubjectsRecorder<int> out;
  auto token = out.attach(subject.publisher().delay(1));
  subject.send(1);
  token.cancel();
  plat::RunLoop::main().advance(2);
  EXPECT_TRUE(out.values.empty());
}

}  // namespace
