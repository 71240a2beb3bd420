// The cloud save over a scripted network: when it reloads and uploads, and what its replies do to the player's
// profile.
#include "backend/BHSaveLoadManager.h"

#include <gtest/gtest.h>

#include "backend/BHNetwork.h"
#include "backend/BHSerializer.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Backend.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHGiftsContainer.h"
#include "support/ScriptedNetwork.h"

namespace {

using profile_test::Dict;
using R = BHNetworkRequest;
constexpr char kSaveBase[] = "https://backend.test";

class BHSaveLoadManagerTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    network = testing_support::scriptBackend(kSaveBase);
    BHSaveLoadManager::infoSubject()
        .publisher()
        .sink([this](const std::string& t) { info.push_back(t); })
        .storeIn(sinks);
  }
  static BHSaveLoadManager& manager() { return BHSaveLoadManager::shared(); }

  void answer(R kind, const plat::Json& reply, double after = 0) {
    network->respond(
        kSaveBase + std::string(rawValue(kind)),
        plat::HttpResponse{.status = 200,
                           .body = plat::BackendSettings::current().cipher.seal(plat::json::compact(reply)).value()},
        after);
  }
  size_t sent(R kind) const {
    size_t count = 0;
    for (const auto& request : network->requests()) count += request.url.path == rawValue(kind);
    return count;
  }
  // The entry list of a server copy of the player's profile as it stands, with `coins` coins.
  static plat::Json copyWithCoins(int64_t coins) {
    auto user = BHProfile::user();
    const int64_t own = user->coins();
    user->setCoins(coins);
    auto copy = plat::json::parse(BHSerializer::jsonText(BHSerializer::serialize(*user)), false).value();
    user->setCoins(own);
    return copy;
  }

  std::shared_ptr<plat::ScriptedTransport> network;
  std::vector<std::string> info;
  plat::CancellableSet sinks;
};

TEST_F(BHSaveLoadManagerTest, ForegroundCyclesKeepOneTimerAndReloadEachTime) {
  answer(R::Creload, {{"result", "ok"}});
  answer(R::Save, {{"result", "ok"}});
  for (int i = 0; i < 6; ++i) manager().startAutosave();
  drain();
  EXPECT_EQ(sent(R::Creload), 6u);
  advance(BHSaveLoadManager::kAutosaveInterval);
  EXPECT_EQ(sent(R::Save), 1u) << "one timer, and the first tick always uploads";
  advance(BHSaveLoadManager::kAutosaveInterval);
  EXPECT_EQ(sent(R::Save), 1u) << "nothing changed since the accepted upload";
  BHProfile::user()->setXp(BHProfile::user()->xp() + 1);
  advance(BHSaveLoadManager::kAutosaveInterval);
  EXPECT_EQ(sent(R::Save), 2u);
}

TEST_F(BHSaveLoadManagerTest, NothingIsUploadedOnAFriendsFarm) {
  const int64_t nonce = BHProfile::user()->nonce();
  BHProfile::setCurrent(BHProfile::create(Dict{{"kGameId", "friend-1"}}, true));
  manager().save();
  drain();
  EXPECT_EQ(sent(R::Save), 0u);
  EXPECT_EQ(BHProfile::user()->nonce(), nonce);
}

// Offline play is no error: nothing is sent, and the log says nothing of a failed reply.
TEST_F(BHSaveLoadManagerTest, WithoutABackendNoUploadIsEvenBuilt) {
  const int64_t nonce = BHProfile::user()->nonce();
  plat::LogCapture capture;
  for (const char* base : {"", "http://backend.test", "not an address"}) {
    plat::Settings::shared().set("backend.baseUrl", base);
    manager().save();
    EXPECT_EQ(BHProfile::user()->nonce(), nonce) << base;
  }
  manager().startAutosave();  // reloads first
  drain();
  EXPECT_TRUE(network->requests().empty());
  EXPECT_FALSE(capture.contains("[SERVER]"));
}

TEST_F(BHSaveLoadManagerTest, ARefusedOrFailedUploadIsRetriedAtTheNextTick) {
  manager().startAutosave();
  answer(R::Save, {{"result", "err"}, {"errormsg", "busy"}});
  advance(BHSaveLoadManager::kAutosaveInterval);
  network->respond(kSaveBase + std::string(rawValue(R::Save)),
                   plat::NetError{.code = plat::NetError::TimedOut, .message = "timed out"});
  advance(BHSaveLoadManager::kAutosaveInterval);
  answer(R::Save, {{"result", "ok"}});
  advance(BHSaveLoadManager::kAutosaveInterval);
  advance(BHSaveLoadManager::kAutosaveInterval);
  EXPECT_EQ(sent(R::Save), 3u) << "refused, failed, accepted; then nothing new";
  EXPECT_FALSE(manager().saving());
}

TEST_F(BHSaveLoadManagerTest, VisitsAndInformationReachThePlayer) {
  struct Case {
    plat::Json reply;
    std::vector<std::string> shown;
    bool guests;
  };
  const Case cases[] = {
      {{{"visits_count", 1}}, {"1 player visited your farm!"}, true},
      {{{"visits_count", 3}, {"info", "Welcome back"}}, {"3 players visited your farm!"}, true},
      {{{"info", "Welcome back"}}, {"Welcome back"}, false},
      {{{"visits_count", "3"}}, {}, false},
  };
  for (const auto& c : cases) {
    info.clear();
    manager().hasNewGuests = false;
    answer(R::Save, c.reply);
    manager().save();
    drain();
    EXPECT_EQ(info, c.shown) << c.reply.dump();
    EXPECT_EQ(manager().hasNewGuests, c.guests) << c.reply.dump();
  }
}

TEST_F(BHSaveLoadManagerTest, ACorrectUploadBringsGiftsAndFriendRequests) {
  const plat::Json gift = {{"id", "g-1"},
                           {"from", {{"user_id", "fb-2"}, {"name", "Bo"}, {"level", 3}, {"os", "iOS"}}},
                           {"message", "hi"},
                           {"box_type", 1},
                           {"items", {{"seeds_0", 2}}}};
  profile_test::Recorder<bool> invites(BHProfile::invitesSubject());
  auto gifts = [] { return BHProfile::user()->giftsContainer->gifts.size(); };

  // A reload's "correct" news are not for it.
  answer(R::Creload, {{"result", "correct"}, {"data", {{"gifts", plat::json::compact(plat::Json::array({gift}))}}}});
  manager().startAutosave();
  drain();
  EXPECT_EQ(gifts(), 0u);

  answer(
      R::Save,
      {{"result", "correct"},
       {"data",
        {{"gifts", plat::json::compact(plat::Json::array({gift}))}, {"friendship_request", "[{\"name\":\"Cy\"}]"}}}});
  manager().save();
  drain();
  EXPECT_EQ(gifts(), 1u);
  EXPECT_EQ(BHProfile::user()->invitesString(), "[{\"name\":\"Cy\"}]");
  EXPECT_EQ(invites.values, std::vector<bool>{false});

  answer(R::Save, {{"result", "correct"}, {"data", {{"gifts", "not json"}}}});
  manager().save();
  drain();
  EXPECT_EQ(gifts(), 1u) << "unreadable gifts keep the received ones";
  answer(R::Save, {{"result", "correct"}, {"data", {{"gifts", "[]"}}}});
  manager().save();
  drain();
  EXPECT_EQ(gifts(), 0u);
}

TEST_F(BHSaveLoadManagerTest, ANewerCopyReplacesTheProfileUnlessItCrossesAnUploadOfOurs) {
  answer(R::Save, {{"result", "ok"}, {"data", copyWithCoins(500)}});
  manager().save();
  drain();
  EXPECT_EQ(BHProfile::user()->coins(), 500);

  // The first upload's copy arrives while the second, made after a purchase, is still on its way.
  answer(R::Save, {{"result", "ok"}, {"data", copyWithCoins(900)}}, 1);
  manager().save();
  BHProfile::user()->setCoins(480);
  answer(R::Save, {{"result", "ok"}}, 2);
  manager().save();
  advance(1.5);
  EXPECT_EQ(BHProfile::user()->coins(), 480);
  EXPECT_TRUE(manager().saving());
  advance(1);
  EXPECT_EQ(BHProfile::user()->coins(), 480);
  EXPECT_FALSE(manager().saving());

  // An older copy changes nothing, though the profile is rebuilt.
  auto before = BHProfile::user();
  BHProfile::user()->setXp(BHProfile::user()->xp() + 50);
  answer(R::Creload, {{"result", "ok"}, {"data", copyWithCoins(7)}});
  BHProfile::user()->setXp(BHProfile::user()->xp() + 50);
  manager().startAutosave();
  drain();
  EXPECT_NE(BHProfile::user(), before);
  EXPECT_EQ(BHProfile::user()->coins(), 480);
}

}  // namespace
