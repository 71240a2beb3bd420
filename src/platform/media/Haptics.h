#pragma once
// Haptics. The desktop has no actuator: what the game asks for is checked and recorded in the journal
// (channel "haptic"), so tests and logs show every pattern and impact.
//
// Settings that let tests take the failure paths: "media.haptics.supported" (default true),
// "media.haptics.failCreate" and "media.haptics.failStart" (default false).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Result.h"

namespace plat {

class HapticEngine {
 public:
  // Whether the device can play patterns at all.
  static bool supportsHaptics();
  // A stopped engine; an error (domain "media") while "media.haptics.failCreate" is set.
  static Result<std::shared_ptr<HapticEngine>> create();

  Result<void> start();
  void stop();
  bool isRunning() const { return running_; }

  // Plays a pattern file (.ahap, JSON with a "Pattern" array). The engine must be running. The file is read
  // and checked when it is there; the request is recorded either way: journal "haptic", name = the file's
  // stem, "result" = "played", "missing", "invalid" or "stopped" (engine not running). Errors: domain "media".
  Result<void> playPattern(const std::filesystem::path& ahap);

  // The platform's calls: after a reset of the haptic server the engine is stopped and resetHandler runs;
  // when the system stops the engine, stoppedHandler gets the reason (1 interrupted, 2 suspended, 3 idle,
  // 4 finished, 5 destroyed, 6 controller gone, -1 system error).
  std::function<void()> resetHandler;
  std::function<void(int reason)> stoppedHandler;

  // Tests act as the platform with these.
  void simulateReset();
  void simulateStop(int reason);

 private:
  HapticEngine() = default;
  bool running_ = false;
};

enum class ImpactStyle : uint8_t { Light, Medium, Heavy };
std::string_view styleName(ImpactStyle style);  // "light", "medium", "heavy"

// A tap felt in the hand: impactOccurred() records journal "haptic"/"impact" with the style.
class ImpactFeedback {
 public:
  explicit ImpactFeedback(ImpactStyle style) : style_(style) {}
  ImpactStyle style() const { return style_; }
  void prepare() { prepared_ = true; }
  bool isPrepared() const { return prepared_; }
  void impactOccurred();

 private:
  ImpactStyle style_;
  bool prepared_ = false;
};

}  // namespace plat
