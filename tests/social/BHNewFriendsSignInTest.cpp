// Signing in from the friends screen against the loopback backend, the game running headless: the buttons that
// follow the stored tokens, a Facebook sign-in that brings the linked account's farm, every kind of link reply
// (the account choice after "more" among them), the loading screen offered while resource packs are missing, and
// an Apple sign-in that collapses the Apple area or, refused, leaves the player signed out of Apple.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/BHLoadingViewController.h"
#include "backend/BHAccount.h"
#include "backend/BHSerializer.h"
#include "catalogue/BHLevel.h"
#include "common/Helpers.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/services/Login.h"
#include "social/BHFriendsViewModels.h"
#include "social/BHNewFriendsViewController.h"
#include "support/GameBackend.h"
#include "support/ScreenChecks.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "tutorial/BHTutorialEvents.h"
#include "ui/BHAlertView.h"

namespace {

using testing_support::TestBackend;

constexpr char kOwnGame[] = "game-cy", kOldGame[] = "game-old";

std::string configText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

class FriendsSignInTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    backend = testing_support::startGameBackend(folder.path());
    ASSERT_TRUE(backend);
    auto& settings = plat::Settings::shared();
    settings.set("services.social.identity.token", "fb-token-1");
    settings.set("services.social.identity.userId", "fb-1");
    settings.set("services.social.identity.name", "Ann");
    settings.set("services.apple.credential.userId", "apple-1");
    settings.set("services.apple.credential.identityToken", "apple-token-1");
    settings.set("services.apple.credential.givenName", "Bea");
    settings.set("services.tracking.status", "authorized");  // no tracking pre-prompt over the rooms
    backend->withState([](auto& state) {
      state.registerFacebookToken("fb-token-1", "fb-1");
      state.registerAppleToken("apple-token-1", "apple-1");
      return 0;
    });
    auto user = BHProfile::user();
    user->setGameId(kOwnGame);
    user->setName("Cy");
    user->setLevel(BHLevel::Strains);  // the friends button shows from here on
    user->setCoins(5);
    storeCopy(kOwnGame, 5);
    tutorialEventSubject()
        .publisher()
        .sink([this](const BHTutorialEvent& e) {
          if (e.kind == BHTutorialEvent::Kind::ConnectFacebook) ++connectEvents;
        })
        .storeIn(sinks);
  }
  void TearDown() override {
    if (backend) backend->stop();
    AppShellTest::TearDown();
  }

  // The player's profile with that many coins, stored on the backend as that game's copy.
  void storeCopy(const char* gameId, int64_t coins) {
    auto entries = BHSerializer::serialize(*BHProfile::user());
    for (auto& entry : entries) {
      if (entry.key == "coins") entry.value = std::to_string(coins);
    }
    const auto copy = plat::json::parse(BHSerializer::jsonText(entries)).value();
    backend->withState(
        [&](auto& state) { return state.handle({.path = "/api/save", .gameId = gameId, .body = copy}); });
  }
  // The Facebook identity already belongs to an older game with 777 coins.
  void oldGameOnFacebook() {
    storeCopy(kOldGame, 777);
    backend->withState([](auto& state) {
      return state.handle({.path = "/api/fb_link", .gameId = kOldGame, .body = {{"fb", "fb-token-1"}}});
    });
  }
  // From the root screen through the dashboard's button, until the list has come; a screen already open goes
  // back first, so the next one loads from the profile as it is now.
  BHNewFriendsViewController& openFriends() {
    if (!nav) {
      mainScreen();
      BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
    } else if (top<BHNewFriendsViewController>()) {
      EXPECT_TRUE(app.tap(BHNewFriendsViewController::kBackId));
      app.advance(1);
    }
    EXPECT_TRUE(app.tap("dashboard.friends"));
    app.advance(1);
    auto* screen = top<BHNewFriendsViewController>();
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(app.waitUntil([&] { return screen && !screen->activityIndicatorView->isAnimating(); }, 20));
    app.advance(0.5);
    return *screen;
  }
  // Taps a button of the screen and lets the backend answer.
  void tapAndWait(const char* button, const char* path, size_t requestsBefore) {
    ASSERT_TRUE(app.tap(button)) << button;
    ASSERT_TRUE(app.waitUntil([&] { return backend->requests(path).size() > requestsBefore; }, 20)) << path;
    // The reply, and whatever it sends further, come on later turns.
    app.waitUntil([] { return false; }, 0.5);
    app.advance(0.5);
  }
  BHAlertView* alert() const {
    auto* shown = dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId));
    return shown && !shown->isDismissed() ? shown : nullptr;
  }
  std::optional<std::string> alertMessage() const {
    auto* shown = alert();
    return shown ? std::optional(shown->message.value_or("")) : std::nullopt;
  }
  void closeAlerts() {
    while (auto* shown = alert()) shown->dismiss();
    app.advance(0.5);
  }
  static bool facebookShown(const BHNewFriendsViewController& screen) { return !screen.fbBtn->isHidden(); }

  testing_support::TempDir folder;
  std::unique_ptr<TestBackend> backend;
  plat::CancellableSet sinks;
  int connectEvents = 0;
};

TEST_F(FriendsSignInTest, TheButtonsFollowTheStoredTokens) {
  struct Case {
    std::string fbToken, appleToken;
    bool share, facebook;
    double appleArea;
  };
  const std::vector<Case> cases{
      {"", "", false, true, BHNewFriendsViewController::kAppleAreaHeight},
      {"fb", "", true, false, BHNewFriendsViewController::kAppleAreaHeight},
      {"", "apple", false, true, 0},
      {"fb", "apple", true, false, 0},
  };
  for (const auto& c : cases) {
    BHProfile::user()->setFbToken(c.fbToken);
    BHProfile::user()->setAppleToken(c.appleToken);
    auto& screen = openFriends();
    const std::string label = c.fbToken + "/" + c.appleToken;
    EXPECT_EQ(!screen.shareBtn->isHidden(), c.share) << label;
    // The privacy button fills the row beside the share button, or the whole row without it.
    const plat::Rect share = screen.shareBtn->frame(), privacy = screen.privacyBtn->frame();
    EXPECT_EQ(privacy.origin.x, c.share ? share.maxX() + share.origin.x : share.origin.x) << label;
    EXPECT_EQ(privacy.maxX(), screen.view().bounds().size.width - share.origin.x) << label;
    EXPECT_EQ(facebookShown(screen), c.facebook) << label;
    EXPECT_EQ(screen.socialArea->frame().size.height, c.appleArea) << label;
    EXPECT_EQ(screen.socialArea->isHidden(), c.appleArea == 0) << label;
    EXPECT_EQ(screen.tableView->frame().origin.y, screen.socialArea->frame().maxY()) << label;
    EXPECT_EQ(testing_support::clippedTexts(screen.view()), std::vector<std::string>{}) << label;
    if (c.fbToken.empty() && c.appleToken.empty()) {
      ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "friends-sign-in.png", 2).ok());
    }
  }
}

TEST_F(FriendsSignInTest, AFacebookSignInBringsTheLinkedAccountsFarmAndItsSocialId) {
  oldGameOnFacebook();
  auto& screen = openFriends();
  const size_t lists = backend->requests("/api/friends/get").size();
  tapAndWait(BHNewFriendsViewController::kFacebookId, "/api/fb_link", 0);
  const auto oldSocialId = backend->withState([](auto& s) { return *s.socialIdOf(*s.gameIdOf(kOldGame)); });
  ASSERT_TRUE(app.waitUntil([&] { return storedSocialId() == oldSocialId; }, 20));

  EXPECT_EQ(backend->requests("/api/fb_link").back().body, (plat::Json{{"fb", "fb-token-1"}}));
  EXPECT_EQ(BHProfile::user()->coins(), 777);
  EXPECT_EQ(BHProfile::user()->fbToken(), "fb-token-1");
  EXPECT_EQ(BHProfile::user()->fbUserID(), "fb-1");
  EXPECT_FALSE(facebookShown(screen));
  EXPECT_FALSE(screen.shareBtn->isHidden());
  EXPECT_GT(backend->requests("/api/friends/get").size(), lists);
  EXPECT_EQ(connectEvents, 1);
  EXPECT_EQ(analytics("socialConnect").size(), 1u);
  EXPECT_EQ(analytics("fbLogin").size(), 1u);
  EXPECT_EQ(alertMessage(), std::nullopt);
}

TEST_F(FriendsSignInTest, ALinkReplyKeepsTheLoginOnlyWhenTheBackendLinkedIt) {
  struct Case {
    const char* what;
    TestBackend::Scripted reply;
    bool signedIn;
    std::optional<std::string> message;
  };
  const std::vector<Case> cases{
      {"ok without data, with info", {.json = {{"result", "ok"}, {"info", "Linked"}}}, true, "Linked"},
      {"no result", {.json = {{"info", "Hm"}}}, true, std::nullopt},
      {"refused", {.json = {{"result", "err"}, {"errormsg", "no"}}}, false, std::nullopt},
      {"server down", {.status = 503, .raw = ""}, false, std::nullopt},
  };
  auto& screen = openFriends();
  for (const auto& c : cases) {
    BHProfile::user()->setFbToken("");
    plat::SocialLogin::shared().logout();
    screen.updateSocialButtons();
    backend->script("/api/fb_link", c.reply);
    tapAndWait(BHNewFriendsViewController::kFacebookId, "/api/fb_link", backend->requests("/api/fb_link").size());
    EXPECT_EQ(BHProfile::user()->fbToken(), c.signedIn ? "fb-token-1" : "") << c.what;
    EXPECT_EQ(plat::SocialLogin::shared().currentToken().has_value(), c.signedIn) << c.what;
    EXPECT_EQ(facebookShown(screen), !c.signedIn) << c.what;
    // A refusal is reported by the backend client's own alert; the screen adds none.
    if (c.signedIn) {
      EXPECT_EQ(alertMessage(), c.message) << c.what;
    }
    EXPECT_EQ(BHProfile::user()->coins(), 5) << c.what;
    closeAlerts();
  }
  EXPECT_EQ(analytics("socialConnect").size(), 0u);
}

TEST_F(FriendsSignInTest, AfterMoreThePlayerChoosesAGameAndOnlyAGameTheBackendNamedIsLinked) {
  struct Case {
    size_t button;
    bool linksAgain;
  };
  auto& screen = openFriends();
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    BHProfile::user()->setFbToken("");
    plat::SocialLogin::shared().logout();
    screen.updateSocialButtons();
    backend->script("/api/fb_link",
                    {.json = {{"result", "more"},
                              {"data", plat::Json::array({{{"this", true}, {"id", 7}},
                                                          {{"this", false}, {"level", 12}, {"xp", 340}}})}}});
    const size_t before = backend->requests("/api/fb_link").size();
    tapAndWait(BHNewFriendsViewController::kFacebookId, "/api/fb_link", before);
    EXPECT_EQ(alertMessage(),
              fillingPlaceholders(configText("login_with_fb_message_format"), {int64_t(12), int64_t(340)}));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->buttonTitles, (std::vector<std::string>{"Current\nconnect", "Continue\nold"}));
    if (c.button == 0) {
      app.advance(0.5);
      ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "friends-account-choice.png", 2).ok());
      EXPECT_EQ(testing_support::clippedTexts(*alert()), std::vector<std::string>{});
    }
    // Nothing is linked while the player chooses.
    EXPECT_EQ(BHProfile::user()->fbToken(), "");
    EXPECT_TRUE(facebookShown(screen));
    ASSERT_TRUE(app.tap(BHAlertView::buttonId(c.button)));
    app.waitUntil([] { return false; }, 1);
    app.advance(0.5);
    const auto sent = backend->requests("/api/fb_link");
    ASSERT_EQ(sent.size(), before + (c.linksAgain ? 2 : 1)) << c.button;
    // Either answer sends the same body again: the token alone.
    EXPECT_EQ(sent.back().body, (plat::Json{{"fb", "fb-token-1"}})) << c.button;
    EXPECT_EQ(BHProfile::user()->fbToken(), c.linksAgain ? "fb-token-1" : "") << c.button;
    EXPECT_EQ(facebookShown(screen), !c.linksAgain) << c.button;
    closeAlerts();
  }
}

TEST_F(FriendsSignInTest, AFacebookLoginThatDoesNotSucceedShowsWhy) {
  struct Case {
    const char* outcome;
    const char* messageKey;
  };
  auto& screen = openFriends();
  for (const Case& c : {Case{"cancelled", "error_fb_cancelled_message"}, Case{"failed", "server_error_message"}}) {
    plat::Settings::shared().set("services.social.outcome", c.outcome);
    ASSERT_TRUE(app.tap(BHNewFriendsViewController::kFacebookId));
    app.advance(0.5);
    EXPECT_EQ(alertMessage(), configText(c.messageKey)) << c.outcome;
    EXPECT_EQ(BHProfile::user()->fbToken(), "") << c.outcome;
    EXPECT_TRUE(facebookShown(screen)) << c.outcome;
    closeAlerts();
  }
  EXPECT_TRUE(backend->requests("/api/fb_link").empty());
  EXPECT_EQ(connectEvents, 0);
}

TEST_F(FriendsSignInTest, WhileResourcePacksAreMissingALinkLeadsToTheLoadingScreen) {
  oldGameOnFacebook();
  openFriends();
  BHResourcesManager::resetShared(false);
  tapAndWait(BHNewFriendsViewController::kFacebookId, "/api/fb_link", 0);
  ASSERT_EQ(alertMessage(), configText("assets_required_message"));
  // The player cannot close it but by its button.
  EXPECT_TRUE(alert()->closeButton == nullptr || alert()->closeButton->isHidden());
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
  app.advance(2);
  EXPECT_NE(dynamic_cast<BHLoadingViewController*>(nav->top().get()), nullptr);
}

TEST_F(FriendsSignInTest, AnAppleSignInCollapsesTheAppleAreaAndFetchesTheSocialIdAgain) {
  auto& screen = openFriends();
  plat::Defaults::standard().set("KSocialId", std::string("stale"));
  tapAndWait(BHNewFriendsViewController::kAppleId, "/api/apple_auth", 0);
  EXPECT_EQ(backend->requests("/api/apple_auth").back().body, (plat::Json{{"client_secret", "apple-token-1"}}));
  const auto ownSocialId = backend->withState([](auto& s) { return *s.socialIdOf(*s.gameIdOf(kOwnGame)); });
  ASSERT_TRUE(app.waitUntil([&] { return storedSocialId() == ownSocialId; }, 20));
  app.advance(0.5);
  EXPECT_EQ(BHProfile::user()->appleToken(), "apple-token-1");
  EXPECT_EQ(BHProfile::user()->name(), "Cy");  // a player with a name keeps it
  EXPECT_EQ(screen.socialArea->frame().size.height, 0);
  EXPECT_TRUE(screen.socialArea->isHidden());
  EXPECT_TRUE(screen.appleSignInButton->userInteractionEnabled());
  EXPECT_EQ(analytics("appleLogin").size(), 1u);
}

TEST_F(FriendsSignInTest, TheAppleAreaClosesInAQuarterSecondAndTheBackendsTextNamesApple) {
  auto& screen = openFriends();
  screen.appleSignInFinished(
      {{"result", std::string("ok")}, {"info", std::string("Your Facebook farm is safe. Invite Facebook friends!")}});
  app.advance(BHNewFriendsViewController::kAppleCollapseSeconds / 2);
  const double halfway = screen.socialArea->layer().presentation().bounds.size.height;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, BHNewFriendsViewController::kAppleAreaHeight);
  EXPECT_FALSE(screen.socialArea->isHidden());
  app.advance(BHNewFriendsViewController::kAppleCollapseSeconds);
  EXPECT_EQ(screen.socialArea->layer().presentation().bounds.size.height, 0);
  EXPECT_TRUE(screen.socialArea->isHidden());
  EXPECT_EQ(screen.tableView->frame().origin.y, screen.socialArea->frame().origin.y);
  EXPECT_EQ(alertMessage(), "Your Apple farm is safe. Invite Apple friends!");
}

TEST_F(FriendsSignInTest, ARefusedAppleSignInLeavesThePlayerSignedOutOfAppleAndTheAreaOpen) {
  plat::Settings::shared().set("services.apple.credential.identityToken", "apple-token-unknown");
  auto& screen = openFriends();
  tapAndWait(BHNewFriendsViewController::kAppleId, "/api/apple_auth", 0);
  ASSERT_TRUE(app.waitUntil([&] { return alertMessage() == configText("network_error_message"); }, 5));
  EXPECT_EQ(BHProfile::user()->appleToken(), "");
  EXPECT_FALSE(BHAccount::loggedIn());
  EXPECT_TRUE(screen.appleSignInButton->userInteractionEnabled());
  EXPECT_EQ(screen.socialArea->frame().size.height, BHNewFriendsViewController::kAppleAreaHeight);
  closeAlerts();

  // Opened again, the screen still offers Apple.
  auto& again = openFriends();
  EXPECT_EQ(again.socialArea->frame().size.height, BHNewFriendsViewController::kAppleAreaHeight);
  EXPECT_FALSE(again.socialArea->isHidden());
}

TEST_F(FriendsSignInTest, AnAppleAuthorizationErrorIsShownAsThePlatformWordsIt) {
  plat::Settings::shared().set("services.apple.outcome", "cancelled");
  openFriends();
  ASSERT_TRUE(app.tap(BHNewFriendsViewController::kAppleId));
  app.advance(0.5);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title, "Error");
  EXPECT_FALSE(alertMessage().value_or("").empty());
  EXPECT_EQ(alert()->buttonTitles, std::vector<std::string>{"OK"});
  EXPECT_TRUE(backend->requests("/api/apple_auth").empty());
  EXPECT_EQ(BHProfile::user()->appleToken(), "");
}

// The account choice read from a "more" reply: the first entry of this game and the first of another.
TEST(AccountChoiceTest, TheChoiceReadsTheFirstEntryOfEachSide) {
  using plat::Value;
  struct Case {
    const char* what;
    Value data;
    int64_t level, xp;
    bool currentHasId, otherHasId;
  };
  const Value::Dict here{{"this", true}, {"id", int64_t(7)}};
  const Value::Dict old{{"this", false}, {"level", int64_t(12)}, {"xp", int64_t(340)}};
  const Value::Dict oldWithId{{"this", false}, {"level", int64_t(3)}, {"xp", int64_t(1)}, {"id", int64_t(9)}};
  const Value::Dict unmarked{{"level", int64_t(50)}, {"id", int64_t(4)}};
  const std::vector<Case> cases{
      {"this game and an old one without id", Value::Array{here, old}, 12, 340, true, false},
      {"the old one first, then a second old one", Value::Array{old, oldWithId, here}, 12, 340, true, false},
      {"an entry marked neither way counts for neither", Value::Array{unmarked, oldWithId}, 3, 1, false, true},
      {"entries that are not objects are passed over", Value::Array{Value(int64_t(1)), oldWithId}, 3, 1, false, true},
      {"no list", Value(std::string("x")), 0, 0, false, false},
  };
  for (const auto& c : cases) {
    const auto taken = BHAccount::takeLinkReply({{"result", std::string("more")}, {"data", c.data}});
    ASSERT_TRUE(taken.choice) << c.what;
    EXPECT_FALSE(taken.ok) << c.what;
    EXPECT_EQ(taken.choice->level, c.level) << c.what;
    EXPECT_EQ(taken.choice->xp, c.xp) << c.what;
    EXPECT_EQ(taken.choice->currentHasId, c.currentHasId) << c.what;
    EXPECT_EQ(taken.choice->otherHasId, c.otherHasId) << c.what;
  }
}

}  // namespace
