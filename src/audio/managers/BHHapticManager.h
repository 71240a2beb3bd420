#pragma once
// Haptic patterns that accompany the game's effects and taps. A pattern file is named like the sound it goes
// with (resources/haptics/<name>.ahap); whether it plays depends on the device and on the player's vibration
// setting. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/Haptics.h"
#include "profile/containers/BHSettingsContainer.h"

// The pause screen's vibration button image for a setting: "vibro_" + raw value + "_active".
std::string imageName(BHHapticInteractionType type);

class BHHapticManager {
 public:
  // The single manager, made on first use (the haptic engine is created then).
  static BHHapticManager& shared();
  // Drops the manager (tests start fresh with it).
  static void resetShared();

  // Plays the pattern of this name (a BHSound name or a pattern name such as "tap_pattern") when the device
  // supports haptics, the pattern file exists and the vibration setting allows it: never when off; in NoDoor
  // not for door knocks, client arrivals and taps.
  void playHaptic(std::string_view name);
  // Restarts the engine and plays the file; a pattern still running is cut off.
  void playPattern(const std::filesystem::path& path);
  // The names whose patterns the NoDoor setting skips.
  static bool isDoorSound(std::string_view name);

  // The engine's reset and stopped handlers.
  void restartEngine();
  void engineStopped(int reason);

  // None when the engine could not be created.
  std::shared_ptr<plat::HapticEngine> engine;
  // Light taps of the swipeable device control; fired only while vibration is not off.
  plat::ImpactFeedback swipeGenerator{plat::ImpactStyle::Light};

 private:
  BHHapticManager();
};
