#pragma once
// The comics of the game. The raw value is the comic's key in Config.plist "comics", part of its texts' keys in
// the strings table and the comic of BHNotificationShowComics. The comics list replays the ones the player has
// reached (BHProfile::isComicAvailable).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

enum class BHComicsName : uint8_t {
  None,
  Bandits,
  BanditsWeed,
  Police,
  Dae,
  Portal,
  OpenRoom,
  Intro,
  OpenBackyard,
  rvPolice,
  openRV,
  AlienBanditsAlienWeed,
  aliencop,
  spaceship,
  basement,
};

// "" for None, "bandits", "bandits_weed", "police", "dae", "portal", "open_room", "intro", "open_backyard",
// "rv_police", "open_rv", "alien_bandits_alien_weed", "alien_cop", "spaceship", "open_basement".
std::string_view rawValue(BHComicsName name);
// Exact, case-sensitive: "" gives None, "Bandits" gives nothing.
template <>
std::optional<BHComicsName> fromRaw<BHComicsName>(std::string_view raw);
template <>
const std::vector<BHComicsName>& allCases<BHComicsName>();
