#pragma once
// The weed room as the game shows it: the real root screen with its dashboard, past the intro and today's
// bonus, in the weed room.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/BHAppWindow.h"
#include "platform/core/Settings.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "rooms_home/RoomsFixture.h"
#include "support/ScreenChecks.h"
#include "support/SoundChecks.h"

namespace app_test {

using testing_support::soundAsked;

class WeedRoomTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    // Asked before: no tracking question covers the room.
    plat::Settings::shared().set("services.tracking.status", "denied");
  }
  // The weed room on the root screen, every refresh of its load done.
  BHWeedRoomViewController& weedRoom() {
    if (!main_) {
      main_ = &mainScreen();
      // As at launch: the application's window is the one the game draws in (floating gains go there).
      BHAppWindow::install(
          std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    }
    auto room = std::dynamic_pointer_cast<BHWeedRoomViewController>(main_->locationViewController.lock());
    EXPECT_NE(room, nullptr);
    return *room;
  }
  // Draws the screen into a PNG under the tests' folder and checks that no text of the room is cut short.
  void render(const std::string& name) {
    app.advance(0.5);
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    ASSERT_TRUE(app.renderPng(path, 2).ok());
    EXPECT_EQ(testing_support::clippedTexts(weedRoom().view()), std::vector<std::string>{}) << name;
  }
  // The items the room recorded as tapped, in order.
  static std::vector<std::string> tappedItems() {
    std::vector<std::string> names;
    for (const auto& entry : plat::Journal::shared().entries("weedRoom")) names.push_back(entry.name);
    return names;
  }
  BHMainViewController* main_ = nullptr;
};

}  // namespace app_test
