#include "platform/net/Http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>

#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace plat {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(y); });
}

// A header that could end its line early would let a value smuggle in headers or a request of its own.
bool isSafeHeader(const std::pair<std::string, std::string>& header) {
  const auto& [name, value] = header;
  if (name.empty()) return false;
  const bool nameOk = std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127 && c != ':'; });
  const bool valueOk =
      std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  return nameOk && valueOk;
}

// What the journal and the log keep of an address: no query, fragment or user part, which may carry secrets.
std::string recordedUrl(const Url& url) {
  Url kept = url;
  kept.user.reset();
  kept.query.reset();
  kept.fragment.reset();
  return kept.absoluteString();
}

void recordExchange(const HttpRequest& request, const HttpResult& result) {
  Value::Dict args{{"url", recordedUrl(request.url)}};
  if (result.ok()) {
    args["status"] = result->status;
  } else {
    args["error"] = static_cast<int>(result.error().code);
  }
  Journal::shared().record("http", request.method, std::move(args));
}

std::mutex gClientMutex;
std::shared_ptr<HttpClient> gSharedClient;

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (sameName(key, name)) return value;
  }
  return std::nullopt;
}

HttpExchange::HttpExchange(HttpRequest request, size_t maxBodyBytes, std::optional<std::filesystem::path> caFile,
                           Finish finish, bool blocking)
    : request_(std::move(request)),
      maxBodyBytes_(request_.maxBodyBytes > 0 ? std::min(request_.maxBodyBytes, maxBodyBytes) : maxBodyBytes),
      caFile_(std::move(caFile)),
      blocking_(blocking),
      finish_(std::move(finish)) {}

bool HttpExchange::finish(HttpResult result) {
  if (finished_.exchange(true)) return false;
  if (result.ok() && result->body.size() > maxBodyBytes_) {
    result = NetError{NetError::TooLarge, "the reply is larger than " + std::to_string(maxBodyBytes_) + " bytes"};
  }
  finish_(std::move(result));
  return true;
}

HttpTask::HttpTask(std::shared_ptr<HttpExchange> exchange, std::shared_ptr<HttpTransport> transport)
    : exchange_(std::move(exchange)), transport_(transport) {}

void HttpTask::cancel() {
  if (!exchange_->finish(NetError{NetError::Cancelled, "cancelled"})) return;
  if (auto transport = transport_.lock()) transport->cancel(exchange_);
}

bool HttpTask::finished() const { return exchange_->finished(); }

HttpClient& HttpClient::shared() {
  std::lock_guard lock(gClientMutex);
  if (!gSharedClient) {
    Settings settings;
    const std::string caFile = plat::Settings::shared().get("net.caFile", "");
    if (!caFile.empty()) settings.caFile = caFile;
    gSharedClient = std::make_shared<HttpClient>(std::move(settings));
  }
  return *gSharedClient;
}

void HttpClient::installShared(std::shared_ptr<HttpClient> client) {
  std::lock_guard lock(gClientMutex);
  gSharedClient = std::move(client);
}

void HttpClient::stopShared() {
  std::shared_ptr<HttpClient> client;
  {
    std::lock_guard lock(gClientMutex);
    client = gSharedClient;
  }
  if (client) client->transport_->stop();
}

HttpClient::HttpClient(Settings settings, std::shared_ptr<HttpTransport> transport)
    : settings_(std::move(settings)),
      transport_(transport ? std::move(transport) : std::make_shared<CurlTransport>()) {}

Result<HttpRequest, NetError> HttpClient::prepare(HttpRequest request) const {
  const Url& url = request.url;
  if (url.scheme == "http") return NetError{NetError::InsecureScheme, "plain http is refused: " + recordedUrl(url)};
  if (url.scheme != "https" || url.host.empty()) return NetError{NetError::BadUrl, "no https address"};
  if (!std::all_of(request.headers.begin(), request.headers.end(), isSafeHeader)) {
    return NetError{NetError::BadUrl, "a header name or value that would break the request"};
  }
  if (!(request.timeout > 0) || !std::isfinite(request.timeout)) request.timeout = settings_.defaultTimeout;
  if (request.maxBodyBytes == 0 || request.maxBodyBytes > settings_.maxBodyBytes) {
    request.maxBodyBytes = settings_.maxBodyBytes;
  }
  return request;
}

std::shared_ptr<HttpTask> HttpClient::send(HttpRequest request, Completion completion,
                                           dispatch::SerialQueue* deliverOn) {
  auto prepared = prepare(request);
  auto deliver = [request, completion = std::move(completion), deliverOn](HttpResult result) {
    auto handOver = [request, completion, result = std::move(result)] {
      recordExchange(request, result);
      if (completion) completion(result);
    };
    if (deliverOn) {
      deliverOn->async(std::move(handOver));
    } else {
      dispatch::main(std::move(handOver));
    }
  };
  auto exchange = std::make_shared<HttpExchange>(prepared ? *prepared : request, settings_.maxBodyBytes,
                                                 settings_.caFile, std::move(deliver));
  auto task = std::make_shared<HttpTask>(exchange, transport_);
  if (!prepared) {
    exchange->finish(prepared.error());
  } else {
    transport_->start(exchange);
  }
  return task;
}

HttpResult HttpClient::sendBlocking(HttpRequest request) {
  if (dispatch::isMainThread() && dispatch::backgroundMode() == dispatch::BackgroundMode::Threaded) {
    logError("http: a blocking request on the main thread is refused: " + recordedUrl(request.url));
    return NetError{NetError::Unknown, "a blocking request on the main thread"};
  }
  auto prepared = prepare(request);
  if (!prepared) {
    recordExchange(request, prepared.error());
    return prepared.error();
  }
  struct Waiting {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<HttpResult> result;
  };
  auto waiting = std::make_shared<Waiting>();
  auto exchange = std::make_shared<HttpExchange>(
      *prepared, settings_.maxBodyBytes, settings_.caFile,
      [waiting](HttpResult result) {
        std::lock_guard lock(waiting->mutex);
        waiting->result = std::move(result);
        waiting->done.notify_all();
      },
      true);
  transport_->start(exchange);
  {
    // The transport's own time-out ends the wait; this bound only guards against a transport that never answers.
    std::unique_lock lock(waiting->mutex);
    const auto limit = std::chrono::duration<double>(prepared->timeout + 10);
    if (!waiting->done.wait_for(lock, limit, [&] { return waiting->result.has_value(); })) {
      lock.unlock();
      if (exchange->finish(NetError{NetError::TimedOut, "no answer"})) transport_->cancel(exchange);
      lock.lock();
    }
  }
  HttpResult result = std::move(*waiting->result);
  recordExchange(*prepared, result);
  return result;
}

void ScriptedTransport::respond(std::string urlPrefix, HttpResult result, double after) {
  std::lock_guard lock(mutex_);
  replies_.push_back({std::move(urlPrefix), std::move(result), after});
}

std::vector<HttpRequest> ScriptedTransport::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void ScriptedTransport::start(std::shared_ptr<HttpExchange> exchange) {
  const HttpRequest& request = exchange->request();
  const std::string url = request.url.absoluteString();
  HttpResult result = NetError{NetError::NotConnected, "no scripted reply for " + recordedUrl(request.url)};
  double after = 0;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    auto reply =
        std::find_if(replies_.rbegin(), replies_.rend(), [&](const Reply& r) { return url.starts_with(r.prefix); });
    if (reply != replies_.rend()) {
      result = reply->result;
      after = reply->after;
    }
  }
  if (exchange->blocking()) {
    exchange->finish(std::move(result));
    return;
  }
  if (after > request.timeout) {
    result = NetError{NetError::TimedOut, "timed out"};
    after = request.timeout;
  }
  dispatch::mainAfter(after, [exchange, result = std::move(result)] { exchange->finish(result); });
}

void ScriptedTransport::cancel(const std::shared_ptr<HttpExchange>&) {}

namespace net::detail {

void resetHttp() {
  HttpClient::installShared(
      std::make_shared<HttpClient>(HttpClient::Settings{}, std::make_shared<ScriptedTransport>()));
}

}  // namespace net::detail

}  // namespace plat
