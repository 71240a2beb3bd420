#pragma once
// Two players, each with a data folder and a store of their own, against one loopback backend, taking turns in
// one headless game: a turn starts the game again from that player's folder at the root screen. Friendship is
// made on the backend; a visit goes the player's way, through the dashboard's friends button, the row's visit
// action and the car, and home again through the dashboard's home button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/BHAppWindow.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHLevel.h"
#include "common/Shared.h"
#include "hud/BHDashboardViewController.h"
#include "plants/BHWeed.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "profile/containers/BHShopContainer.h"
#include "progression/BHFriendsComicsViewController.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "social/BHNewFriendsViewController.h"
#include "support/GameBackend.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "tutorial/BHTutorialManager.h"
#include "tutorial/BHTutorialTaskType.h"

namespace social_test {

class TwoPlayersTest : public app_test::AppShellTest {
 protected:
  struct Player {
    std::string gameId;  // what the game sends as "GameId"
    std::string name;
    testing_support::TempDir folder;
    std::shared_ptr<plat::MemoryDefaultsBackend> store = std::make_shared<plat::MemoryDefaultsBackend>();
    int64_t backendId = 0;
    std::string socialId;
  };

  void SetUp() override {
    AppShellTest::SetUp();
    backend = testing_support::startGameBackend(certificates.path(), 110);
    ASSERT_TRUE(backend);
    // Both players answered the tracking question long ago: no pre-prompt comes between them and their farms.
    plat::Settings::shared().set("services.tracking.status", "denied");
  }
  void TearDown() override {
    if (backend) backend->stop();
    AppShellTest::TearDown();
  }

  // A turn: the game starts again from the player's own folder and store, at the root screen, for a player at
  // least at the level that opens the friends screen.
  void turn(Player& player) {
    turnStarts.emplace_back(backend->requests("/api/save").size(), player.gameId);
    BHProfile::resetShared();
    BHSaveLoadManager::resetShared();
    game::Shared<BHTutorialManager>::reset();  // what it shows follows the player of this turn
    plat::Paths::configure(player.folder.path());
    plat::Defaults::installBackend(player.store);
    auto user = BHProfile::user();
    if (user->gameId() != player.gameId) user->setGameId(player.gameId);
    if (user->name() != player.name) user->setName(player.name);
    if (user->level() < BHLevel::Strains) {
      // Where the friends button shows, reached in an earlier session with the lessons on the way done: the game
      // starts at that level, with no lesson's bubble over the farm.
      user->setLevel(BHLevel::Strains);
      using T = BHTutorialTaskType;
      for (T lesson : {T::Welcome, T::Level1, T::BuyFridge, T::Level2, T::Level3, T::BuyVinyl})
        user->completeTutorialTask(lesson);
      BHProfile::resetShared();
    }
    mainScreen();
    // The gift screens hand over to the dashboard, and show their alerts, through the application's window.
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
  }
  void uploadAndWait() {
    BHSaveLoadManager::shared().save();
    ASSERT_TRUE(app.waitUntil([] { return !BHSaveLoadManager::shared().saving(); }, 20));
    app.drain();
  }
  // The first upload opens the player's account, with the farm as `prepare` leaves it.
  void openAccount(Player& player, const std::function<void(BHProfile&)>& prepare = {}) {
    turn(player);
    if (prepare) prepare(*BHProfile::user());
    uploadAndWait();
    auto id = backend->withState([&](auto& state) { return state.gameIdOf(player.gameId); });
    ASSERT_TRUE(id);
    player.backendId = *id;
    player.socialId = backend->withState([&](auto& state) { return state.socialIdOf(*id); }).value_or("");
    ASSERT_FALSE(player.socialId.empty());
  }
  void makeFriends(const Player& inviter, const Player& invited) {
    auto answer = [&](const char* path, const std::string& gameId, plat::Json body) {
      return backend->withState(
          [&](auto& state) { return state.handle({.path = path, .gameId = gameId, .body = std::move(body)}); });
    };
    ASSERT_EQ(answer("/api/friends/add", inviter.gameId, {{"social_id", invited.socialId}})["result"], "ok");
    ASSERT_EQ(answer("/api/friends/accept", invited.gameId, {{"request_id", 1}})["result"], "ok");
  }
  // The player has not played for a while: friends may visit.
  void lastPlayedLongAgo(const Player& player) {
    ASSERT_TRUE(backend->withState([&](auto& state) { return state.setLastActivity(player.backendId, 0); }));
  }

  // From the root screen: the dashboard's friends button, the friend's row swiped open, its car, and the travel
  // until the friend's farm shows and the friends screen has gone.
  void visit(const Player& host) {
    ASSERT_TRUE(app.tap("dashboard.friends"));
    app.advance(1);
    auto* friends = top<BHNewFriendsViewController>();
    ASSERT_NE(friends, nullptr);
    ASSERT_TRUE(app.waitUntil([&] { return !friends->viewModel->allFriends().empty(); }, 20));
    app.advance(0.5);
    auto* row = dynamic_cast<plat::Label*>(app.find("friend.name"));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->text(), host.name);
    ASSERT_TRUE(app.swipe("friend.name", plat::SwipeGesture::Left));
    app.advance(0.5);
    ASSERT_TRUE(app.tap("swipe.action.0")) << "the car of the row's trailing actions";
    app.advance(0.3);
    ASSERT_NE(std::dynamic_pointer_cast<BHFriendsComicsViewController>(friends->presented()), nullptr) << "the car";
    ASSERT_TRUE(app.waitUntil([] { return !BHProfile::isUserShown(); }, 20));
    app.advance(4);
    ASSERT_EQ(top<BHNewFriendsViewController>(), nullptr);
    ASSERT_EQ(BHProfile::current()->name(), host.name);
  }
  // The dashboard's home button on a friend's farm: the car home, then the player's own farm.
  void comeHome() {
    ASSERT_TRUE(app.tap("dashboard.home"));
    app.advance(4);
    ASSERT_TRUE(BHProfile::isUserShown());
    ASSERT_NE(top<BHMainViewController>(), nullptr);
  }

  // The farm's first weed-room pot holds a young bush that waits for water.
  static void dryFirstPot(BHProfile& farm) {
    auto pot = farm.weedPots().at(0);
    pot->bought = true;
    if (pot->potType == BHWeedPotType::None) pot->potType = BHWeedPotType::Clay;
    pot->weedType = BHWeedType::Bush;
    pot->weedState = BHWeedState::Weed1;
    pot->water = 0;
    pot->stateTime = plat::now().sinceEpoch;
  }
  static int64_t firstPotWater() { return BHProfile::current()->weedPots().at(0)->water; }

  std::shared_ptr<BHDashboardViewController> dashboard() {
    auto* main = dynamic_cast<BHMainViewController*>(nav->top().get());
    return main ? std::dynamic_pointer_cast<BHDashboardViewController>(main->dashboardViewController.lock()) : nullptr;
  }
  std::shared_ptr<BHWeedRoomViewController> weedRoom() {
    auto* main = dynamic_cast<BHMainViewController*>(nav->top().get());
    return main ? std::dynamic_pointer_cast<BHWeedRoomViewController>(main->locationViewController.lock()) : nullptr;
  }
  static int64_t stock(const std::string& key) {
    const auto& held = BHProfile::user()->shopContainer->stock;
    auto it = held.find(key);
    return it == held.end() ? 0 : it->second;
  }

  // Where each turn began in the backend's list of uploads, and whose it was.
  std::vector<std::pair<size_t, std::string>> turnStarts;
  testing_support::TempDir certificates;
  std::unique_ptr<testing_support::TestBackend> backend;
  Player a{.gameId = "game-a", .name = "Al"};
  Player b{.gameId = "game-b", .name = "Bo"};
};

}  // namespace social_test
