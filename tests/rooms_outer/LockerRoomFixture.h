#pragma once
// The locker room as the game shows it: the root screen with the real dashboard, the room loaded from the
// storyboard when the shown profile moves into it, with the alien plants embedded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppShellFixture.h"
#include "hud/BHDashboardViewController.h"
#include "profile/containers/BHHighContainer.h"
#include "rooms_outer/BHLockerRoomViewController.h"
#include "support/ScreenChecks.h"
#include "support/SoundChecks.h"

namespace rooms_outer_test {

class LockerRoomFixture : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    BHProfile::user()->setLevel(BHLevel::High);
  }

  // The root screen, then the room it loads for the locker room.
  BHLockerRoomViewController& showLocker() {
    main = &mainScreen();
    BHProfile::current()->setCurrentRoom(BHRoom::Locker, false, std::nullopt);
    app.advance(2);
    room = std::dynamic_pointer_cast<BHLockerRoomViewController>(main->locationViewController.lock());
    EXPECT_TRUE(room);
    return *room;
  }
  std::shared_ptr<BHDashboardViewController> dashboard() const {
    return std::dynamic_pointer_cast<BHDashboardViewController>(main->dashboardViewController.lock());
  }
  // The view's centre in window coordinates.
  static plat::Point centerInWindow(const plat::View& view) {
    return view.convert(plat::Point{view.bounds().midX(), view.bounds().midY()}, nullptr);
  }
  static std::string imageName(const plat::ImageView& view) { return view.image() ? view.image()->name() : ""; }
  static bool soundAsked(std::string_view sound) { return testing_support::soundAsked(sound); }
  static std::vector<std::string> tutorialEvents() {
    std::vector<std::string> events;
    for (const auto& entry : plat::Journal::shared().entries("tutorial")) events.push_back(entry.name);
    return events;
  }
  // Redraws the room as the profile's subjects make it.
  void refresh() {
    BHProfile::profileSubject().send(BHProfile::current());
    BHProfile::itemsSubject().send(true);
    app.drain();
  }
  // Moves the room's layer so that the object stands in the middle of the screen, as far as the layer goes.
  void bringIntoView(const plat::View& object) {
    auto& layer = *room->backgroundScrollViews.front();
    const plat::Rect frame = object.convert(object.bounds(), room->backgroundViews.front().get());
    const double travel = layer.contentSize().width - layer.bounds().size.width;
    layer.setContentOffset({std::clamp(frame.midX() - layer.bounds().size.width / 2, 0.0, travel), 0});
    app.drain();
  }
  // Scrolls the room to its far end, where the safe and the ball stand.
  void scrollToFarEnd() {
    room->scrollToEnd();
    app.advance(1);
  }
  static void setBallUsed(double secondsAgo) {
    BHProfile::current()->highContainer->ballGetHighDate = plat::now() - secondsAgo;
  }
  // A picture of the whole screen in the tests' folder; no text of the room may be cut short.
  void render(const std::string& name) {
    app.advance(0.5);
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    ASSERT_TRUE(app.renderPng(path, 1).ok());
    EXPECT_EQ(testing_support::clippedTexts(room->view()), std::vector<std::string>{}) << name;
  }

  BHMainViewController* main = nullptr;
  std::shared_ptr<BHLockerRoomViewController> room;
};

}  // namespace rooms_outer_test
