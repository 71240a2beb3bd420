#pragma once
// The player's sound, music and vibration settings.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "profile/BHProfile.h"

// When the device vibrates: never, for everything but door knocks, or always.
enum class BHHapticInteractionType : uint8_t {
  off,
  NoDoor,
  all,
};

// "off", "no_door", "all".
std::string_view rawValue(BHHapticInteractionType type);
template <>
std::optional<BHHapticInteractionType> fromRaw<BHHapticInteractionType>(std::string_view raw);
template <>
const std::vector<BHHapticInteractionType>& allCases<BHHapticInteractionType>();

class BHProfile::BHSettingsContainer {
 public:
  bool soundsEnabled = true;                                                    // "kSoundsEnabled"
  bool musicEnabled = true;                                                     // "kMusicEnabled"
  BHHapticInteractionType vibroInteractionType = BHHapticInteractionType::off;  // "kVibroEnabled"
};
