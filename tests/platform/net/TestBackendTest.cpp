// The loopback backend through a small client of its own (sealed bodies, the game's headers, over TLS): what each
// path answers, what it refuses, the rules of the stored copy and of the news, scripted faults and its bounds.
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include "platform/net/Backend.h"
#include "platform/net/Http.h"
#include "support/PlatformTest.h"
#include "support/TempDir.h"

namespace {

using plat::Json;
using testing_support::TestBackend;

struct BackendPlayer {
  std::string gameId, device = "device-1";
};

class TestBackendTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    backend = start({});
    ASSERT_TRUE(backend);
    client = plat::HttpClient({.caFile = backend->caFile()});
  }

  std::unique_ptr<TestBackend> start(TestBackend::Options options) {
    options.folder = dir.path();
    auto started = TestBackend::start(std::move(options));
    EXPECT_TRUE(started) << started.error().message;
    return started ? std::move(*started) : nullptr;
  }

  // The raw exchange: the game's headers, the body as given.
  plat::HttpResult post(const std::string& path, const std::string& body, const std::optional<BackendPlayer>& who) {
    plat::HttpRequest request{.method = "POST", .url = *plat::Url::parse(backend->baseUrl() + path), .body = body};
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "text/plain"}};
    if (who) request.headers.emplace_back("GameId", who->gameId);
    request.headers.emplace_back("DeviceId", who ? who->device : "unknown");
    request.headers.emplace_back("User-Agent", "BH2 iOS v2.0.0.1");
    return client.sendBlocking(std::move(request));
  }
  // A sealed request and its opened reply (null when it does not open).
  Json call(const BackendPlayer& who, const std::string& path, const Json& body = Json::object()) {
    auto reply = post(path, cipher.seal(plat::json::compact(body)).value(), who);
    EXPECT_TRUE(reply && reply->status == 200) << path;
    if (!reply) return nullptr;
    auto opened = cipher.open(reply->body);
    return opened ? plat::json::parse(*opened).valueOr(nullptr) : nullptr;
  }
  static Json copy(int nonce, const std::string& name, std::vector<std::pair<std::string, std::string>> more = {}) {
    Json list = {{{"ukey", "secret"}, {"t", "String"}},  {{"nonce", std::to_string(nonce)}, {"t", "Integer"}},
                 {{"name", name}, {"t", "String"}},      {{"level", "7"}, {"t", "Integer"}},
                 {{"p_state_0", "3"}, {"t", "Integer"}}, {{"pushToken", "abcd"}, {"t", "String"}}};
    for (auto& [key, value] : more) list.push_back({{key, value}, {"t", "Integer"}});
    return list;
  }
  static std::optional<std::string> entry(const Json& list, const std::string& key) {
    for (const Json& e : list) {
      if (e.contains(key)) return e[key].get<std::string>();
    }
    return std::nullopt;
  }
  int64_t idOf(const BackendPlayer& who) {
    return backend->withState([&](auto& state) { return state.gameIdOf(who.gameId).value_or(0); });
  }
  std::string socialIdOf(const BackendPlayer& who) {
    const int64_t id = idOf(who);
    return backend->withState([&](auto& state) { return state.socialIdOf(id).value_or(""); });
  }
  void lastActive(const BackendPlayer& who, double secondsAgo) {
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const int64_t id = idOf(who);
    backend->withState([&](auto& state) { return state.setLastActivity(id, now - secondsAgo); });
  }
  // Two players with copies who are friends, neither active just now.
  void makeFriends(const BackendPlayer& a, const BackendPlayer& b) {
    call(a, "/api/save", copy(1, "Alice"));
    call(b, "/api/save", copy(1, "Bob"));
    ASSERT_EQ(call(a, "/api/friends/add", {{"social_id", socialIdOf(b)}})["result"], "ok");
    auto news = call(b, "/api/save", copy(2, "Bob"));
    auto invites = plat::json::parse(news["data"]["friendship_request"].get<std::string>()).value();
    ASSERT_EQ(invites.size(), 1u);
    ASSERT_EQ(call(b, "/api/friends/accept", {{"request_id", invites[0]["request_id"]}})["result"], "ok");
    lastActive(a, 600);
    lastActive(b, 600);
  }

  testing_support::TempDir dir;
  std::unique_ptr<TestBackend> backend;
  plat::BodyCipher cipher = plat::BackendSettings::current().cipher;
  plat::HttpClient client{{}};
  BackendPlayer alice{"credential-alice"}, bob{"credential-bob"};
};

TEST_F(TestBackendTest, TheFirstSaveOpensAnAccountAndTheHigherNonceKeepsTheCopy) {
  EXPECT_EQ(call({""}, "/api/save", copy(1, "Alice"))["errormsg"], "no game id");
  EXPECT_EQ(call(alice, "/api/friends/id")["errormsg"], "no account");
  EXPECT_EQ(call(alice, "/api/save", Json::object())["result"], "err") << "a save is a list";

  auto first = call(alice, "/api/save", copy(2, "Alice"));
  EXPECT_EQ(first["result"], "correct");
  EXPECT_EQ(first["data"], (Json{{"gifts", "[]"}, {"friendship_request", "[]"}}));
  auto older = call(alice, "/api/save", copy(1, "Old Alice"));
  EXPECT_EQ(older["result"], "ok");
  EXPECT_EQ(entry(older["data"], "name"), "Alice") << "the older upload gets the stored copy";

  BackendPlayer otherDevice{alice.gameId, "device-2"};
  EXPECT_EQ(entry(call(otherDevice, "/api/creload", {{"nonce", 3}})["data"], "nonce"), "2");
  EXPECT_EQ(call(otherDevice, "/api/save", copy(5, "Alice on 2"))["result"], "correct");
  EXPECT_EQ(entry(call(alice, "/api/creload", {{"nonce", 6}})["data"], "name"), "Alice on 2")
      << "a change from another device is sent until this device's upload is stored";
  EXPECT_EQ(entry(call(alice, "/api/save", copy(4, "Alice"))["data"], "name"), "Alice on 2");
  EXPECT_EQ(call(alice, "/api/save", copy(6, "Alice"))["result"], "correct");
  EXPECT_FALSE(call(alice, "/api/creload", {{"nonce", 7}}).contains("data"));
  EXPECT_EQ(call(alice, "/api/verify")["errormsg"], "not supported by this backend");
}

TEST_F(TestBackendTest, FriendsAreFoundInvitedAndAnsweredOnlyByTheInvited) {
  call(alice, "/api/save", copy(1, "Alice"));
  call(bob, "/api/save", copy(1, "Bobby"));
  auto hits = call(alice, "/api/friends/search", {{"search", "bob"}});
  ASSERT_EQ(hits["data"].size(), 1u);
  EXPECT_EQ(hits["data"][0]["status"], "available");
  EXPECT_EQ(hits["data"][0]["social_id"], socialIdOf(bob));
  EXPECT_EQ(hits["data"][0].dump().find("credential"), std::string::npos) << "no game id credential";
  EXPECT_EQ(call(alice, "/api/friends/search", {{"search", socialIdOf(bob)}})["data"].size(), 1u);

  ASSERT_EQ(call(alice, "/api/friends/add", {{"social_id", socialIdOf(bob)}})["result"], "ok");
  EXPECT_EQ(call(alice, "/api/friends/add", {{"social_id", socialIdOf(bob)}})["errormsg"], "already invited");
  EXPECT_EQ(call(alice, "/api/friends/add", {{"social_id", socialIdOf(alice)}})["errormsg"], "that is you");
  auto invites =
      plat::json::parse(call(bob, "/api/save", copy(2, "Bobby"))["data"]["friendship_request"].get<std::string>())
          .value();
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_EQ(invites[0]["name"], "Alice");
  const Json answer = {{"request_id", invites[0]["request_id"]}};
  EXPECT_EQ(call(alice, "/api/friends/accept", answer)["errormsg"], "no such invite") << "only the invited answers";
  EXPECT_EQ(call(bob, "/api/friends/accept", answer)["result"], "ok");
  EXPECT_EQ(call(bob, "/api/friends/reject", answer)["errormsg"], "no such invite") << "answered once";

  auto list = call(alice, "/api/friends/get");
  ASSERT_EQ(list["data"].size(), 1u);
  EXPECT_EQ(list["data"][0]["status"], "ok");
  EXPECT_EQ(list["data"][0]["game_id"], idOf(bob));
  EXPECT_EQ(list["data"][0]["name"], "Bobby");
  EXPECT_EQ(list["fb_linked"], false);
  EXPECT_EQ(call(alice, "/api/friends/del", {{"social_id", socialIdOf(bob)}})["result"], "ok");
  EXPECT_EQ(call(alice, "/api/visit", {{"game_id", idOf(bob)}})["errormsg"], "not a friend");
}

TEST_F(TestBackendTest, AVisitShowsTheCopyWithoutItsSecretsAndFriendActionsChangeIt) {
  makeFriends(alice, bob);
  lastActive(bob, 30);
  EXPECT_EQ(call(alice, "/api/visit", {{"game_id", idOf(bob)}, {"x_time", 1}})["errormsg"], "friend is online");
  lastActive(bob, 600);
  auto visit = call(alice, "/api/visit", {{"game_id", idOf(bob)}, {"x_time", 1}});
  EXPECT_EQ(visit["result"], "ok");
  EXPECT_EQ(entry(visit["data"], "name"), "Bob");
  EXPECT_FALSE(entry(visit["data"], "ukey")) << "the credential stays with its owner";
  EXPECT_FALSE(entry(visit["data"], "pushToken"));

  const std::string bobId = std::to_string(idOf(bob));
  struct Refused {
    Json body;
    const char* why;
  };
  for (const Refused& r : {Refused{{{"water_weed", 9}, {"volume", 20}, {"game_id", bobId}}, "no such pot"},
                           Refused{{{"water_weed", 0}, {"water_type", "watering_2"}, {"volume", 0}, {"game_id", bobId}},
                                   "no watering of that bottle and volume"},
                           Refused{{{"water_weed", 0}, {"volume", 20}, {"game_id", "999"}}, "not a friend"},
                           Refused{{{"dance", 1}, {"game_id", bobId}}, "no such action"}}) {
    EXPECT_EQ(call(alice, "/api/friend_action", r.body)["errormsg"], r.why) << r.body.dump();
  }
  ASSERT_EQ(call(alice, "/api/friend_action",
                 {{"water_weed", 0}, {"water_type", "watering_2"}, {"volume", 20}, {"game_id", bobId}})["result"],
            "ok");
  ASSERT_EQ(
      call(alice, "/api/friend_action", {{"ingredient", "milk"}, {"device_type", "choco"}, {"count", 1}})["result"],
      "ok")
      << "to the friend last visited";

  auto news = call(bob, "/api/save", copy(3, "Bob"));
  EXPECT_EQ(news["result"], "ok");
  EXPECT_EQ(entry(news["data"], "p_water_0"), "20") << "the friend's change is sent to the owner";
  EXPECT_EQ(news["visits_count"], 1);
  EXPECT_EQ(entry(call(bob, "/api/save", copy(4, "Bob"))["data"], "p_water_0"), "20")
      << "until an upload of the owner holds it";
  const auto wateredAt = entry(news["data"], "p_water_time_0").value_or("");
  EXPECT_EQ(call(bob, "/api/save", copy(5, "Bob", {{"p_water_0", "20"}, {"p_water_time_0", wateredAt}}))["result"],
            "correct");

  auto log = call(bob, "/api/visits_log");
  ASSERT_EQ(log["data"].size(), 1u);
  EXPECT_EQ(log["data"][0]["social_id"], socialIdOf(alice));
  EXPECT_EQ(log["data"][0]["is_new"], true);
  EXPECT_EQ(call(bob, "/api/visits_log")["data"][0]["is_new"], false);
}

TEST_F(TestBackendTest, GiftsReachFriendsWithinTheLimitsOnceAndUntilAccepted) {
  makeFriends(alice, bob);
  auto gift = [&](Json items, std::string id = "g1") {
    return Json{{"id", id},      {"receiver", socialIdOf(bob)}, {"message", "for you"},
                {"box_type", 2}, {"items", std::move(items)},   {"position", {{"x", 0.5}, {"y", 0.25}}}};
  };
  for (const Json& items : {Json{{"weed_bush", 3}}, Json{{"seeds_0", 0}}, Json{{"cash", 1'000'001}},
                            Json{{"weed", 100'001}}, Json::object()}) {
    EXPECT_EQ(call(alice, "/api/send_gift", gift(items))["result"], "err") << items.dump();
  }
  auto stranger = gift({{"cash", 5}});
  stranger["receiver"] = "s-nobody";
  EXPECT_EQ(call(alice, "/api/send_gift", stranger)["errormsg"], "not a friend");
  EXPECT_EQ(call(alice, "/api/send_gift", gift({{"cash", 1'000'000}, {"seeds_0", 2}}))["result"], "ok");
  EXPECT_EQ(call(alice, "/api/send_gift", gift({{"cash", 9}}))["result"], "ok") << "the same id is kept once";

  auto received = [&](int nonce, std::vector<std::pair<std::string, std::string>> more = {}) {
    auto reply = call(bob, "/api/save", copy(nonce, "Bob", std::move(more)));
    return plat::json::parse(reply["data"]["gifts"].get<std::string>()).value();
  };
  auto gifts = received(3);
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_EQ(gifts[0]["items"], (Json{{"cash", 1'000'000}, {"seeds_0", 2}}));
  EXPECT_EQ(gifts[0]["from"]["social_id"], socialIdOf(alice));
  EXPECT_EQ(gifts[0]["from"]["name"], "Alice");
  EXPECT_EQ(gifts[0].dump().find("credential"), std::string::npos);
  EXPECT_EQ(received(4).size(), 1u) << "delivered until accepted";
  EXPECT_TRUE(received(5, {{"gifts", R"([{"id":"g1"}])"}}).empty());
}

// A friend's action and a gift carry only what the game can send: the game's names of devices, items, strains and
// bottles, whole numbers where it sends them and within what it sends. Anything else is answered with "err" (never
// a server error) and leaves the friend's copy and gifts as they were.
TEST_F(TestBackendTest, FriendActionsAndGiftsCarryOnlyWhatTheGameCanSend) {
  makeFriends(alice, bob);
  call(bob, "/api/save", copy(3, "Bob", {{"aw_state_0", "0"}, {"b_state_0", "0"}}));
  lastActive(bob, 600);
  ASSERT_EQ(call(alice, "/api/visit", {{"game_id", idOf(bob)}})["result"], "ok");
  const std::string bobId = std::to_string(idOf(bob));
  auto onBobsFarm = [&](Json body) {
    body["game_id"] = bobId;
    return body;
  };
  // What the game sends, one of each action.
  for (const Json& body :
       {onBobsFarm({{"safe_action", "cash"}}), onBobsFarm({{"collect_high", "bbq_grill"}}),
        Json{{"booster", "booster_x3"}, {"device_type", "gold_grinder"}},
        Json{{"ingredient", "weed"}, {"device_type", "choco"}, {"count", 220}},
        onBobsFarm({{"set_device_state", "crystallizer"}, {"state", 61}}),
        onBobsFarm({{"seed_weed", 0}, {"weed_type", 12}}), onBobsFarm({{"fert", 0}, {"fert_type", 5}}),
        onBobsFarm({{"water_weed", 0}, {"water_type", "watering_0"}, {"volume", 46}}),
        onBobsFarm({{"cut_weed", 0}, {"volume", 40}}), onBobsFarm({{"seed_alien_weed", 0}, {"weed_type", 4}}),
        onBobsFarm({{"fert_alien", 0}, {"fert_type", 1}}),
        onBobsFarm({{"water_alien_weed", 0}, {"water_type", "watering_4"}, {"volume", 60}}),
        onBobsFarm({{"seed_backyard", 0}, {"weed_type", 4}}), onBobsFarm({{"rack", "center"}, {"state", 2}}),
        onBobsFarm({{"play_vinyl", 27}}),
        onBobsFarm({{"set_weed_machine_state", 1}, {"loadedCash", 4500}, {"ready_interval", 35640.5}}),
        onBobsFarm({{"set_weed_machine_state", 0}, {"loadedCash", 0}, {"ready_interval", 0}})}) {
    EXPECT_EQ(call(alice, "/api/friend_action", body)["result"], "ok") << body.dump();
  }
  const auto bobsCopy = [&] {
    const int64_t id = idOf(bob);
    return backend->withState([&](auto& state) { return state.copyOf(id).value_or(Json()); });
  };
  const Json before = bobsCopy();

  constexpr int64_t kLargest = INT64_MAX;
  for (const Json& body : {
           onBobsFarm({{"safe_action", "coins"}}),
           onBobsFarm({{"collect_high", "anything"}}),
           Json{{"booster", "booster_x9"}, {"device_type", "oven"}},
           Json{{"booster", "booster_x2"}, {"device_type", "cash"}},
           Json{{"ingredient", "weed"}, {"device_type", "choco"}, {"count", kLargest}},
           Json{{"ingredient", "milk"}, {"device_type", "choco"}, {"count", "1"}},
           Json{{"ingredient", "gold"}, {"device_type", "choco"}, {"count", 1}},
           onBobsFarm({{"set_device_state", R"(x_state","cash)"}, {"state", 1}}),
           onBobsFarm({{"set_device_state", "oven"}, {"state", kLargest}}),
           onBobsFarm({{"set_device_state", "oven"}, {"state", 1.5}}),
           onBobsFarm({{"seed_weed", "0"}, {"weed_type", 1}}),
           onBobsFarm({{"seed_weed", 0}, {"weed_type", 13}}),
           onBobsFarm({{"seed_backyard", 0}, {"weed_type", 5}}),
           onBobsFarm({{"fert", 0}, {"fert_type", -1}}),
           onBobsFarm({{"fert_alien", 0}, {"fert_type", 2}}),
           onBobsFarm({{"water_weed", 0}, {"water_type", "watering_0"}, {"volume", 1e300}}),
           onBobsFarm({{"water_weed", 0}, {"water_type", "watering_0"}, {"volume", 10.5}}),
           onBobsFarm({{"water_weed", 0}, {"water_type", "bucket"}, {"volume", 10}}),
           onBobsFarm({{"water_backyard", 0}, {"water_type", "watering_2"}, {"volume", 101}}),
           onBobsFarm({{"cut_backyard", 0}, {"volume", kLargest}}),
           onBobsFarm({{"cut_alien_weed", 0}, {"volume", -5}}),
           onBobsFarm({{"rack", "left"}, {"state", "1"}}),
           onBobsFarm({{"play_vinyl", 12}}),
           onBobsFarm({{"set_weed_machine_state", 1}, {"loadedCash", kLargest}, {"ready_interval", 1.0}}),
           onBobsFarm({{"set_weed_machine_state", 0}, {"loadedCash", 500}, {"ready_interval", 0}}),
           onBobsFarm({{"set_weed_machine_state", 1}, {"loadedCash", 500}}),
           onBobsFarm({{"set_weed_machine_state", 2}, {"loadedCash", 0}, {"ready_interval", 0}}),
       }) {
    auto reply = post("/api/friend_action", cipher.seal(plat::json::compact(body)).value(), alice);
    ASSERT_TRUE(reply) << body.dump();
    EXPECT_EQ(reply->status, 200) << body.dump();
    auto opened = plat::json::parse(cipher.open(reply->body).valueOr("")).valueOr(nullptr);
    EXPECT_EQ(opened.value("result", ""), "err") << body.dump();
  }
  EXPECT_EQ(bobsCopy(), before) << "no refused action changes the friend's copy";
}

TEST_F(TestBackendTest, AGiftCarriesOnlyWhatTheGameCanSend) {
  makeFriends(alice, bob);
  constexpr int64_t kLargest = INT64_MAX;
  auto gift = [&](Json items, Json position = {{"x", 0.5}, {"y", 1.0}}) {
    return Json{{"id", "g-" + std::to_string(items.dump().size())},
                {"receiver", socialIdOf(bob)},
                {"message", "for you"},
                {"box_type", 4},
                {"items", std::move(items)},
                {"position", std::move(position)}};
  };
  for (const Json& body :
       {gift({{"rosin", kLargest}}), gift({{"watering_0", 100'001}}), gift({{"cash", 1.0}}), gift({{"seeds_0", "2"}}),
        gift({{"alien_seeds_5", 1}}), gift({{"cash", 5}}, nullptr), gift({{"cash", 5}}, {{"x", "left"}, {"y", 0.5}}),
        gift({{"cash", 5}}, {{"x", 0.5}}), gift({{"cash", 5}}, {{"x", 0.5}, {"y", 1.5}})}) {
    EXPECT_EQ(call(alice, "/api/send_gift", body)["result"], "err") << body.dump();
  }
  auto boxOfFive = gift({{"cash", 5}});
  boxOfFive["box_type"] = 5;
  EXPECT_EQ(call(alice, "/api/send_gift", boxOfFive)["result"], "err") << "the player chooses among five papers";
  EXPECT_EQ(call(alice, "/api/send_gift",
                 gift({{"rosin", 100'000}, {"watering_0", 100'000}, {"cash", 1'000'000}, {"vinyl_27", 1}}))["result"],
            "ok");
  auto news = call(bob, "/api/save", copy(3, "Bob"));
  auto gifts = plat::json::parse(news["data"]["gifts"].get<std::string>()).value();
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_EQ(gifts[0]["position"], (Json{{"x", 0.5}, {"y", 1.0}}));
}

TEST_F(TestBackendTest, ASignInOpensTheLinkedAccountAndRemovalTakesOnlyTheCallers) {
  call(alice, "/api/save", copy(3, "Alice"));
  EXPECT_EQ(call(alice, "/api/fb_link", {{"fb", "token-1"}})["errormsg"], "the sign-in could not be verified");
  backend->withState([](auto& state) {
    state.registerFacebookToken("token-1", "fb-alice");
    return 0;
  });
  EXPECT_EQ(call(alice, "/api/fb_link", {{"fb", "token-1"}})["from_fb"], true);
  BackendPlayer newPhone{"credential-new-phone", "device-9"};
  auto linked = call(newPhone, "/api/fb_link", {{"fb", "token-1"}});
  EXPECT_EQ(linked["result"], "ok");
  EXPECT_EQ(entry(linked["data"], "name"), "Alice");
  EXPECT_EQ(idOf(newPhone), idOf(alice)) << "the new game id opens the linked account";
  backend->script("/api/fb_link", {.json = {{"result", "more"}}});
  EXPECT_EQ(call(newPhone, "/api/fb_link", {{"fb", "token-1"}})["result"], "more");

  call(bob, "/api/save", copy(1, "Bob"));
  EXPECT_EQ(call(newPhone, "/api/remove")["result"], "ok");
  EXPECT_EQ(idOf(alice), 0) << "the caller's account is gone";
  EXPECT_NE(idOf(bob), 0);
}

TEST_F(TestBackendTest, ScriptedRepliesReplaceTheNextAnswerOnTheirPath) {
  call(alice, "/api/save", copy(1, "Alice"));
  struct Case {
    TestBackend::Scripted reply;
    int status;
    std::string body;  // as it arrives; "sealed:" + JSON for a sealed one
  };
  for (const Case& c :
       {Case{{.raw = "plain text"}, 200, "plain text"}, Case{{.raw = ""}, 200, ""},
        Case{{.raw = "AAAAAAAAAAAAAAAAAAAAAA=="}, 200, "AAAAAAAAAAAAAAAAAAAAAA=="},
        Case{{.status = 500, .raw = "down"}, 500, "down"}, Case{{.json = Json::array({1, 2})}, 200, "sealed:[1,2]"},
        Case{{.json = {{"result", "err"}}}, 200, R"(sealed:{"result":"err"})"},
        Case{{.json = {{"result", "err"}, {"errormsg", "busy"}}, .delay = 0.2},
             200,
             R"(sealed:{"errormsg":"busy","result":"err"})"}}) {
    backend->script("/api/friends/id", c.reply);
    auto reply = post("/api/friends/id", cipher.seal("{}").value(), alice);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    const std::string body =
        c.body.starts_with("sealed:") ? "sealed:" + cipher.open(reply->body).valueOr("?") : reply->body;
    EXPECT_EQ(body, c.body);
  }
  EXPECT_EQ(call(alice, "/api/friends/id")["data"]["social_id"], socialIdOf(alice)) << "the script is used up";
  auto undecryptable = post("/api/friends/id", "not sealed", alice);
  EXPECT_EQ(plat::json::parse(cipher.open(undecryptable->body).value()).value()["errormsg"], "the body does not open");
  EXPECT_EQ(backend->requests("/api/friends/id").size(), 9u);
  EXPECT_EQ(backend->requests("/api/friends/id")[0].headers.at("GameId"), alice.gameId);
}

TEST_F(TestBackendTest, TheBackendKeepsToItsBounds) {
  backend = start({.maxBodyBytes = 1000, .keptRequests = 2, .limits = {.maxAccounts = 1}});
  client = plat::HttpClient({.caFile = backend->caFile()});
  EXPECT_EQ(post("/api/save", std::string(2000, 'x'), alice)->status, 413);
  EXPECT_EQ(call(alice, "/api/save", copy(1, "Alice"))["result"], "correct");
  EXPECT_EQ(call(bob, "/api/save", copy(1, "Bob"))["errormsg"], "no more accounts on this backend");
  EXPECT_EQ(post("/api/nothing", "", alice)->status, 404);
  // Only the newest requests of a path are kept, each with its own reply.
  EXPECT_EQ(call(alice, "/api/save", copy(2, "Alice"))["result"], "correct");
  const auto kept = backend->requests("/api/save");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].headers.at("GameId"), bob.gameId);
  EXPECT_EQ(kept[0].reply["errormsg"], "no more accounts on this backend");
  EXPECT_EQ(kept[1].headers.at("GameId"), alice.gameId);
  EXPECT_EQ(kept[1].reply["result"], "correct");

  // Stopped before its listener has had a turn to run, it still stops.
  for (int round = 0; round < 20; ++round) start({})->stop();

  auto brief = start({.timeLimit = 0.3});
  brief->waitUntilStopped();
  backend = std::move(brief);
  auto after = post("/api/save", "", alice);
  ASSERT_FALSE(after) << "it stopped by itself at its time limit";
  EXPECT_EQ(after.error().code, plat::NetError::CannotConnect);
}

}  // namespace
