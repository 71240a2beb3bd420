#pragma once
// A headless window over a fresh platform, player profile, sound manager and game flags, with the game's
// storyboards defined. mainScreen() brings up the root screen as the game does after the start screen.
#include <memory>
#include <string>
#include <vector>

#include "app/BHAppDelegate.h"
#include "app/BHMainViewController.h"
#include "app/BHResourcesManager.h"
#include "app/BHStoryboards.h"
#include "app/BHWhatsNewViewController.h"
#include "app/GamePause.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHSegue.h"
#include "clients/BHBasementClientsManager.h"
#include "clients/BHLockerClientsManager.h"
#include "clients/BHRVClientsManager.h"
#include "clients/BHSpacebarClientsManager.h"
#include "clients/BHWeedClientsManager.h"
#include "liveops/BHAdsManager.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHAdsPopupManager.h"
#include "liveops/BHBonusManager.h"
#include "minigames/BHChameleonManager.h"
#include "platform/core/Journal.h"
#include "platform/core/NotificationCenter.h"
#include "platform/host/Headless.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Storyboard.h"
#include "profile/ProfileFixture.h"

namespace app_test {

class AppShellTest : public profile_test::ProfileFixture {
 protected:
  AppShellTest() : AppShellTest(plat::HostOptions{.mainStoryboard = "Main"}) {}
  // Another screen or device than the default phone.
  explicit AppShellTest(plat::HostOptions options) : app(std::move(options)) {}

  void SetUp() override {
    ProfileFixture::SetUp();
    defineStoryboards();
  }

  // The window's root navigation at the root screen, after the first appear flow of a player past the intro who
  // has claimed today's daily bonus.
  BHMainViewController& mainScreen() {
    BHProfile::user()->setNewGame(false);
    BHProfile::user()->setVip2BonusRecieveDate(plat::now());
    nav = std::dynamic_pointer_cast<plat::NavigationController>(plat::Storyboard::named("Main")->instantiateInitial());
    app.setRoot(nav);
    app.drain();
    nav->performSegue(rawValue(BHSegue::MainSegue));
    app.advance(2);
    auto* main = dynamic_cast<BHMainViewController*>(nav->top().get());
    EXPECT_NE(main, nullptr);
    return *main;
  }

  // The screen of that class when it is the one shown on top.
  template <class VC>
  VC* top() const {
    return app.topController<VC>();
  }
  // Events the analytics service got under that name.
  std::vector<plat::JournalEntry> analytics(std::string_view name) const {
    std::vector<plat::JournalEntry> found;
    for (auto& entry : plat::Journal::shared().entries("analytics")) {
      if (entry.name == name) found.push_back(entry);
    }
    return found;
  }

  plat::HeadlessApp app;
  std::shared_ptr<plat::NavigationController> nav;
};

}  // namespace app_test
