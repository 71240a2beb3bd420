#pragma once
// The app shell's headless window with the live-operation singletons fresh, and the pop-up storyboards holding the
// promo pop-up beside the first-launch pop-up.
#include <string>

#include "app/AppShellFixture.h"
#include "app/BHShowRoom.h"
#include "liveops/BHAdsPopupManager.h"
#include "platform/view/Storyboard.h"

namespace liveops_test {

class LiveopsScreensTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    showRoom = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomsShown; });
  }
  size_t journalCount(std::string_view channel, std::string_view name) const {
    size_t n = 0;
    for (const auto& entry : plat::Journal::shared().entries(channel)) n += entry.name == name;
    return n;
  }

  plat::Cancellable showRoom;
  int roomsShown = 0;
};

}  // namespace liveops_test
