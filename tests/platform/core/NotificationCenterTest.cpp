#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"

namespace {

using plat::Delivery;
using plat::Notification;
using plat::NotificationCenter;
using plat::ObserverToken;

class NotificationCenterTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::RunLoop::main().reset(); }
  NotificationCenter center_;
};

TEST_F(NotificationCenterTest, PostReachesThatNamesObserversInRegistrationOrder) {
  std::vector<std::string> seen;
  auto a = center_.observe(plat::names::DidBecomeActive, [&](const Notification& n) {
    seen.push_back("a:" + std::any_cast<std::string>(n.object) + ":" + *n.userInfo.at("reason").getIf<std::string>());
  });
  auto b = center_.observe(plat::names::DidBecomeActive, [&](const Notification& n) { seen.push_back("b:" + n.name); });
  auto other = center_.observe(plat::names::WillTerminate, [&](const Notification&) { seen.push_back("other"); });
  center_.post(plat::names::DidBecomeActive, std::string("app"), {{"reason", "launch"}});
  EXPECT_EQ(seen, (std::vector<std::string>{"a:app:launch", std::string("b:") + plat::names::DidBecomeActive}));
}

TEST_F(NotificationCenterTest, DroppingTheTokenRemovesTheObserver) {
  int calls = 0;
  {
    auto token = center_.observe("x", [&](const Notification&) { ++calls; });
    center_.post("x");
  }
  center_.post("x");
  EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsSkippedAndOneAddedWaits) {
  std::vector<std::string> seen;
  ObserverToken second, added;
  bool adding = true;
  auto first = center_.observe("x", [&](const Notification&) {
    seen.push_back("first");
    second.cancel();
    if (adding) added = center_.observe("x", [&](const Notification&) { seen.push_back("added"); });
    adding = false;
  });
  second = center_.observe("x", [&](const Notification&) { seen.push_back("second"); });
  center_.post("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
  center_.post("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(NotificationCenterTest, MainDeliveryIsImmediateOnMainAndQueuedFromOtherThreads) {
  std::vector<std::string> seen;
  bool handledOnMain = true;
  auto token = center_.observe(
      "x",
      [&](const Notification& n) {
        seen.push_back(std::any_cast<std::string>(n.object));
        handledOnMain = handledOnMain && plat::dispatch::isMainThread();
      },
      Delivery::Main);
  center_.post("x", std::string("main"));
  EXPECT_EQ(seen, (std::vector<std::string>{"main"}));

  std::thread poster([&] { center_.post("x", std::string("worker")); });
  poster.join();
  EXPECT_EQ(seen.size(), 1u);
  plat::RunLoop::main().drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"main", "worker"}));
  EXPECT_TRUE(handledOnMain);
}

TEST_F(NotificationCenterTest, QueuedMainDeliveryIsDroppedWhenTheTokenGoesFirst) {
  int calls = 0;
  auto token = center_.observe(
      "x", [&](const Notification&) { ++calls; }, Delivery::Main);
  std::thread poster([&] { center_.post("x"); });
  poster.join();
  token.cancel();
  plat::RunLoop::main().drain();
  EXPECT_EQ(calls, 0);
}

TEST_F(NotificationCenterTest, PostingDeliveryRunsOnThePostingThread) {
  std::thread::id handledOn;
  auto token = center_.observe("x", [&](const Notification&) { handledOn = std::this_thread::get_id(); });
  std::thread::id posterId;
  std::thread poster([&] {
    posterId = std::this_thread::get_id();
    center_.post("x");
  });
  poster.join();
  EXPECT_EQ(handledOn, posterId);
}

TEST(NotificationCenterShared, ResetDropsEveryObserverAndLeavesTokensHarmless) {
  auto& shared = NotificationCenter::shared();
  int calls = 0;
  auto token = shared.observe(plat::names::BackRequested, [&](const Notification&) { ++calls; });
  shared.reset();
  shared.post(plat::names::BackRequested);
  token.cancel();
  EXPECT_EQ(calls, 0);
}

TEST(NotificationCenterLifetime, TokenOutlivingItsCentreIsHarmless) {
  ObserverToken token;
  int calls = 0;
  {
    NotificationCenter center;
    token = center.observe("x", [&](const Notification&) { ++calls; });
    center.post("x");
  }
  token.cancel();
  EXPECT_EQ(calls, 1);
}

}  // namespace
