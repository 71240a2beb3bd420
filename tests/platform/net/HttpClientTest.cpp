// The client's rules over a scripted transport: one completion per request on the queue asked for, cancels,
// caps, time-outs, refused addresses and the journal. The wire itself is tested against the loopback backend.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "platform/core/Journal.h"
#include "platform/net/Http.h"
#include "support/PlatformTest.h"

namespace {

class HttpClientTest : public testing_support::PlatformTest {
 protected:
  HttpClientTest() { plat::HttpClient::installShared(client); }

  static plat::HttpRequest get(std::string_view url, double timeout = 0) {
    return {.url = *plat::Url::parse(url), .timeout = timeout};
  }
  static plat::HttpResponse reply(int status, std::string body = {}) { return {.status = status, .body = body}; }
  // Sends and collects every completion.
  std::shared_ptr<plat::HttpTask> send(plat::HttpRequest request) {
    return client->send(std::move(request), [this](plat::HttpResult result) { results.push_back(result); });
  }

  std::shared_ptr<plat::ScriptedTransport> transport = std::make_shared<plat::ScriptedTransport>();
  std::shared_ptr<plat::HttpClient> client =
      std::make_shared<plat::HttpClient>(plat::HttpClient::Settings{.maxBodyBytes = 100}, transport);
  std::vector<plat::HttpResult> results;
};

TEST_F(HttpClientTest, TheReplyComesOnALaterTurnAndTheJournalKeepsNoQueryHeaderOrBody) {
  transport->respond("https://api.test/a", reply(201, "done"));
  auto request = get("https://api.test/a?token=secret");
  request.method = "POST";
  request.headers = {{"Content-Type", "application/json"}, {"GameId", "g-1"}, {"Accept", "text/plain"}};
  request.body = "{\"x\":1}";
  send(request);
  EXPECT_TRUE(results.empty()) << "never inside send";
  drain();
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0]);
  EXPECT_EQ(results[0]->status, 201);
  EXPECT_EQ(results[0]->body, "done");
  ASSERT_EQ(transport->requests().size(), 1u);
  EXPECT_EQ(transport->requests()[0].headers, request.headers) << "in the caller's order";
  EXPECT_EQ(transport->requests()[0].timeout, 60) << "the client's default";
  auto entries = plat::Journal::shared().entries("http");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "POST");
  EXPECT_EQ(entries[0].args, (plat::Value::Dict{{"url", "https://api.test/a"}, {"status", 201}}));
}

TEST_F(HttpClientTest, RequestsThatCannotGoOutFailWithoutReachingTheTransport) {
  struct Case {
    plat::HttpRequest request;
    plat::NetError::Code code;
  };
  auto smuggling = get("https://api.test/");
  smuggling.headers = {{"GameId", "1\r\nX-Admin: yes"}};
  for (const Case& c :
       {Case{get("http://api.test/p.png"), plat::NetError::InsecureScheme},
        Case{get("file:///etc/passwd"), plat::NetError::BadUrl}, Case{smuggling, plat::NetError::BadUrl}}) {
    results.clear();
    send(c.request);
    drain();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_FALSE(results[0]);
    EXPECT_EQ(results[0].error().code, c.code) << c.request.url.absoluteString();
  }
  EXPECT_TRUE(transport->requests().empty());
  send(get("https://nobody.test/"));
  drain();
  EXPECT_EQ(results.back().error().code, plat::NetError::NotConnected) << "no reply scripted";
}

TEST_F(HttpClientTest, ACancelGivesExactlyOneCompletion) {
  transport->respond("https://api.test/slow", reply(200), 5);
  auto task = send(get("https://api.test/slow"));
  task->cancel();
  task->cancel();
  EXPECT_TRUE(task->finished());
  advance(10);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].error().code, plat::NetError::Cancelled);

  results.clear();
  transport->respond("https://api.test/fast", reply(200));
  auto done = send(get("https://api.test/fast"));
  drain();
  done->cancel();
  drain();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0]) << "a cancel after the reply changes nothing";
}

TEST_F(HttpClientTest, ALargeBodyOrALateReplyFails) {
  transport->respond("https://api.test/big", reply(200, std::string(101, 'x')));
  transport->respond("https://api.test/late", reply(200), 30);
  send(get("https://api.test/big"));
  send(get("https://api.test/late", 10));
  advance(9);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].error().code, plat::NetError::TooLarge);
  advance(1);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].error().code, plat::NetError::TimedOut) << "at the time-out, not at the reply";
}

TEST_F(HttpClientTest, CompletionsComeOnTheQueueAskedForAndBlockingSendsWaitOffTheMainThread) {
  plat::dispatch::setBackgroundMode(plat::dispatch::BackgroundMode::Threaded);
  transport->respond("https://api.test/", reply(200, "ok"));
  plat::dispatch::SerialQueue queue("net.test");
  std::atomic<bool> onMain{true}, delivered{false};
  client->send(
      get("https://api.test/q"),
      [&](plat::HttpResult) {
        onMain = plat::dispatch::isMainThread();
        delivered = true;
      },
      &queue);
  ASSERT_TRUE(plat::RunLoop::main().waitUntil([&] { return delivered.load(); }, 10));
  EXPECT_FALSE(onMain);

  std::optional<plat::HttpResult> blocking;
  std::thread([&] { blocking = client->sendBlocking(get("https://api.test/b")); }).join();
  ASSERT_TRUE(blocking && *blocking);
  EXPECT_EQ((*blocking)->body, "ok");

  expectLoggedError("blocking request on the main thread");
  EXPECT_FALSE(client->sendBlocking(get("https://api.test/b")));
}

TEST_F(HttpClientTest, TestsReachNoNetworkUnlessTheyAskForIt) {
  plat::testing::reset();
  std::optional<plat::HttpResult> result;
  plat::HttpClient::shared().send(get("https://example.com/"), [&](plat::HttpResult r) { result = r; });
  drain();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->error().code, plat::NetError::NotConnected);
}

}  // namespace
