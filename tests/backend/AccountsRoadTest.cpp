// Accounts against the loopback backend, the game running headless: a Facebook sign-in with a registered identity
// ties the farm to the account and brings it to a second, fresh game; a deletion the backend confirmed, from the
// pause menu, wipes the game and starts again at the login screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppShellFixture.h"
#include "app/BHPauseViewController.h"
#include "backend/BHDeleteAccountViewController.h"
#include "backend/BHLoginViewController.h"
#include "backend/BHSaveLoadManager.h"
#include "platform/core/Settings.h"
#include "platform/services/Login.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using testing_support::TestBackend;

class AccountsRoadTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    auto started = TestBackend::start({.folder = folder.path(), .timeLimit = 90});
    ASSERT_TRUE(started) << started.error().message;
    backend = std::move(*started);
    backend->installAsGameBackend();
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
  // The login screen at the window's root; signs in with Facebook there and waits until the game is entered.
  void signInWithFacebook() {
    nav = std::dynamic_pointer_cast<plat::NavigationController>(plat::Storyboard::named("Main")->instantiateInitial());
    app.setRoot(nav);
    showAlertsInTheWindow();
    app.advance(0.5);
    ASSERT_NE(dynamic_cast<BHLoginViewController*>(nav->top().get()), nullptr);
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
