// The backyard room: the sprinkler, the bus, the back sign, touches over the beds, the chameleon's spot and the
// UFO pad's one tappable item.
#include <gtest/gtest.h>

#include "plants/BHBackyardWeedManager.h"
#include "platform/core/Clock.h"
#include "platform/view/Render.h"
#include "rooms_outer/BHBackyardFixture.h"
#include "tutorial/BHTutorialManager.h"

namespace backyard_test {
namespace {

using Layer = TappableItem::Layer;

class BHBackyardRoomTest : public BackyardFixture {
 protected:
  // Beds: a bush, or a growing plant without water.
  void setBeds(const std::vector<bool>& bushes) {
    auto& beds = BHProfile::current()->backyardWeedPots();
    ASSERT_GE(beds.size(), bushes.size());
    for (size_t i = 0; i < beds.size(); ++i) {
      auto& bed = *beds[i];
      const bool bush = i < bushes.size() ? bushes[i] : true;
      bed.weedState = bush ? BHBackyardWeedState::Bush : BHBackyardWeedState::Grow0;
      bed.weedType = bush ? BHBackyardWeedType::None : BHBackyardWeedType::OgKush;
      bed.water = 0;
    }
  }
  static std::vector<int64_t> waters() {
    std::vector<int64_t> levels;
    for (const auto& bed : BHProfile::current()->backyardWeedPots()) levels.push_back(bed->water);
    return levels;
  }
};

TEST_F(BHBackyardRoomTest, TheSprinklerWatersEveryBedOnceSomethingGrows) {
  BHProfile::user()->addItem(BHItem::Sprinkler);
  struct Case {
    std::vector<bool> bushes;
    bool sprayRunning;
    bool watered;
  };
  for (const Case& c :
       {Case{{true, true, true, true, true}, false, false}, Case{{true, false, true, true, true}, true, false},
        Case{{true, false, true, true, true}, false, true}}) {
    setBeds(c.bushes);
    showBackyard();
    if (c.sprayRunning) room->wateringViews.front()->startAnimating();
    const auto before = waters();
    const size_t sprays = soundCount(BHSound::Sprinkler);
    tutorialEvents();
    ASSERT_TRUE(tapItem(room->hoseReelView));
    EXPECT_EQ(tutorialEvents(), std::vector<std::string>{"SprinklerUsed"});
    EXPECT_TRUE(BHProfile::user()->tasksContainer->completedTutorialTasks.count(BHTutorialTaskType::SprinklerUsed));
    EXPECT_TRUE(room->sprinklerHint->isHidden());
    EXPECT_FALSE(plants->showSprinklerHint());
    EXPECT_EQ(soundCount(BHSound::Sprinkler), sprays + (c.watered ? 1 : 0));
    const auto after = waters();
    for (size_t i = 0; i < c.bushes.size(); ++i) {
      if (c.watered && !c.bushes[i]) {
        EXPECT_GT(after[i], before[i]) << "bed " << i;
      } else if (!c.watered) {
        EXPECT_EQ(after[i], before[i]) << "bed " << i;
      }
    }
    EXPECT_EQ(room->wateringViews.back()->isAnimating(), c.watered);
  }
}

TEST_F(BHBackyardRoomTest, ABedAskingForWaterGetsItsOwnSprayOnce) {
  setBeds({true, false, false});
  showBackyard();
  room->waterRequested(1);
  EXPECT_TRUE(room->wateringViews[1]->isAnimating());
  EXPECT_FALSE(room->wateringViews[2]->isAnimating());
  const auto once = waters();
  EXPECT_GT(once[1], 0);
  room->waterRequested(1);
  EXPECT_EQ(waters(), once) << "its spray still runs";
  room->waterRequested(99);
  EXPECT_EQ(waters(), once);
}

TEST_F(BHBackyardRoomTest, TheBusLooksByTheRvAndItsGraffiti) {
  struct Case {
    bool rv, graffiti;
    std::string bus, door;
  };
  for (const Case& c :
       {Case{true, false, "bus_opened", "rv_door"}, Case{true, true, "rv_graffiti_bus_opened", "graffiti_rv_door"},
        Case{false, true, "bus_closed", ""}}) {
    auto player = BHProfile::user();
    if (c.rv) player->addItem(BHItem::Rv);
    if (c.graffiti) player->addNewCustomize(BHCustomize::rvGraffiti);
    showBackyard();
    room->updateBusLook();
    EXPECT_EQ(imageOf(*room->busView), c.bus);
    EXPECT_EQ(imageOf(*room->rvDoorImageView), c.door);
    if (c.rv) player->removeItem(BHItem::Rv);
  }
}

TEST_F(BHBackyardRoomTest, TheBusWithoutTheRvOnlyTalksToTheTutorial) {
  showBackyard();
  tutorialEvents();
  ASSERT_TRUE(tapItem(room->busView));
  EXPECT_EQ(tutorialEvents(), (std::vector<std::string>{"RVTap"}));
  app.advance(1);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Backyard);

  BHProfile::user()->addItem(BHItem::Rv);
  ASSERT_TRUE(tapItem(room->busView));
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::RV);
  EXPECT_EQ(imageOf(*room->rvDoorImageView), "rv_door_opened");
}

TEST_F(BHBackyardRoomTest, TheBackSignTappedTwiceSwingsOnceAndChangesTheRoomOnce) {
  showBackyard();
  ASSERT_TRUE(tapItem(room->signView));
  ASSERT_TRUE(tapItem(room->signView));
  EXPECT_EQ(soundCount(BHSound::BackyardBackSign), 1u);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Backyard) << "the sign swings first";
  const plat::Rect swinging = room->signView->frame();
  app.advance(0.6);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Weed);
  EXPECT_EQ(soundCount(BHSound::DoorOpen), 1u);
  EXPECT_NEAR(room->signView->layer().anchorPoint().y, 1.0, 1e-9);
  EXPECT_TRUE(BHChameleonManager::shared().lastUpdateDateInBackyard) << "leaving stores the time";
  EXPECT_GT(swinging.size.height, 0);
}

TEST_F(BHBackyardRoomTest, TouchesOverTheBedsRunEveryItemHitOutsideThePlantsButTheSign) {
  showBackyard();
  auto& collection = *plants->collectionView;
  // Three items stacked over one point above the beds, the back sign among them.
  const plat::Point above{40, -30};
  const plat::Point inScene = room->signView->superview()->convertFrom(above, &collection);
  std::vector<std::string> ran;
  auto stacked = [&](std::string name, Layer layer, bool shown) {
    auto view = std::make_shared<plat::View>(plat::Rect{{inScene.x - 10, inScene.y - 10}, {20, 20}});
    view->setHidden(!shown);
    room->signView->superview()->addSubview(view);
    auto item = std::make_shared<TappableItem>();
    item->layer = layer;
    item->view = view;
    item->action = [&ran, name] { ran.push_back(name); };
    room->tappableItems[view.get()] = item;
    return view;
  };
  room->tappableItems.clear();
  const auto back = stacked("back", Layer::back, true);
  const auto front = stacked("front", Layer::front, true);
  const auto hidden = stacked("hidden", Layer::middle, false);
  room->signView->setFrame({{inScene.x - 10, inScene.y - 10}, {20, 20}});
  room->tappableItems[room->signView.get()] =
      std::make_shared<TappableItem>(TappableItem{[&ran] { ran.push_back("sign"); }, Layer::front, room->signView});

  room->hitView(collection, nullptr, above);
  EXPECT_EQ(ran, (std::vector<std::string>{"front", "back"}));
  ran.clear();
  room->hitView(collection, nullptr, {40, 30});
  EXPECT_TRUE(ran.empty()) << "inside the beds' own area the plants decide";
}

TEST_F(BHBackyardRoomTest, TheChameleonMovesOnlyAtALoadMoreThanFortySecondsAfterTheLast) {
  BHProfile::user()->addItem(BHItem::Chameleon);
  auto& chameleons = BHChameleonManager::shared();
  chameleons.location = BHRoom::Backyard;
  showBackyard();
  EXPECT_FALSE(room->chameleonView->isHidden()) << "it sits where the player is";
  EXPECT_EQ(chameleons.lastPositionInBackyard, ChameleonPositionInBackyard::backyardBus);
  const plat::Rect bus = room->busView->frame();
  EXPECT_DOUBLE_EQ(room->chameleonView->frame().midX(), bus.midX() + 60);
  EXPECT_DOUBLE_EQ(room->chameleonView->frame().origin.y, bus.origin.y - 60);

  app.advance(39);
  room->updateChameleonPosition();
  EXPECT_EQ(chameleons.lastPositionInBackyard, ChameleonPositionInBackyard::backyardBus) << "40 s are not enough";
  app.advance(41);
  room->updateChameleonPosition();
  EXPECT_EQ(chameleons.lastPositionInBackyard, ChameleonPositionInBackyard::backyardFloor);
  const plat::Rect grill = room->bbqGrill.object->frame();
  EXPECT_DOUBLE_EQ(room->chameleonView->frame().midX(), grill.midX() + 200);
  EXPECT_DOUBLE_EQ(room->chameleonView->frame().origin.y, grill.origin.y + 20);
  EXPECT_FALSE(chameleons.lastUpdateDateInBackyard) << "a move clears the stored time";

  app.advance(100);
  room->updateChameleonPosition();
  EXPECT_EQ(chameleons.lastPositionInBackyard, ChameleonPositionInBackyard::backyardFloor)
      << "the load right after a move only stores its time";

  chameleons.location = BHRoom::Weed;
  room->updateRoomItems();
  EXPECT_TRUE(room->chameleonView->isHidden()) << "it went to another room";
}

TEST_F(BHBackyardRoomTest, TheUfoPadKeepsExactlyOneTappableItemByItemsTaskAndLevel) {
  enum class Tapped { spaceship, info, pad };
  struct Case {
    BHLevel level;
    bool spaceship, infoDone;
    bool infoShown;
    Tapped registered;
  };
  for (const Case& c : {Case{BHLevel::openRV, false, false, true, Tapped::info},
                        Case{BHLevel::grinder, false, false, false, Tapped::pad},
                        Case{BHLevel::openRV, false, true, false, Tapped::pad},
                        Case{BHLevel::openRV, true, false, false, Tapped::spaceship}}) {
    auto player = BHProfile::user();
    player->setLevel(c.level);
    player->clearCompletedTutorialTasks();
    if (c.infoDone) player->completeTutorialTask(BHTutorialTaskType::SpacebarInfo);
    if (c.spaceship) player->addItem(BHItem::Spaceship);
    showBackyard();
    const auto& items = room->tappableItems;
    EXPECT_EQ(room->ufoPadInfoView->isHidden(), !c.infoShown) << rawValue(c.level);
    EXPECT_EQ(items.count(room->spaceshipImageView.get()), c.registered == Tapped::spaceship ? 1u : 0u);
    EXPECT_EQ(items.count(room->ufoPadInfoView.get()), c.registered == Tapped::info ? 1u : 0u);
    EXPECT_EQ(items.count(room->ufoPadImageView.get()), c.registered == Tapped::pad ? 1u : 0u);
    tutorialEvents();
    if (c.registered == Tapped::info) {
      EXPECT_FALSE(tapItem(room->ufoPadImageView)) << "only the sign takes taps while it shows";
      ASSERT_TRUE(tapItem(room->ufoPadInfoView));
      EXPECT_EQ(tutorialEvents(), std::vector<std::string>{"SpacebarInfo"});
      EXPECT_TRUE(room->ufoPadInfoView->isHidden());
      EXPECT_EQ(items.count(room->ufoPadImageView.get()), 1u) << "the pad takes over";
    } else if (c.registered == Tapped::pad) {
      ASSERT_TRUE(tapItem(room->ufoPadImageView));
      EXPECT_EQ(tutorialEvents(), std::vector<std::string>{"UfoPadRaysTap"});
    }
    if (c.spaceship) player->removeItem(BHItem::Spaceship);
  }
}

// Left alone, a player's backyard (no lesson, no sticker, nothing growing) changes no pixel: the window's kept frame
// has nothing to redraw in a minute of play, so a still room presents no frame.
TEST_F(BHBackyardRoomTest, AStillBackyardAsksForNoFrame) {
  BHProfile::user()->completeTutorialTask(BHTutorialTaskType::BackyardBackSignTutorial);
  showBackyard();
  closeAlerts();
  plat::RetainedFrame frame;
  frame.update(app.window(), 1);
  app.advance(5);
  frame.update(app.window(), 1);
  for (int step = 0; step < 600; ++step) {
    app.advance(0.1);
    frame.update(app.window(), 1);
    ASSERT_TRUE(frame.damage().empty()) << "something was redrawn " << 5 + (step + 1) / 10.0 << " s in";
  }
}

}  // namespace
}  // namespace backyard_test
