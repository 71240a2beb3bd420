#include "audio/BHHapticManager.h"

#include <algorithm>
#include <array>

#include "common/Shared.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "profile/BHProfile.h"

namespace {

constexpr std::string_view kPatternType = "ahap";
constexpr std::string_view kPatternFolder = "haptics";

// Door knocks, client arrivals and taps: too frequent to be felt every time in the NoDoor setting.
constexpr std::array<std::string_view, 29> kDoorSounds{"hollowell_doorsound_1",
                                                       "door_knock_bike",
                                                       "door_knock_boy",
                                                       "door_knock_girl",
                                                       "door_knock_hemp",
                                                       "door_knock_low_respect",
                                                       "door_knock_skeleton",
                                                       "door_knock_zombie",
                                                       "marmalade",
                                                       "skaters_play_button",
                                                       "brickbeat_01",
                                                       "brickbeat_02",
                                                       "alien_meryaclaws",
                                                       "alien_smuggler",
                                                       "alien_xolpo",
                                                       "alien1",
                                                       "alien2",
                                                       "alien3",
                                                       "alien4",
                                                       "alien5",
                                                       "alien6",
                                                       "alien7",
                                                       "alien8",
                                                       "alien9",
                                                       "dean_alien",
                                                       "tap",
                                                       "tap_when_back",
                                                       "tab_clicked",
                                                       "tap_pattern"};

std::string_view stopReasonText(int reason) {
  switch (reason) {
    case 1: return "Audio session interrupt";
    case 2: return "Application suspended";
    case 3: return "Idle timeout";
    case 4: return "Playback finished";
    case 5: return "Engine destroyed.";
    case 6: return "Controller disconnected.";
    case -1: return "System error";
    default: return "Unknown error";
  }
}

}  // namespace

std::string imageName(BHHapticInteractionType type) { return "vibro_" + std::string(rawValue(type)) + "_active"; }

BHHapticManager& BHHapticManager::shared() {
  return game::Shared<BHHapticManager>::get([] { return new BHHapticManager(); });
}

void BHHapticManager::resetShared() { game::Shared<BHHapticManager>::reset(); }

BHHapticManager::BHHapticManager() {
  swipeGenerator.prepare();
  auto created = plat::HapticEngine::create();
  if (!created) {
    plat::logWarning("Engine Creation Error: " + created.error().message);
    return;
  }
  engine = created.value();
  engine->resetHandler = [this] { restartEngine(); };
  engine->stoppedHandler = [this](int reason) { engineStopped(reason); };
}

bool BHHapticManager::isDoorSound(std::string_view name) {
  return std::find(kDoorSounds.begin(), kDoorSounds.end(), name) != kDoorSounds.end();
}

void BHHapticManager::playHaptic(std::string_view name) {
  if (!plat::HapticEngine::supportsHaptics()) return;
  auto file = plat::Bundle::main().path(name, kPatternType, kPatternFolder);
  if (!file) return;
  switch (BHProfile::user()->settingsContainer->vibroInteractionType) {
    case BHHapticInteractionType::off: return;
    case BHHapticInteractionType::NoDoor:
      if (isDoorSound(name)) return;
      plat::logDebug(name);
      break;
    case BHHapticInteractionType::all: break;
  }
  playPattern(*file);
}

void BHHapticManager::playPattern(const std::filesystem::path& path) {
  if (!engine) return;
  engine->stop();
  auto played = engine->start();
  if (played) played = engine->playPattern(path);
  if (!played) {
    plat::logWarning("HAPTICS An error occured playing " + path.string() + ": " + played.error().message + ".");
  }
}

void BHHapticManager::restartEngine() {
  if (!engine) return;
  if (auto started = engine->start(); !started) {
    plat::logWarning("Failed to restart the engine: " + started.error().message);
  }
}

void BHHapticManager::engineStopped(int reason) {
  plat::logInfo("The engine stopped for reason: " + std::to_string(reason));
  plat::logInfo(stopReasonText(reason));
}
