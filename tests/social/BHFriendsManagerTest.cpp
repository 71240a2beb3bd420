// The friends manager: the friend actions' bodies on the wire, the refusal of an action while the friend plays,
// the way home, the visit dates in the standard defaults, and coming home from a visit.
#include "social/BHFriendsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "backend/BHSerializer.h"
#include "platform/core/Defaults.h"
#include "platform/core/Json.h"
#include "platform/net/Backend.h"
#include "profile/ProfileFixture.h"
#include "support/ScriptedNetwork.h"

namespace {

using profile_test::Dict;
using profile_test::ProfileFixture;
constexpr char kActionsBase[] = "https://actions.test";

class BHFriendsManagerTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    network = testing_support::scriptBackend(kActionsBase);
  }

  // Every friend action is answered "ok", after that many seconds of the run loop's clock.
  void answerActions(double after = 0) {
    network->respond(
        std::string(kActionsBase) + "/api/friend_action",
        plat::HttpResponse{.status = 200,
                           .body = plat::BackendSettings::current().cipher.seal(R"({"result":"ok"})").value()},
        after);
  }

  // The bodies that reached the network, as JSON.
  std::vector<plat::Json> sentBodies() const {
    std::vector<plat::Json> bodies;
    for (const auto& request : network->requests()) {
      EXPECT_EQ(request.url.path, "/api/friend_action");
      bodies.push_back(plat::json::parse(plat::BackendSettings::current().cipher.open(request.body).value()).value());
    }
    return bodies;
  }

  std::shared_ptr<plat::ScriptedTransport> network;
};

TEST_F(BHFriendsManagerTest, EveryActionSendsItsBodyOrNothing) {
  auto& friends = BHFriendsManager::shared();
  BHDevice oven(DeviceType::oven);
  BHRack rack(RackType::center);
  rack.state = RackState::ready;
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* body;  // nullptr: nothing goes out
  };
  const Case cases[] = {
      {"the Christmas strain", [&] { friends.seedWeedAction("f1", 3, BHWeedType::XMas); },
       R"({"game_id":"f1","seed_weed":3,"weed_type":12})"},
      {"the ad fertiliser", [&] { friends.fertilizeWeedAction("f1", 0, BHWeedFertilizerType::AD); },
       R"({"fert":0,"fert_type":5,"game_id":"f1"})"},
      {"the alien ad fertiliser", [&] { friends.fertilizeAlienWeedAction("f1", 1, BHAlienFertilizerType::AD); },
       R"({"fert_alien":1,"fert_type":0,"game_id":"f1"})"},
      {"the alien fertiliser", [&] { friends.fertilizeAlienWeedAction("f1", 1, BHAlienFertilizerType::Alien); },
       R"({"fert_alien":1,"fert_type":1,"game_id":"f1"})"},
      {"no strain", [&] { friends.seedWeedAction("f1", 3, BHWeedType::None); }, nullptr},
      {"no fertiliser", [&] { friends.fertilizeWeedAction("f1", 3, BHWeedFertilizerType::None); }, nullptr},
      {"a record without a number", [&] { friends.playVinylAction("f1", BHVinyl::None); }, nullptr},
      {"a booster", [&] { friends.addBooster(BHBoosterType::x3, DeviceType::waxkit); },
       R"({"booster":"booster_x3","device_type":"waxkit"})"},
      {"an ingredient", [&] { friends.addRecieptElement(BHIngredient::bakingmix, 2, DeviceType::oven); },
       R"({"count":2,"device_type":"oven","ingredient":"bakingmix"})"},
      {"an empty device", [&] { friends.setDeviceStateAction("f1", oven); },
       R"({"game_id":"f1","set_device_state":"oven","state":0})"},
      {"a ready rack", [&] { friends.rackAction("f1", rack); }, R"({"game_id":"f1","rack":"center","state":2})"},
      {"a text action", [&] { friends.sendTextFriendAction("f1", "cash", "safe_action", "safeAction"); },
       R"({"game_id":"f1","safe_action":"cash"})"},
  };
  answerActions();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = network->requests().size();
    c.send();
    drain();
    const auto bodies = sentBodies();
    if (!c.body) {
      EXPECT_EQ(bodies.size(), before);
      continue;
    }
    ASSERT_EQ(bodies.size(), before + 1);
    EXPECT_EQ(bodies.back(), plat::Json::parse(c.body));
  }
  EXPECT_EQ(network->requests().back().headers[2].second, BHProfile::user()->gameId()) << "the player's own id";
}

TEST_F(BHFriendsManagerTest, ActionsTravelOneAtATimeInTheOrderTheyWereMade) {
  auto& friends = BHFriendsManager::shared();
  BHDevice oven(DeviceType::oven);
  answerActions(1);
  friends.setDeviceStateAction("f1", oven);
  oven.state = DeviceState::full;
  friends.setDeviceStateAction("f1", oven);
  friends.sendTextFriendAction("f1", "cash", "safe_action", "safeAction");
  drain();
  ASSERT_EQ(sentBodies().size(), 1u) << "the next leaves when the last is answered";
  // The later ones get an empty reply, a failure: it lets the next one go as an answer does.
  network->respond(std::string(kActionsBase) + "/api/friend_action", plat::HttpResponse{.status = 200, .body = ""});
  advance(1);
  const auto bodies = sentBodies();
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[0]["state"], 0);
  EXPECT_EQ(bodies[1]["state"], BHSerializer::deviceStateCode(oven));
  EXPECT_EQ(bodies[2]["safe_action"], "cash");
}

TEST_F(BHFriendsManagerTest, OnlyAnErrWhoseMessageHoldsFriendIsOnlineOffersTheWayHome) {
  int offered = 0;
  plat::CancellableSet sinks;
  BHFriendsManager::friendOnlineSubject().publisher().sink([&] { ++offered; }).storeIn(sinks);
  struct Case {
    BHNetwork::FailureInfo reply;
    bool offers;
  };
  const Case cases[] = {
      {{{"result", "err"}, {"errormsg", "friend is online"}}, true},
      {{{"result", "err"}, {"errormsg", "sorry, your friend is online now"}}, true},
      {{{"result", "err"}, {"errormsg", "Friend is online"}}, false},
      {{{"result", "ok"}, {"errormsg", "friend is online"}}, false},
      {{{"result", "err"}}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    const int before = offered;
    BHFriendsManager::defaultFailureAction(c.reply);
    EXPECT_EQ(offered - before, c.offers ? 1 : 0) << (c.reply.contains("errormsg") ? c.reply.at("errormsg") : "");
  }
  // Through the network: a refused action reaches the failure action that is set when the refusal comes.
  network->respond(std::string(kActionsBase) + "/api/friend_action",
                   plat::HttpResponse{.status = 200,
                                      .body = plat::BackendSettings::current()
                                                  .cipher.seal(R"({"result":"err","errormsg":"friend is online"})")
                                                  .value()});
  const auto& vinyls = allCases<BHVinyl>();
  BHFriendsManager::shared().playVinylAction(
      "f1", *std::find_if(vinyls.begin(), vinyls.end(), [](BHVinyl v) { return numericId(v).has_value(); }));
  std::string failedName;
  BHFriendsManager::shared().failureAction = [&](const auto&, const auto&, const std::string& name) {
    failedName = name;
  };
  drain();
  EXPECT_EQ(failedName, "playVinylAction");
}

TEST_F(BHFriendsManagerTest, HomeIsBySpaceshipWhenEitherRoomIsTheSpacebar) {
  auto friendFarm = BHProfile::create(Dict{{"kGameId", "friend-1"}}, true);
  BHProfile::setCurrent(friendFarm);
  struct Case {
    BHRoom own, shown;
    BHSegue segue;
  };
  for (auto [own, shown, segue] : {Case{BHRoom::Spacebar, BHRoom::Weed, BHSegue::SpaceshipTravelSegue},
                                   Case{BHRoom::Weed, BHRoom::Spacebar, BHSegue::SpaceshipTravelSegue},
                                   Case{BHRoom::Weed, BHRoom::RV, BHSegue::GoHomeSegue}}) {
    BHProfile::user()->setCurrentRoom(own, false, std::nullopt);
    friendFarm->setCurrentRoom(shown, false, std::nullopt);
    std::optional<BHSegue> performed;
    auto sink = BHFriendsManager::goHomeSubject().publisher().sink([&](const BHSegue& s) { performed = s; });
    BHFriendsManager::shared().goBackHome();
    EXPECT_EQ(performed, segue) << rawValue(own) << " " << rawValue(shown);
  }
}

TEST_F(BHFriendsManagerTest, VisitDatesLiveInOneDictionaryWhichClearingEmptiesWhole) {
  auto& friends = BHFriendsManager::shared();
  auto& defaults = plat::Defaults::standard();
  BHProfile::user()->setXp(7);
  defaults.setObject(BHFriendsManager::kVisitDatesKey,
                     plat::Value(plat::Value::Dict{{"s3", plat::Date{300}}, {"s4", std::string("not a date")}}));
  friends.friendsList = {{"s1", plat::Date{100}}, {"kXP", plat::Date{200}}};
  friends.saveFriendsList();
  EXPECT_EQ(storedValue("kXP"), ProfileValue(int64_t{7})) << "a friend id never becomes a key of its own";

  friends.friendsList.clear();
  for (const char* id : {"s1", "s3", "s4", "s5"}) friends.loadFriendDate(id);
  EXPECT_EQ(friends.friendsList,
            (std::map<std::string, plat::Date, std::less<>>{{"s1", plat::Date{100}}, {"s3", plat::Date{300}}}));

  friends.friendsList.clear();  // a fresh launch: nothing loaded yet
  friends.clearFriendsList();
  EXPECT_FALSE(defaults.getObject(BHFriendsManager::kVisitDatesKey)) << "earlier launches' dates go too";
  EXPECT_EQ(storedValue("kXP"), ProfileValue(int64_t{7}));
}

TEST_F(BHFriendsManagerTest, ComingHomeShowsTheOwnProfile) {
  BHProfile::setCurrent(BHProfile::create(Dict{{"kGameId", "friend-1"}}, true));
  BHFriendsManager::shared().returnToOwnProfile();
  EXPECT_TRUE(BHProfile::isUserShown());
}

}  // namespace
