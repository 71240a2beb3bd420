#include "support/TestBackend.h"

#include <httplib.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "platform/core/Settings.h"
#include "platform/draw/Image.h"
#include "platform/net/Backend.h"
#include "platform/net/Http.h"

namespace testing_support {

namespace {

const std::set<std::string> kPaths = {
    "/api/save",           "/api/save_diff",      "/api/fb_link",     "/api/fb_unlink",      "/api/fb_friends",
    "/api/visit",          "/api/friend_action",  "/api/creload",     "/api/verify",         "/api/send_gift",
    "/api/apple_auth",     "/api/remove",         "/api/friends/get", "/api/friends/search", "/api/friends/add",
    "/api/friends/reject", "/api/friends/accept", "/api/friends/del", "/api/friends/id",     "/api/visits_log"};

double secondsSince1970() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A fixed number of workers; a connection that finds them all busy waits in a short queue, and the listener waits
// for room in it, so the connections served at once stay bounded.
class BoundedPool : public httplib::TaskQueue {
 public:
  BoundedPool(size_t workers, size_t queued) : capacity_(queued) {
    for (size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  }
  void enqueue(std::function<void()> job) override {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return jobs_.size() < capacity_; });
    jobs_.push_back(std::move(job));
    ready_.notify_one();
  }
  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (auto& thread : threads_) thread.join();
  }

 private:
  void work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        room_.notify_one();
      }
      job();
    }
  }

  size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace

TestBackend::TestBackend(Options options, TestCertificates certificates)
    : options_(std::move(options)),
      certificates_(std::move(certificates)),
      state_(options_.limits),
      cipher_(plat::BackendSettings::current().cipher) {}

plat::Result<std::unique_ptr<TestBackend>> TestBackend::start(Options options) {
  auto certificates = TestCertificates::make(options.folder);
  if (!certificates) return certificates.error();
  std::unique_ptr<TestBackend> backend(new TestBackend(std::move(options), std::move(*certificates)));
  if (!backend->serve()) return plat::makeError("backend", "cannot serve HTTPS on 127.0.0.1");
  return backend;
}

TestBackend::~TestBackend() { stop(); }

bool TestBackend::serve() {
  server_ = std::make_unique<httplib::SSLServer>(certificates_.serverCertificate(), certificates_.serverKey());
  if (!server_->is_valid()) return false;
  const size_t connections = std::max<size_t>(options_.connections, 1);
  server_->new_task_queue = [connections] { return new BoundedPool(connections, connections * 2); };
  server_->set_payload_max_length(options_.maxBodyBytes);
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  server_->set_keep_alive_timeout(1);
  server_->set_keep_alive_max_count(20);

  server_->Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    if (redirect(request.path, response)) return;
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : request.headers) headers.emplace(name, value);
    int status = 200;
    std::string body;
    post(request.path, headers, request.body, status, body);
    response.status = status;
    response.set_content(body, "text/plain");
  });
  server_->Get(R"(/storage/avatars/([A-Za-z0-9_-]{1,64})\.jpg)", [](const httplib::Request& request,
                                                                    httplib::Response& response) {
    const auto hash = std::hash<std::string>{}(request.matches[1].str());
    const auto colour = plat::Color::rgb255(int(hash & 0xff), int(hash >> 8 & 0xff), int(hash >> 16 & 0xff));
    const auto png = plat::Image::solid(colour, {60, 60})->png();
    response.set_content(std::string(png.begin(), png.end()), "image/png");
  });
  server_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    if (redirect(request.path, response)) return;
    std::lock_guard lock(mutex_);
    auto file = files_.find(request.path);
    if (file == files_.end()) {
      response.status = 404;
      return;
    }
    response.set_content(file->second.first, file->second.second);
  });

  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  listener_ = std::thread([this] {
    server_->listen_after_bind();
    listenerReturned_ = true;
  });
  // The only thread that stops the server: at the time limit, or when stop() asks.
  watchdog_ = std::thread([this] {
    {
      std::unique_lock lock(mutex_);
      stopping_.wait_for(lock, std::chrono::duration<double>(options_.timeLimit), [&] { return stopRequested_; });
      stopRequested_ = true;
    }
    stopping_.notify_all();
    // The server's stop() does nothing before its listener has begun to serve, and that listener would then serve
    // on and never be joined: on a loaded machine a backend stopped soon after its start gets there first.
    while (!server_->is_running() && !listenerReturned_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    stopping_.notify_all();
  });
  return true;
}

void TestBackend::installAsGameBackend() const {
  auto& settings = plat::Settings::shared();
  settings.set("backend.baseUrl", baseUrl());
  settings.set("net.caFile", caFile().string());
  plat::HttpClient::installShared(std::make_shared<plat::HttpClient>(plat::HttpClient::Settings{.caFile = caFile()}));
}

void TestBackend::stop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  stopping_.notify_all();
  std::lock_guard joining(joinMutex_);
  if (watchdog_.joinable()) watchdog_.join();
  if (listener_.joinable()) listener_.join();
}

void TestBackend::waitUntilStopped() {
  std::unique_lock lock(mutex_);
  stopping_.wait(lock, [&] { return closed_; });
}

bool TestBackend::sleepUnlessStopped(double seconds) {
  std::unique_lock lock(mutex_);
  return !stopping_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopRequested_; });
}

void TestBackend::post(const std::string& path, const std::map<std::string, std::string>& headers,
                       const std::string& body, int& status, std::string& reply) {
  if (!kPaths.contains(path)) {
    status = 404;
    return;
  }
  auto header = [&](const char* name) {
    auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
  };
  plat::Json opened;  // null when the body does not open
  if (auto plain = cipher_.open(body)) {
    if (auto parsed = plat::json::parse(*plain)) opened = std::move(*parsed);
  }
  std::optional<Scripted> scripted;
  plat::Json answer;
  size_t index = 0;
  {
    std::lock_guard lock(mutex_);
    ReceivedOnPath& received = received_[path];
    index = received.forgotten + received.kept.size();
    received.kept.push_back({headers, opened, {}});
    for (; received.kept.size() > options_.keptRequests; ++received.forgotten) received.kept.pop_front();
    if (auto queued = scripted_.find(path); queued != scripted_.end() && !queued->second.empty()) {
      scripted = std::move(queued->second.front());
      queued->second.pop_front();
    }
    const bool answered = !scripted || scripted->ownAnswer;
    if (answered && opened.is_null()) {
      answer = {{"result", "err"}, {"errormsg", "the body does not open"}};
    } else if (answered) {
      answer =
          state_.handle({path, header("GameId"), header("DeviceId"), header("User-Agent"), opened, secondsSince1970()});
    }
  }
  if (scripted) {
    if (scripted->delay > 0 && !sleepUnlessStopped(scripted->delay)) return;
    status = scripted->status.value_or(200);
    if (scripted->raw) {
      reply = *scripted->raw;
      return;
    }
    if (!scripted->ownAnswer) answer = scripted->json;
  }
  {
    std::lock_guard lock(mutex_);
    ReceivedOnPath& received = received_[path];
    if (index >= received.forgotten) received.kept[index - received.forgotten].reply = answer;
  }
  reply = cipher_.seal(plat::json::compact(answer)).valueOr("");
}

void TestBackend::registerFile(std::string urlPath, std::string body, std::string contentType) {
  std::lock_guard lock(mutex_);
  files_[std::move(urlPath)] = {std::move(body), std::move(contentType)};
}

void TestBackend::registerRedirect(std::string urlPath, std::string location) {
  std::lock_guard lock(mutex_);
  redirects_[std::move(urlPath)] = std::move(location);
}

bool TestBackend::redirect(const std::string& path, httplib::Response& response) const {
  std::lock_guard lock(mutex_);
  auto found = redirects_.find(path);
  if (found == redirects_.end()) return false;
  response.set_redirect(found->second, 302);
  return true;
}

void TestBackend::script(std::string path, Scripted reply) {
  std::lock_guard lock(mutex_);
  scripted_[std::move(path)].push_back(std::move(reply));
}

std::vector<TestBackend::Received> TestBackend::requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = received_.find(path);
  if (found == received_.end()) return {};
  return {found->second.kept.begin(), found->second.kept.end()};
}

}  // namespace testing_support
