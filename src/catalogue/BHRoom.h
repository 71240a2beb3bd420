#pragma once
// The six rooms of the game world and the four steps of the alien portal in the locker room.
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

#include "catalogue/BHItem.h"
#include "catalogue/CatalogueEnum.h"

// Case order is the order rooms are listed and switched on everywhere.
enum class BHRoom : uint8_t {
  Weed,
  Locker,
  Backyard,
  RV,
  Spacebar,
  Basement,
};

// "weed_room", "locker_room", "backyard_room", "rv", "spacebar", "basement": stored as the current room.
std::string_view rawValue(BHRoom room);
template <>
std::optional<BHRoom> fromRaw<BHRoom>(std::string_view raw);
template <>
const std::vector<BHRoom>& allCases<BHRoom>();

// The item whose ownership opens the room; none for the weed room, which is always open.
std::optional<BHItem> unlockItem(BHRoom room);
// The identifier of the room's screen in the main storyboard (e.g. "BHWeedRoomViewController").
std::string_view storyboardIdentifier(BHRoom room);
// Whether a player owning `ownedItems` may enter the room. The game asks this of the player's own items,
// also while a friend's farm is shown.
bool isUnlocked(BHRoom room, const std::set<BHItem>& ownedItems);

// The alien portal's state, stored as its number by the alien-weed container.
enum class BHPortalState : uint8_t {
  Closed = 0,
  Visible = 1,
  Torn = 2,
  Opened = 3,
};

int rawValue(BHPortalState state);
template <>
std::optional<BHPortalState> fromRaw<BHPortalState>(int64_t raw);
template <>
const std::vector<BHPortalState>& allCases<BHPortalState>();

// Stands beside the room enums with nothing in it; kept so the name exists where other code expects it.
class BHProfileConfig {};
