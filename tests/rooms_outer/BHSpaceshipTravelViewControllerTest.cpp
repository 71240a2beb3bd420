// The spaceship's trip: the end handed to the presenter once (7 s after the storyboard made the screen, or at
// the application's return), a screen that changes nothing itself, the looping scene and its sound, and the
// dashboard's way home through it.
#include "profile/BHApplicationState.h"
#include "rooms_outer/BHSpaceshipTravelViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "hud/BHDashboardViewController.h"
#include "platform/view/Render.h"
#include "social/BHFriendsManager.h"
#include "support/ScreenChecks.h"
#include "support/SoundChecks.h"

namespace app_test {
namespace {

class SpaceshipTravelTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    host = std::make_shared<plat::ViewController>();
    app.setRoot(host);
    app.drain();
  }
  void TearDown() override {
    BHFriendsManager::shared().needToShowAndroidWarning = false;
    AppShellTest::TearDown();
  }
  // Made by the storyboard (its 7 seconds start then), set up by `prepare`, then presented.
  std::shared_ptr<BHSpaceshipTravelViewController> trip(
      const std::function<void(BHSpaceshipTravelViewController&)>& prepare = {}) {
    auto screen = std::dynamic_pointer_cast<BHSpaceshipTravelViewController>(
        plat::Storyboard::named("Main")->instantiate("BHSpaceshipTravelViewController"));
    EXPECT_NE(screen, nullptr);
    if (prepare) prepare(*screen);
    host->present(screen, false);
    app.drain();
    return screen;
  }
  static void sendApplicationState(int64_t state) { applicationStateSubject().send(state); }

  std::shared_ptr<plat::ViewController> host;
};

TEST_F(SpaceshipTravelTest, TheTimerEndsTheTripOnceAfterSevenSecondsOnlyWhenEnabled) {
  for (bool enable : {true, false}) {
    SCOPED_TRACE(enable);
    int runs = 0;
    auto screen = trip([&](BHSpaceshipTravelViewController& vc) {
      vc.enableCompletion = enable;
      vc.completion = [&] { ++runs; };
    });
    const auto room = BHProfile::user()->currentRoom();
    const auto saved = stored();
    app.advance(6.9);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(screen->completed);
    app.advance(0.2);
    EXPECT_TRUE(screen->completed);
    EXPECT_EQ(runs, enable ? 1 : 0);
    app.advance(30);
    EXPECT_EQ(runs, enable ? 1 : 0) << "a one-shot end";
    // The presenter changes the room; the screen itself leaves the saved game alone.
    EXPECT_EQ(BHProfile::user()->currentRoom(), room);
    EXPECT_EQ(stored(), saved);
    EXPECT_EQ(host->presented(), screen) << "the presenter dismisses it";

    // A disabled completion is still there for the application's return; an enabled one is spent.
    sendApplicationState(0);
    app.drain();
    EXPECT_EQ(runs, 1);
    host->dismiss(false);
    app.drain();
  }
}

TEST_F(SpaceshipTravelTest, ReturningToTheApplicationEndsTheTripAtOnceAndOnlyOnce) {
  int runs = 0;
  auto screen = trip([&](BHSpaceshipTravelViewController& vc) { vc.completion = [&] { ++runs; }; });
  app.advance(2);
  sendApplicationState(2);
  app.drain();
  EXPECT_EQ(runs, 0) << "leaving the application ends nothing";
  sendApplicationState(0);
  app.drain();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(screen->completed);
  screen->enableCompletion = true;
  sendApplicationState(0);
  app.advance(10);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(screen->completed);
}

TEST_F(SpaceshipTravelTest, AScreenDismissedBeforeTheEndNeverCallsBack) {
  const int64_t views = plat::View::liveCount();
  int runs = 0;
  std::weak_ptr<BHSpaceshipTravelViewController> weak = trip([&](BHSpaceshipTravelViewController& vc) {
    vc.enableCompletion = true;
    vc.completion = [&] { ++runs; };
  });
  app.advance(3);
  host->dismiss(false);
  app.drain();
  EXPECT_TRUE(weak.expired()) << "neither the timer nor the subscription keeps the screen";
  app.advance(10);
  EXPECT_EQ(plat::View::liveCount(), views) << "nor do its flying stones keep its views";
  sendApplicationState(0);
  app.drain();
  EXPECT_EQ(runs, 0);
}

TEST_F(SpaceshipTravelTest, TheSceneLoopsToTheTravelSound) {
  auto& sound = BHSoundManager::shared();
  auto loop = std::make_shared<plat::AudioPlayer>(plat::AudioClip::synthetic("washer", 10));
  loop->play();
  sound.loopedEffects.push_back(loop);
  sound.backgroundPlayer = std::make_shared<plat::AudioPlayer>(plat::AudioClip::synthetic("music", 100));
  sound.backgroundPlayer->play();
  putOnRecord(BHVinyl::WhatIf);
  BHProfile::current()->currentVinyl = BHVinyl::WhatIf;
  sound.vinylPlayer->play();
  BHFriendsManager::shared().needToShowAndroidWarning = true;

  auto screen = trip();
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_TRUE(sound.loopedEffects.empty());
  EXPECT_FALSE(sound.backgroundPlayer->isPlaying());
  EXPECT_FALSE(sound.vinylPlayer->isPlaying());
  EXPECT_TRUE(testing_support::soundAsked(name(BHSound::SpaceshipTravel)));
  EXPECT_FALSE(screen->androidWarningView->isHidden());
  EXPECT_TRUE(screen->view().clipsToBounds());

  // The lamps blink in the order of their kinds, each at its own pace.
  ASSERT_EQ(screen->consoleImages.size(), allCases<ConsoleType>().size());
  const std::vector<double> paces{0.1, 0.3, 0.3, 0.5, 0.5, 0.5, 0.5};
  for (size_t i = 0; i < paces.size(); ++i) {
    const auto& lamp = *screen->consoleImages[i];
    SCOPED_TRACE(rawValue(allCases<ConsoleType>()[i]));
    EXPECT_TRUE(lamp.isAnimating());
    EXPECT_DOUBLE_EQ(lamp.animationDuration(), paces[i]);
    ASSERT_FALSE(lamp.animationImages().empty());
    EXPECT_EQ(lamp.animationImages().front()->name(),
              "console_" + std::string(rawValue(allCases<ConsoleType>()[i])) + "_anim_0");
  }

  // Space zooms in steps that each add 0.9, for as long as the screen stays.
  for (double target : {2.5, 3.4, 4.3, 5.2}) {
    EXPECT_NEAR(screen->scale, target, 1e-9);
    EXPECT_NEAR(screen->backgroundImageView->transform().a, target, 1e-9);
    app.advance(BHSpaceshipTravelViewController::kZoomSeconds);
  }

  // The wheel rocks between the two angles, a second each way.
  const double first = screen->spaceWheelImageView->transform().rotationAngle();
  EXPECT_NEAR(std::abs(first), 0.1, 1e-9);
  app.advance(1);
  EXPECT_NEAR(screen->spaceWheelImageView->transform().rotationAngle(), -first, 1e-9);

  // Every flight of every stone draws its offsets within its side's bounds, and the stones fly on.
  for (int flight = 0; flight < 5; ++flight) {
    for (bool left : {true, false}) {
      for (const auto& stone : left ? screen->leftStonesImageView : screen->rightStonesImageView) {
        const auto& t = stone->transform();
        EXPECT_FALSE(stone->isHidden());
        EXPECT_DOUBLE_EQ(t.a, 110);
        EXPECT_GE(t.tx, left ? -20 : 10);
        EXPECT_LE(t.tx, left ? -10 : 20);
        EXPECT_GE(t.ty, -40);
        EXPECT_LE(t.ty, 10);
        EXPECT_DOUBLE_EQ(stone->alpha(), 0);
      }
    }
    app.advance(BHSpaceshipTravelViewController::kStoneFlightSeconds);
  }

  host->dismiss(false);
  app.drain();
  loop = std::make_shared<plat::AudioPlayer>(plat::AudioClip::synthetic("washer", 10));
  sound.loopedEffects.push_back(loop);
  screen->viewDidDisappear(false);
  EXPECT_TRUE(sound.loopedEffects.empty()) << "loops started during the trip stop when it leaves";
}

TEST_F(SpaceshipTravelTest, StonesStartOneAfterAnotherAndTheWarningWaitsForTheFriendsManager) {
  auto screen = trip();
  EXPECT_TRUE(screen->androidWarningView->isHidden());
  ASSERT_EQ(screen->leftStonesImageView.size(), 3u);
  ASSERT_EQ(screen->rightStonesImageView.size(), 3u);
  // Left stones leave at 0.5, 1.5 and 2.5 s, right ones at 0.75, 1.75 and 2.75 s.
  std::vector<std::pair<double, int>> shownBy{{0.4, 0}, {0.2, 1}, {0.3, 2}, {0.7, 3}, {0.3, 4}, {0.7, 5}, {0.3, 6}};
  for (const auto& [step, count] : shownBy) {
    app.advance(step);
    int shown = 0;
    for (const auto* side : {&screen->leftStonesImageView, &screen->rightStonesImageView}) {
      for (const auto& stone : *side) shown += stone->isHidden() ? 0 : 1;
    }
    EXPECT_EQ(shown, count) << step;
  }
}

TEST_F(SpaceshipTravelTest, ThePictureShowsTheCockpitInFlight) {
  BHFriendsManager::shared().needToShowAndroidWarning = true;
  trip();
  app.advance(4);
  const auto path = std::filesystem::path(::testing::TempDir()) / "spaceship_travel.png";
  ASSERT_TRUE(plat::Renderer::writePng(app.window(), path).ok());
  EXPECT_EQ(testing_support::clippedTexts(app.window()), std::vector<std::string>{});
  EXPECT_EQ(testing_support::blankControls(app.window()), std::vector<std::string>{});
}

// From a friend's spacebar the home button flies home: the visit ends when the trip does, and the trip leaves.
TEST_F(SpaceshipTravelTest, TheDashboardGoesHomeWhenTheTripEnds) {
  auto& main = mainScreen();
  auto hud = std::dynamic_pointer_cast<BHDashboardViewController>(main.dashboardViewController.lock());
  ASSERT_NE(hud, nullptr);
  auto pal = BHProfile::create(profile_test::Dict{{"kGameId", "friend-1"}, {"kName", "Pal"}}, true);
  BHProfile::setCurrent(pal);
  pal->setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
  auto* home = static_cast<plat::Control*>(hud->view().find("dashboard.home"));
  ASSERT_NE(home, nullptr);
  home->sendActions(plat::ControlEvent::TouchUpInside);
  app.advance(1);
  auto shown = std::dynamic_pointer_cast<BHSpaceshipTravelViewController>(hud->presented());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->enableCompletion);
  app.advance(5.5);
  EXPECT_FALSE(BHProfile::isUserShown()) << "still travelling";
  app.advance(1);
  EXPECT_TRUE(BHProfile::isUserShown());
  app.advance(1);
  EXPECT_EQ(hud->presented(), nullptr);
}

}  // namespace
}  // namespace app_test
