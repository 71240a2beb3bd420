// The whole game headless, as a player would go: start, the root screen, the pause screen opened and closed,
// a new game, and a picture of the screen.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "app/BHPauseViewController.h"
#include "app/BHShowRoom.h"
#include "hud/BHDailyVipBonusPopup.h"
#include "platform/core/Settings.h"
#include "progression/BHComicsViewController.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

TEST_F(AppShellTest, StartsReachesTheRootScreenPausesStartsANewGameAndRendersAPicture) {
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ASSERT_NE(top<BHComicsViewController>(), nullptr) << "a new player starts with the intro comic";
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(2);
  ASSERT_NE(top<BHMainViewController>(), nullptr) << "then the room, with no gift over the first lesson";
  // The first lesson done: today's gift comes at the room's next showing.
  BHProfile::user()->setLevel(BHLevel::Shop);
  plat::Settings::shared().set("services.tracking.status", "denied");
  showRoom();
  app.advance(2);
  ASSERT_NE(top<BHDailyVipBonusPopup>(), nullptr) << "then today's bonus";
  const int64_t coins = BHProfile::user()->coins();
  ASSERT_TRUE(app.tap("dailyBonus.claim"));
  app.advance(2);
  EXPECT_EQ(BHProfile::user()->coins(), coins + BHDailyVipBonusPopup::kCoins);
  ASSERT_NE(top<BHMainViewController>(), nullptr);
  EXPECT_FALSE(BHProfile::user()->newGame());
  auto user = BHProfile::user();
  EXPECT_FALSE(user->pause);

  plat::NotificationCenter::shared().post(plat::names::BackRequested);
  app.advance(1);
  ASSERT_NE(top<BHPauseViewController>(), nullptr);
  EXPECT_TRUE(BHProfile::user()->pause);
  ASSERT_TRUE(app.tap("pause.close"));
  app.advance(2);
  ASSERT_NE(top<BHMainViewController>(), nullptr);
  EXPECT_FALSE(BHProfile::user()->pause);

  user->setXp(40);
  plat::NotificationCenter::shared().post(plat::names::BackRequested);
  app.advance(1);
  ASSERT_TRUE(app.tap("pause.newGame"));
  app.advance(0.5);                                // the confirmation fades in
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(1)));  // "new_game_button", after "cancel_button"
  app.advance(4);
  ASSERT_NE(top<BHComicsViewController>(), nullptr) << "the new game starts again with the intro comic";
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(2);
  ASSERT_NE(top<BHMainViewController>(), nullptr) << "a new game starts its first lesson without the gift";
  EXPECT_NE(BHProfile::user(), user);
  EXPECT_EQ(BHProfile::user()->xp(), 0);
  EXPECT_EQ(analytics("gameReset").size(), 1u);

  const auto file = std::filesystem::path(::testing::TempDir()) / "budhaven-root-screen.png";
  ASSERT_TRUE(app.renderPng(file).ok());
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(AppShellTest, ASaveKeptAsideIsAnnouncedOnceOverTheFirstScreen) {
  const std::string message =
      "Your saved game could not be read. It was kept as defaults.sqlite.corrupt-20250301-093000"
      " and a new game has started.";
  BHAppDelegate::shared().launchMessage = message;
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  EXPECT_EQ(app.findAll(plat::Role::Label, message).size(), 1u);
  EXPECT_FALSE(BHAppDelegate::shared().launchMessage);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "budhaven-save-kept-aside.png").ok());
  ASSERT_TRUE(app.tap(BHAlertView::kCloseId));
  app.advance(1);
  app.moveTo(plat::AppState::Background);
  app.moveTo(plat::AppState::Active);
  app.advance(1);
  EXPECT_TRUE(app.findAll(plat::Role::Label, message).empty());
}

}  // namespace
}  // namespace app_test
