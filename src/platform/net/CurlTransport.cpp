// The real transport: libcurl's multi interface driven by one worker thread per transport.
#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"

namespace plat {

// One transfer in the multi handle; owned by the worker.
struct CurlTransfer {
  std::shared_ptr<HttpExchange> exchange;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpResponse response;
  size_t headerBytes = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  CurlTransfer() = default;
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;
  ~CurlTransfer() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
  }
};

namespace {

constexpr size_t kMaxHeaderBytes = 64 << 10;
// Far above a system's whole bundle of authorities (a few hundred KiB).
constexpr size_t kMaxCaFileBytes = 8 << 20;
constexpr long kMaxRedirects = 5;

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
    return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(b); });
  });
}

NetError::Code codeOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return NetError::TimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return NetError::CannotFindHost;
    case CURLE_COULDNT_CONNECT: return NetError::CannotConnect;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return NetError::ConnectionLost;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS: return NetError::TlsFailed;
    case CURLE_URL_MALFORMAT: return NetError::BadUrl;
    // The client sends https alone, so only a redirect can lead curl to another scheme.
    case CURLE_UNSUPPORTED_PROTOCOL: return NetError::InsecureScheme;
    case CURLE_TOO_MANY_REDIRECTS: return NetError::TooManyRedirects;
    default: return NetError::Unknown;
  }
}

size_t onBodyBytes(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<CurlTransfer*>(user);
  const size_t bytes = size * count;
  if (transfer->response.body.size() + bytes > transfer->exchange->maxBodyBytes()) {
    transfer->tooLarge = true;
    return 0;  // stops the transfer: a reply is never held beyond the cap
  }
  transfer->response.body.append(data, bytes);
  return bytes;
}

size_t onHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<CurlTransfer*>(user);
  const size_t bytes = size * count;
  transfer->headerBytes += bytes;
  if (transfer->headerBytes > kMaxHeaderBytes) {
    transfer->tooLarge = true;
    return 0;
  }
  std::string_view line(data, bytes);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    transfer->response.headers.clear();  // a new response after a redirect or an interim one
    return bytes;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return bytes;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  transfer->response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  return bytes;
}

// The easy handle for an exchange, or why it cannot be made.
std::optional<NetError> setUp(CurlTransfer& transfer) {
  const HttpRequest& request = transfer.exchange->request();
  CURL* easy = transfer.easy = curl_easy_init();
  if (!easy) return NetError{NetError::Unknown, "curl gave no handle"};
  const std::string url = request.url.absoluteString();
  const long timeoutMs = static_cast<long>(std::min(request.timeout * 1000, static_cast<double>(LONG_MAX / 2)));

  bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(timeoutMs, 1L)) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  // A proxy from the environment must never see the loopback traffic of tests.
  ok = ok && curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1") == CURLE_OK;
  if (const auto& ca = transfer.exchange->caFile()) {
    // Read here, never by curl: curl's own opening of a named pipe put in the file's place would wait for a writer
    // and hold up every transfer of this worker, and the end of the process with them.
    auto pem = readFile(*ca, kMaxCaFileBytes);
    if (!pem) return NetError{NetError::TlsFailed, "the certificate authorities of net.caFile: " + pem.error().message};
    curl_blob blob{pem->data(), pem->size(), CURL_BLOB_COPY};
    // Only this file's authorities: the system's file and folder of authorities are left out.
    ok = ok && curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK;
  }
  ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBodyBytes) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeaderLine) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer) == CURLE_OK;

  if (request.method == "GET") {
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
  } else if (request.method == "HEAD") {
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOBODY, 1L) == CURLE_OK;
  } else {
    ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size())) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str()) == CURLE_OK;
    if (request.method != "POST") {
      ok = ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str()) == CURLE_OK;
    }
  }

  // The caller's headers in its order; curl's own ones that the caller did not give are switched off.
  for (const auto& [name, value] : request.headers) {
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    curl_slist* grown = curl_slist_append(transfer.headers, line.c_str());
    if (!grown) return NetError{NetError::Unknown, "out of memory"};
    transfer.headers = grown;
  }
  for (std::string_view own : {"Accept", "Expect", "Content-Type"}) {
    if (hasHeader(request.headers, own)) continue;
    curl_slist* grown = curl_slist_append(transfer.headers, (std::string(own) + ":").c_str());
    if (!grown) return NetError{NetError::Unknown, "out of memory"};
    transfer.headers = grown;
  }
  ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers) == CURLE_OK;
  if (!ok) return NetError{NetError::Unknown, "curl refused an option"};
  return std::nullopt;
}

HttpResult outcome(CurlTransfer& transfer, CURLcode code) {
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);
    return std::move(transfer.response);
  }
  if (transfer.tooLarge) {
    return NetError{NetError::TooLarge,
                    "the reply is larger than " + std::to_string(transfer.exchange->maxBodyBytes()) + " bytes"};
  }
  std::string message = transfer.error[0] ? transfer.error : curl_easy_strerror(code);
  return NetError{codeOf(code), std::move(message)};
}

}  // namespace

struct CurlTransport::Impl {
  std::mutex mutex;
  std::deque<std::shared_ptr<HttpExchange>> starting;
  std::vector<std::shared_ptr<HttpExchange>> cancelling;
  bool stopping = false;
  CURLM* multi = nullptr;
  std::thread worker;
  std::map<CURL*, std::unique_ptr<CurlTransfer>> running;  // the worker's alone

  Impl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
  }

  void add(std::shared_ptr<HttpExchange> exchange) {
    if (exchange->finished()) return;  // cancelled before the worker saw it
    auto transfer = std::make_unique<CurlTransfer>();
    transfer->exchange = std::move(exchange);
    if (auto problem = setUp(*transfer)) {
      transfer->exchange->finish(*problem);
      return;
    }
    if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
      transfer->exchange->finish(NetError{NetError::Unknown, "curl refused the transfer"});
      return;
    }
    running.emplace(transfer->easy, std::move(transfer));
  }

  void remove(const std::shared_ptr<HttpExchange>& exchange) {
    for (auto it = running.begin(); it != running.end(); ++it) {
      if (it->second->exchange != exchange) continue;
      curl_multi_remove_handle(multi, it->first);
      running.erase(it);
      return;
    }
  }

  void work() {
    for (;;) {
      std::deque<std::shared_ptr<HttpExchange>> toStart;
      std::vector<std::shared_ptr<HttpExchange>> toCancel;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        toStart.swap(starting);
        toCancel.swap(cancelling);
      }
      for (auto& exchange : toStart) add(std::move(exchange));
      for (const auto& exchange : toCancel) remove(exchange);

      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = running.find(message->easy_handle);
        if (it == running.end()) continue;
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(multi, it->first);
        std::unique_ptr<CurlTransfer> transfer = std::move(it->second);
        running.erase(it);
        transfer->exchange->finish(outcome(*transfer, code));
      }
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, transfer] : running) {
      curl_multi_remove_handle(multi, easy);
      transfer->exchange->finish(NetError{NetError::Cancelled, "the transport stopped"});
    }
    running.clear();
  }
};

CurlTransport::CurlTransport() : impl_(std::make_shared<Impl>()) {}

CurlTransport::~CurlTransport() { stop(); }

void CurlTransport::stop() {
  std::thread worker;
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->stopping) return;
    impl_->stopping = true;
    worker = std::move(impl_->worker);
  }
  curl_multi_wakeup(impl_->multi);
  if (worker.joinable()) worker.join();
  for (auto& exchange : impl_->starting) exchange->finish(NetError{NetError::Cancelled, "the transport stopped"});
  impl_->starting.clear();
  // The handle's cache of connections holds TLS state: it goes now, while the TLS library still stands.
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(impl_->mutex);
    std::swap(multi, impl_->multi);
  }
  curl_multi_cleanup(multi);
}

void CurlTransport::start(std::shared_ptr<HttpExchange> exchange) {
  std::unique_lock lock(impl_->mutex);
  if (!impl_->multi || impl_->stopping) {
    lock.unlock();
    exchange->finish(NetError{NetError::Unknown, "no network transport"});
    return;
  }
  if (!impl_->worker.joinable()) {
    try {
      impl_->worker = std::thread([impl = impl_.get()] { impl->work(); });
    } catch (const std::system_error& e) {
      lock.unlock();
      logError(std::string("http: cannot start the network thread: ") + e.what());
      exchange->finish(NetError{NetError::Unknown, "no network thread"});
      return;
    }
  }
  impl_->starting.push_back(std::move(exchange));
  curl_multi_wakeup(impl_->multi);
}

void CurlTransport::cancel(const std::shared_ptr<HttpExchange>& exchange) {
  std::lock_guard lock(impl_->mutex);
  if (impl_->stopping) return;  // every transfer was ended when the transport stopped
  impl_->cancelling.push_back(exchange);
  curl_multi_wakeup(impl_->multi);
}

}  // namespace plat
