// The backend client over a scripted network: the request kinds, the wire form of a request, the shared cipher,
// every row of the reply table (one completion at most, the alert or none) and the silencing of the error alert
// across days.
#include "backend/BHNetwork.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Defaults.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/net/Backend.h"
#include "platform/services/ServiceSupport.h"
#include "profile/BHProfile.h"
#include "support/GameTest.h"
#include "support/ScriptedNetwork.h"

namespace {

using R = BHNetworkRequest;
constexpr char kBase[] = "https://backend.test";

plat::Bytes fromHex(std::string_view text) { return plat::services::unhex(text).value(); }
std::string textOf(const plat::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

class BHNetworkTest : public testing_support::GameTest {
 protected:
  BHNetworkTest() {
    plat::Settings::shared().set("backend.baseUrl", kBase);
    BHNetwork::alertSubject().publisher().sink([this](const BHNetworkAlert& a) { shown.push_back(a); }).storeIn(sinks);
  }

  // What one send came to.
  struct Outcome {
    int successes = 0, failures = 0;
    BHNetwork::Reply reply;
    BHNetwork::FailureInfo info;
  };

  Outcome sendAndWait(R kind, std::optional<std::string> body = std::nullopt) {
    Outcome outcome;
    BHNetwork::send(
        kind, "game-1234", std::move(body),
        [&](const BHNetwork::Reply& reply) {
          ++outcome.successes;
          outcome.reply = reply;
        },
        [&](const BHNetwork::FailureInfo& info, const std::shared_ptr<plat::HttpTask>&) {
          ++outcome.failures;
          outcome.info = info;
        });
    drain();
    return outcome;
  }

  void reply(R kind, plat::HttpResult result) { network->respond(kBase + std::string(rawValue(kind)), result); }
  void replySealed(R kind, const std::string& plain) {
    reply(kind, plat::HttpResponse{.status = 200, .body = plat::BackendSettings::current().cipher.seal(plain).value()});
  }

  std::shared_ptr<plat::ScriptedTransport> network = testing_support::scriptNetwork();
  std::vector<BHNetworkAlert> shown;
  plat::CancellableSet sinks;
};

TEST_F(BHNetworkTest, KindsAreTheirPathsAndOnlyThoseTwentyPathsNameAKind) {
  ASSERT_EQ(allCases<R>().size(), 20u);
  for (R kind : allCases<R>()) EXPECT_EQ(fromRaw<R>(rawValue(kind)), kind) << rawValue(kind);
  EXPECT_EQ(fromRaw<R>("/api/verify"), R::Verify);
  EXPECT_EQ(rawValue(R::DeletaAccount), "/api/remove");
  EXPECT_EQ(displayName(R::DeletaAccount), "DeleteAccount");
  EXPECT_EQ(displayName(R::AppleSign), "AppleAuth");
  EXPECT_EQ(rawValue(R::NewFriendsLog), "/api/visits_log");
  for (const char* other : {"", "/api/", "/api/Save", "/api/save/", "api/save"})
    EXPECT_FALSE(fromRaw<R>(other)) << other;
}

TEST_F(BHNetworkTest, ARequestIsASealedPostWithTheGamesHeadersInOrder) {
  replySealed(R::DeletaAccount, "{}");
  sendAndWait(R::DeletaAccount);
  const auto requests = network->requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& sent = requests[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url.absoluteString(), "https://backend.test/api/remove");
  EXPECT_EQ(sent.timeout, BHNetwork::kTimeout);
  ASSERT_EQ(sent.headers.size(), 5u);
  const std::vector<std::string> names{"Content-Type", "Accept", "GameId", "DeviceId", "User-Agent"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(sent.headers[i].first, names[i]);
  EXPECT_EQ(sent.headers[0].second, "application/json");
  EXPECT_EQ(sent.headers[1].second, "text/plain");
  EXPECT_EQ(sent.headers[2].second, "game-1234");
  EXPECT_EQ(sent.headers[3].second.size(), 36u) << "the vendor id as a UUID";
  EXPECT_TRUE(sent.headers[4].second.starts_with("BH2 iOS v")) << sent.headers[4].second;
  EXPECT_EQ(plat::BackendSettings::current().cipher.open(sent.body).value(), "{}") << "no body sends {}";
  EXPECT_EQ(sent.body.find('\n'), std::string::npos) << "one line of base64";
}

TEST_F(BHNetworkTest, WithoutAnHttpsBackendNothingGoesOutAndTheFailureRunsAtOnceSilently) {
  for (const char* base : {"", "http://backend.test", "not a url"}) {
    plat::Settings::shared().set("backend.baseUrl", base);
    int failures = 0;
    auto task = BHNetwork::send(R::Creload, "game-1", "{}", {}, [&](const auto&, const auto&) { ++failures; });
    EXPECT_EQ(task, nullptr) << base;
    EXPECT_EQ(failures, 1) << base << ": before send returns";
    drain();
    EXPECT_EQ(failures, 1) << base;
  }
  EXPECT_TRUE(network->requests().empty());
  EXPECT_TRUE(shown.empty());
}

TEST_F(BHNetworkTest, CryptUsesTheSettingsKeyAndTheIvsOwnCharacters) {
  auto& settings = plat::Settings::shared();
  // NIST SP 800-38A F.2.1 and F.2.5, with the key and IV set as raw characters.
  const auto plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  settings.set("backend.bodyIv", textOf(fromHex("000102030405060708090a0b0c0d0e0f")));
  struct Vector {
    const char *key, *cipher;
  };
  for (auto [key, cipher] :
       {Vector{"2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"},
        Vector{"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
               "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"}}) {
    settings.set("backend.bodyKey", textOf(fromHex(key)));
    auto sealed = BHNetwork::crypt(plat::BytesView(plain), false);
    ASSERT_TRUE(sealed) << key;
    EXPECT_EQ(plat::Bytes(sealed->begin(), sealed->begin() + 32), fromHex(cipher)) << key;
    EXPECT_EQ(BHNetwork::crypt(plat::BytesView(*sealed), true), plain) << key;
  }
  // A hex IV text is used as its sixteen ASCII characters, not the eight bytes its digits spell.
  settings.set("backend.bodyKey", textOf(fromHex("2b7e151628aed2a6abf7158809cf4f3c")));
  settings.set("backend.bodyIv", "5f3a9c07e1d24b86");
  const std::string hello = "hello backend";
  EXPECT_EQ(BHNetwork::crypt(plat::BytesView(reinterpret_cast<const uint8_t*>(hello.data()), hello.size()), false),
            fromHex("bcea6c1321e801354735b4a4d3908ba0"));

  EXPECT_FALSE(BHNetwork::crypt(std::nullopt, false));
  for (auto [key, iv] :
       {std::pair{"0123456789abcdef01234567", "5f3a9c07e1d24b86"}, {"0123456789abcdef", "5f3a9c07e1d24b8"}}) {
    settings.set("backend.bodyKey", key);
    settings.set("backend.bodyIv", iv);
    EXPECT_FALSE(BHNetwork::crypt(plat::BytesView(plain), false)) << key << " / " << iv;
  }
}

TEST_F(BHNetworkTest, EveryReplyIsSortedIntoOneCompletionAndTheRightAlert) {
  const std::string sealedGarbage = "QUJD";  // base64 of three bytes: no whole block
  struct Case {
    const char* what;
    R kind;
    std::optional<plat::HttpResult> reply;  // none: the plain text below, sealed
    std::string plain;
    bool success;
    std::optional<BHNetworkAlert::Kind> alert;
    std::string alertStart;
  };
  const plat::HttpResult offline = plat::NetError{plat::NetError::NotConnected, "offline"};
  const plat::HttpResult cancelled = plat::NetError{plat::NetError::Cancelled, "cancelled"};
  auto raw = [](std::string body) { return plat::HttpResult(plat::HttpResponse{.status = 200, .body = body}); };
  using K = BHNetworkAlert::Kind;
  const std::vector<Case> cases{
      {"transport error of a save", R::Save, offline, "", false, {}, ""},
      {"transport error of a reload", R::Creload, offline, "", false, {}, ""},
      {"transport error of a visit", R::Visit, offline, "", false, K::error, "[Request Visit Failed]:\noffline\n"},
      {"cancelled visit", R::Visit, cancelled, "", false, {}, ""},
      {"no body", R::Creload, raw(""), "", false, {}, ""},
      {"undecryptable reload", R::Creload, raw(sealedGarbage), "", false, K::error,
       "[DECRYPTION ERROR FOR Creload] \n"},
      {"undecryptable save", R::Save, raw(sealedGarbage), "", false, {}, ""},
      {"not base64", R::SendGift, raw("{\"result\":\"ok\"}"), "", false, K::error, "[DECRYPTION ERROR FOR SendGift]"},
      {"not JSON", R::Creload, {}, "<html>", false, K::error, "[SERVER] \n[Request Creload]\n"},
      {"an array", R::Creload, {}, "[1,2]", false, K::error, "[SERVER] \n[Request Creload]\n"},
      {"a number", R::FBLink, {}, "7", false, K::error, "[SERVER] \n[Request FBLink]\n"},
      {"unreadable save", R::Save, {}, "<html>", false, {}, ""},
      {"refused",
       R::FriendAction,
       {},
       R"({"result":"err","errormsg":"no such pot"})",
       false,
       K::error,
       "[SERVER] \n[Request FriendAction]\nno such pot\naddress https://backend.test"},
      {"refused save", R::Save, {}, R"({"result":"err","errormsg":"stale"})", false, {}, ""},
      {"refused visit", R::Visit, {}, R"({"result":"err","errormsg":"friend is online"})", false, K::friendOnline, ""},
      {"refused silently", R::SendGift, {}, R"({"result":"err"})", false, {}, ""},
      {"empty object", R::DeletaAccount, {}, "{}", true, {}, ""},
      {"correct", R::Save, {}, R"({"result":"correct","data":{}})", true, {}, ""},
      {"NULs after the text", R::Creload, {}, std::string("{\"result\":\"ok\"}\0\0\0", 18), true, {}, ""},
      {"result not text", R::Creload, {}, R"({"result":["err"]})", true, {}, ""},
  };
  for (const auto& c : cases) {
    BHNetwork::setErrorAlertShowing(false);
    shown.clear();
    if (c.reply) {
      reply(c.kind, *c.reply);
    } else {
      replySealed(c.kind, c.plain);
    }
    const auto outcome = sendAndWait(c.kind);
    EXPECT_EQ(outcome.successes + outcome.failures, 1) << c.what;
    EXPECT_EQ(outcome.successes, c.success ? 1 : 0) << c.what;
    ASSERT_EQ(shown.size(), c.alert ? 1u : 0u) << c.what;
    if (!c.alert) continue;
    EXPECT_EQ(shown[0].kind, *c.alert) << c.what;
    EXPECT_TRUE(shown[0].message.starts_with(c.alertStart)) << c.what << ": " << shown[0].message;
    if (*c.alert == K::error) {
      EXPECT_EQ(shown[0].info.at("url"), plat::Value(kBase + std::string(rawValue(c.kind)))) << c.what;
    }
  }
}

TEST_F(BHNetworkTest, ARefusalHandsItsMembersOnAsTexts) {
  replySealed(R::SendGift, R"({"result":"err","errormsg":"too big","limit":500,"skip":null})");
  const auto outcome = sendAndWait(R::SendGift);
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(outcome.info, (BHNetwork::FailureInfo{{"result", "err"}, {"errormsg", "too big"}, {"limit", "500"}}));
  replySealed(R::SendGift, R"({"result":"ok","n":3})");
  const auto success = sendAndWait(R::SendGift);
  ASSERT_EQ(success.successes, 1);
  EXPECT_EQ(success.reply.at("n"), plat::Value(int64_t{3}));
}

TEST_F(BHNetworkTest, OneErrorAlertAtATimeAndAFriendOnlineAlertRegardless) {
  reply(R::Visit, plat::NetError{plat::NetError::NotConnected, "offline"});
  BHNetwork::setErrorAlertShowing(true);  // another error alert is up
  EXPECT_EQ(sendAndWait(R::Visit).failures, 1);
  EXPECT_TRUE(shown.empty()) << "dropped, not queued";
  replySealed(R::Visit, R"({"result":"err","errormsg":"online"})");
  EXPECT_EQ(sendAndWait(R::Visit).failures, 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, BHNetworkAlert::Kind::friendOnline);
  BHNetwork::setErrorAlertShowing(false);
  BHProfile::user()->setShowAlert(true);  // silenced
  sendAndWait(R::Visit);
  EXPECT_EQ(shown.size(), 2u) << "the friend-online alert is not silenced either";
}

TEST_F(BHNetworkTest, OfflineTheAlertSaysSo) {
  BHNetwork::setInternetAvailable([] { return false; });
  reply(R::FBLink, plat::NetError{plat::NetError::TimedOut, "timed out"});
  const auto outcome = sendAndWait(R::FBLink);
  EXPECT_EQ(outcome.failures, 1);
  ASSERT_EQ(shown.size(), 1u);
  const std::string detail = plat::Localizer::shared().text("bad_connection_message", "config");
  EXPECT_EQ(shown[0].message, "[Request FBLink Failed]:\n" + detail + "\n");
  EXPECT_EQ(shown[0].info.at("errorMessage"), plat::Value("timed out"));
}

// The check box silences until the start of the stored day; the first error after that clears it and shows. A
// tick after the stored day has begun silences from then on for a day.
TEST_F(BHNetworkTest, TheCheckBoxSilencesErrorAlertsUntilTheNextDay) {
  reply(R::FBLink, plat::NetError{plat::NetError::NotConnected, "offline"});
  auto user = BHProfile::user();
  auto errorAt = [&](plat::Date when) {
    clock().set(when);
    BHNetwork::setErrorAlertShowing(false);
    shown.clear();
    sendAndWait(R::FBLink);
    return !shown.empty();
  };
  auto tick = [&] {
    user->setShowAlert(true);
    BHNetwork::errorAlertsSilenced();
  };
  EXPECT_TRUE(errorAt(localDate(2025, 3, 10, 12)));
  EXPECT_EQ(BHNetwork::lastShowAlertDate(), localDate(2025, 3, 11, 12)) << "first error: tomorrow";
  EXPECT_EQ(plat::Defaults::standard().getDate("lastShowAlertDate"), localDate(2025, 3, 11, 12));
  tick();
  EXPECT_FALSE(errorAt(localDate(2025, 3, 10, 23)));
  EXPECT_TRUE(user->showAlert());
  EXPECT_TRUE(errorAt(localDate(2025, 3, 11, 0, 0, 1))) << "the stored day has begun";
  EXPECT_FALSE(user->showAlert());
  EXPECT_EQ(BHNetwork::lastShowAlertDate(), localDate(2025, 3, 12, 0, 0, 1));

  // Days later, a tick silences for a day from the tick, not until the next error.
  EXPECT_TRUE(errorAt(localDate(2025, 3, 20, 9)));
  tick();
  EXPECT_EQ(BHNetwork::lastShowAlertDate(), localDate(2025, 3, 21, 9));
  EXPECT_FALSE(errorAt(localDate(2025, 3, 20, 18)));
  EXPECT_TRUE(errorAt(localDate(2025, 3, 21, 0, 0, 1)));
}

TEST_F(BHNetworkTest, TheStoredDateIsRestoredBeforeEveryRequest) {
  plat::Defaults::standard().set("lastShowAlertDate", localDate(2030, 1, 1));
  replySealed(R::Creload, "{}");
  sendAndWait(R::Creload);
  EXPECT_EQ(BHNetwork::lastShowAlertDate(), localDate(2030, 1, 1));
  plat::Defaults::standard().set("lastShowAlertDate", "not a date");
  sendAndWait(R::Creload);
  EXPECT_EQ(BHNetwork::lastShowAlertDate(), localDate(2030, 1, 1));
}

}  // namespace
