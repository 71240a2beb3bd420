// Where the room stands is kept across a restart, whether a drag or the door and desk buttons moved it.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "plants/BHPlantsViewController.h"
#include "rooms_home/BHPlantsLocationViewController.h"

namespace app_test {
namespace {

class RoomPositionTest : public AppShellTest {};

TEST_F(RoomPositionTest, TheDoorAndDeskButtonsLeaveTheRoomWhereARestartFindsIt) {
  BHProfile::user()->setLevel(BHLevel::Locker);
  auto& main = mainScreen();
  auto room = std::dynamic_pointer_cast<BHPlantsLocationViewController>(main.locationViewController.lock());
  ASSERT_NE(room, nullptr);
  auto plants = room->plantsViewController.lock();
  ASSERT_NE(plants, nullptr);
  const auto stored = [] {
    const auto& positions = BHProfile::user()->scrollPosition();
    auto it = positions.find(BHRoom::Weed);
    return it == positions.end() ? -1.0 : it->second;
  };

  ASSERT_TRUE(app.tap("dashboard.scrollToBottom"));
  app.advance(3);
  const double end = plants->collectionView->contentOffset().x;
  EXPECT_GT(end, 0);
  EXPECT_DOUBLE_EQ(stored(), end);

  ASSERT_TRUE(app.tap("dashboard.scrollToTop"));
  app.advance(3);
  EXPECT_DOUBLE_EQ(stored(), plants->collectionView->contentOffset().x);
  EXPECT_LT(stored(), end);
}

}  // namespace
}  // namespace app_test
