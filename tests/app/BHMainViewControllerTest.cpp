// The root screen: the room and the dashboard, screens that wait while another is up, the appear flow's gate
// and order, share rewards, room changes and the pause screen on Escape.
#include <gtest/gtest.h>

#include <climits>

#include "app/AppShellFixture.h"
#include "app/BHPauseViewController.h"
#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "hud/BHDailyVipBonusPopup.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHAdsPopupViewController.h"
#include "profile/BHProfile.h"
#include "progression/BHComicsViewController.h"
#include "progression/BHFriendsComicsViewController.h"
#include "progression/BHLevelCompleteViewController.h"
#include "progression/BHShowComics.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "rooms_outer/BHBackyardRoomViewController.h"
#include "support/ScreenChecks.h"
#include "tasks/BHTaskCompleteViewController.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace app_test {
namespace {

class MainScreenTest : public AppShellTest {
 protected:
  void closeTop(const char* closeId) {
    ASSERT_TRUE(app.tap(closeId));
    app.advance(1.2);  // the fade out, and the gate of the appear flow
  }
};

TEST_F(MainScreenTest, ShowsTheRoomUnderTheDashboardAndLetsTheGameRun) {
  auto& main = mainScreen();
  auto room = main.locationViewController.lock();
  ASSERT_NE(room, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<BHWeedRoomViewController>(room), nullptr) << "the game starts in the weed room";
  EXPECT_TRUE(room->view().isDescendant(*main.roomView.lock()));
  auto dashboard = main.dashboardViewController.lock();
  ASSERT_NE(dashboard, nullptr);
  ASSERT_NE(std::dynamic_pointer_cast<BHDashboardViewController>(dashboard), nullptr);
  EXPECT_TRUE(dashboard->view().isDescendant(*main.view().find("main.dashboard")));
  EXPECT_FALSE(screenShownOverRooms);
  EXPECT_FALSE(BHProfile::user()->pause);
  EXPECT_TRUE(main.view().userInteractionEnabled());
}

TEST_F(MainScreenTest, ScreensAskedForWhileAnotherIsUpOpenOnePerPassComicFirst) {
  BHProfile::user()->setLevel(BHLevel::High);
  // No lesson talks: the pop-ups would wait for its bubble.
  BHProfile::user()->disableTutorial = true;
  auto& main = mainScreen();
  BHTasksManager::shared().taskCompleteSubject.send({});
  app.advance(1);
  EXPECT_NE(top<BHTaskCompleteViewController>(), nullptr);
  EXPECT_TRUE(BHProfile::user()->pause);

  BHProfile::newLevelSubject().send({*fromRaw<BHLevel>(3)});
  showComics({BHComicsName::Intro});
  app.advance(1);
  EXPECT_NE(top<BHTaskCompleteViewController>(), nullptr);

  closeTop(BHTaskCompleteViewController::kCloseId);
  auto* comic = top<BHComicsViewController>();
  ASSERT_NE(comic, nullptr);
  ASSERT_TRUE(comic->comics);
  EXPECT_EQ(comic->comics->name, BHComicsName::Intro);
  EXPECT_EQ(comic->transitioningDelegate, main.comicsTransitioningDelegate);
  app.advance(1);  // past the gate of the pass that opened the comic
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(1.2);
  auto* levelComplete = top<BHLevelCompleteViewController>();
  ASSERT_NE(levelComplete, nullptr);
  EXPECT_EQ(levelComplete->level, fromRaw<BHLevel>(3));
  levelComplete->closeAction();
  app.advance(1.2);
  EXPECT_EQ(top<BHMainViewController>(), &main);
  EXPECT_FALSE(BHProfile::user()->pause);
}

TEST_F(MainScreenTest, TaskCompleteDuringTheTutorialOpensNothing) {
  mainScreen();
  bool refreshed = false;
  auto watch = BHTasksManager::shared().tasksSubject.publisher().sink([&](const bool&) { refreshed = true; });
  BHTasksManager::shared().taskCompleteSubject.send({});
  app.advance(1);
  EXPECT_EQ(top<BHTaskCompleteViewController>(), nullptr);
  EXPECT_TRUE(refreshed);
}

TEST_F(MainScreenTest, OnePassRunsPerGateAndEachPaysShareRewards) {
  auto user = BHProfile::user();
  mainScreen();
  const int64_t cash = user->freeCash();
  user->setPayForShare(3);
  showRoom();
  app.drain();
  EXPECT_EQ(user->freeCash(), cash + 300);
  EXPECT_EQ(user->payForShare(), 0);
  EXPECT_EQ(storedValue("kPayForShare"), ProfileValue(int64_t{0}));

  user->setHighForShare(1);
  showRoom();  // within 0.97 s of the last pass: dropped
  app.drain();
  EXPECT_EQ(user->highForShare(), 1);
  app.advance(1);
  showRoom();
  app.drain();
  EXPECT_EQ(user->highForShare(), 0);
}

// The gate holds back the pop-ups of a second return within it, not the rooms: a screen closed soon after another
// still lets the plants and the clients run again.
TEST_F(MainScreenTest, AReturnWithinTheGateResumesTheRooms) {
  mainScreen();
  showRoom();
  app.drain();
  // A screen came over the rooms (as each screen's segue marks it) and went again within the gate.
  screenShownOverRooms = true;
  pauseOrResumeGame();
  ASSERT_TRUE(BHProfile::user()->pause);
  showRoom();
  app.drain();
  EXPECT_FALSE(screenShownOverRooms);
  EXPECT_FALSE(BHProfile::user()->pause);
}

TEST_F(MainScreenTest, ShareCountersTooLargeToMultiplyPayTheLargestAmountInsteadOfWrapping) {
  auto user = BHProfile::user();
  mainScreen();
  app.advance(1);
  user->setPayForShare(INT64_MAX / 50);
  showRoom();
  app.drain();
  EXPECT_EQ(user->payForShare(), 0);
  EXPECT_GT(user->freeCash(), 0);
}

TEST_F(MainScreenTest, TheDailyBonusOpensOnceADayAndOnlyOnTheOwnFarm) {
  auto& main = mainScreen();
  auto user = BHProfile::user();
  user->setLevel(BHLevel::High);
  app.advance(1);
  user->setVip2BonusRecieveDate(plat::now() - 86400);
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend-1"}}, true));
  showRoom();
  app.advance(1);
  EXPECT_EQ(top<BHDailyVipBonusPopup>(), nullptr);
  EXPECT_FALSE(main.shouldShowDailyBonus);

  BHProfile::setCurrent(user);
  // The first-launch pop-up, which comes before it, has no picture to show.
  BHAdsPopupManager::shared().setNeedToShowFirstLaunch(false);
  showRoom();
  app.advance(1);
  // Nor over the lesson's bubble: it comes as the lesson is done and its bubble goes.
  EXPECT_EQ(top<BHDailyVipBonusPopup>(), nullptr);
  auto& tutorial = BHTutorialManager::shared();
  ASSERT_TRUE(tutorial.bubbleShown());
  auto lesson = tutorial.activeTask;
  ASSERT_NE(lesson, nullptr);
  lesson->complete();
  tutorial.taskFinished(*lesson);
  app.advance(1);
  auto* bonus = top<BHDailyVipBonusPopup>();
  ASSERT_NE(bonus, nullptr);
  EXPECT_TRUE(bonus->setted);
  EXPECT_EQ(bonus->dashboardVC.lock(), main.dashboardViewController.lock());
}

// The rate-us pop-up follows the level-ups to Strains and Locker only; the flag goes either way.
TEST_F(MainScreenTest, TheLevelUpPopUpFlagIsConsumedAndShowsRateUsOnlyAtItsLevels) {
  auto user = BHProfile::user();
  // No lesson talks: the pop-ups would wait for its bubble.
  user->disableTutorial = true;
  mainScreen();
  for (auto [level, shown] : {std::pair{BHLevel::Vinyl, false}, std::pair{BHLevel::Strains, true}}) {
    SCOPED_TRACE(rawValue(level));
    user->setLevel(level);
    BHAdsPopupManager::shared().setNeedToShowLevelUp(true);
    app.advance(1);
    showRoom();
    app.advance(1);
    EXPECT_FALSE(BHAdsPopupManager::shared().needToShowLevelUp());
    EXPECT_EQ(top<BHAdsPopupViewController>() != nullptr, shown);
  }
}

// Coming home from a friend's farm: the car trip runs, then the own farm is shown and the trip is gone.
TEST_F(MainScreenTest, TheTripHomeShowsTheOwnFarmWhenItEnds) {
  auto& main = mainScreen();
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend-1"}}, true));
  app.advance(1);
  ::performSegue(main, BHSegue::GoHomeSegue);
  app.advance(0.5);
  auto* trip = top<BHFriendsComicsViewController>();
  ASSERT_NE(trip, nullptr);
  EXPECT_TRUE(trip->cancelButtonHidden);
  EXPECT_TRUE(trip->shouldChargeXp);
  app.advance(4);
  EXPECT_TRUE(BHProfile::isUserShown());
  EXPECT_EQ(top<BHFriendsComicsViewController>(), nullptr);
}

TEST_F(MainScreenTest, ARoomChangeSwapsTheRoomScreenAndTheSameRoomLoadsNothing) {
  auto& main = mainScreen();
  auto before = main.locationViewController.lock();
  BHProfile::current()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
  app.advance(2);
  EXPECT_EQ(main.locationViewController.lock(), before);

  BHProfile::current()->setCurrentRoom(BHRoom::Backyard, false, std::nullopt);
  app.advance(0.6);
  EXPECT_FALSE(main.view().userInteractionEnabled());  // halfway through the fades
  app.advance(1);
  auto after = main.locationViewController.lock();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<BHBackyardRoomViewController>(after), nullptr);
  EXPECT_EQ(before->parent(), nullptr);
  EXPECT_TRUE(main.view().userInteractionEnabled());
}

TEST_F(MainScreenTest, EscapeOpensThePauseScreenAndClosesItAgain) {
  mainScreen();
  plat::NotificationCenter::shared().post(plat::names::BackRequested);
  app.advance(1);
  ASSERT_NE(top<BHPauseViewController>(), nullptr);
  EXPECT_TRUE(BHProfile::user()->pause);
  plat::NotificationCenter::shared().post(plat::names::BackRequested);
  app.advance(2);
  EXPECT_EQ(top<BHPauseViewController>(), nullptr);
  EXPECT_FALSE(BHProfile::user()->pause);
}

struct GiftScreen {
  const char* name;
  plat::Size size;
  plat::Idiom idiom;
};

class DailyGiftOnEachScreenTest : public AppShellTest, public ::testing::WithParamInterface<GiftScreen> {
 protected:
  DailyGiftOnEachScreenTest()
      : AppShellTest(
            plat::HostOptions{.screen = GetParam().size, .idiom = GetParam().idiom, .mainStoryboard = "Main"}) {}
  bool bubbleOnScreen() const {
    const auto* bubble = app.find("tutorial.bubble");
    return bubble && testing_support::shown(*bubble);
  }
};

// The other road: no bubble as the pass runs, so the gift opens at once, and a lesson that speaks up while it is
// up (in play, the same moment) keeps its bubble until the gift is claimed: never one under the other.
TEST_P(DailyGiftOnEachScreenTest, ABubbleThatComesWhileTheGiftIsUpShowsOnceItIsClaimed) {
  auto user = BHProfile::user();
  user->setLevel(BHLevel::High);
  user->completeTutorialTask(BHTutorialTaskType::Level2);
  BHAdsPopupManager::shared().setNeedToShowFirstLaunch(false);
  mainScreen();
  app.advance(1);
  // The welcome back, closed.
  for (int i = 0; i < 3 && testing_support::closeLessonBubble(app); ++i) app.advance(0.5);
  ASSERT_FALSE(BHTutorialManager::shared().bubbleShown());

  user->setVip2BonusRecieveDate(plat::now() - 86400);
  showRoom();
  app.advance(1);
  ASSERT_NE(top<BHDailyVipBonusPopup>(), nullptr);
  sendTutorialEvent(BHTutorialEvent::Kind::KnockTheDoor);
  app.advance(1);
  EXPECT_EQ(BHTutorialManager::shared().activeTask->type(), BHTutorialTaskType::LockerRoomLocked);
  EXPECT_FALSE(bubbleOnScreen()) << "the lesson's bubble waits under no pop-up";

  ASSERT_TRUE(app.tap("dailyBonus.claim"));
  app.advance(1.5);
  EXPECT_EQ(top<BHDailyVipBonusPopup>(), nullptr);
  EXPECT_TRUE(bubbleOnScreen()) << "the bubble comes once the gift is claimed";
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyGiftOnEachScreenTest,
                         ::testing::Values(GiftScreen{"phone", {375, 667}, plat::Idiom::Phone},
                                           GiftScreen{"tablet", {768, 1024}, plat::Idiom::Pad}),
                         [](const auto& screen) { return std::string(screen.param.name); });

}  // namespace
}  // namespace app_test
