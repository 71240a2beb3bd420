#include "app/BHReachabilityManager.h"

#include <gtest/gtest.h>

#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "support/GameTest.h"

namespace {

class BHReachabilityManagerTest : public testing_support::GameTest {};

TEST_F(BHReachabilityManagerTest, FalseUntilTheFirstPathThenFollowsIt) {
  plat::Settings::shared().set("net.reachability", "satisfied");
  auto& manager = BHReachabilityManager::shared();
  manager.start();
  EXPECT_FALSE(manager.isInternetAvailable());
  drain();
  EXPECT_TRUE(manager.isInternetAvailable());
  for (const char* unusable : {"unsatisfied", "requiresConnection"}) {
    plat::Settings::shared().set("net.reachability", unusable);
    plat::PathMonitor::changed();
    drain();
    EXPECT_FALSE(manager.isInternetAvailable()) << unusable;
  }
}

}  // namespace
