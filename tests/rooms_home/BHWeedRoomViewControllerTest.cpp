// The weed room screen: the game starts in it, its items are registered for taps, and it draws.
#include "rooms_home/BHWeedRoomViewController.h"

#include <gtest/gtest.h>

#include "rooms_home/WeedRoomFixture.h"

namespace app_test {
namespace {

TEST_F(WeedRoomTest, TheGameStartsInTheWeedRoomWithItsItemsAndPlants) {
  auto& room = weedRoom();
  EXPECT_EQ(room.clientsManager().manager, &BHWeedClientsManager::shared());
  EXPECT_TRUE(room.plantsViewController.lock()) << "the pots are embedded";
  EXPECT_TRUE(room.panViews.contains(room.cashHeapView));
  EXPECT_TRUE(room.panViews.contains(room.weedHeapView));
  for (const auto& view : {room.yboxView, room.vboxView, room.fridgeView, room.basementdoorView, room.safeView})
    EXPECT_TRUE(room.tappableItems.contains(view.get())) << view->accessibilityId();
  EXPECT_EQ(room.tappableItems.at(room.blackboardView.get())->view.lock(), room.blackboardRefreshButton);
  EXPECT_EQ(room.tappableItems.at(room.goldGrinderView.get())->view.lock(), room.deviceView);
  for (const auto& speaker : room.speakerViews) EXPECT_TRUE(room.tappableItems.contains(speaker.get()));
  render("weed-room-own.png");
}

}  // namespace
}  // namespace app_test
