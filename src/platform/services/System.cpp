#include "platform/services/System.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceSupport.h"

extern char** environ;

namespace plat {

namespace {

struct SystemState {
  std::mutex mutex;
  std::set<std::string> allowedSchemes{"https", "http", "mailto"};
  UrlOpener::Launcher launcher;

  void reset() {
    std::lock_guard lock(mutex);
    allowedSchemes = {"https", "http", "mailto"};
    launcher = nullptr;
  }
};

SystemState& systemState() {
  static auto* s = new SystemState();
  return *s;
}

// Starts the program itself with the arguments as they are: no shell, so nothing in a URL is ever
// interpreted. Waits for it, so the answer says whether the opener accepted the URL.
bool spawnAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int spawned = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (spawned != 0) {
    logWarning("url: cannot start " + argv[0] + ": " + std::to_string(spawned));
    return false;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Defaults& device() { return Defaults::suite(services::kDeviceSuite); }

constexpr std::pair<Tracking::Status, std::string_view> kTrackingNames[] = {
    {Tracking::Status::NotDetermined, "notDetermined"},
    {Tracking::Status::Restricted, "restricted"},
    {Tracking::Status::Denied, "denied"},
    {Tracking::Status::Authorized, "authorized"},
};

std::optional<Tracking::Status> trackingFromName(std::string_view name) {
  for (auto [status, text] : kTrackingNames) {
    if (text == name) return status;
  }
  return std::nullopt;
}

std::string_view systemNameOf(Tracking::Status status) {
  for (auto [value, text] : kTrackingNames) {
    if (value == status) return text;
  }
  return "notDetermined";
}

// A UUID kept in the device suite under `key`, made on first use.
std::string keptUuid(std::string_view key) {
  if (auto kept = device().getString(key); kept && Uuid::parse(*kept)) return *kept;
  std::string made = Uuid::random().string();
  device().setString(key, made);
  return made;
}

}  // namespace

// ---- URL opener -----------------------------------------------------------------------------------------

UrlOpener& UrlOpener::shared() {
  static auto* instance = new UrlOpener();
  return *instance;
}

void UrlOpener::setAllowedSchemes(std::set<std::string> schemes) {
  auto& s = systemState();
  std::lock_guard lock(s.mutex);
  s.allowedSchemes = std::move(schemes);
}

bool UrlOpener::canOpen(const Url& url) const {
  auto& s = systemState();
  std::lock_guard lock(s.mutex);
  return s.allowedSchemes.contains(url.scheme);
}

void UrlOpener::open(const Url& url, std::function<void(bool)> completion) {
  std::string text = url.absoluteString();
  auto finish = [completion = std::move(completion)](bool opened) mutable {
    dispatch::main([completion = std::move(completion), opened] {
      if (completion) completion(opened);
    });
  };
  if (!canOpen(url)) {
    Journal::shared().record("url", "refused", {{"url", text}});
    logWarning("url: refused to open a \"" + url.scheme + ":\" URL");
    finish(false);
    return;
  }
  Journal::shared().record("url", "open", {{"url", text}});
  if (!Settings::shared().get("services.url.launch", false)) {
    finish(true);
    return;
  }
  Launcher launcher;
  {
    auto& s = systemState();
    std::lock_guard lock(s.mutex);
    launcher = s.launcher;
  }
  if (!launcher) launcher = spawnAndWait;
  // The command line's --set, else the environment, else the desktop's default; never the data folder's file.
  const char* fromEnvironment = std::getenv("BUDHAVEN_URL_OPENER");
  std::vector<std::string> argv{
      Settings::shared().get("services.url.opener", fromEnvironment && *fromEnvironment ? fromEnvironment : "xdg-open"),
      std::move(text)};
  dispatch::background([launcher = std::move(launcher), argv = std::move(argv), finish = std::move(finish)]() mutable {
    finish(launcher(argv));
  });
}

void UrlOpener::setLauncher(Launcher launcher) {
  auto& s = systemState();
  std::lock_guard lock(s.mutex);
  s.launcher = std::move(launcher);
}

// ---- review prompt --------------------------------------------------------------------------------------

void ReviewPrompt::request() { Journal::shared().record("review", "request"); }

// ---- tracking -------------------------------------------------------------------------------------------

Tracking::Status Tracking::status() {
  if (auto forced = Settings::shared().value("services.tracking.status")) {
    const auto* text = forced->getIf<std::string>();
    if (auto status = text ? trackingFromName(*text) : std::nullopt) return *status;
    logWarning("setting services.tracking.status is not a known status; ignored");
  }
  if (auto stored = device().getString("tracking.status")) {
    if (auto status = trackingFromName(*stored)) return *status;
  }
  return Status::NotDetermined;
}

void Tracking::request(std::function<void(Status)> completion) {
  dispatch::background([completion = std::move(completion)]() mutable {
    Status answer = status();
    if (answer == Status::NotDetermined) {
      std::string given = Settings::shared().get("services.tracking.answer", "denied");
      answer = trackingFromName(given).value_or(Status::Denied);
      if (answer == Status::NotDetermined) answer = Status::Denied;
      device().setString("tracking.status", std::string(systemNameOf(answer)));
    }
    Journal::shared().record("tracking", "request", {{"answer", std::string(systemNameOf(answer))}});
    dispatch::main([completion = std::move(completion), answer] {
      if (completion) completion(answer);
    });
  });
}

std::string Tracking::advertisingId() {
  if (status() != Status::Authorized) return "00000000-0000-0000-0000-000000000000";
  return keptUuid("advertisingId");
}

std::string Tracking::vendorId() { return keptUuid("vendorId"); }

namespace services::detail {
void resetSystemServices() { systemState().reset(); }
}  // namespace services::detail

}  // namespace plat
