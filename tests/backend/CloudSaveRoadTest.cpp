// The cloud save against the loopback backend, the game running headless: a new player's account and copy, a
// friend's watering coming home, a friend's invitation arriving with the next upload, a purchase that a crossing
// copy must not undo, and an unreadable reload reply.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>

#include "app/AppShellFixture.h"
#include "backend/BHNetwork.h"
#include "backend/BHSaveLoadManager.h"
#include "backend/BHSerializer.h"
#include "plants/BHWeed.h"
#include "support/GameBackend.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "ui/BHAlertView.h"
#include "ui/BHBadgeView.h"

namespace {

using testing_support::TestBackend;

class CloudSaveRoadTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    backend = testing_support::startGameBackend(folder.path(), 90);
    ASSERT_TRUE(backend);
  }
  void TearDown() override {
    if (backend) backend->stop();
    AppShellTest::TearDown();
  }

  static BHSaveLoadManager& saves() { return BHSaveLoadManager::shared(); }
  // The first reload and upload of a new player, which open the account.
  int64_t openAccount() {
    saves().startAutosave();
    EXPECT_TRUE(app.waitUntil([&] { return backend->requests("/api/creload").size() == 1; }, 20));
    uploadAndWait();
    auto id = backend->withState([](auto& state) { return state.gameIdOf(BHProfile::user()->gameId()); });
    EXPECT_TRUE(id);
    return id.value_or(0);
  }
  void uploadAndWait() {
    saves().save();
    EXPECT_TRUE(app.waitUntil([] { return !saves().saving(); }, 20));
  }
  plat::Value::Array copyOf(int64_t id) {
    auto copy = backend->withState([id](auto& state) { return state.copyOf(id); });
    auto value = plat::json::toValue(copy.value_or(plat::Json::array()));
    const auto* entries = value ? value->getIf<plat::Value::Array>() : nullptr;
    return entries ? *entries : plat::Value::Array{};
  }

  testing_support::TempDir folder;
  std::unique_ptr<TestBackend> backend;
};

TEST_F(CloudSaveRoadTest, ANewPlayersCopyRebuildsTheProfileAndAFriendsWateringComesHome) {
  mainScreen();
  auto user = BHProfile::user();
  user->setCoins(321);
  user->setFreeCash(4500);
  const int64_t id = openAccount();

  // The backend's copy, read back, rebuilds the profile that was uploaded.
  const plat::Json uploaded = backend->requests("/api/save").back().body;
  auto rebuilt = BHProfile::create(BHSerializer::deserialize(copyOf(id), "", user->name(), user->gameId(),
                                                             rawValue(user->level()), user->xp(), false),
                                   true);
  std::map<std::string, std::string> again;
  for (const auto& entry : BHSerializer::serialize(*rebuilt)) again.emplace(entry.key, entry.value);
  const std::set<std::string> unread{"ukey", "room", "rasta_cap_high_used", "pushToken", "t"};
  ASSERT_TRUE(uploaded.is_array());
  for (const auto& entry : uploaded) {
    for (const auto& [key, value] : entry.items()) {
      if (unread.contains(key)) continue;
      EXPECT_EQ(again[key], value.get<std::string>()) << key;
    }
  }
  EXPECT_EQ(again["coins"], "321");

  // A friend waters the first pot on the backend's copy; the next upload's reply brings it home.
  backend->withState([id](auto& state) { return state.changeAsFriend(id, "p_water_0", "Integer", "77"); });
  uploadAndWait();
  EXPECT_EQ(BHProfile::current(), BHProfile::user());
  EXPECT_EQ(BHProfile::current()->weedPots()[0]->water, 77);
}

TEST_F(CloudSaveRoadTest, AFriendsInvitationArrivesWithTheNextUploadAndShowsOnTheFriendsButton) {
  BHProfile::user()->setLevel(BHLevel::Strains);  // the friends button shows from this level on
  mainScreen();
  const int64_t id = openAccount();
  auto user = BHProfile::user();
  const std::string own = user->gameId(), friendId = "game-friend";
  const auto socialId = backend->withState([id](auto& state) { return state.socialIdOf(id); });
  ASSERT_TRUE(socialId);
  backend->withState([&](auto& state) {
    return state.handle(
        {.path = "/api/save",
         .gameId = friendId,
         .body = plat::Json::array({{{"nonce", "1"}, {"t", "Integer"}}, {{"name", "Bo"}, {"t", "String"}}})});
  });

  // The friend adds the player from the invite link, in the friend's own game.
  user->setGameId(friendId);
  auto added = std::make_shared<std::atomic<int>>(0);  // 1 accepted, 2 refused; outlives a timed-out wait
  BHNetwork::sendNewFriendsRequest(BHNetworkRequest::NewFriendsAddFriend,
                                   BHNetwork::jsonString({{"social_id", *socialId}}),
                                   [added](const BHNetwork::FriendsReply& reply) { added->store(reply.ok() ? 1 : 2); });
  ASSERT_TRUE(app.waitUntil([&] { return added->load() != 0; }, 20));
  ASSERT_EQ(added->load(), 1) << "the friend's add was refused";
  user->setGameId(own);
  ASSERT_EQ(user->invitesCount(), 0);

  uploadAndWait();
  app.drain();
  EXPECT_EQ(user->invitesCount(), 1);
  auto* badge = dynamic_cast<BHBadgeView*>(app.find("dashboard.invites"));
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text, "1");
  EXPECT_FALSE(badge->isHidden());
  ASSERT_NE(badge->superview(), nullptr);
  EXPECT_EQ(badge->superview()->accessibilityId(), "dashboard.friends");
  EXPECT_FALSE(badge->superview()->isHidden());
}

TEST_F(CloudSaveRoadTest, APurchaseMadeWhileAnUploadIsOnItsWaySurvivesACrossingCopy) {
  mainScreen();
  const int64_t id = openAccount();
  // The first upload's reply is a copy from before the purchase; the second upload leaves after the purchase.
  backend->script("/api/save",
                  {.json = {{"result", "ok"}, {"data", plat::json::fromValue(plat::Value(copyOf(id)))}}, .delay = 1});
  saves().save();
  backend->script("/api/save", {.delay = 2, .ownAnswer = true});
  BHProfile::user()->addItem(BHItem::Fridge);  // asks for an upload itself
  ASSERT_TRUE(app.waitUntil([] { return !saves().saving(); }, 20));
  EXPECT_EQ(backend->requests("/api/save").size(), 3u);
  EXPECT_TRUE(BHProfile::user()->items().contains(BHItem::Fridge));
}

TEST_F(CloudSaveRoadTest, AnUnreadableReloadShowsOneErrorAlertAndNoneOnceSilenced) {
  auto alert = [&] { return dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId)); };
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);  // the launch's own reload, and the intro comic up
  ASSERT_TRUE(app.waitUntil([&] { return backend->requests("/api/creload").size() == 1; }, 20));
  backend->script("/api/creload", {.raw = "no cipher text at all"});
  saves().startAutosave();
  ASSERT_TRUE(app.waitUntil([&] { return alert() != nullptr; }, 20));
  EXPECT_EQ(alert()->buttonTitles, (std::vector<std::string>{"OK", "REPORT"}));
  EXPECT_TRUE(app.find("alert.checkbox"));

  // "Do not show" ticked: the next unreadable reply of the day shows nothing.
  app.advance(0.5);  // the fade in
  ASSERT_TRUE(app.tap("alert.checkbox"));
  ASSERT_TRUE(BHProfile::user()->showAlert());
  alert()->dismiss();
  app.advance(1);
  ASSERT_EQ(alert(), nullptr);
  backend->script("/api/creload", {.raw = "still no cipher text"});
  saves().startAutosave();
  ASSERT_TRUE(app.waitUntil([&] { return backend->requests("/api/creload").size() == 3; }, 20));
  app.advance(1);
  app.waitUntil([&] { return alert() != nullptr; }, 1);
  EXPECT_EQ(alert(), nullptr);
}

}  // namespace
