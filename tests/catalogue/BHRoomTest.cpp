#include <gtest/gtest.h>

#include "catalogue/BHRoom.h"
#include "catalogue/CatalogueTableTest.h"

namespace {

using catalogue_test::expectNoCase;
using catalogue_test::expectNoNumber;
using catalogue_test::expectRawTable;
using catalogue_test::NumberTable;
using catalogue_test::StringTable;

TEST(BHRoom, IdentifiersInCaseOrder) {
  expectRawTable(StringTable<BHRoom>{
      {"weed_room", BHRoom::Weed},
      {"locker_room", BHRoom::Locker},
      {"backyard_room", BHRoom::Backyard},
      {"rv", BHRoom::RV},
      {"spacebar", BHRoom::Spacebar},
      {"basement", BHRoom::Basement},
  });
}

TEST(BHRoom, OnlyExactIdentifiersNameARoom) {
  expectNoCase<BHRoom>({"", "RV", "Rv", "rv ", "weed_room ", "Weed_room", "weed", "locker", "backyard"});
}

TEST(BHRoom, UnlockItemAndScreenOfEachRoom) {
  struct Row {
    BHRoom room;
    std::optional<BHItem> item;
    std::string_view storyboardIdentifier;
  };
  const Row rows[] = {
      {BHRoom::Weed, std::nullopt, "BHWeedRoomViewController"},
      {BHRoom::Locker, BHItem::Key, "BHLockerRoomViewController"},
      {BHRoom::Backyard, BHItem::Cutters, "BHBackyardRoomViewController"},
      {BHRoom::RV, BHItem::Rv, "BHRVViewController"},
      {BHRoom::Spacebar, BHItem::Spaceship, "BHSpacebarViewController"},
      {BHRoom::Basement, BHItem::BasementLevelLock, "BHBasementViewController"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(rawValue(row.room));
    EXPECT_EQ(unlockItem(row.room), row.item);
    EXPECT_EQ(storyboardIdentifier(row.room), row.storyboardIdentifier);
  }
}

TEST(BHRoom, WeedRoomIsOpenWithoutItemsAndOthersNeedTheirOwnItem) {
  for (BHRoom room : allCases<BHRoom>()) {
    EXPECT_EQ(isUnlocked(room, {}), room == BHRoom::Weed) << rawValue(room);
  }
  for (BHRoom room : allCases<BHRoom>()) {
    EXPECT_EQ(isUnlocked(room, {BHItem::Rv}), room == BHRoom::Weed || room == BHRoom::RV) << rawValue(room);
  }
  // Items that open nothing open nothing.
  EXPECT_FALSE(isUnlocked(BHRoom::Locker, {BHItem::Ball, BHItem::Hashienda, BHItem::None}));
}

TEST(BHPortalState, NumbersZeroToThree) {
  expectRawTable(NumberTable<BHPortalState>{
      {0, BHPortalState::Closed},
      {1, BHPortalState::Visible},
      {2, BHPortalState::Torn},
      {3, BHPortalState::Opened},
  });
  expectNoNumber<BHPortalState>({4, -1, 255, 256, INT64_MIN, INT64_MAX});
}

}  // namespace
