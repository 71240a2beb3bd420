#pragma once
// A fresh game with an in-memory defaults store the test can inspect and a data folder of the test's own.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "audio/BHSoundManager.h"
#include "platform/core/Defaults.h"
#include "platform/core/Journal.h"
#include "platform/core/Paths.h"
#include "platform/core/Subjects.h"
#include "platform/media/Audio.h"
#include "platform/services/ServicesTesting.h"
#include "profile/BHProfile.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace profile_test {

using Dict = ProfileValue::Dict;
using Array = ProfileValue::Array;

class ProfileFixture : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The service stand-ins (Game Center scores, analytics) write into a data folder of the test's own.
    plat::Paths::configure(dataDir.path());
    plat::services::resetForTesting();
    plat::Defaults::installBackend(backend);
  }

  // What is really stored in the standard domain, registered values aside.
  Dict stored() const { return backend->load(plat::Defaults::standard().domain()); }
  std::optional<ProfileValue> storedValue(std::string_view key) const {
    Dict all = stored();
    auto it = all.find(key);
    if (it == all.end()) return std::nullopt;
    return it->second;
  }
  void store(std::string_view key, ProfileValue value) { plat::Defaults::standard().set(key, std::move(value)); }

  // Puts a record on the record player, as the sound manager does when one plays.
  static void putOnRecord(BHVinyl vinyl) {
    auto player = std::make_shared<BHVinylPlayer>(plat::AudioClip::synthetic("record", 120));
    player->vinyl = vinyl;
    BHSoundManager::shared().vinylPlayer = player;
  }
  // The journal's entries of that channel and name, oldest first.
  static std::vector<plat::JournalEntry> journal(std::string_view channel, std::string_view name) {
    std::vector<plat::JournalEntry> out;
    for (auto& entry : plat::Journal::shared().entries(channel)) {
      if (entry.name == name) out.push_back(entry);
    }
    return out;
  }

  testing_support::TempDir dataDir;
  std::shared_ptr<plat::MemoryDefaultsBackend> backend = std::make_shared<plat::MemoryDefaultsBackend>();
};

// Everything a subject sends while the recorder lives.
template <class T>
class Recorder {
 public:
  explicit Recorder(plat::PassthroughSubject<T>& subject)
      : subscription_(subject.publisher().sink([this](const T& value) { values.push_back(value); })) {}
  std::vector<T> values;

 private:
  plat::Cancellable subscription_;
};

}  // namespace profile_test
