#include "catalogue/BHRoom.h"

#include <array>

namespace {

struct RoomRow {
  BHRoom value;
  std::string_view raw;
  std::optional<BHItem> unlockItem;
  std::string_view storyboardIdentifier;
};

constexpr std::array<RoomRow, 6> kRooms{{
    {BHRoom::Weed, "weed_room", std::nullopt, "BHWeedRoomViewController"},
    {BHRoom::Locker, "locker_room", BHItem::Key, "BHLockerRoomViewController"},
    {BHRoom::Backyard, "backyard_room", BHItem::Cutters, "BHBackyardRoomViewController"},
    {BHRoom::RV, "rv", BHItem::Rv, "BHRVViewController"},
    {BHRoom::Spacebar, "spacebar", BHItem::Spaceship, "BHSpacebarViewController"},
    {BHRoom::Basement, "basement", BHItem::BasementLevelLock, "BHBasementViewController"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kRooms));

const RoomRow& roomRow(BHRoom room) { return kRooms[static_cast<size_t>(room)]; }

}  // namespace

std::string_view rawValue(BHRoom room) { return roomRow(room).raw; }

template <>
std::optional<BHRoom> fromRaw<BHRoom>(std::string_view raw) {
  return catalogue_detail::findByRaw(kRooms, raw);
}

template <>
const std::vector<BHRoom>& allCases<BHRoom>() {
  static const std::vector<BHRoom> all = catalogue_detail::valuesOf(kRooms);
  return all;
}

std::optional<BHItem> unlockItem(BHRoom room) { return roomRow(room).unlockItem; }

std::string_view storyboardIdentifier(BHRoom room) { return roomRow(room).storyboardIdentifier; }

bool isUnlocked(BHRoom room, const std::set<BHItem>& ownedItems) {
  std::optional<BHItem> item = unlockItem(room);
  return !item || ownedItems.contains(*item);
}

int rawValue(BHPortalState state) { return static_cast<int>(state); }

template <>
std::optional<BHPortalState> fromRaw<BHPortalState>(int64_t raw) {
  if (raw < 0 || raw > 3) return std::nullopt;
  return static_cast<BHPortalState>(raw);
}

template <>
const std::vector<BHPortalState>& allCases<BHPortalState>() {
  static const std::vector<BHPortalState> all{BHPortalState::Closed, BHPortalState::Visible, BHPortalState::Torn,
                                              BHPortalState::Opened};
  return all;
}
