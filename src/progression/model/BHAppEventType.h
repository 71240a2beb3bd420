#pragma once
// The kinds of timed challenge a player can be invited to, by link or by the dashboard's event button. The raw
// value is the word the challenge links carry.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

enum class BHAppEventType : uint8_t {
  skateEvent,
  basketballEvent,
  friendsChallenge,
};

std::string_view rawValue(BHAppEventType type);
template <>
std::optional<BHAppEventType> fromRaw<BHAppEventType>(std::string_view raw);
template <>
const std::vector<BHAppEventType>& allCases<BHAppEventType>();
