#pragma once
// Which client items and characters of the inventory the player has looked at, the two lists of the
// inventory screen with their badges, and how many badges still show. The lists are built off the main thread
// from a copy of what they depend on, taken on the main thread, and only the finished lists are put here, on
// the main thread: a reader never sees them half made. While a badge task runs, isFree is false: a recount
// asked for then is dropped, and a row marked as seen then waits its turn.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "profile/BHProfile.h"

// A client item of the inventory: a device or tool that clients sell.
struct BHInventoryClientItem {
  std::string name;  // the item identifier
  bool available = false;
  std::optional<std::string> client;  // who sells it
  std::optional<std::string> count;   // a progress text
  int appearLevel = 0;                // a level's raw value
  bool badgeIsHidden = false;
  bool operator==(const BHInventoryClientItem&) const = default;
};

// A character of the inventory.
struct BHInventoryClientDescription {
  std::string name;  // the client identifier
  bool isAvailable = false;
  int appearLevel = 0;
  bool badgeIsHidden = false;
  bool operator==(const BHInventoryClientDescription&) const = default;
};

class BHProfile::BHInventoryBadgesContainer {
 public:
  // Separates the identifiers in the profile's viewed texts ("kViewedItems", "kViewedCharacters").
  const std::string Separator = ";";
  std::set<std::string> viewedItems;
  std::set<std::string> viewedCharacters;
  std::vector<BHInventoryClientItem> clientItems;
  std::vector<BHInventoryClientDescription> clientsDescriptions;
  uint8_t badgedItemsCount = 0;
  uint8_t badgedClientCount = 0;
  // Both counts together, as the inventory's own button shows them; a badge holds at most 255.
  uint8_t shownCount() const { return static_cast<uint8_t>(std::min(badgedItemsCount + badgedClientCount, 255)); }
  bool isFree = true;
  // Marks asked for while a badge task ran, oldest first; the next one starts as each task ends.
  std::deque<std::function<void(BHProfile&)>> pendingMarks;
};
