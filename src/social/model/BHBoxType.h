#pragma once
// The paper a gift box is wrapped in, and the pictures of the box, its bow and its paper. The raw value travels
// in every gift dictionary ("box_type"); `count` is the number of papers, never chosen, though another player's
// gift may carry it.
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/CatalogueEnum.h"

enum class BHBoxType : uint8_t {
  Lines,
  Mozaic,
  Weed,
  Rasta,
  Flag,
  count,
};

int rawValue(BHBoxType type);
// 0 to 5; none for any other number.
template <>
std::optional<BHBoxType> fromRaw<BHBoxType>(int64_t raw);

// The next paper of the five, after Flag Lines again.
BHBoxType next(BHBoxType type);

// The picture names; in the Christmas period each has its "_christmas" form.
std::string bowImageName(BHBoxType type);
std::string patternImageName(BHBoxType type);
// Whether the paper's picture is a tile repeated over the box (Rasta, and Flag outside Christmas, are drawn whole).
bool patternTiles(BHBoxType type);
// The closed box in the room, and the opened one.
std::string giftBoxPlainImageName(BHBoxType type);
std::string giftBoxImageName(BHBoxType type);
