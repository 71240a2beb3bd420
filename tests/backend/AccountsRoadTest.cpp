// Accounts against the loopback backend, the game running headless: a Facebook sign-in with a registered identity
// ties the farm to the account and brings it to a second, fresh game; a fresh game goes from the login screen
// through a sign-in into play and back out by sign-out; a deletion the backend confirmed, from the pause menu, wipes
// the game and starts again at the login screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppShellFixture.h"
#include "app/BHPauseViewController.h"
#include "backend/BHDeleteAccountViewController.h"
#include "backend/BHLoginViewController.h"
#include "backend/BHSaveLoadManager.h"
#include "backend/BHSerializer.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "platform/services/Login.h"
#include "support/GameBackend.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "ui/BHAlertView.h"

namespace {

using testing_support::TestBackend;

class AccountsRoadTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    backend = testing_support::startGameBackend(folder.path(), 90);
    ASSERT_TRUE(backend);
    auto& settings = plat::Settings::shared();
    settings.set("login.autoEnter", false);
    settings.set("services.social.identity.token", "fb-token-1");
    settings.set("services.social.identity.userId", "fb-1");
    settings.set("services.social.identity.name", "Ann");
    backend->withState([](auto& state) {
      state.registerFacebookToken("fb-token-1", "fb-1");
      return 0;
    });
    BHProfile::user()->setAdoptionAgreementDate(1000);
  }
  void showAlertsInTheWindow() {
    BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
  }
  void TearDown() override {
    if (backend) backend->stop();
    AppShellTest::TearDown();
  }

  // The reload and first upload of the player, which open the account.
  void openAccount() {
    auto& saves = BHSaveLoadManager::shared();
    saves.startAutosave();
    ASSERT_TRUE(app.waitUntil([&] { return !backend->requests("/api/creload").empty(); }, 20));
    saves.save();
    ASSERT_TRUE(app.waitUntil([&] { return !saves.saving(); }, 20));
  }
  // The game starts again as it does on the next launch, from what the store keeps: the login screen at the window's
  // root.
  BHLoginViewController* start() {
    BHProfile::resetShared();
    nav = std::dynamic_pointer_cast<plat::NavigationController>(plat::Storyboard::named("Main")->instantiateInitial());
    app.setRoot(nav);
    showAlertsInTheWindow();
    app.advance(0.5);
    return dynamic_cast<BHLoginViewController*>(nav->top().get());
  }
  // The login screen at the window's root; signs in with Facebook there and waits until the game is entered.
  void signInWithFacebook() {
    ASSERT_NE(start(), nullptr);
    const size_t before = backend->requests("/api/fb_link").size();
    ASSERT_TRUE(app.tap("login.facebookLink"));
    ASSERT_TRUE(app.waitUntil([&] { return backend->requests("/api/fb_link").size() > before; }, 20));
    ASSERT_TRUE(app.waitUntil([&] { return dynamic_cast<BHMainViewController*>(nav->top().get()) != nullptr; }, 20));
    app.advance(0.5);
  }

  testing_support::TempDir folder;
  std::unique_ptr<TestBackend> backend;
};

TEST_F(AccountsRoadTest, ASignInWithARegisteredIdentityBringsTheAccountsFarmToAFreshGame) {
  auto first = BHProfile::user();
  first->setNewGame(false);
  first->setCoins(321);
  openAccount();
  signInWithFacebook();
  EXPECT_EQ(BHProfile::user()->fbToken(), "fb-token-1");
  EXPECT_EQ(BHProfile::user()->coins(), 321);
  EXPECT_EQ(backend->requests("/api/fb_link").back().body, (plat::Json{{"fb", "fb-token-1"}}));

  // A second game on another installation: a new player, known to the backend by a game id of its own.
  BHProfile::reload();
  plat::SocialLogin::shared().logout();
  auto second = BHProfile::user();
  ASSERT_NE(second->gameId(), first->gameId());
  EXPECT_NE(second->coins(), 321);
  openAccount();
  signInWithFacebook();
  EXPECT_EQ(BHProfile::user()->coins(), 321);
  EXPECT_EQ(BHProfile::user()->fbToken(), "fb-token-1");
}

TEST_F(AccountsRoadTest, AFreshGameSignsInPlaysOnTheAccountAndSignsOutToTheLoginScreen) {
  // The account: another installation's farm with 321 coins, linked to the identity.
  auto farm = BHSerializer::serialize(*BHProfile::user());
  for (auto& entry : farm) {
    if (entry.key == "coins") entry.value = "321";
    if (entry.key == "name") entry.value = "Ann";
  }
  const auto copy = plat::json::parse(BHSerializer::jsonText(farm)).value();
  backend->withState([&](auto& state) {
    state.handle({.path = "/api/save", .gameId = "game-elsewhere", .body = copy});
    return state.handle({.path = "/api/fb_link", .gameId = "game-elsewhere", .body = {{"fb", "fb-token-1"}}});
  });
  auto accountCoins = [&] {
    return backend->withState([](testing_support::BackendState& state) {
      const auto stored = state.copyOf(*state.gameIdOf("game-elsewhere"));
      for (const auto& entry : *stored) {
        if (entry.contains("coins")) return entry["coins"].get<std::string>();
      }
      return std::string();
    });
  };

  // A fresh game: signed out at the login screen, then signed in there, with the account's farm in the rooms.
  BHProfile::user()->setAdoptionAgreementDate(1000);
  openAccount();
  auto* login = start();
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->loggedOutView->isHidden());
  ASSERT_TRUE(app.tap("login.facebookLink"));
  ASSERT_TRUE(app.waitUntil([&] { return dynamic_cast<BHMainViewController*>(nav->top().get()) != nullptr; }, 20));
  app.advance(0.5);
  EXPECT_EQ(BHProfile::user()->coins(), 321);
  EXPECT_EQ(BHProfile::user()->fbToken(), "fb-token-1");

  // Play: what the player earns reaches the account with the next upload.
  BHProfile::user()->addCoins(10);
  BHProfile::user()->addCash(50);
  app.advance(BHSaveLoadManager::kAutosaveInterval + 1);
  ASSERT_TRUE(app.waitUntil([&] { return accountCoins() == "331"; }, 20));

  // The next start stays signed in; sign out there.
  login = start();
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->loggedInView->isHidden());
  EXPECT_EQ(login->continueButton->title(plat::ControlState::Normal), "Continue as Ann");
  ASSERT_TRUE(app.tap("login.signOut"));
  app.advance(0.5);
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
  app.advance(0.5);
  EXPECT_FALSE(login->loggedOutView->isHidden());

  // And the start after it is a signed-out one on a new game; the account keeps the farm, the installation its
  // first login.
  login = start();
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->loggedOutView->isHidden());
  EXPECT_TRUE(login->loggedInView->isHidden());
  auto fresh = BHProfile::user();
  EXPECT_EQ(fresh->fbToken(), "");
  EXPECT_EQ(fresh->appleToken(), "");
  EXPECT_NE(fresh->coins(), 331);
  EXPECT_EQ(plat::SocialLogin::shared().currentToken(), std::nullopt);
  EXPECT_TRUE(plat::Defaults::standard().getBool("wasLoginWithFB"));
  EXPECT_EQ(accountCoins(), "331");
  EXPECT_EQ(analytics("fbLogin").size(), 1u);
  EXPECT_EQ(analytics("gameReset").size(), 1u);
}

TEST_F(AccountsRoadTest, ADeletionTheBackendConfirmedRecordsTheValuesAndStartsAgainAtTheLoginScreen) {
  auto user = BHProfile::user();
  user->setFreeCash(4000);
  user->setFbToken("fb-token-1");
  const std::string oldGameId = user->gameId();
  openAccount();
  auto known = [&] { return backend->withState([&](auto& state) { return state.gameIdOf(oldGameId).has_value(); }); };
  ASSERT_TRUE(known());
  mainScreen();
  showAlertsInTheWindow();
  ASSERT_TRUE(app.tap("dashboard.pause"));
  app.advance(1);
  ASSERT_TRUE(app.tap("pause.deleteAccount"));
  app.advance(1);
  auto* screen = top<BHDeleteAccountViewController>();
  ASSERT_NE(screen, nullptr);
  // The confirmation alert's "Delete".
  screen->deleteAccount();
  ASSERT_TRUE(app.waitUntil([&] { return dynamic_cast<BHLoginViewController*>(nav->top().get()) != nullptr; }, 20));
  EXPECT_EQ(backend->requests("/api/remove").size(), 1u);
  EXPECT_FALSE(known());
  app.advance(1);

  auto events = analytics("deleteAccount");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].args.at("userScore"), plat::Value(int64_t(4000) + user->savedCash()));
  auto fresh = BHProfile::user();
  EXPECT_NE(fresh->gameId(), oldGameId);
  EXPECT_EQ(fresh->fbToken(), "");
  EXPECT_EQ(nav->top()->presented(), nullptr);
}

}  // namespace
