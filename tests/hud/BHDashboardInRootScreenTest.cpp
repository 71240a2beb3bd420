// The root screen embeds the real dashboard and links it with every room it loads, both ways; the dashboard's
// appearance schedules the what's-new check.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "hud/BHDashboardViewController.h"
#include "rooms_home/BHLocationBaseViewController.h"

namespace app_test {
namespace {

class DashboardInRootScreenTest : public AppShellTest {};

TEST_F(DashboardInRootScreenTest, EachLoadedRoomAndTheDashboardKnowEachOther) {
  BHScreens::registerScreen("BHBackyardRoomViewController",
                            [] { return std::make_shared<BHLocationBaseViewController>(); });
  auto& main = mainScreen();
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(main.dashboardViewController.lock());
  ASSERT_NE(dashboard, nullptr);
  BHProfile::current()->setCurrentRoom(BHRoom::Backyard, false, std::nullopt);
  app.advance(2);
  auto room = std::dynamic_pointer_cast<BHLocationBaseViewController>(main.locationViewController.lock());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->delegate.lock().get(), static_cast<BHLocationDelegate*>(dashboard.get()));
  EXPECT_EQ(dashboard->delegate.lock().get(), static_cast<BHDashboardDelegate*>(room.get()));
}

TEST_F(DashboardInRootScreenTest, WhatsNewIsCheckedTwoSecondsAfterTheDashboardAppears) {
  auto dashboard = BHDashboardViewController::make();
  int checks = 0;
  dashboard->whatsNewCheck = [&](plat::ViewController& from) {
    EXPECT_EQ(&from, dashboard.get());
    ++checks;
  };
  app.setRoot(dashboard);
  app.advance(1.9);
  EXPECT_EQ(checks, 0);
  app.advance(0.2);
  EXPECT_EQ(checks, 1);
}

}  // namespace
}  // namespace app_test
