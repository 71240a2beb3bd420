// The game in a real (virtual) X display: the window shows the root screen with the weed room, and the back request
// Escape sends opens the pause screen.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "app/BHPauseViewController.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/view/Window.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace app_test {
namespace {

class GameWindowTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    defineStoryboards();
  }
};

plat::ViewController* visible() {
  plat::Window* w = plat::Window::key();
  plat::ViewController* c = w ? w->rootViewController().get() : nullptr;
  while (c) {
    if (auto p = c->presented()) {
      c = p.get();
    } else if (auto* nav = dynamic_cast<plat::NavigationController*>(c); nav && nav->top()) {
      c = nav->top().get();
    } else {
      break;
    }
  }
  return c;
}

TEST_F(GameWindowTest, TheWindowShowsTheRootScreenAndBackOpensThePauseScreen) {
  testing_support::TestDisplay display;
  if (!display.open()) GTEST_SKIP() << "no DISPLAY, and no Xvfb that starts";
  testing_support::ScopedEnv video("SDL_VIDEODRIVER", "x11");
  testing_support::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  testing_support::TempDir data;
  BHProfile::user()->setNewGame(false);  // past the intro comic

  plat::SdlFrontEnd window({.screen = {320, 568}, .seed = 5, .dataDir = data.path(), .mainStoryboard = "Main"}, 1);
  bool rootShown = false, weedRoomShown = false, escaped = false, paused = false;
  BHMainViewController* main = nullptr;
  window.setStepHook([&](plat::SdlFrontEnd& fe) {
    if (fe.framesPainted() == 0) return;
    if (main) {
      // The room comes in once the root screen's fade is over, whatever is shown over it by then.
      auto room = std::dynamic_pointer_cast<BHWeedRoomViewController>(main->locationViewController.lock());
      weedRoomShown = weedRoomShown || (room && room->view().window() != nullptr);
    }
    if (!rootShown && (main = dynamic_cast<BHMainViewController*>(visible()))) {
      rootShown = true;
      plat::NotificationCenter::shared().post(plat::names::BackRequested);
      escaped = true;
    } else if (escaped && dynamic_cast<BHPauseViewController*>(visible())) {
      paused = true;
    }
  });
  window.setLimits({.maxSeconds = 30, .until = [&] { return paused && weedRoomShown; }});
  ASSERT_EQ(window.run(BHAppDelegate::sharedPtr()), 0);
  EXPECT_TRUE(rootShown);
  EXPECT_TRUE(weedRoomShown) << "the window shows the weed room under the dashboard";
  EXPECT_TRUE(paused);
  EXPECT_GT(window.framesPainted(), 0u);
}

}  // namespace
}  // namespace app_test
