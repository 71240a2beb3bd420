#pragma once
// Which client items and characters of the inventory the player has looked at, and how many still carry a badge.
// A recount runs as a background task; while one runs, isFree is false and further requests are dropped.
#include <cstdint>
#include <set>
#include <string>

#include "profile/BHProfile.h"

class BHProfile::BHInventoryBadgesContainer {
 public:
  // Separates the identifiers in the profile's viewed texts ("kViewedItems", "kViewedCharacters").
  const std::string Separator = ";";
  std::set<std::string> viewedItems;
  std::set<std::string> viewedCharacters;
  uint8_t badgedItemsCount = 0;
  uint8_t badgedClientCount = 0;
  bool isFree = true;
};
