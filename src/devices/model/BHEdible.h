#pragma once
// The products of the production devices (edibles and extracts). The raw value is the storage and server
// identifier; the key (the case name) names texts and pictures. Three raw values differ from their keys:
// goldblunt is "goldjoint", hash is "chash" and bubblehash is "cbubblehash".
#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/CatalogueEnum.h"

enum class BHEdible : uint8_t {
  blunt,
  spacecake,
  rosin,
  chocolate,
  tincture,
  wax,
  crystal,
  alienblunt,
  stardust,
  jelloshot,
  goo,
  bigbangcocktail,
  goldblunt,
  ice,
  preHash,
  preBubbleHash,
  hash,
  bubblehash,
};

std::string_view rawValue(BHEdible edible);
template <>
std::optional<BHEdible> fromRaw<BHEdible>(std::string_view raw);
template <>
const std::vector<BHEdible>& allCases<BHEdible>();
// The case name ("goldblunt", "hash", ...), the stem of the product's text and picture names.
std::string_view key(BHEdible edible);
