// The event screen: what the root screen and the dashboard hand it, the medal boxes, the time left or the
// finished notice, the button towards the game and closing; and the claim pop-up a recorded result opens.
#include "progression/BHEventViewController.h"

#include <gtest/gtest.h>

#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "common/HexColor.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHAdsParameters.h"
#include "minigames/BHBasketballGameViewController.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "progression/BHClaimEventRewardViewController.h"
#include "rooms_home/WeedRoomFixture.h"
#include "runner/BHSkatersGameViewController.h"
#include "social/BHNewFriendsViewController.h"
#include "support/ScriptedNetwork.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

class EventScreenTest : public WeedRoomTest {
 protected:
  void SetUp() override {
    WeedRoomTest::SetUp();
    weedRoom();
  }
  static void runEvent(BHAppEventType type) {
    auto& events = *BHProfile::user()->appEventsContainer;
    events.currentEventType = type;
    events.eventEndDate = plat::now() + 2 * 86400 + 3 * 3600 + 60;
  }
  BHEventViewController& shown() {
    auto* screen = top<BHEventViewController>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  static std::string text(const std::weak_ptr<plat::Label>& label) { return label.lock()->text(); }
  static bool reached(const std::weak_ptr<BHEventRewardView>& box) {
    return !box.lock()->completeImageView->isHidden();
  }
  int roomsShown = 0;
  plat::Cancellable counting =
      showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomsShown; });
};

TEST_F(EventScreenTest, FromTheDashboardTheRunningChallengeShowsItsReachedMedalsTimeAndButton) {
  runEvent(BHAppEventType::skateEvent);
  auto player = BHProfile::user();
  player->setBronzePriseAchieved(true);
  player->setItems({BHItem::SkatersGame});
  auto hud = std::dynamic_pointer_cast<BHDashboardViewController>(main_->dashboardViewController.lock());
  ASSERT_NE(hud, nullptr);
  hud->appEventAction();
  app.advance(1);
  auto& screen = shown();
  EXPECT_EQ(screen.currentEventType, BHAppEventType::skateEvent);
  EXPECT_TRUE(screen.needToNotify);
  EXPECT_TRUE(reached(screen.reward1View));
  EXPECT_FALSE(reached(screen.reward2View));
  EXPECT_EQ(screen.reward1View.lock()->scoreLabel->textColor(), colorFromHexString("#858584"));
  EXPECT_EQ(screen.reward2View.lock()->backgroundColor(), colorFromHexString("#5d4032"));
  EXPECT_EQ(screen.reward3View.lock()->scoreLabel->text(), "700");
  EXPECT_EQ(text(screen.timeLabel), "2d. 3h.");
  EXPECT_TRUE(screen.eventFinishedLabel.lock()->isHidden());
  EXPECT_EQ(text(screen.mainGoalLabel), "Score points to win exclusive prizes");
  auto play = screen.playBtn.lock();
  EXPECT_FALSE(play->isHidden());
  EXPECT_EQ(play->text(), "Play\nHigh Skating");
  app.advance(0.5);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "event-skaters.png", 2).ok());
  EXPECT_EQ(testing_support::clippedTexts(screen.view()), std::vector<std::string>{});
  EXPECT_EQ(testing_support::blankControls(screen.view()), std::vector<std::string>{});

  ASSERT_TRUE(app.tap("event.play"));
  app.advance(1);
  const auto recorded = analytics("eventPopUpCTA");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].args.at("appEventName"), plat::Value("skatechallenge"));
  auto* game = top<BHSkatersGameViewController>();
  ASSERT_NE(game, nullptr);
  game->close();
  app.advance(1);
  // An alert that opening the game raised stands over the event screen until it is tapped away.
  while (app.tap(BHAlertView::buttonId(0))) app.advance(1);

  roomsShown = 0;
  ASSERT_TRUE(app.tap("event.close"));
  app.advance(1);
  EXPECT_EQ(top<BHEventViewController>(), nullptr);
  EXPECT_EQ(roomsShown, 1) << "the dashboard asked for the rooms";
}

TEST_F(EventScreenTest, ALinkedChallengeThatIsNotTheRunningOneShowsItsGoalsAndFollowsALiveUpdate) {
  runEvent(BHAppEventType::skateEvent);
  BHProfile::user()->setBronzePriseAchieved(true);
  BHAdsParameters::shared().eventsWasLoaded = true;
  BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
  BHAppDelegate::shared().openMinigameEvent(BHAppEventType::basketballEvent);
  app.advance(1);
  auto& screen = shown();
  EXPECT_EQ(screen.currentEventType, BHAppEventType::basketballEvent);
  EXPECT_TRUE(screen.needToNotify);
  EXPECT_EQ(screen.reward1View.lock()->scoreLabel->text(), "99");
  EXPECT_EQ(screen.reward2View.lock()->scoreLabel->text(), "199");
  EXPECT_EQ(screen.reward3View.lock()->scoreLabel->text(), "420");
  EXPECT_FALSE(reached(screen.reward1View)) << "medals of another challenge";
  EXPECT_EQ(text(screen.timeLabel), "");
  EXPECT_TRUE(screen.timeLabel.lock()->isHidden());
  EXPECT_FALSE(screen.eventFinishedLabel.lock()->isHidden());
  EXPECT_TRUE(screen.playBtn.lock()->isHidden()) << "the player has no basketball game";

  BHProfile::appEventSubject().send(true);
  app.advance(0.1);
  EXPECT_EQ(screen.currentEventType, BHAppEventType::skateEvent);
  EXPECT_EQ(screen.reward3View.lock()->scoreLabel->text(), "700");
  EXPECT_TRUE(reached(screen.reward1View));
  EXPECT_FALSE(screen.timeLabel.lock()->isHidden());
  EXPECT_TRUE(screen.eventFinishedLabel.lock()->isHidden());
}

TEST_F(EventScreenTest, TheFriendsChallengeInvitesAndNoChallengeLeavesNothingToPlay) {
  runEvent(BHAppEventType::friendsChallenge);
  main_->performSegue("MinigameEventSegue");
  app.advance(1);
  auto& screen = shown();
  EXPECT_EQ(screen.playBtn.lock()->text(), "Invite\nHigh Friends");
  for (const auto& box : {screen.reward1View, screen.reward2View, screen.reward3View}) {
    EXPECT_EQ(box.lock()->collectLabel->text(), "Invite");
    EXPECT_EQ(box.lock()->staticSoreLabel->text(), "friends");
    EXPECT_EQ(box.lock()->getLabel->text(), "you win:\nexclusive avatar");
  }
  EXPECT_EQ(text(screen.mainGoalLabel), "Invite Friends to Win Exclusive Prizes");
  app.advance(0.5);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "event-friends.png", 2).ok());
  EXPECT_EQ(testing_support::clippedTexts(screen.view()), std::vector<std::string>{});

  // Without any challenge: empty boxes, no picture, no goal, no button, and a tap on play records nothing.
  BHProfile::user()->resetEvent("");
  screen.currentEventType.reset();
  screen.refreshAppearance();
  EXPECT_EQ(screen.reward1View.lock()->scoreLabel->text(), "0");
  EXPECT_EQ(screen.mainImageView.lock()->image(), nullptr);
  EXPECT_EQ(text(screen.mainGoalLabel), "");
  EXPECT_TRUE(screen.playBtn.lock()->isHidden());
  screen.onPlayButtonTap();
  EXPECT_TRUE(analytics("eventPopUpCTA").empty());
}

// Friends are invited through the game's server: with one set the challenge's button opens the friends screen;
// offline it says so, as the dashboard's friends button does, and no friends screen comes up to fail.
TEST_F(EventScreenTest, TheFriendsChallengeOpensTheFriendsScreenOnlyWithAServer) {
  runEvent(BHAppEventType::friendsChallenge);
  for (const bool server : {false, true}) {
    SCOPED_TRACE(server ? "server" : "offline");
    if (server) testing_support::scriptBackend("https://friends.test");
    main_->performSegue("MinigameEventSegue");
    app.advance(1);
    auto& screen = shown();
    ASSERT_TRUE(app.tap("event.play"));
    app.advance(1);
    EXPECT_EQ(dynamic_cast<BHNewFriendsViewController*>(screen.presented().get()) != nullptr, server);
    EXPECT_EQ(!app.findAll(plat::Role::Label, "PLAYING OFFLINE").empty(), !server);
    if (auto* alert = dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId))) alert->dismiss();
    main_->dismiss(false);
    app.advance(1);
  }
}

TEST_F(EventScreenTest, ABasketballResultOpensTheClaimPopUpWithTheMedalItWon) {
  runEvent(BHAppEventType::basketballEvent);
  auto player = BHProfile::user();
  // Opened before: the game's first opening would show its sticker's alert over the pop-up.
  player->setAchievements("bh2_achievement_open_basketball");
  main_->performSegue("OpenBasketballGame");
  app.advance(1);
  auto* game = top<BHBasketballGameViewController>();
  ASSERT_NE(game, nullptr);
  game->gameDidEnd(99);
  app.advance(1);
  auto* claim = top<BHClaimEventRewardViewController>();
  ASSERT_NE(claim, nullptr);
  EXPECT_TRUE(soundAsked(name(BHSound::EventGoalReached)));
  EXPECT_EQ(claim->descriptionLabel.lock()->text(), player->appEventsContainer->reachedData->description);
  ASSERT_TRUE(claim->priseImageView.lock()->image());
  EXPECT_EQ(claim->priseImageView.lock()->image()->name(), "event_basketball_goal_icon_1");
  EXPECT_NE(claim->raysImageView.lock()->layer().animation("rotation"), nullptr);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "event-claim.png", 2).ok());
  EXPECT_EQ(testing_support::clippedTexts(claim->view()), std::vector<std::string>{});
  ASSERT_TRUE(app.tap("claimReward.ok"));
  app.advance(1);
  EXPECT_TRUE(soundAsked(name(BHSound::EventClaim)));
  EXPECT_EQ(top<BHClaimEventRewardViewController>(), nullptr);
}

}  // namespace
}  // namespace app_test
