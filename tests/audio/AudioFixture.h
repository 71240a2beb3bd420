#pragma once
// A fresh profile and sound manager over a resources folder of the test's own (its path has a space in it):
// sounds are silent placeholders of known length listed in sounds/catalog.txt, haptic patterns small files,
// and every player command lands in a recording output.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GamePause.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Journal.h"
#include "platform/media/Audio.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHSettingsContainer.h"
#include "support/TempDir.h"

namespace audio_test {

class AudioTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    savedRoot_ = plat::Bundle::main().root();
    root_ = dir_.path() / "game resources";
    std::filesystem::create_directories(root_ / "sounds");
    std::filesystem::create_directories(root_ / "haptics");
    plat::Bundle::setRoot(root_);
    plat::AudioClip::clearCache();
    output_ = std::make_shared<plat::RecordingOutput>();
    plat::AudioOutput::install(output_);
  }
  void TearDown() override {
    plat::AudioOutput::install(nullptr);
    plat::AudioClip::clearCache();
    plat::Bundle::setRoot(savedRoot_);
    ProfileFixture::TearDown();
  }

  // Lists sounds with their lengths in seconds; each then plays as silence of that length.
  void sounds(std::initializer_list<std::pair<std::string, double>> lengths) {
    std::ofstream file(root_ / "sounds" / "catalog.txt", std::ios::app);
    for (const auto& [name, seconds] : lengths) file << name << ' ' << seconds << '\n';
    file.close();
    plat::AudioClip::clearCache();
  }
  void pattern(const std::string& name) {
    std::ofstream(root_ / "haptics" / (name + ".ahap")) << R"({"Version": 1, "Pattern": []})";
  }

  static BHSoundManager& manager() { return BHSoundManager::shared(); }
  static BHProfile& user() { return *BHProfile::user(); }
  static BHProfile::BHSettingsContainer& settings() { return *BHProfile::user()->settingsContainer; }

  std::vector<plat::AudioEvent> events(std::string_view sound) const { return output_->events(sound); }
  static bool played(std::string_view channel, std::string_view name) {
    return plat::Journal::shared().has(channel, name);
  }
  // Whether the pattern of this name reached the haptic engine and played.
  static bool hapticPlayed(std::string_view name) {
    for (const auto& entry : plat::Journal::shared().entries("haptic")) {
      auto result = entry.args.find("result");
      if (entry.name == name && result != entry.args.end() && result->second.getIf<std::string>() &&
          *result->second.getIf<std::string>() == "played") {
        return true;
      }
    }
    return false;
  }

  testing_support::TempDir dir_;
  std::filesystem::path root_;
  std::filesystem::path savedRoot_;
  std::shared_ptr<plat::RecordingOutput> output_;
};

}  // namespace audio_test
