#pragma once
// A loopback HTTPS backend for tests and for playing two windows against each other: cpp-httplib over TLS, bound to
// 127.0.0.1 at a port the system picks, with an authority and certificate made at start (TestCertificates).
//
// POST on the backend's twenty paths under /api/ takes a body sealed as the game seals it (BodyCipher with the
// backend.* settings) and the game's headers ("GameId" names the caller; without it the request is refused); the
// reply is a sealed JSON object, decided by BackendState. GET serves "/storage/avatars/<name>.jpg" (a plain picture
// of a colour of the name) and any file a test registered; a path a test made a redirect answers any method with
// 302 to its location.
//
// Bounded on every side: bodies above a cap are refused (413), accounts are capped, at most a few connections are
// served at once (the next ones wait in the queue), idle connections close after a second, and the server stops by
// itself at its time limit even if its test hangs. Nothing ever listens beyond 127.0.0.1.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Result.h"
#include "platform/net/Backend.h"
#include "support/BackendState.h"
#include "support/TestCertificates.h"

namespace httplib {
class SSLServer;
struct Response;
}  // namespace httplib

namespace testing_support {

class TestBackend {
 public:
  struct Options {
    std::filesystem::path folder;  // where the authority's certificate goes; must exist
    double timeLimit = 120;        // seconds of real time until it stops by itself
    size_t maxBodyBytes = 1 << 20;
    size_t connections = 4;      // served at once
    size_t keptRequests = 1000;  // the requests of a path that requests() keeps, the newest; older ones are dropped
    BackendState::Limits limits;
  };

  // One reply set up for the next request on a path, instead of what the backend would answer.
  struct Scripted {
    std::optional<int> status;       // HTTP status (200 otherwise)
    std::optional<std::string> raw;  // the body exactly so, unsealed: raw text, an empty body, undecryptable bytes
    plat::Json json;                 // sealed as the backend seals, when no raw body is given: an object or not
    double delay = 0;                // seconds before answering (cut short when the backend stops)
    bool ownAnswer = false;          // the backend handles the request as usual and answers after the delay
  };

  // A request as received: its headers and its body opened (null when it did not open), and the reply object
  // sent back (null while it is on its way, and for a scripted raw body).
  struct Received {
    std::map<std::string, std::string> headers;
    plat::Json body;
    plat::Json reply;
  };

  static plat::Result<std::unique_ptr<TestBackend>> start(Options options);
  ~TestBackend();  // stops
  TestBackend(const TestBackend&) = delete;
  TestBackend& operator=(const TestBackend&) = delete;

  int port() const { return port_; }
  std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& caFile() const { return certificates_.caFile(); }
  // Makes this backend the game's: backend.baseUrl and net.caFile name it, and the shared HTTP client is a real one
  // that trusts its authority alone.
  void installAsGameBackend() const;
  // Stops serving and waits for the server's threads. Safe to call twice, and from any thread.
  void stop();
  // Waits until the backend stops (its time limit, or stop from elsewhere) and refuses new connections.
  void waitUntilStopped();

  void registerFile(std::string urlPath, std::string body, std::string contentType);
  void registerRedirect(std::string urlPath, std::string location);
  void script(std::string path, Scripted reply);
  // The newest requests on the path (Options::keptRequests at most), oldest first.
  std::vector<Received> requests(const std::string& path) const;
  // Runs fn on the backend's state under its lock (the hooks of BackendState).
  template <class F>
  auto withState(F fn) {
    std::lock_guard lock(mutex_);
    return fn(state_);
  }

 private:
  TestBackend(Options options, TestCertificates certificates);
  bool serve();
  void post(const std::string& path, const std::map<std::string, std::string>& headers, const std::string& body,
            int& status, std::string& reply);
  bool sleepUnlessStopped(double seconds);
  // Answers with the redirect registered for the path, if any.
  bool redirect(const std::string& path, httplib::Response& response) const;

  Options options_;
  TestCertificates certificates_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread listener_, watchdog_;
  mutable std::mutex mutex_;
  std::mutex joinMutex_;  // stop() may come from several threads
  std::condition_variable stopping_;
  bool stopRequested_ = false;
  bool closed_ = false;  // the listening socket is closed
  std::atomic<bool> listenerReturned_ = false;
  BackendState state_;
  plat::BodyCipher cipher_;  // the settings' when the backend started
  std::map<std::string, std::pair<std::string, std::string>> files_;
  std::map<std::string, std::string> redirects_;
  std::map<std::string, std::deque<Scripted>> scripted_;
  // The requests kept of a path, and how many before them were forgotten (a request's number minus that is its
  // place in `kept`).
  struct ReceivedOnPath {
    std::deque<Received> kept;
    size_t forgotten = 0;
  };
  std::map<std::string, ReceivedOnPath> received_;
};

}  // namespace testing_support
