#pragma once
// The five jukebox tracks of the spacebar and the experience multiplier a playing track gives.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/BHEdible.h"
#include "catalogue/CatalogueEnum.h"

enum class JukeboxSound : uint8_t {
  dubstep,
  rushmode,
  trance,
  sanityInsanity,
  helloJello,
};

std::string_view rawValue(JukeboxSound track);
template <>
std::optional<JukeboxSound> fromRaw<JukeboxSound>(std::string_view raw);
// dubstep, rushmode, trance, sanityInsanity, helloJello.
template <>
const std::vector<JukeboxSound>& allCases<JukeboxSound>();

// Where the experience is earned in the spacebar.
enum class JukeboxContext : uint8_t {
  Sale = 0,        // selling to a spacebar client
  Collecting = 1,  // collecting a finished product from a spacebar device
};

// The multiplier the playing track gives the experience of the action, or none (callers then use 1).
std::optional<int> xpMultiplier(JukeboxContext context, BHEdible edible, JukeboxSound track);
