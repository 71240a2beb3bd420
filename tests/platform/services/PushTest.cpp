#include "platform/services/Push.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ServicesFixture.h"
#include "platform/services/SecretStore.h"
#include "platform/services/ServiceSupport.h"

using plat::PushService;

namespace {

class PushTest : public services_test::ServicesTest {
 protected:
  static PushService& push() { return PushService::shared(); }

  // Registers and returns what the handlers were given.
  std::pair<std::optional<plat::Bytes>, std::optional<plat::Error>> registerNow() {
    std::optional<plat::Bytes> token;
    std::optional<plat::Error> error;
    push().onRegistered([&](const plat::Bytes& t) { token = t; });
    push().onRegistrationFailed([&](const plat::Error& e) { error = e; });
    push().registerForRemote();
    EXPECT_FALSE(token || error);  // answered on a later turn
    drain();
    return {token, error};
  }
};

TEST_F(PushTest, ATokenIsMadeOnceAndKeptInTheSecretStore) {
  auto [first, error] = registerNow();
  ASSERT_TRUE(first);
  EXPECT_FALSE(error);
  EXPECT_EQ(first->size(), 32u);
  auto kept = plat::SecretStore::shared().read("budhaven.push", "deviceToken");
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(plat::Bytes(kept->data.begin(), kept->data.end()), *first);

  reopen();
  EXPECT_EQ(registerNow().first, first);
  EXPECT_EQ(journalText().find(plat::services::hex(*first)), std::string::npos);
}

TEST_F(PushTest, ATokenFromSettingsWinsAndAMalformedOneIsIgnored) {
  set("services.push.token", "00ff10ab");
  EXPECT_EQ(registerNow().first, (plat::Bytes{0x00, 0xff, 0x10, 0xab}));
  set("services.push.token", "not hex");
  EXPECT_EQ(registerNow().first->size(), 32u);
}

TEST_F(PushTest, RegistrationCanBeMadeToFail) {
  set("services.push.fail", "no push service");
  auto [token, error] = registerNow();
  EXPECT_FALSE(token);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "no push service");
  EXPECT_TRUE(plat::Journal::shared().has("push", "registrationFailed"));
}

TEST_F(PushTest, TheMessagingHandlerGetsItsTokenAndAgainAfterRegistering) {
  std::vector<std::optional<std::string>> tokens;
  push().setMessagingHandler([&](std::optional<std::string> t) { tokens.push_back(std::move(t)); });
  drain();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0], plat::services::hex(push().deviceToken()));

  set("services.push.messagingToken", "fcm:abc");
  registerNow();
  EXPECT_EQ(tokens.back(), "fcm:abc");
}

TEST_F(PushTest, PayloadsArrivingBeforeAListenerAreHeldInOrder) {
  push().deliver({{"notificationAction", "gift_cash=500"}}, true);
  push().deliver({{"type", "friend"}, {"secret", "do-not-journal"}}, false);
  drain();

  std::vector<std::pair<plat::Value::Dict, bool>> received;
  push().onReceive([&](const plat::Value::Dict& p, bool launched) { received.emplace_back(p, launched); });
  drain();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], (std::pair<plat::Value::Dict, bool>{{{"notificationAction", "gift_cash=500"}}, true}));
  EXPECT_EQ(received[1].first.at("type"), plat::Value("friend"));
  EXPECT_FALSE(received[1].second);

  push().deliver({{"type", "gift"}}, false);
  drain();
  EXPECT_EQ(received.size(), 3u);
  EXPECT_EQ(journalText().find("do-not-journal"), std::string::npos);
  EXPECT_EQ(journalText().find("gift_cash=500"), std::string::npos);
  EXPECT_NE(journalText().find("notificationAction"), std::string::npos);
}

TEST_F(PushTest, PushOptionTextMustBeASmallJsonObject) {
  std::vector<plat::Value::Dict> received;
  push().onReceive([&](const plat::Value::Dict& p, bool) { received.push_back(p); });
  for (std::string bad : {std::string(), std::string("[1,2]"), std::string("\"text\""), std::string("{\"a\":"),
                          std::string("null"), "{\"a\":\"" + std::string(PushService::kMaxPayloadBytes, 'x') + "\"}"}) {
    auto result = push().deliverJson(bad, false);
    ASSERT_FALSE(result) << bad.substr(0, 20);
    EXPECT_EQ(result.error().domain, "push");
  }
  EXPECT_TRUE(push().deliverJson(R"({"notificationAction":"x2high","n":1})", true));
  drain();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].at("n"), plat::Value(1));
}

}  // namespace
