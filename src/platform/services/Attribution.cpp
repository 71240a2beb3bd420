#include "platform/services/Attribution.h"

#include <mutex>
#include <utility>

#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceSupport.h"

namespace plat {

namespace {

constexpr std::string_view kAttributionChannel = "attribution";

struct AttributionState {
  std::mutex mutex;
  bool configured = false;
  bool conversionSent = false;
  std::function<void(const Value::Dict&)> ok;
  std::function<void(const Error&)> failed;

  void reset() {
    std::lock_guard lock(mutex);
    configured = false;
    conversionSent = false;
    ok = nullptr;
    failed = nullptr;
  }
};

AttributionState& attributionState() {
  static auto* s = new AttributionState();
  return *s;
}

void deliverConversion() {
  auto& s = attributionState();
  std::function<void(const Value::Dict&)> ok;
  std::function<void(const Error&)> failed;
  {
    std::lock_guard lock(s.mutex);
    ok = s.ok;
    failed = s.failed;
  }
  std::string failure = Settings::shared().get("services.attribution.error", "");
  if (!failure.empty()) {
    Journal::shared().record(kAttributionChannel, "conversionFailed", {{"message", failure}});
    if (failed) failed(makeError("attribution", failure, 1));
    return;
  }
  Value::Dict data =
      services::jsonObjectSetting("services.attribution.conversion").value_or(Value::Dict{{"af_status", "Organic"}});
  Journal::shared().record(kAttributionChannel, "conversion", {{"keys", services::keysOf(data)}});
  if (ok) ok(data);
}

}  // namespace

AttributionService& AttributionService::shared() {
  static auto* instance = new AttributionService();
  return *instance;
}

void AttributionService::configure(std::string devKey, std::string appId) {
  Journal::shared().record(kAttributionChannel, "configure", {{"appId", appId}, {"hasDevKey", !devKey.empty()}});
  auto& s = attributionState();
  std::lock_guard lock(s.mutex);
  s.configured = true;
}

void AttributionService::start() {
  Journal::shared().record(kAttributionChannel, "start");
  auto& s = attributionState();
  std::lock_guard lock(s.mutex);
  if (!s.configured) {
    logWarning("attribution: started before it was configured");
    return;
  }
  if (s.conversionSent) return;
  s.conversionSent = true;
  dispatch::main(deliverConversion);
}

void AttributionService::logEvent(std::string name, Value::Dict values) {
  Journal::shared().record(kAttributionChannel, std::move(name), std::move(values));
}

void AttributionService::onConversion(std::function<void(const Value::Dict&)> ok,
                                      std::function<void(const Error&)> failed) {
  auto& s = attributionState();
  std::lock_guard lock(s.mutex);
  s.ok = std::move(ok);
  s.failed = std::move(failed);
}

namespace services::detail {
void resetAttribution() { attributionState().reset(); }
}  // namespace services::detail

}  // namespace plat
