#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/BHSoundManager.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "platform/view/Render.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "progression/BHClaimEventRewardViewController.h"
#include "progression/BHSingleLevelAchievement.h"
#include "runner/RunnerFixture.h"
#include "social/BHNewFriendsViewController.h"
#include "support/ScriptedNetwork.h"
#include "support/SoundChecks.h"
#include "support/TempDir.h"
#include "ui/BHAlertView.h"
#include "ui/BHCountingLabel.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHStrechableButton.h"

namespace {

using T = BHSRoadObjectType;

class BHSkatersGameViewControllerTest : public runner_test::RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    auto user = BHProfile::user();
    user->setLevel(*fromRaw<BHLevel>(10));  // a run's points stay within the level
    user->addItem(BHItem::Speakers);
  }
  std::vector<std::pair<std::string, int64_t>> leaderboardScores() const {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& entry : plat::Journal::shared().entries("gamecenter")) {
      if (entry.name != "submitScore") continue;
      const auto& boards = *entry.args.at("boards").getIf<plat::Value::Array>();
      out.emplace_back(*boards.at(0).getIf<std::string>(), *entry.args.at("score").getIf<int64_t>());
    }
    return out;
  }
  bool achieved(BHSingleLevelAchievement a) const {
    return BHProfile::user()->achievements().find(rawValue(a)) != std::string::npos;
  }
};

TEST_F(BHSkatersGameViewControllerTest, TheResultPaysTheRunAndCountsUpOnTheGameOverPanel) {
  auto user = BHProfile::user();
  user->setSkatersScore(100);
  open();
  EXPECT_TRUE(achieved(BHSingleLevelAchievement::OpenSkatersGame));
  EXPECT_TRUE(vc->friendsButton->isHidden());
  EXPECT_TRUE(vc->gameOverView->isHidden());
  auto record = std::make_shared<BHVinylPlayer>(nullptr);
  record->vinyl = BHVinyl::EaseMyMind;
  BHSoundManager::shared().vinylPlayer = record;
  const int64_t xp = user->xp(), vinylXp = user->xpFromVinyls(), coins = user->coins();
  plat::Journal::shared().clear();

  vc->gameEnded(120, 7);
  EXPECT_EQ(user->skatersScore(), 120);
  EXPECT_EQ(user->storage().integerForKey("kSkatersBestScore"), 120);
  EXPECT_EQ(user->xp(), xp + 120);
  EXPECT_EQ(user->xpFromVinyls(), vinylXp + 240);
  EXPECT_EQ(user->coins(), coins + 7);
  const auto events = analytics("skateGameEnd");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].args.at("skateXpCollected"), plat::Value(int64_t{120}));
  EXPECT_EQ(events[0].args.at("skateCoinsCollected"), plat::Value(int64_t{7}));
  EXPECT_EQ(events[0].args.at("userXP"), plat::Value(xp)) << "taken before the rewards";
  EXPECT_FALSE(vc->friendsButton->isHidden());
  EXPECT_FALSE(vc->gameOverView->isHidden());
  EXPECT_EQ(vc->currentScoreLabel->text(), "120");
  EXPECT_EQ(vc->bestScoreLabel->text(), "120");
  EXPECT_EQ(vc->xpCountingLabel->text(), std::to_string(xp));
  app.advance(2);
  EXPECT_EQ(vc->gameOverView->alpha(), 1);
  EXPECT_EQ(vc->scoreLabel->alpha(), 0.5);
  EXPECT_EQ(vc->xpCountingLabel->text(), std::to_string(user->xp()));
  EXPECT_EQ(vc->coinCountingLabel->text(), std::to_string(user->coins()));
  auto scores = leaderboardScores();
  std::erase_if(scores, [](const auto& s) { return s.first.find("skaters") == std::string::npos; });
  EXPECT_EQ(scores, (std::vector<std::pair<std::string, int64_t>>{{"bh2_leaderboard_skaters", 120},
                                                                  {"bh2_leaderboard_skaters_challenge", 120}}));
  EXPECT_EQ(vc->presented(), nullptr) << "no challenge, no prize";
  testing_support::TempDir dir;
  EXPECT_TRUE(app.renderPng(dir / "over.png"));
}

TEST_F(BHSkatersGameViewControllerTest, TheBestScoreChangesOnlyWhenBeaten) {
  struct Case {
    int64_t best, score, bestAfter;
  };
  for (const auto& c : {Case{100, 120, 120}, Case{120, 120, 120}, Case{100, 40, 100}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.score);
    BHProfile::user()->setSkatersScore(c.best);
    open();
    const int64_t vinylXp = BHProfile::user()->xpFromVinyls();
    vc->gameEnded(c.score, 3);
    EXPECT_EQ(BHProfile::user()->skatersScore(), c.bestAfter);
    EXPECT_EQ(vc->bestScoreLabel->text(), std::to_string(c.bestAfter));
    EXPECT_EQ(BHProfile::user()->xpFromVinyls(), vinylXp) << "no record plays";
    vc->close();
    app.advance(1);
  }
}

TEST_F(BHSkatersGameViewControllerTest, OnlyTheSkateChallengeTakesTheResultAndItsPrize) {
  using E = BHAppEventType;
  for (auto event : {std::optional<E>(E::skateEvent), std::optional<E>(E::basketballEvent),
                     std::optional<E>(E::friendsChallenge), std::optional<E>()}) {
    SCOPED_TRACE(event ? static_cast<int>(*event) : -1);
    BHProfile::user()->resetEvent("");
    open();
    BHProfile::user()->appEventsContainer->currentEventType = event;
    vc->gameEnded(160, 0);  // past the bronze medal's 150
    app.advance(1);
    auto* claim = top<BHClaimEventRewardViewController>();
    EXPECT_EQ(claim != nullptr, event == E::skateEvent);
    EXPECT_EQ(BHProfile::user()->currentEventResult(), event == E::skateEvent ? 160 : 0);
    if (claim) claim->dismiss(false);
    app.advance(1);
    vc->close();
    app.advance(1);
  }
}

TEST_F(BHSkatersGameViewControllerTest, ScoresReachTheLabelsAndAThousandEarnsItsAchievement) {
  open();
  vc->scoreChanged(999);
  vc->coinsChanged(12);
  EXPECT_EQ(vc->scoreLabel->text(), "999");
  EXPECT_EQ(vc->coinLabel->text(), "12");
  EXPECT_FALSE(achieved(BHSingleLevelAchievement::Score1000PointsSkaters));
  vc->scoreChanged(1000);
  EXPECT_TRUE(achieved(BHSingleLevelAchievement::Score1000PointsSkaters));
}

TEST_F(BHSkatersGameViewControllerTest, SceneEventsPlayTheirSoundsOrOnlyALogLine) {
  using E = BHSSoundEventType;
  for (E event : {E::skateSwipe, E::endGame, E::collectBong, E::hitCrime})
    EXPECT_FALSE(BHSkatersGameViewController::sound(event)) << name(event);
  EXPECT_EQ(BHSkatersGameViewController::sound(E::hitPuddle), BHSound::SkatersHitPaddle);
  EXPECT_EQ(BHSkatersGameViewController::sound(E::collectChameleon), BHSound::Chameleon);
  EXPECT_EQ(BHSkatersGameViewController::skinId(BHCustomize::None), 0);
  EXPECT_EQ(BHSkatersGameViewController::skinId(BHCustomize::skateGold), 5);
}

TEST_F(BHSkatersGameViewControllerTest, TheExitAndTheReturnToTheRoomCloseTheRunner) {
  BHProfile::user()->setName("Sk8");
  testing_support::scriptBackend("https://friends.test");
  open();
  vc->gameEnded(3, 0);
  app.advance(1);
  ASSERT_TRUE(app.tap("skaters.friends"));
  app.advance(1);
  // The friends screen the dashboard's button opens, over the game-over panel.
  auto friends = std::dynamic_pointer_cast<BHNewFriendsViewController>(vc->presented());
  ASSERT_NE(friends, nullptr);
  ASSERT_EQ(top<BHNewFriendsViewController>(), friends.get()) << "a player with a name sees no profile screen first";
  ASSERT_TRUE(app.tap(BHNewFriendsViewController::kBackId));
  app.advance(1);
  EXPECT_NE(top<BHSkatersGameViewController>(), nullptr) << "back from friends, the game-over panel stays";
  ASSERT_TRUE(app.tap("skaters.exit"));
  app.advance(1);
  EXPECT_EQ(top<BHSkatersGameViewController>(), nullptr);
  EXPECT_NE(top<BHMainViewController>(), nullptr);

  open();
  BHProfile::returnedToRoomSubject().send(true);
  app.advance(1);
  EXPECT_EQ(top<BHSkatersGameViewController>(), nullptr);
}

// Offline (no server set) the game-over panel's friends button says so, as the dashboard's does, and the player
// stays on the panel: no friends screen comes up to report a server error, and the car does not drive off.
TEST_F(BHSkatersGameViewControllerTest, OfflineTheFriendsButtonSaysSoAndThePanelStays) {
  open();
  // Alerts stand on the application's window.
  BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
  vc->gameEnded(3, 0);
  app.advance(1);
  plat::Journal::shared().clear();
  ASSERT_TRUE(app.tap("skaters.friends"));
  app.advance(1);
  EXPECT_EQ(vc->presented(), nullptr);
  EXPECT_FALSE(app.findAll(plat::Role::Label, "PLAYING OFFLINE").empty());
  EXPECT_FALSE(testing_support::soundAsked(name(BHSound::Moto1)));
  EXPECT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "skaters-offline.png"));
  ASSERT_TRUE(app.tap(BHAlertView::kCloseId));
  app.advance(1);
  EXPECT_EQ(app.find(BHAlertView::kAlertId), nullptr);
  EXPECT_EQ(top<BHSkatersGameViewController>(), vc.get());
}

// A whole run on the running view: the skater swipes from lane to lane and jumps, picks things up and runs into
// others until the lives are gone.
TEST_F(BHSkatersGameViewControllerTest, ASeededRunOfSwipesEndsOnceWithItsResults) {
  open(true, false);
  const plat::SwipeGesture::Dir swipes[] = {plat::SwipeGesture::Left,  plat::SwipeGesture::Up,
                                            plat::SwipeGesture::Right, plat::SwipeGesture::Right,
                                            plat::SwipeGesture::Up,    plat::SwipeGesture::Left};
  int64_t bestScore = 0;
  bool sawMidRun = false;
  for (int i = 0; i < 2000 && !scene->isGameEnded; ++i) {
    ASSERT_TRUE(app.swipe("skaters", swipes[i % std::size(swipes)]));
    app.advance(0.7);
    bestScore = std::max(bestScore, scene->currentScore.currentScore);
    if (!sawMidRun && scene->currentLives.numberOfLives < 5 && scene->currentScore.currentScore > 0) {
      sawMidRun = true;
      testing_support::TempDir dir;
      EXPECT_TRUE(app.renderPng(dir / "run.png"));
    }
  }
  ASSERT_TRUE(scene->isGameEnded);
  EXPECT_TRUE(sawMidRun);
  EXPECT_EQ(scene->currentLives.numberOfLives, 0);
  app.advance(3);
  EXPECT_EQ(analytics("skateGameEnd").size(), 1u);
  EXPECT_EQ(BHProfile::user()->skatersScore(), scene->currentScore.currentScore);
  EXPECT_EQ(vc->scoreLabel->text(), std::to_string(scene->currentScore.currentScore));
  EXPECT_FALSE(vc->friendsButton->isHidden());
}

}  // namespace
