// The client on the wire, against the loopback backend over real TLS: whose certificates it trusts, the headers it
// sends, redirects, cancels in the middle of an exchange, caps and time-outs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "platform/net/Http.h"
#include "support/PlatformTest.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using testing_support::TestBackend;

// One connection on 127.0.0.1 over TLS whose request head is kept byte for byte, for what no HTTP library keeps:
// the order of the headers. Gives up after ten seconds.
class RawHeadCapture {
 public:
  explicit RawHeadCapture(const testing_support::TestCertificates& certificates) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, cert = certificates.serverCertificate(), key = certificates.serverKey()] {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 10'000) != 1) return;
      const int connection = accept(listener_, nullptr, nullptr);
      SSL_CTX* context = SSL_CTX_new(TLS_server_method());
      SSL_CTX_use_certificate(context, cert);
      SSL_CTX_use_PrivateKey(context, key);
      SSL* tls = SSL_new(context);
      SSL_set_fd(tls, connection);
      timeval limit{10, 0};
      setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      if (SSL_accept(tls) == 1) {
        char buffer[4096];
        std::string received;
        while (received.find("\r\n\r\n") == std::string::npos && received.size() < 16384) {
          const int read = SSL_read(tls, buffer, sizeof buffer);
          if (read <= 0) break;
          received.append(buffer, static_cast<size_t>(read));
        }
        head_ = received.substr(0, received.find("\r\n\r\n"));
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        SSL_write(tls, reply.data(), static_cast<int>(reply.size()));
        SSL_shutdown(tls);
      }
      SSL_free(tls);
      SSL_CTX_free(context);
      close(connection);
    });
  }
  ~RawHeadCapture() {
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  int port() const { return port_; }
  // The head once the exchange is over.
  std::string head() {
    if (thread_.joinable()) thread_.join();
    return head_;
  }

 private:
  int listener_ = -1, port_ = 0;
  std::thread thread_;
  std::string head_;
};

class HttpWireTest : public testing_support::PlatformTest {
 protected:
  HttpWireTest() {
    auto started = TestBackend::start({.folder = dir.path(), .timeLimit = 60});
    EXPECT_TRUE(started) << started.error().message;
    if (started) backend = std::move(*started);
  }

  // Sends and waits for the one completion, in real time.
  plat::HttpResult exchange(plat::HttpClient& client, plat::HttpRequest request) {
    std::optional<plat::HttpResult> result;
    client.send(std::move(request), [&](plat::HttpResult r) { result = std::move(r); });
    EXPECT_TRUE(plat::RunLoop::main().waitUntil([&] { return result.has_value(); }, 30));
    return result.value_or(plat::NetError{plat::NetError::Unknown, "no completion"});
  }
  plat::HttpRequest get(const std::string& path, double timeout = 0) const {
    return {.url = *plat::Url::parse(backend->baseUrl() + path), .timeout = timeout};
  }
  plat::HttpClient trusting(std::optional<std::filesystem::path> caFile, size_t maxBodyBytes = 1 << 20) const {
    return plat::HttpClient({.caFile = std::move(caFile), .maxBodyBytes = maxBodyBytes});
  }

  testing_support::TempDir dir;
  std::unique_ptr<TestBackend> backend;
};

TEST_F(HttpWireTest, OnlyTheConfiguredAuthorityIsTrusted) {
  ASSERT_TRUE(backend);
  backend->registerFile("/hello.txt", "hello", "text/plain");
  auto trusted = trusting(backend->caFile());
  auto reply = exchange(trusted, get("/hello.txt"));
  ASSERT_TRUE(reply) << reply.error().message;
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "hello");
  EXPECT_EQ(reply->header("content-type"), "text/plain");

  auto other = testing_support::TestCertificates::make(dir.path(), "other-ca");
  ASSERT_TRUE(other);
  for (auto caFile : {std::optional(other->caFile()), std::optional<std::filesystem::path>()}) {
    auto client = trusting(caFile);
    auto refused = exchange(client, get("/hello.txt"));
    ASSERT_FALSE(refused) << (caFile ? "another authority" : "the system's authorities");
    EXPECT_EQ(refused.error().code, plat::NetError::TlsFailed) << refused.error().message;
  }
}

// The authorities' file is opened without waiting: one swapped for a named pipe after the settings were checked
// fails its requests at once, and the transport's worker goes on to the next ones.
TEST_F(HttpWireTest, AnAuthoritiesFileSwappedForAPipeFailsItsRequestsWithoutHoldingUpTheOthers) {
  ASSERT_TRUE(backend);
  backend->registerFile("/hello.txt", "hello", "text/plain");
  const auto file = dir / "authorities.pem";
  std::filesystem::copy_file(backend->caFile(), file);
  auto client = trusting(file);
  ASSERT_TRUE(exchange(client, get("/hello.txt")));

  std::filesystem::rename(file, dir / "kept.pem");
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  auto refused = exchange(client, get("/hello.txt"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, plat::NetError::TlsFailed);
  EXPECT_NE(refused.error().message.find("not a regular file"), std::string::npos) << refused.error().message;

  std::filesystem::rename(dir / "kept.pem", file);
  auto again = exchange(client, get("/hello.txt"));
  ASSERT_TRUE(again) << again.error().message;
  EXPECT_EQ(again->body, "hello");
}

TEST_F(HttpWireTest, HeadersGoOutInTheCallersOrderWithNoneOfCurlsOwn) {
  auto certificates = testing_support::TestCertificates::make(dir.path(), "raw-ca");
  ASSERT_TRUE(certificates);
  RawHeadCapture capture(*certificates);
  ASSERT_NE(capture.port(), 0);
  auto client = trusting(certificates->caFile());
  plat::HttpRequest request{
      .method = "POST",
      .url = *plat::Url::parse("https://127.0.0.1:" + std::to_string(capture.port()) + "/api/save"),
      .headers = {{"Content-Type", "application/json"},
                  {"Accept", "text/plain"},
                  {"GameId", "g-7"},
                  {"DeviceId", "unknown"},
                  {"User-Agent", "BH2 iOS v2.0.0.0"}},
      .body = std::string(2000, 'b')};
  auto reply = exchange(client, request);
  ASSERT_TRUE(reply) << reply.error().message;
  EXPECT_EQ(reply->body, "ok");
  EXPECT_EQ(capture.head(),
            "POST /api/save HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(capture.port()) +
                "\r\nContent-Type: application/json\r\nAccept: text/plain\r\nGameId: g-7\r\nDeviceId: unknown\r\n"
                "User-Agent: BH2 iOS v2.0.0.0\r\nContent-Length: 2000")
      << "no Expect, no Accept of curl's, the caller's order";
}

TEST_F(HttpWireTest, ACancelInTheMiddleOfAnExchangeGivesOneCompletion) {
  ASSERT_TRUE(backend);
  backend->script("/api/save", {.json = {{"result", "ok"}}, .delay = 30});
  auto client = trusting(backend->caFile());
  int completions = 0;
  std::optional<plat::NetError::Code> code;
  auto task = client.send({.method = "POST", .url = *plat::Url::parse(backend->baseUrl() + "/api/save")},
                          [&](plat::HttpResult result) {
                            ++completions;
                            if (!result) code = result.error().code;
                          });
  ASSERT_TRUE(plat::RunLoop::main().waitUntil([&] { return !backend->requests("/api/save").empty(); }, 30))
      << "the backend holds the request";
  task->cancel();
  ASSERT_TRUE(plat::RunLoop::main().waitUntil([&] { return completions > 0; }, 30));
  backend->stop();  // the held reply is cut short and can no longer come
  plat::RunLoop::main().waitUntil([] { return false; }, 0.2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(code, plat::NetError::Cancelled);
}

// The process's orderly end: the exchange on its way ends Cancelled and the network's worker is gone when
// stopShared returns; a request sent later fails at once.
TEST_F(HttpWireTest, StoppingTheSharedClientEndsItsExchangesAndRefusesNewOnes) {
  ASSERT_TRUE(backend);
  backend->script("/api/save", {.json = {{"result", "ok"}}, .delay = 30});
  plat::HttpClient::installShared(
      std::make_shared<plat::HttpClient>(plat::HttpClient::Settings{.caFile = backend->caFile()}));
  std::vector<plat::HttpResult> results;
  auto keep = [&](plat::HttpResult result) { results.push_back(std::move(result)); };
  plat::HttpClient::shared().send({.method = "POST", .url = *plat::Url::parse(backend->baseUrl() + "/api/save")}, keep);
  ASSERT_TRUE(plat::RunLoop::main().waitUntil([&] { return !backend->requests("/api/save").empty(); }, 30));
  plat::HttpClient::stopShared();
  plat::HttpClient::shared().send(get("/hello.txt"), keep);
  ASSERT_TRUE(plat::RunLoop::main().waitUntil([&] { return results.size() == 2; }, 30));
  ASSERT_FALSE(results[0]);
  EXPECT_EQ(results[0].error().code, plat::NetError::Cancelled);
  ASSERT_FALSE(results[1]);
  EXPECT_EQ(results[1].error().message, "no network transport");
}

TEST_F(HttpWireTest, AnOversizedBodyOrASlowReplyFails) {
  ASSERT_TRUE(backend);
  backend->registerFile("/big.bin", std::string(4096, 'x'), "application/octet-stream");
  backend->script("/api/creload", {.json = {{"result", "ok"}}, .delay = 30});
  auto client = trusting(backend->caFile(), 1024);
  auto big = exchange(client, get("/big.bin"));
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error().code, plat::NetError::TooLarge);
  auto slow = get("/api/creload", 0.5);
  slow.method = "POST";
  auto late = exchange(client, slow);
  ASSERT_FALSE(late);
  EXPECT_EQ(late.error().code, plat::NetError::TimedOut);
}

TEST_F(HttpWireTest, RedirectsAreFollowedForGetOnlyAtMostFiveAndOnlyToHttps) {
  ASSERT_TRUE(backend);
  backend->registerFile("/hello.txt", "hello", "text/plain");
  for (int hop = 0; hop < 6; ++hop) {
    backend->registerRedirect("/hop/" + std::to_string(hop),
                              hop == 5 ? "/hello.txt" : "/hop/" + std::to_string(hop + 1));
  }
  backend->registerRedirect("/plain", "http://127.0.0.1:" + std::to_string(backend->port()) + "/hello.txt");
  auto client = trusting(backend->caFile());

  auto five = exchange(client, get("/hop/1"));
  ASSERT_TRUE(five) << five.error().message;
  EXPECT_EQ(five->status, 200);
  EXPECT_EQ(five->body, "hello");
  EXPECT_EQ(five->header("location"), std::nullopt) << "the headers are the last reply's";

  struct Refused {
    const char* path;
    plat::NetError::Code code;
  };
  for (auto [path, code] :
       {Refused{"/hop/0", plat::NetError::TooManyRedirects}, Refused{"/plain", plat::NetError::InsecureScheme}}) {
    auto refused = exchange(client, get(path));
    ASSERT_FALSE(refused) << path;
    EXPECT_EQ(refused.error().code, code) << path << ": " << refused.error().message;
  }

  auto post = get("/hop/5");
  post.method = "POST";
  post.body = "{}";
  auto notFollowed = exchange(client, post);
  ASSERT_TRUE(notFollowed) << notFollowed.error().message;
  EXPECT_EQ(notFollowed->status, 302) << "a POST gets the redirect itself";
  EXPECT_EQ(notFollowed->header("location"), "/hello.txt");
}

}  // namespace
