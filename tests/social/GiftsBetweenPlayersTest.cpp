// Two players, each with a data folder of their own, against one loopback backend, taking turns in one headless
// game: A, on B's farm, packs B a box of cash and a seed and sends it; B's next upload brings the box into B's weed
// room, where B opens and accepts it. Cash and stock move from A to B, and the wire names each sender by their own
// game id, the friend only in bodies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/BHAppWindow.h"
#include "backend/BHSaveLoadManager.h"
#include "backend/BHSerializer.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Defaults.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "profile/containers/BHGiftsContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "social/BHFriendsManager.h"
#include "social/BHGiftViewController.h"
#include "social/BHGiftsMessageViewController.h"
#include "social/BHGiftsViewController.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using testing_support::TestBackend;

class GiftsBetweenPlayersTest : public app_test::AppShellTest {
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
    auto started = TestBackend::start({.folder = certificates.path(), .timeLimit = 110});
    ASSERT_TRUE(started) << started.error().message;
    backend = std::move(*started);
    backend->installAsGameBackend();
  }
  void TearDown() override {
    if (backend) backend->stop();
    AppShellTest::TearDown();
  }

  // A turn: the game starts again from the player's own folder and store, at the root screen.
  void turn(Player& player) {
    turnStarts.emplace_back(backend->requests("/api/save").size(), player.gameId);
    BHProfile::resetShared();
    BHSaveLoadManager::resetShared();
    plat::Paths::configure(player.folder.path());
    plat::Defaults::installBackend(player.store);
    auto user = BHProfile::user();
    if (user->gameId() != player.gameId) user->setGameId(player.gameId);
    if (user->name() != player.name) user->setName(player.name);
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
  // The first upload opens the player's account.
  void openAccount(Player& player) {
    turn(player);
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
  // The visited friend's farm, built from the backend's copy, shown as a visit shows it.
  void showFarmOf(const Player& host) {
    auto copy = backend->withState([&](auto& state) { return state.copyOf(host.backendId); });
    ASSERT_TRUE(copy);
    auto entries = plat::json::toValue(*copy);
    ASSERT_TRUE(entries);
    const auto* list = entries->getIf<plat::Value::Array>();
    ASSERT_NE(list, nullptr);
    auto farm = BHProfile::create(BHSerializer::deserialize(*list, "", host.name, host.gameId, 0, 0, false), true);
    farm->socialIdForGifts = host.socialId;
    BHProfile::setCurrent(farm);
    app.advance(2);
  }
  std::shared_ptr<BHDashboardViewController> dashboard() {
    auto* main = dynamic_cast<BHMainViewController*>(nav->top().get());
    return main ? std::dynamic_pointer_cast<BHDashboardViewController>(main->dashboardViewController.lock()) : nullptr;
  }
  static void tapStockItem(BHGiftsViewController& gifts, const std::string& key) {
    const auto& objects = gifts.stockDataSource->objects;
    for (size_t i = 0; i < objects.size(); ++i) {
      if (objects[i].itemId == key) {
        gifts.stockCollectionView->delegate.lock()->didSelect(*gifts.stockCollectionView, {0, static_cast<int>(i)});
        return;
      }
    }
    ADD_FAILURE() << key << " is not offered";
  }
  static int64_t stock(const std::string& key) {
    const auto& held = BHProfile::user()->shopContainer->stock;
    auto it = held.find(key);
    return it == held.end() ? 0 : it->second;
  }

  // Where each turn began in the backend's list of uploads, and whose it was.
  std::vector<std::pair<size_t, std::string>> turnStarts;
  testing_support::TempDir certificates;
  std::unique_ptr<TestBackend> backend;
  Player a{.gameId = "game-a", .name = "Al"};
  Player b{.gameId = "game-b", .name = "Bo"};
};

TEST_F(GiftsBetweenPlayersTest, ABoxOfCashAndASeedGoesFromOneFarmToTheOther) {
  openAccount(b);
  const int64_t bCash = BHProfile::user()->totalCash();
  const int64_t bSeeds = stock("weed_bush");
  openAccount(a);
  BHProfile::user()->setFreeCash(5'000);
  BHProfile::user()->addStock("weed_bush", 3);
  uploadAndWait();
  makeFriends(a, b);

  // A, on B's farm, packs and sends the box from the dashboard's gift button.
  showFarmOf(b);
  ASSERT_TRUE(app.tap("dashboard.gift"));
  app.advance(1);
  auto gifts = std::dynamic_pointer_cast<BHGiftsViewController>(dashboard()->presented());
  ASSERT_NE(gifts, nullptr);
  ASSERT_TRUE(gifts->friend_);
  EXPECT_EQ(gifts->friend_->receiver, b.socialId);
  tapStockItem(*gifts, "cash");
  app.advance(0.5);
  tapStockItem(*gifts, "weed_bush");
  app.advance(0.5);
  ASSERT_TRUE(app.tap(BHGiftsViewController::kWrapId));
  app.advance(2);
  auto message = std::dynamic_pointer_cast<BHGiftsMessageViewController>(dashboard()->presented());
  ASSERT_NE(message, nullptr);
  ASSERT_TRUE(app.tap(BHGiftsMessageViewController::kSendId));
  // The items leave A's farm once the backend has kept the gift; then the screen closes.
  const int64_t aCash = BHProfile::user()->totalCash();
  ASSERT_TRUE(app.waitUntil([&] { return BHProfile::user()->totalCash() < aCash; }, 20)) << "the send goes through";
  app.advance(2);
  EXPECT_EQ(dashboard()->presented(), nullptr);
  EXPECT_EQ(BHProfile::current()->giftsContainer->gifts.size(), 1u) << "the box shows on B's farm at once";
  BHFriendsManager::shared().returnToOwnProfile();
  app.advance(2);
  EXPECT_EQ(BHProfile::user()->totalCash(), 4'500);
  EXPECT_EQ(stock("weed_bush"), 2);
  uploadAndWait();

  // B's next upload brings the box into the weed room; B opens and accepts it.
  turn(b);
  uploadAndWait();
  app.advance(2);
  ASSERT_EQ(BHProfile::user()->giftsContainer->gifts.size(), 1u);
  auto gift = BHProfile::user()->giftsContainer->gifts.begin()->second;
  EXPECT_EQ(gift->from.name, "Al");
  EXPECT_EQ(gift->items, (GiftItems{{"cash", 500}, {"weed_bush", 1}}));
  BHProfile::user()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
  app.advance(2);
  auto* main = dynamic_cast<BHMainViewController*>(nav->top().get());
  ASSERT_NE(main, nullptr);
  auto room = std::dynamic_pointer_cast<BHWeedRoomViewController>(main->locationViewController.lock());
  ASSERT_NE(room, nullptr);
  auto* box = dynamic_cast<plat::ImageView*>(app.find("weedRoom.gift." + gift->id));
  ASSERT_NE(box, nullptr) << "the box stands in the weed room";
  room->openGift(gift, *box);
  app.advance(1);
  auto opened = std::dynamic_pointer_cast<BHGiftViewController>(room->presented());
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(app.tap(BHGiftViewController::kAcceptId));
  app.advance(2);
  EXPECT_EQ(BHProfile::user()->totalCash(), bCash + 500);
  EXPECT_EQ(stock("weed_bush"), bSeeds + 1);
  uploadAndWait();
  EXPECT_TRUE(backend->withState([&](auto& state) { return state.copyOf(b.backendId); }));

  // The wire: every request under its sender's own game id; the friend named only in the gift's body.
  const auto uploads = backend->requests("/api/save");
  ASSERT_FALSE(uploads.empty());
  for (size_t i = 0, turn = 0; i < uploads.size(); ++i) {
    while (turn + 1 < turnStarts.size() && turnStarts[turn + 1].first <= i) ++turn;
    ASSERT_TRUE(uploads[i].headers.contains("GameId"));
    EXPECT_EQ(uploads[i].headers.at("GameId"), turnStarts[turn].second) << "upload " << i;
  }
  const auto sent = backend->requests("/api/send_gift");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].headers.at("GameId"), a.gameId);
  EXPECT_EQ(sent[0].body["receiver"], b.socialId);
  EXPECT_FALSE(sent[0].body.contains("from"));
  EXPECT_FALSE(sent[0].body.contains("to"));
}

}  // namespace
