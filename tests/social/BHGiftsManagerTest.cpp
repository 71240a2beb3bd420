// Sending a gift: what is refused before any request, and how every reply, failure and cancel ends, each exactly
// once.
#include "social/BHGiftsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/net/Backend.h"
#include "profile/ProfileFixture.h"
#include "support/ScriptedNetwork.h"

namespace {

using profile_test::ProfileFixture;
constexpr char kGiftsBase[] = "https://gifts.test";

class BHGiftsManagerTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    network = testing_support::scriptBackend(kGiftsBase);
    BHProfile::user()->setGameId("game-a");
  }

  static BHGift giftOf(GiftItems items) {
    BHGift gift;
    gift.id = "g-1";
    gift.from = {.fbUserId = "", .name = "Al", .level = 3, .os = "iOS"};
    gift.to = "fb-b";
    gift.receiver = "social-b";
    gift.message = "hi";
    gift.items = std::move(items);
    return gift;
  }
  void reply(const std::string& plain) {
    network->respond(
        std::string(kGiftsBase) + "/api/send_gift",
        plat::HttpResponse{.status = 200, .body = plat::BackendSettings::current().cipher.seal(plain).value()}, 0.1);
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const auto& request : network->requests()) out.push_back(request.url.path);
    return out;
  }
  // Sends and runs the loop until the reply is in; every completion's success flag, in order.
  std::vector<bool> send(const BHGift& gift, bool cancel = false) {
    std::vector<bool> results;
    auto task = BHGiftsManager::send(gift, [&results](bool ok, const std::optional<std::string>& error) {
      EXPECT_FALSE(error);
      results.push_back(ok);
    });
    if (cancel && task) task->cancel();
    advance(1);
    drain();
    return results;
  }

  std::shared_ptr<plat::ScriptedTransport> network;
};

TEST_F(BHGiftsManagerTest, AGiftTheWireCannotCarryWhollyIsRefusedBeforeAnyRequest) {
  BHGift accepted = giftOf({{"cash", 10}});
  accepted.accepted = true;
  struct Case {
    const char* what;
    BHGift gift;
  };
  const Case cases[] = {
      {"a product without a wire key", giftOf({{"weed_bush", 2}, {"preHash", 1}})},
      {"an empty box", giftOf({})},
      {"an accepted gift", accepted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(send(c.gift), std::vector<bool>{false});
  }
  EXPECT_TRUE(network->requests().empty());
}

TEST_F(BHGiftsManagerTest, EveryReplyAndFailureCompletesOnce) {
  struct Case {
    const char* what;
    std::optional<std::string> reply;  // none: the transfer fails
    bool cancel;
    bool success;
    bool saves;
  };
  const Case cases[] = {
      {"ok", R"({"result":"ok"})", false, true, true},
      {"a refusal with a message", R"({"result":"err","errormsg":"no such friend"})", false, false, false},
      {"a refusal without a message", R"({"result":"err"})", false, false, false},
      {"no result", R"({"data":{}})", false, false, false},
      {"a result that is no text", R"({"result":1})", false, false, false},
      {"a failed transfer", std::nullopt, false, false, false},
      {"a cancel", R"({"result":"ok"})", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    network = testing_support::scriptNetwork();
    if (c.reply) {
      reply(*c.reply);
    } else {
      network->respond(std::string(kGiftsBase) + "/api/send_gift",
                       plat::NetError{plat::NetError::CannotConnect, "offline"});
    }
    EXPECT_EQ(send(giftOf({{"cash", 500}, {"weed_bush", 1}}), c.cancel), std::vector<bool>{c.success});
    const auto sent = paths();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "/api/send_gift");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "/api/save"), c.saves ? 1 : 0);
    const auto request = network->requests().front();
    const auto header = std::find_if(request.headers.begin(), request.headers.end(),
                                     [](const auto& entry) { return entry.first == "GameId"; });
    ASSERT_NE(header, request.headers.end());
    EXPECT_EQ(header->second, "game-a") << "always under the player's own game id";
    const auto body = plat::json::parse(plat::BackendSettings::current().cipher.open(request.body).value()).value();
    EXPECT_EQ(body["items"], plat::json::parse(R"({"cash":500,"seeds_0":1})").value());
    EXPECT_FALSE(body.contains("from")) << "the sender is known by the game id alone";
  }
}

}  // namespace
