#pragma once
// The backyard as the game shows it: the root screen with its dashboard, the player sent to the backyard, and the
// room screen the root screen loaded from the game's storyboards. Helpers tap the room's objects through their
// registered actions and read what the tutorial and the sounds were told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/BHAppWindow.h"
#include "catalogue/BHSound.h"
#include "devices/BHWeedMachine.h"
#include "hud/BHDashboardViewController.h"
#include "plants/BHBackyardViewController.h"
#include "platform/core/Journal.h"
#include "platform/view/Window.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_outer/BHBackyardRoomViewController.h"
#include "rooms_outer/SoundJournal.h"
#include "ui/BHAlertView.h"

namespace backyard_test {

class BackyardFixture : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    BHProfile::user()->setLevel(BHLevel::High);
  }
  void TearDown() override {
    room.reset();
    plants.reset();
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>());
    AppShellTest::TearDown();
  }

  // The root screen, then the backyard loaded into it and on screen.
  BHBackyardRoomViewController& showBackyard() {
    main = &mainScreen();
    // Alerts show over the application's window.
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    BHProfile::current()->setCurrentRoom(BHRoom::Backyard, false, std::nullopt);
    app.advance(1);
    room = std::dynamic_pointer_cast<BHBackyardRoomViewController>(main->locationViewController.lock());
    EXPECT_TRUE(room) << "the backyard is the room screen of Backyard";
    if (room) plants = std::dynamic_pointer_cast<BHBackyardViewController>(room->plantsViewController.lock());
    return *room;
  }
  // Closes the alerts shown over the room (opening the backyard earns a sticker).
  void closeAlerts() {
    for (int i = 0; i < 5 && app.find(BHAlertView::kAlertId); ++i) {
      ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
      app.advance(0.5);
    }
  }
  // Scrolls the beds so that the scene behind shows the weed machine and the spaceship side by side.
  void scrollToMachineAndShip() {
    plants->collectionView->setContentOffset({250, 0}, false);
    app.advance(1);
  }
  std::shared_ptr<BHDashboardViewController> hud() const {
    return std::dynamic_pointer_cast<BHDashboardViewController>(main->dashboardViewController.lock());
  }

  // Runs the action registered for the view, as a tap on it does; false when none is registered.
  bool tapItem(const std::shared_ptr<plat::View>& view) {
    auto it = room->tappableItems.find(view.get());
    if (it == room->tappableItems.end() || !it->second->action) return false;
    it->second->action();
    return true;
  }

  // The tutorial events sent since the last call.
  std::vector<std::string> tutorialEvents() {
    std::vector<std::string> events;
    const auto entries = plat::Journal::shared().entries("tutorial");
    for (size_t i = tutorialSeen_; i < entries.size(); ++i) events.push_back(entries[i].name);
    tutorialSeen_ = entries.size();
    return events;
  }
  static size_t soundCount(BHSound sound) { return rooms_outer_test::soundCount(sound); }
  static std::string imageOf(const plat::ImageView& view) { return view.image() ? view.image()->name() : ""; }

  BHMainViewController* main = nullptr;
  std::shared_ptr<BHBackyardRoomViewController> room;
  std::shared_ptr<BHBackyardViewController> plants;

 private:
  size_t tutorialSeen_ = 0;
};

}  // namespace backyard_test
