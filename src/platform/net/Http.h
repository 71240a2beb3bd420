#pragma once
// HTTPS requests. A client sends a request through a transport and hands the outcome to a completion on the main
// queue or on a serial queue the caller names; a task cancels it. Every request gets exactly one completion: its
// reply, its failure, or Cancelled (-999) when it is cancelled first.
//
// Only https is fetched: any other scheme fails at once with InsecureScheme, as the phone platform's transport
// security refuses plain http. Certificates and host names are always verified; the setting net.caFile (a PEM
// file) replaces the system's trusted authorities, which is how tests trust the certificate of their loopback
// server. A reply body above the client's cap fails with TooLarge; redirects are followed for GET only (at most
// five: a sixth fails with TooManyRedirects; one to another scheme fails with InsecureScheme), and the reply to
// any other method is the redirect itself. Time-outs are real time, whatever clock the run loop has.
//
// Journal channel "http": the method as the name, "url" (scheme, host, port and path; never the query, which may
// carry a token) and "status" or "error" (the NetError code). Never a header or a body.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/Result.h"
#include "platform/core/Url.h"

namespace plat {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  Url url;
  HttpHeaders headers;  // sent in this order; the transport adds none of its own but Host and Content-Length
  std::string body;
  double timeout = 0;       // seconds for the whole exchange; 0: the client's default
  size_t maxBodyBytes = 0;  // the reply's cap when below the client's; 0: the client's
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers;  // as received, in order
  std::string body;
  // The first header of that name, any case.
  std::optional<std::string> header(std::string_view name) const;
};

struct NetError {
  enum Code {
    Cancelled = -999,
    Unknown = -1,
    BadUrl = -1000,
    TimedOut = -1001,
    CannotFindHost = -1003,
    CannotConnect = -1004,
    ConnectionLost = -1005,
    TooManyRedirects = -1007,
    NotConnected = -1009,
    InsecureScheme = -1022,
    TooLarge = -1103,
    TlsFailed = -1200,
  };
  Code code = Unknown;
  std::string message;
};

using HttpResult = Result<HttpResponse, NetError>;

// One request on its way: what the transport carries out and reports back on. Internal to net/ and transports.
class HttpExchange {
 public:
  using Finish = std::function<void(HttpResult)>;
  // A blocking exchange has a caller waiting on its thread for `finish`.
  HttpExchange(HttpRequest request, size_t maxBodyBytes, std::optional<std::filesystem::path> caFile, Finish finish,
               bool blocking = false);

  const HttpRequest& request() const { return request_; }
  size_t maxBodyBytes() const { return maxBodyBytes_; }
  const std::optional<std::filesystem::path>& caFile() const { return caFile_; }
  // The first call hands the result on (a body above the cap turns into TooLarge); later ones do nothing.
  // Any thread. True when this call was the first.
  bool finish(HttpResult result);
  bool finished() const { return finished_.load(); }
  bool blocking() const { return blocking_; }

 private:
  HttpRequest request_;
  size_t maxBodyBytes_;
  std::optional<std::filesystem::path> caFile_;
  bool blocking_;
  std::atomic<bool> finished_{false};
  Finish finish_;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Starts the exchange and finishes it exactly once, from any thread (finishing only posts the completion of a
  // request that is not blocking).
  virtual void start(std::shared_ptr<HttpExchange> exchange) = 0;
  // Stops its transfer; the exchange is already finished by then.
  virtual void cancel(const std::shared_ptr<HttpExchange>& exchange) = 0;
  // Ends every transfer (Cancelled) and any thread of the transport, for good: later starts fail at once. The
  // process's orderly end calls it, so that no transfer is still inside the TLS library when that library's own
  // exit clean-up runs.
  virtual void stop() {}
};

class HttpTask {
 public:
  HttpTask(std::shared_ptr<HttpExchange> exchange, std::shared_ptr<HttpTransport> transport);
  // The completion gets Cancelled, unless the outcome was already decided. Any thread.
  void cancel();
  bool finished() const;

 private:
  std::shared_ptr<HttpExchange> exchange_;
  std::weak_ptr<HttpTransport> transport_;
};

class HttpClient {
 public:
  struct Settings {
    std::optional<std::filesystem::path> caFile;  // replaces the system's authorities
    double defaultTimeout = 60;
    size_t maxBodyBytes = 16 << 20;
  };
  using Completion = std::function<void(HttpResult)>;

  // Over libcurl, with net.caFile. Tests get one over a ScriptedTransport (plat::testing::reset): no test
  // reaches the network by accident.
  static HttpClient& shared();
  static void installShared(std::shared_ptr<HttpClient> client);
  // Stops the shared client's transport (HttpTransport::stop), if there is a shared client: the last step of the
  // process's orderly end, before static destruction. Requests sent later fail at once.
  static void stopShared();

  // Null transport: a CurlTransport.
  explicit HttpClient(Settings settings, std::shared_ptr<HttpTransport> transport = nullptr);

  // The completion runs on the main queue, or on `deliverOn` when given, which must outlive the request.
  std::shared_ptr<HttpTask> send(HttpRequest request, Completion completion,
                                 dispatch::SerialQueue* deliverOn = nullptr);
  // Waits for the outcome. Not on the main thread, which would freeze (an error), except in deterministic mode,
  // where background work runs there.
  HttpResult sendBlocking(HttpRequest request);

  const Settings& settings() const { return settings_; }

 private:
  // The request as it goes out, or why it cannot.
  Result<HttpRequest, NetError> prepare(HttpRequest request) const;

  Settings settings_;
  std::shared_ptr<HttpTransport> transport_;
};

// Real transfers: one worker thread drives every transfer of the transport through a curl multi handle.
class CurlTransport : public HttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;  // stops
  void start(std::shared_ptr<HttpExchange> exchange) override;
  void cancel(const std::shared_ptr<HttpExchange>& exchange) override;
  // Cancels what is still running, waits for the worker to end and releases curl's handle with its connections.
  void stop() override;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

// No sockets: replies set up by the test, delivered on the run loop's clock. A request no reply matches fails with
// NotConnected.
class ScriptedTransport : public HttpTransport {
 public:
  // Every later request whose URL (as sent, query included) starts with `urlPrefix` gets `result` after `after`
  // seconds of the run loop's clock (a blocking send gets it at once); the newest matching reply answers. A reply
  // later than the request's time-out becomes TimedOut at the time-out (an infinite one too, unless the request is
  // cancelled first).
  void respond(std::string urlPrefix, HttpResult result, double after = 0);
  // Every request started, in order.
  std::vector<HttpRequest> requests() const;

  void start(std::shared_ptr<HttpExchange> exchange) override;
  void cancel(const std::shared_ptr<HttpExchange>& exchange) override;

 private:
  struct Reply {
    std::string prefix;
    HttpResult result;
    double after;
  };
  mutable std::mutex mutex_;
  std::vector<Reply> replies_;
  std::vector<HttpRequest> requests_;
};

namespace net::detail {
// Installs a client over a fresh ScriptedTransport (plat::testing::reset()).
void resetHttp();
}  // namespace net::detail

}  // namespace plat
