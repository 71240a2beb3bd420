// The pause screen: switches that save at once, the inventory badge, the version line, the running timed event,
// the web links and the feedback mail link.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "app/AppShellFixture.h"
#include "app/BHPauseViewController.h"
#include "backend/BHAccount.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHConfig.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/draw/Image.h"
#include "platform/services/GameCenter.h"
#include "platform/view/Application.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/Window.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "profile/containers/BHSettingsContainer.h"
#include "progression/BHEventViewController.h"
#include "social/BHFriendsManager.h"
#include "support/ScreenChecks.h"
#include "support/ScriptedNetwork.h"
#include "support/SoundChecks.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"
#include "ui/BHHatChangeViewController.h"

namespace app_test {
namespace {

class PauseScreenTest : public AppShellTest {
 protected:
  BHPauseViewController& pauseScreen(const std::function<void()>& beforeOpening = {}) {
    mainScreen();
    if (beforeOpening) beforeOpening();
    plat::NotificationCenter::shared().post(plat::names::BackRequested);
    app.advance(1);
    auto* pause = top<BHPauseViewController>();
    EXPECT_NE(pause, nullptr);
    return *pause;
  }
  std::vector<std::string> opened() const {
    std::vector<std::string> urls;
    for (auto& entry : plat::Journal::shared().entries("url")) {
      if (entry.name == "open") urls.push_back(*entry.args.at("url").getIf<std::string>());
    }
    return urls;
  }
  std::vector<std::string> tutorial() const {
    std::vector<std::string> names;
    for (auto& entry : plat::Journal::shared().entries("tutorial")) names.push_back(entry.name);
    return names;
  }
};

TEST_F(PauseScreenTest, TheDashboardsPauseButtonOpensThePauseScreenAndPausesTheGame) {
  mainScreen();
  ASSERT_TRUE(app.tap("dashboard.pause"));
  app.advance(1);
  EXPECT_NE(top<BHPauseViewController>(), nullptr);
  EXPECT_TRUE(BHProfile::user()->pause);
}

TEST_F(PauseScreenTest, TheVibrationSwitchCyclesSavesAndTellsTheTutorial) {
  pauseScreen();
  struct Step {
    const char* stored;
    const char* tip;
  };
  for (const Step& step :
       {Step{"no_door", "VibroNoDoorTip"}, Step{"all", "VibroAllTip"}, Step{"off", "VibroNoneTip"}}) {
    plat::Journal::shared().clear();
    ASSERT_TRUE(app.tap("pause.vibro"));
    EXPECT_EQ(storedValue("kVibroEnabled"), ProfileValue(step.stored));
    EXPECT_EQ(tutorial(), (std::vector<std::string>{step.tip}));
  }
}

TEST_F(PauseScreenTest, SoundAndMusicSwitchesSaveAtOnce) {
  pauseScreen();
  auto& settings = *BHProfile::user()->settingsContainer;
  ASSERT_TRUE(app.tap("pause.sounds"));
  EXPECT_FALSE(settings.soundsEnabled);
  EXPECT_EQ(storedValue("kSoundsEnabled"), ProfileValue(false));
  ASSERT_TRUE(app.tap("pause.music"));
  EXPECT_FALSE(settings.musicEnabled);
  EXPECT_EQ(storedValue("kMusicEnabled"), ProfileValue(false));
  ASSERT_TRUE(app.tap("pause.sounds"));
  EXPECT_EQ(storedValue("kSoundsEnabled"), ProfileValue(true));
}

TEST_F(PauseScreenTest, TheHatButtonAndItsCustomiseCaptionBothOpenTheHatChooser) {
  for (const char* id : {"pause.hat", "pause.hatTitle"}) {
    SCOPED_TRACE(id);
    pauseScreen();
    ASSERT_TRUE(app.tap(id));
    app.advance(1);
    EXPECT_NE(top<BHHatChangeViewController>(), nullptr);
  }
}

TEST_F(PauseScreenTest, ShowsTheVersionAndHidesTheBadgeDuringTheTutorial) {
  auto user = BHProfile::user();
  user->inventroyBadgesContainer->badgedItemsCount = 2;
  user->inventroyBadgesContainer->badgedClientCount = 1;
  auto& pause = pauseScreen();
  EXPECT_EQ(pause.versionLabel->text(), "v. " + BHConfig::appVersion() + " (" + BHConfig::buildNumber() + ")");
  EXPECT_TRUE(pause.inventoryBadge->isHidden());
  user->setLevel(BHLevel::Shop);
  BHProfile::badgesSubject().send(true);
  app.drain();
  const auto& badges = *user->inventroyBadgesContainer;
  const int count = badges.badgedItemsCount + badges.badgedClientCount;
  EXPECT_GT(count, 0);
  EXPECT_FALSE(pause.inventoryBadge->isHidden());
  EXPECT_EQ(pause.inventoryBadge->itemsCountLabel->text(), std::to_string(count));
}

// No art ships: every control still shows (the switches say how they are set in plain words, not by their
// pictures' names), no text is cut, and the panel hides the rooms' screen under it.
TEST_F(PauseScreenTest, WithoutPicturesEveryControlShowsNoTextIsCutAndThePanelCoversWhatIsUnder) {
  // Listed pictures without files draw as cards with their names: the switches must not show those either.
  plat::ImageCatalog::shared().setForTesting({{"sound_on_new", {64, 64}}, {"sound_off_new", {64, 64}}});
  auto& pause = pauseScreen();
  EXPECT_EQ(testing_support::blankControls(pause.view()), std::vector<std::string>{});
  EXPECT_EQ(testing_support::clippedTexts(pause.view()), std::vector<std::string>{});
  EXPECT_TRUE(testing_support::opaqueWithin(*pause.contentView, 16));
  struct Step {
    const char* tap;
    plat::Button* button;
    const char* shows;
  };
  for (auto [tap, button, shows] : {Step{"pause.sounds", pause.soundsButton.get(), "Sound\noff"},
                                    Step{"pause.sounds", pause.soundsButton.get(), "Sound\non"},
                                    Step{"pause.music", pause.musicButton.get(), "Music\noff"},
                                    Step{"pause.vibro", pause.vibroButton.get(), "Vibrate\nno doors"},
                                    Step{"pause.vibro", pause.vibroButton.get(), "Vibrate\non"},
                                    Step{"pause.vibro", pause.vibroButton.get(), "Vibrate\noff"}}) {
    ASSERT_TRUE(app.tap(tap));
    EXPECT_EQ(button->currentTitle(), shows);
    EXPECT_EQ(button->currentBackgroundImage(), nullptr) << shows;
  }
  EXPECT_EQ(testing_support::clippedTexts(pause.view()), std::vector<std::string>{});
}

// No art ships, and with the game's pictures the switches are drawn in words and the hat chooser the pause screen
// opens marks the chosen hat with a border: neither screen leaves a picture blank.
TEST_F(PauseScreenTest, ThePauseScreenAndItsHatChooserLeaveNoPictureBlank) {
  plat::LogCapture log;
  pauseScreen();
  ASSERT_TRUE(app.tap("pause.hat"));
  app.advance(1);
  ASSERT_NE(top<BHHatChangeViewController>(), nullptr);
  const auto* chosen = dynamic_cast<plat::ImageView*>(app.find("hat.cell.selection"));
  ASSERT_TRUE(chosen && testing_support::shown(*chosen));
  EXPECT_EQ(chosen->image(), nullptr);
  EXPECT_GT(chosen->layer().borderWidth(), 0);
  EXPECT_EQ(testing_support::blankPictures(log), std::set<std::string>{});
}

TEST_F(PauseScreenTest, TheNewGameConfirmationStandsOnItsOwnPanel) {
  plat::ImageCatalog::shared().setForTesting({});
  pauseScreen();
  BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
  ASSERT_TRUE(app.tap("pause.newGame"));
  app.advance(1);
  auto* alert = dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId));
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(testing_support::opaqueWithin(*alert->contentView, 16));
  EXPECT_EQ(testing_support::blankControls(*alert), std::vector<std::string>{});
  EXPECT_EQ(testing_support::clippedTexts(*alert), std::vector<std::string>{});
}

TEST_F(PauseScreenTest, TheLeaderboardsIconFollowsAGameCenterSignInWhileOpen) {
  plat::ImageCatalog::shared().setForTesting({{"icon_leaders", {40, 40}}, {"icon_leaders_no_gamecenter", {40, 40}}});
  plat::Settings::shared().set("services.gamecenter.authenticated", false);
  // Signed out, the game offers the sign-in screen over the rooms first; the player declines.
  expectLoggedError("the player cancelled the sign-in");
  auto& pause = pauseScreen([this] {
    app.advance(1);
    ASSERT_TRUE(app.tap("gamecenter.cancel"));
    app.advance(1);
  });
  auto shownIcons = [&] {
    EXPECT_TRUE(pause.leaderboardsBtn->buttonImage());
    EXPECT_TRUE(pause.leaderboardsStretchableBtn->buttonImageView);
    EXPECT_TRUE(pause.leaderboardsStretchableBtn->buttonImageView->image());
    return std::pair{pause.leaderboardsBtn->buttonImage()->name(),
                     pause.leaderboardsStretchableBtn->buttonImageView->image()->name()};
  };
  EXPECT_EQ(shownIcons(),
            std::pair(std::string("icon_leaders_no_gamecenter"), std::string("icon_leaders_no_gamecenter")));

  plat::GameCenter::shared().signIn();
  app.advance(0.1);
  EXPECT_EQ(shownIcons(), std::pair(std::string("icon_leaders"), std::string("icon_leaders")));
}

// The leaderboards button opens Game Center's own screen on its leaderboards: every board the game reports to,
// with the player's score and rank where there is one; Done goes back to the pause screen.
TEST_F(PauseScreenTest, TheLeaderboardsButtonShowsTheGamesBoardsWithThePlayersStanding) {
  auto& pause = pauseScreen([] { BHGameCenter::submitScore(BHLeaderboard::Cash, 1500); });
  plat::Journal::shared().clear();
  ASSERT_TRUE(app.tap("pause.leaderboards"));
  app.advance(1);
  auto* gameCenter = top<plat::GameCenterScreen>();
  ASSERT_NE(gameCenter, nullptr);
  EXPECT_EQ(gameCenter->page(), plat::GameCenterScreen::Page::Leaderboards);
  EXPECT_TRUE(testing_support::soundAsked(name(BHSound::OpenAchievementsLeaderboards)));
  auto text = [&](const std::string& id) {
    auto* label = dynamic_cast<plat::Label*>(app.find(id));
    return label ? label->text() : "(none)";
  };
  const std::string cash(gameCenterId(BHLeaderboard::Cash));
  EXPECT_EQ(text("gamecenter.value." + cash), "1,500");
  EXPECT_EQ(text("gamecenter.detail." + cash), "Rank 1 of 1");
  for (BHLeaderboard board : {BHLeaderboard::Skaters, BHLeaderboard::Basketball}) {
    EXPECT_EQ(text("gamecenter.detail." + std::string(gameCenterId(board))), "No score yet");
  }
  ASSERT_TRUE(app.tap("gamecenter.done"));
  app.advance(1);
  EXPECT_EQ(top<BHPauseViewController>(), &pause);
}

// Confirmed while a friend's farm is shown: home first, then the reset, the friends' visit dates forgotten and
// the fresh profile uploaded.
TEST_F(PauseScreenTest, ANewGameWhileVisitingComesHomeForgetsFriendsAndUploadsTheFreshProfile) {
  auto network = testing_support::scriptBackend("https://backend.test");  // uploads go only where one is set up
  auto& friends = BHFriendsManager::shared();
  friends.friendsList["fb-7"] = plat::Date{1000};
  friends.saveFriendsList();
  const std::string visitDateKey = BHFriendsManager::kVisitDatesKey;
  auto& pause = pauseScreen([] {
    BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend-1"}}, true));
  });
  auto oldUser = BHProfile::user();
  plat::Journal::shared().clear();

  pause.startNewGame();

  EXPECT_NE(BHProfile::user(), oldUser);
  EXPECT_TRUE(BHProfile::isUserShown());
  EXPECT_TRUE(friends.friendsList.empty());
  EXPECT_FALSE(plat::Defaults::standard().getObject(visitDateKey));
  EXPECT_EQ(plat::Journal::shared().entries("backend").size(), 1u);
  EXPECT_EQ(plat::Journal::shared().entries("backend").at(0).args.at("kind"), plat::Value("Save"));
  app.advance(1);  // lets the dismissal finish: the platform holds a transition until its animator ends it
}

// A new game, and a sign-out that starts one, end the lesson under way: its bubble leaves the dashboard at once,
// before the fresh game's first lesson has anything to say.
TEST_F(PauseScreenTest, ANewGameEndsTheLessonUnderWayAndHidesItsBubble) {
  const std::pair<std::string, std::function<void(BHPauseViewController&)>> routes[] = {
      {"new game", [](BHPauseViewController& pause) { pause.startNewGame(); }},
      {"sign-out", [](BHPauseViewController&) { BHAccount::signOut(); }}};
  for (const auto& [what, start] : routes) {
    auto& pause = pauseScreen();
    auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(
        dynamic_cast<BHMainViewController&>(*nav->viewControllers().front()).dashboardViewController.lock());
    ASSERT_NE(dashboard, nullptr);
    auto& tutorial = BHTutorialManager::shared();
    auto lesson = testing_support::StubTutorialTask::make(BHTutorialTaskType::Level1);
    tutorial.activeTask = lesson;
    tutorial.showBubble(std::make_shared<BHTutorialBubbleText>(
        BHTutorialBubbleText{.closeable = true, .tutorialText = BHTutorialText::NeedSeeds}));
    app.advance(0.5);
    ASSERT_NE(dashboard->tutorialBubble, nullptr) << what;
    std::vector<std::shared_ptr<BHTutorialBubbleText>> told;
    plat::CancellableSet watching;
    tutorial.showBubbleEvents.publisher().sink([&](const auto& text) { told.push_back(text); }).storeIn(watching);

    start(pause);

    EXPECT_NE(tutorial.activeTask.get(), lesson.get()) << what;
    ASSERT_FALSE(told.empty()) << what;
    EXPECT_EQ(told.front(), nullptr) << what;
    app.advance(1);
    EXPECT_EQ(dashboard->tutorialBubble, nullptr) << what;
  }
}

struct EventCase {
  BHLevel level;
  bool eventRunning;
  bool shown;
};

class PauseEventTest : public PauseScreenTest, public testing::WithParamInterface<EventCase> {};

// The event is offered from the level High on; a tap opens the event screen whenever one runs.
TEST_P(PauseEventTest, TheRunningEventShowsWithItsTimeLeftAndATapOpensIt) {
  plat::ImageCatalog::shared().setForTesting({{"event_basketball_pause_icon", {44, 44}}});
  auto& pause = pauseScreen([this] {
    auto user = BHProfile::user();
    user->setLevel(GetParam().level);
    if (!GetParam().eventRunning) return;
    user->appEventsContainer->currentEventType = BHAppEventType::basketballEvent;
    user->appEventsContainer->eventEndDate = plat::now() + 2 * 86400 + 3 * 3600 + 60;
  });
  EXPECT_EQ(pause.appEventView->isHidden(), !GetParam().shown);
  if (GetParam().shown) {
    EXPECT_EQ(pause.eventGoalLabel->text(), "High Hoops");
    EXPECT_EQ(pause.eventTimeLabel->text(), "2d. 3h.");
    ASSERT_TRUE(pause.eventButton->image(plat::ControlState::Normal));
    EXPECT_EQ(pause.eventButton->image(plat::ControlState::Normal)->name(), "event_basketball_pause_icon");
  }
  pause.onAppEventTap();
  app.advance(1);
  EXPECT_EQ(top<BHEventViewController>() != nullptr, GetParam().eventRunning);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseEventTest,
                         testing::Values(EventCase{BHLevel::High, true, true}, EventCase{BHLevel::Shop, true, false},
                                         EventCase{BHLevel::High, false, false}));

TEST_F(PauseScreenTest, LinksOpenTheirHttpsAddresses) {
  pauseScreen();
  plat::Settings::shared().set("links.faq", "https://example.org/faq");
  ASSERT_TRUE(app.tap("pause.privacy"));
  ASSERT_TRUE(app.tap("pause.terms"));
  ASSERT_TRUE(app.tap("pause.faq"));
  const auto urls = opened();
  ASSERT_EQ(urls.size(), 3u);
  EXPECT_EQ(urls[0], BHPauseViewController::privacyPolicyAddress());
  EXPECT_EQ(urls[2], "https://example.org/faq");
  for (const auto& url : urls) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

TEST_F(PauseScreenTest, ALinkThatNoProgramOpensShowsItsAddressInTheAlert) {
  pauseScreen();
  BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
  plat::Settings::shared().set("links.faq", "https://example.org/faq");
  plat::Settings::shared().set("support.feedbackAddress", "help@example.org");
  struct Case {
    const char* button;
    const char* address;
    bool opens;
  };
  for (const Case& c :
       {Case{"pause.faq", "https://example.org/faq", false}, Case{"pause.feedback", "help@example.org", false},
        Case{"pause.faq", "https://example.org/faq", true}}) {
    SCOPED_TRACE(c.button);
    plat::Application::shared().setUrlOpener(
        [opens = c.opens](const plat::Url&, std::function<void(bool)> done) { done(opens); });
    ASSERT_TRUE(app.tap(c.button));
    app.advance(1);
    auto* alert = app.find(BHAlertView::kAlertId);
    EXPECT_EQ(alert != nullptr, !c.opens);
    EXPECT_EQ(app.findAll(plat::Role::Label, c.address).size(), c.opens ? 0u : 1u);
    if (alert) {
      ASSERT_TRUE(app.tap(BHAlertView::kCloseId));
    }
    app.advance(1);
  }
}

TEST_F(PauseScreenTest, TheFeedbackMailLinkEncodesEveryFieldStrictlyAndKeepsLineBreaks) {
  pauseScreen();
  plat::Settings::shared().set("support.feedbackAddress", "help+desk@example.org");
  BHProfile::user()->setGameId("game&id=1?");
  ASSERT_TRUE(app.tap("pause.feedback"));
  const auto urls = opened();
  ASSERT_EQ(urls.size(), 1u);
  const std::string& link = urls[0];
  EXPECT_EQ(link.rfind("mailto:?to=help%2Bdesk%40example.org&subject=", 0), 0u) << link;
  EXPECT_NE(link.find("&body=%0A%0A%0AGame%20ID%3A%20game%26id%3D1%3F%0AVersion%3A%20"), std::string::npos) << link;
  auto url = plat::Url::parse(link);
  ASSERT_TRUE(url);
  EXPECT_EQ(url->queryItems().size(), 3u);
  EXPECT_EQ(url->queryValue("subject"), BHPauseViewController::feedbackSubject());
  const std::string body = *url->queryValue("body");
  EXPECT_NE(body.find("\nFacebook ID: guest\n"), std::string::npos) << body;
  EXPECT_EQ(body.find("Apple ID"), std::string::npos);
}

}  // namespace
}  // namespace app_test
