// The weed room screen: the game starts in it, its items are registered for taps, and it draws.
#include "rooms_home/BHWeedRoomViewController.h"

#include <gtest/gtest.h>

#include "rooms_home/WeedRoomFixture.h"
#include "tutorial/BHTutorialManager.h"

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
  auto user = BHProfile::user();
  // Owned without their purchase's rewards, so no pop-up covers the room.
  user->setItems({BHItem::Safe, BHItem::Turntable, BHItem::Speakers, BHItem::Fridge, BHItem::Ybox, BHItem::Lamp,
                  BHItem::Shotgun, BHItem::License, BHItem::Bong, BHItem::Vaporizer, BHItem::BestClientPoster,
                  BHItem::GoldGrinder, BHItem::Cutters, BHItem::BasketballGame});
  user->setFreeCash(12000);
  BHTutorialManager::shared().visibility.threeWheeler = true;
  room.updateRoomItems();
  room.updateValues();
  render("weed-room-own.png");
  // The middle and the far end of the wall, where the shelves, racks and doors are.
  auto& wall = *room.backgroundScrollViews.front();
  for (double end : {0.5, 1.0}) {
    wall.setContentOffset({(wall.contentSize().width - wall.frame().size.width) * end, 0});
    render(end < 1 ? "weed-room-own-middle.png" : "weed-room-own-end.png");
  }
}

}  // namespace
}  // namespace app_test
