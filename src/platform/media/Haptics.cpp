#include "platform/media/Haptics.h"

#include <string>

#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"

namespace plat {

namespace {

constexpr size_t kMaxPatternBytes = 1u << 20;

void record(const std::filesystem::path& file, std::string_view result) {
  Journal::shared().record("haptic", file.stem().string(),
                           {{"file", file.filename().string()}, {"result", std::string(result)}});
}

}  // namespace

bool HapticEngine::supportsHaptics() { return Settings::shared().get("media.haptics.supported", true); }

Result<std::shared_ptr<HapticEngine>> HapticEngine::create() {
  if (Settings::shared().get("media.haptics.failCreate", false)) {
    return makeError("media", "the haptic engine could not be created", 3);
  }
  return std::shared_ptr<HapticEngine>(new HapticEngine());
}

Result<void> HapticEngine::start() {
  if (Settings::shared().get("media.haptics.failStart", false)) {
    running_ = false;
    return makeError("media", "the haptic engine could not be started", 4);
  }
  running_ = true;
  return {};
}

void HapticEngine::stop() { running_ = false; }

Result<void> HapticEngine::playPattern(const std::filesystem::path& ahap) {
  if (!running_) {
    record(ahap, "stopped");
    return makeError("media", "the haptic engine is not running", 5);
  }
  auto bytes = readFile(ahap, kMaxPatternBytes);
  if (!bytes) {
    std::error_code ec;
    const bool missing = !std::filesystem::exists(ahap, ec);
    record(ahap, missing ? "missing" : "invalid");
    return makeError("media", bytes.error().message, missing ? 1 : 2);
  }
  auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), false);
  if (!parsed || !parsed->is_object() || !parsed->contains("Pattern") || !(*parsed)["Pattern"].is_array()) {
    record(ahap, "invalid");
    return makeError("media", "not a haptic pattern: " + ahap.string(), 2);
  }
  record(ahap, "played");
  return {};
}

void HapticEngine::simulateReset() {
  running_ = false;
  if (auto handler = resetHandler) handler();
}

void HapticEngine::simulateStop(int reason) {
  running_ = false;
  if (auto handler = stoppedHandler) handler(reason);
}

std::string_view styleName(ImpactStyle style) {
  switch (style) {
    case ImpactStyle::Light: return "light";
    case ImpactStyle::Medium: return "medium";
    case ImpactStyle::Heavy: return "heavy";
  }
  return "light";
}

void ImpactFeedback::impactOccurred() {
  Journal::shared().record("haptic", "impact", {{"style", std::string(styleName(style_))}});
}

}  // namespace plat
