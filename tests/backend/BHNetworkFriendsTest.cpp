// The friends requests over a scripted network: the wire form, and every row of their reply handling, the mended
// ones included (a reply that does not open is a decryption failure, an empty one a data failure).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/BHNetwork.h"
#include "platform/core/Settings.h"
#include "platform/net/Backend.h"
#include "profile/BHProfile.h"
#include "support/GameTest.h"
#include "support/ScriptedNetwork.h"

namespace {

using R = BHNetworkRequest;
using Error = BHNewFriendError;
constexpr char kFriendsBase[] = "https://friends.test";

class BHNetworkFriendsTest : public testing_support::GameTest {
 protected:
  BHNetworkFriendsTest() { plat::Settings::shared().set("backend.baseUrl", kFriendsBase); }

  std::string sealed(const std::string& plain) { return plat::BackendSettings::current().cipher.seal(plain).value(); }

  // Sends one request and plays the loop until its completion ran.
  std::optional<BHNetwork::FriendsReply> sendAndWait(R kind, std::optional<std::string> body = std::nullopt) {
    std::optional<BHNetwork::FriendsReply> outcome;
    int completions = 0;
    BHNetwork::sendNewFriendsRequest(kind, std::move(body), [&](BHNetwork::FriendsReply reply) {
      ++completions;
      outcome = std::move(reply);
    });
    drain();
    EXPECT_LE(completions, 1);
    return outcome;
  }

  std::shared_ptr<plat::ScriptedTransport> network = testing_support::scriptNetwork();
};

TEST_F(BHNetworkFriendsTest, ARequestIsSealedUnderThePlayersOwnGameId) {
  network->respond(std::string(kFriendsBase) + "/api/friends/search",
                   plat::HttpResponse{.status = 200, .body = sealed("{}")});
  auto reply = sendAndWait(R::NewFriendsSearch, R"({"search":"ann"})");
  ASSERT_TRUE(reply && *reply);
  const auto requests = network->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].url.absoluteString(), "https://friends.test/api/friends/search");
  EXPECT_EQ(requests[0].headers[2], (std::pair<std::string, std::string>{"GameId", BHProfile::user()->gameId()}));
  EXPECT_EQ(plat::BackendSettings::current().cipher.open(requests[0].body).value(), R"({"search":"ann"})");
}

TEST_F(BHNetworkFriendsTest, EveryReplyEndsInBytesOrOneError) {
  const Error data{.kind = Error::Kind::dataFailure};
  const Error decryption{.kind = Error::Kind::decryptionFailure};
  struct Case {
    const char* what;
    plat::HttpResult result;
    std::variant<std::string, Error> expected;
  };
  const Case cases[] = {
      {"a transport error", plat::NetError{plat::NetError::CannotConnect, "refused"}, data},
      {"no body", plat::HttpResponse{.status = 200}, data},
      {"a body that is no UTF-8", plat::HttpResponse{.status = 200, .body = "\xff\xfe"}, data},
      {"a body that is no base64", plat::HttpResponse{.status = 200, .body = "not base64!"}, decryption},
      {"base64 that does not decrypt", plat::HttpResponse{.status = 200, .body = "AAAAAAAAAAAAAAAAAAAAAA=="},
       decryption},
      {"an empty text", plat::HttpResponse{.status = 200, .body = sealed("")}, data},
      {"only NULs", plat::HttpResponse{.status = 200, .body = sealed(std::string(3, '\0'))}, data},
      {"a refusal with a message",
       plat::HttpResponse{.status = 200, .body = sealed(R"({"result":"err","errormsg":"already friends"})")},
       Error{.kind = Error::Kind::customServerError, .serverMessage = "already friends"}},
      {"a refusal without a message", plat::HttpResponse{.status = 200, .body = sealed(R"({"result":"err"})")}, data},
      {"a refusal with a number as message",
       plat::HttpResponse{.status = 200, .body = sealed(R"({"result":"err","errormsg":5})")}, data},
      {"text that is no JSON", plat::HttpResponse{.status = 200, .body = sealed("hello")}, std::string("hello")},
      {"an array", plat::HttpResponse{.status = 200, .body = sealed("[1,2]")}, std::string("[1,2]")},
      {"NULs after the object",
       plat::HttpResponse{.status = 200, .body = sealed(std::string(R"({"result":"ok"})") + std::string(2, '\0'))},
       std::string(R"({"result":"ok"})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    network->respond(std::string(kFriendsBase) + "/api/friends/get", c.result);
    auto reply = sendAndWait(R::NewFriendsList);
    ASSERT_TRUE(reply) << "one completion";
    if (const auto* text = std::get_if<std::string>(&c.expected)) {
      ASSERT_TRUE(*reply) << reply->error().text();
      EXPECT_EQ(**reply, *text);
    } else {
      ASSERT_FALSE(*reply);
      EXPECT_EQ(reply->error(), std::get<Error>(c.expected));
    }
  }
}

TEST_F(BHNetworkFriendsTest, WithoutAnHttpsBackendTheFailureRunsBeforeTheCallReturns) {
  plat::Settings::shared().set("backend.baseUrl", "");
  std::optional<BHNetwork::FriendsReply> outcome;
  BHNetwork::sendNewFriendsRequest(R::NewFriendsLog, std::nullopt,
                                   [&](BHNetwork::FriendsReply reply) { outcome = std::move(reply); });
  ASSERT_TRUE(outcome && !*outcome);
  EXPECT_EQ(outcome->error().kind, Error::Kind::dataFailure);
  EXPECT_TRUE(network->requests().empty());
}

}  // namespace
