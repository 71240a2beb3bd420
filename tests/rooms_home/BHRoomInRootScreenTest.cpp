// A room screen loaded by the root screen is linked to it and scrolled as the room change asked.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "rooms_home/BHLocationBaseViewController.h"

namespace app_test {
namespace {

class LinkedRoom : public BHLocationBaseViewController {
 public:
  std::vector<std::string> calls;
  void scrollToCenter() override { calls.push_back("scrollToCenter"); }
  void prepareScrollToFirstItem() override { calls.push_back("prepareScrollToFirstItem"); }
  void scrollToDevice(std::optional<DeviceType> device) override {
    calls.push_back("scrollToDevice " + std::string(device ? name(*device) : "none"));
  }
};

class BHRoomInRootScreenTest : public AppShellTest {};

TEST_F(BHRoomInRootScreenTest, TheLoadedRoomKnowsTheRootScreenAndScrollsWhereTheChangeAsked) {
  BHScreens::registerScreen("BHBackyardRoomViewController", [] { return std::make_shared<LinkedRoom>(); });
  auto& main = mainScreen();
  BHProfile::current()->setCurrentRoom(BHRoom::Backyard, true, DeviceType::press);
  app.advance(0.6);
  auto room = std::dynamic_pointer_cast<LinkedRoom>(main.locationViewController.lock());
  ASSERT_TRUE(room);
  EXPECT_TRUE(room->calls.empty()) << "only once the room is on screen";
  app.advance(1);
  EXPECT_EQ(room->calls, (std::vector<std::string>{"scrollToCenter", "scrollToDevice press"}));
  EXPECT_EQ(room->childDelegate.lock().get(), static_cast<BHRoomsScreen*>(&main));
}

}  // namespace
}  // namespace app_test
