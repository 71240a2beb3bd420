// The weed room's backpack opens the inventory, and its badge shows the unseen client rows of both lists: none
// in the first level, fewer once rows are seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "profile/containers/BHInventoryBadgesContainer.h"
#include "rooms_home/WeedRoomFixture.h"
#include "shop/BHInventoryViewController.h"

namespace {

class InventoryButtonsTest : public app_test::WeedRoomTest {
 protected:
  static const BHProfile::BHInventoryBadgesContainer& badges() { return *BHProfile::user()->inventroyBadgesContainer; }
};

TEST_F(InventoryButtonsTest, TheBackpackBadgeShowsBothCountsAndFallsAsRowsAreSeen) {
  auto player = BHProfile::user();
  auto& room = weedRoom();
  player->setLevel(BHLevel::Locker);
  player->startInventoryBadgesRecount();
  app.advance(1);
  const int sum = badges().badgedItemsCount + badges().badgedClientCount;
  ASSERT_GT(sum, 1);
  EXPECT_FALSE(room.inventoryBadge->isHidden());
  EXPECT_EQ(room.inventoryBadge->itemsCountLabel->text(), std::to_string(sum));

  room.tappableItems.at(room.backpackImageView.get())->action();
  app.advance(1);
  auto* inventory = top<BHInventoryViewController>();
  ASSERT_NE(inventory, nullptr);
  const auto& rows = badges().clientItems;
  const auto unseen = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return !r.badgeIsHidden; });
  ASSERT_NE(unseen, rows.end());
  player->markInventoryItemViewed(unseen->name);
  app.advance(1);
  EXPECT_EQ(room.inventoryBadge->itemsCountLabel->text(), std::to_string(sum - 1));
}

// The first level shows no badge, whatever the counts.
TEST_F(InventoryButtonsTest, NoBadgeInTheFirstLevel) {
  auto& room = weedRoom();
  BHProfile::user()->startInventoryBadgesRecount();
  app.advance(1);
  ASSERT_GT(badges().badgedItemsCount + badges().badgedClientCount, 0);
  EXPECT_TRUE(room.inventoryBadge->isHidden());
}

}  // namespace
