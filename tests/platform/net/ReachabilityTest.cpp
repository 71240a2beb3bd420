#include "platform/net/Reachability.h"

#include <vector>

#include "platform/core/Settings.h"
#include "support/PlatformTest.h"

namespace {

class ReachabilityTest : public testing_support::PlatformTest {};

TEST_F(ReachabilityTest, DeliversTheCurrentPathAfterStartAndEveryChange) {
  plat::Settings::shared().set("net.reachability", "unsatisfied");
  std::vector<plat::PathStatus> seen;
  {
    auto monitor = plat::PathMonitor::make();
    monitor->start("NetworkMonitor", [&](plat::PathStatus status) { seen.push_back(status); });
  }                           // the started monitor keeps itself alive
  EXPECT_TRUE(seen.empty());  // on its queue, not inside start
  drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], plat::PathStatus::Unsatisfied);

  for (auto [forced, status] : {std::pair{"satisfied", plat::PathStatus::Satisfied},
                                std::pair{"requiresConnection", plat::PathStatus::RequiresConnection}}) {
    plat::Settings::shared().set("net.reachability", forced);
    plat::PathMonitor::changed();
    drain();
    EXPECT_EQ(seen.back(), status);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ReachabilityTest, CancelledMonitorDeliversNothing) {
  std::vector<plat::PathStatus> seen;
  auto monitor = plat::PathMonitor::make();
  monitor->start("NetworkMonitor", [&](plat::PathStatus status) { seen.push_back(status); });
  monitor->cancel();
  drain();
  plat::PathMonitor::changed();
  drain();
  EXPECT_TRUE(seen.empty());
}

}  // namespace
