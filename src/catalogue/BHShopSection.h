#pragma once
// The shop's twenty-four sections. The raw value is at once the key of the section's list in the "shop_items"
// dictionary of Config.plist, the stem of the section's subsection-title keys, and the text screens pass to
// open the shop at a section. Where a look-up finds no section it answers std::nullopt, never a default case.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

// The order is fixed (case index 0 to 23).
enum class BHShopSection : uint8_t {
  Watering,
  Seeds,
  BackyardSeeds,
  BasementSeeds,
  Pots,
  Alien,
  AlienSeeds,
  AlienFertilizers,
  Vinyl,
  Fertilizers,
  Boosters,
  Ingredients,
  Jukebox,
  Customizes,
  WallpapersCustomizes,
  StandsCustomizes,
  SpeakersCustomizes,
  LockerCustomizes,
  BackyardCustomizes,
  SpacebarCustomizes,
  CommonCustomizes,
  BasketballCustomizes,
  BasementCustomizes,
  SkatersCustomizes,
};

// "watering", "seeds", "backyard_seeds", ... "skaters_customizes".
std::string_view rawValue(BHShopSection section);
// The exact key; anything else (case differs, "bundles", "") is no section.
template <>
std::optional<BHShopSection> fromRaw<BHShopSection>(std::string_view raw);
// All 24 sections in case order.
template <>
const std::vector<BHShopSection>& allCases<BHShopSection>();
