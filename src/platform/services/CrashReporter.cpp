#include "platform/services/CrashReporter.h"

#include <cstdlib>
#include <exception>
#include <mutex>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSupport.h"

namespace plat {

namespace {

constexpr std::string_view kCrashReporterChannel = "crash";
constexpr std::string_view kCrashReporterFileName = "crash.jsonl";

struct CrashReporterState {
  std::mutex mutex;
  bool configured = false;
  std::string userId;

  void reset() {
    std::lock_guard lock(mutex);
    configured = false;
    userId.clear();
  }
};

CrashReporterState& crashReporterState() {
  static auto* s = new CrashReporterState();
  return *s;
}

std::terminate_handler previousHandler = nullptr;
std::once_flag handlerInstalled;

std::string currentUserId() {
  auto& s = crashReporterState();
  std::lock_guard lock(s.mutex);
  return s.userId;
}

void writeLine(const Json& line) {
  if (auto written = services::appendLine(services::dataFile(kCrashReporterFileName), json::compact(line)); !written) {
    logError("crash reporter: " + written.error().message);
  }
}

// Runs once, in the dying process: write what we know, then let the previous handler (or abort) finish.
[[noreturn]] void onTerminate() {
  static bool entered = false;
  if (!entered) {
    entered = true;
    std::string reason = "unknown";
    if (auto current = std::current_exception()) {
      try {
        std::rethrow_exception(current);
      } catch (const std::exception& e) {
        reason = e.what();
      } catch (...) {
        reason = "a non-standard exception";
      }
    }
    try {
      writeLine({{"time", now().sinceEpoch}, {"event", "terminate"}, {"userId", currentUserId()}, {"reason", reason}});
    } catch (...) {
      // Nothing more can be done on the way out.
    }
  }
  if (previousHandler) previousHandler();
  std::abort();
}

}  // namespace

CrashReporter& CrashReporter::shared() {
  static auto* instance = new CrashReporter();
  return *instance;
}

void CrashReporter::configure() {
  Journal::shared().record(kCrashReporterChannel, "configure");
  std::call_once(handlerInstalled, [] { previousHandler = std::set_terminate(onTerminate); });
  auto& s = crashReporterState();
  std::lock_guard lock(s.mutex);
  s.configured = true;
}

bool CrashReporter::isConfigured() const {
  auto& s = crashReporterState();
  std::lock_guard lock(s.mutex);
  return s.configured;
}

void CrashReporter::setUserId(std::string userId) {
  Journal::shared().record(kCrashReporterChannel, "setUserId", {{"userId", userId}});
  auto& s = crashReporterState();
  std::lock_guard lock(s.mutex);
  s.userId = std::move(userId);
}

void CrashReporter::log(std::string event, Value::Dict params) {
  writeLine({{"time", now().sinceEpoch},
             {"event", event},
             {"userId", currentUserId()},
             {"params", json::fromValue(Value(params))}});
  Journal::shared().record(kCrashReporterChannel, std::move(event), std::move(params));
}

namespace services::detail {
void resetCrashReporter() { crashReporterState().reset(); }
}  // namespace services::detail

}  // namespace plat
