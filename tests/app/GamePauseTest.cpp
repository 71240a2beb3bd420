#include "app/BHAppWindow.h"
#include "app/GamePause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/BHSoundManager.h"
#include "clients/BHWeedClientsManager.h"
#include "liveops/BHAdsManager.h"
#include "plants/BHWeedTimerManager.h"
#include "platform/core/Journal.h"
#include "platform/view/Window.h"
#include "profile/ProfileFixture.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"

namespace {

class GamePauseTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    user = BHProfile::user();
  }
  void TearDown() override {
    if (user->modeTimer) user->modeTimer->invalidate();
    user.reset();
    ProfileFixture::TearDown();
  }

  std::shared_ptr<BHProfile> user;
};

TEST_F(GamePauseTest, PausedFromLaunchUntilNothingCoversTheRooms) {
  profile_test::Recorder<std::shared_ptr<BHProfile>> sent(BHProfile::profileSubject());
  auto& tick = BHWeedTimerManager::shared();
  pauseOrResumeGame();
  EXPECT_TRUE(user->pause);  // the first appear flow has not cleared the flag yet
  EXPECT_EQ(tick.timer, nullptr);
  screenShownOverRooms = false;
  pauseOrResumeGame();
  EXPECT_FALSE(user->pause);
  ASSERT_NE(tick.timer, nullptr);
  const auto running = tick.timer;
  pauseOrResumeGame();
  EXPECT_EQ(tick.timer, running);  // resuming again starts no second tick
  ASSERT_EQ(sent.values.size(), 3u);
  EXPECT_EQ(sent.values[0], nullptr);

  // Each condition alone pauses, and the state follows every change.
  for (bool* flag : {&screenShownOverRooms, &adIsPlaying, &appIsInactive}) {
    *flag = true;
    pauseOrResumeGame();
    EXPECT_TRUE(user->pause);
    EXPECT_EQ(tick.timer, nullptr);
    *flag = false;
    pauseOrResumeGame();
    EXPECT_FALSE(user->pause);
  }
}

TEST_F(GamePauseTest, ScreenPresentedOnTheRootPauses) {
  screenShownOverRooms = false;
  auto window = std::make_shared<plat::Window>();
  auto root = std::make_shared<plat::ViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  BHAppWindow::install(std::make_shared<BHFixedAppWindow>(window));
  root->present(std::make_shared<plat::ViewController>(), false);
  drain();
  pauseOrResumeGame();
  EXPECT_TRUE(user->pause);
  root->dismiss(false);
  drain();
  pauseOrResumeGame();
  EXPECT_FALSE(user->pause);
}

TEST_F(GamePauseTest, SuperPowerModeLastsSixtyTicks) {
  profile_test::Recorder<bool> ticks(BHProfile::superPowerModeSubject());
  startSuperPowerMode(*user);
  EXPECT_TRUE(user->isSuperPowerModeOn);
  EXPECT_EQ(user->superPowerSeconds, 60);
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "SuperpowerStarted"));
  advance(59);
  EXPECT_TRUE(user->isSuperPowerModeOn);
  EXPECT_EQ(user->superPowerSeconds, 1);
  advance(1);
  EXPECT_FALSE(user->isSuperPowerModeOn);
  EXPECT_EQ(user->modeTimer, nullptr);
  EXPECT_EQ(ticks.values.size(), 61u);  // the start, then one per tick
  advance(5);
  EXPECT_EQ(ticks.values.size(), 61u);
}

TEST_F(GamePauseTest, AnAdPausesTheClocksAndHoldsTheCount) {
  screenShownOverRooms = false;
  startSuperPowerMode(*user);
  advance(10);
  BHAdsManager::shared().setAdPlaying(true);
  EXPECT_TRUE(adIsPlaying);
  EXPECT_TRUE(user->pause);
  advance(30);
  EXPECT_EQ(user->superPowerSeconds, 50);  // the timer ticks, the count stands
  BHAdsManager::shared().setAdPlaying(false);
  EXPECT_FALSE(user->pause);
  advance(10);
  EXPECT_EQ(user->superPowerSeconds, 40);
}

TEST_F(GamePauseTest, InactiveApplicationStopsTheSuperPowerTimer) {
  screenShownOverRooms = false;
  startSuperPowerMode(*user);
  advance(20);
  appIsInactive = true;
  updateSuperpowerModeTimer();
  EXPECT_TRUE(user->pause);
  EXPECT_EQ(user->modeTimer, nullptr);
  advance(100);
  EXPECT_EQ(user->superPowerSeconds, 40);
  appIsInactive = false;
  updateSuperpowerModeTimer();
  EXPECT_FALSE(user->pause);
  advance(39);
  EXPECT_TRUE(user->isSuperPowerModeOn);
  advance(1);
  EXPECT_FALSE(user->isSuperPowerModeOn);
}

TEST_F(GamePauseTest, ResumingLeavesTheClientsToTheLessonWhileItCallsItsOwn) {
  struct Case {
    std::string what;
    BHLevel level;
    std::vector<BHTutorialText> shown;  // by an active level-1 lesson; none without one
    bool clientsResume;
  };
  using X = BHTutorialText;
  for (const Case& c :
       {Case{"no lesson", BHLevel::Shop, {}, true}, Case{"the lesson's clients", BHLevel::Shop, {X::RollAJoint}, false},
        Case{"the lesson past its clients", BHLevel::Shop, {X::RollAJoint, X::LowRespectLowWeed}, true},
        Case{"the first level", BHLevel::Tutorial, {}, false}}) {
    BHClientsManager::invalidateClientTimers();
    user->setLevel(c.level);
    auto& tutorial = BHTutorialManager::shared();
    tutorial.activeTask =
        c.shown.empty() ? nullptr : testing_support::StubTutorialTask::make(BHTutorialTaskType::Level1, c.shown);
    resumeGameTimers();
    const auto& timer = BHWeedClientsManager::shared().clientsTimer;
    EXPECT_EQ(timer && timer->isValid(), c.clientsResume) << c.what;
  }
}

}  // namespace
