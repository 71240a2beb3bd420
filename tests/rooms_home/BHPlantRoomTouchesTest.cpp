// Which of the things stacked over a plant room's floor takes a touch: room items by layer, the plants' own
// touch areas, pan views, swipe views and plant cells.
#include <gtest/gtest.h>

#include "plants/BHPlantsCell.h"
#include "rooms_home/RoomsFixture.h"

namespace rooms_test {
namespace {

class BHPlantRoomTouchesTest : public RoomsFixture {
 protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    showRoom();
    app->advance(0.5);
  }
  // A view over the room at `frame` (room coordinates).
  std::shared_ptr<plat::View> addView(plat::Rect frame) {
    auto view = std::make_shared<plat::View>(frame);
    room->view().addSubview(view);
    return view;
  }
  // A room item whose tap is recorded under `name`.
  std::shared_ptr<plat::View> addItem(std::string name, TappableItem::Layer layer, plat::Rect frame) {
    auto view = addView(frame);
    auto item = std::make_shared<TappableItem>();
    item->action = [this, name] { tapped.push_back(name); };
    item->layer = layer;
    item->view = view;
    room->tappableItems[view.get()] = item;
    return view;
  }
  BHCollectionView& plants() { return *room->plantsViewController.lock()->collectionView; }
  // The middle of the first plant cell's pot, in window coordinates.
  plat::Point potPoint() {
    auto* cell = dynamic_cast<BHPotCell*>(app->find("plants.pot.0"));
    EXPECT_TRUE(cell);
    const plat::Rect pot = cell->potView().frame();
    return cell->potView().superview()->convert(pot.center(), nullptr);
  }

  std::vector<std::string> tapped;
};

TEST_F(BHPlantRoomTouchesTest, SortingPutsFrontItemsFirstAndKeepsTheOrderWithinALayer) {
  using L = TappableItem::Layer;
  std::vector<std::shared_ptr<TappableItem>> items;
  for (L layer : {L::back, L::front, L::middle, L::front, L::back}) {
    items.push_back(std::make_shared<TappableItem>());
    items.back()->layer = layer;
  }
  const auto unsorted = items;
  TappableItem::sortInPlace(items);
  EXPECT_EQ(items, (std::vector{unsorted[1], unsorted[3], unsorted[2], unsorted[0], unsorted[4]}));
}

TEST_F(BHPlantRoomTouchesTest, ATapRunsTheFrontMostItemThatTakesIt) {
  using L = TappableItem::Layer;
  struct Case {
    std::string name;
    std::function<void(plat::View& front)> change;
    std::vector<std::string> tapped;
  };
  for (const Case& c : {Case{"front wins the overlap", [](plat::View&) {}, {"front"}},
                        Case{"a hidden item is passed over", [](plat::View& v) { v.setHidden(true); }, {"back"}},
                        Case{"an item without interaction is passed over",
                             [](plat::View& v) { v.setUserInteractionEnabled(false); },
                             {"back"}}}) {
    room->tappableItems.clear();
    tapped.clear();
    addItem("back", L::back, {{100, 100}, {100, 100}});
    c.change(*addItem("front", L::front, {{150, 150}, {100, 100}}));
    addItem("middle elsewhere", L::middle, {{300, 500}, {50, 50}});
    app->tap(plat::Point{175, 175});
    EXPECT_EQ(tapped, c.tapped) << c.name;
  }
}

TEST_F(BHPlantRoomTouchesTest, APlantsTouchAreaAndTheOriginCornerRunNoItem) {
  const plat::Point pot = potPoint();
  addItem("over the plant", TappableItem::Layer::front, {{pot.x - 20, pot.y - 20}, {40, 40}});
  addItem("at the corner", TappableItem::Layer::front, {{0, 0}, {40, 40}});
  app->tap(pot);
  app->tap(plat::Point{0, 0});
  EXPECT_TRUE(tapped.empty());
  app->tap(plat::Point{10, 10});
  EXPECT_EQ(tapped, std::vector<std::string>{"at the corner"});
}

TEST_F(BHPlantRoomTouchesTest, TouchesOverThePlantsGoToPanThenSwipeViewsThenCells) {
  const plat::Point pot = plants().convertFrom(potPoint(), nullptr);
  struct Case {
    std::string name;
    bool pan, swipe, panHidden;
    plat::Point point;
    std::string winner;
  };
  // Below the pot: in the cell, off its touch areas.
  auto* cell = dynamic_cast<BHPotCell*>(app->find("plants.pot.0"));
  ASSERT_TRUE(cell);
  const plat::Point free =
      plants().convertFrom(plat::Point{cell->bounds().size.width / 2, cell->bounds().size.height * 0.95}, cell);
  for (const Case& c : {Case{"pan before swipe", true, true, false, free, "pan"},
                        Case{"a hidden pan view is passed over", true, true, true, free, "swipe"},
                        Case{"swipe alone", false, true, false, free, "swipe"},
                        Case{"a plant beats a pan view", true, false, false, pot, "cell"},
                        Case{"nothing else: the cell", false, false, false, free, "cell"}}) {
    room->panViews.clear();
    room->swipeViews.clear();
    const plat::Point inRoom = plants().convert(c.point, &room->view());
    auto around = plat::Rect{{inRoom.x - 10, inRoom.y - 10}, {20, 20}};
    auto panView = addView(around);
    auto swipeView = addView(around);
    panView->setHidden(c.panHidden);
    if (c.pan) room->panViews.insert(panView);
    if (c.swipe) room->swipeViews.insert(swipeView);
    plat::View* hit = room->hitView(plants(), nullptr, c.point);
    std::string winner = hit == panView.get()                                   ? "pan"
                         : hit == swipeView.get()                               ? "swipe"
                         : hit && hit->isDescendant(*app->find("plants.pot.0")) ? "cell"
                                                                                : "other";
    EXPECT_EQ(winner, c.winner) << c.name;
    panView->removeFromSuperview();
    swipeView->removeFromSuperview();
  }
}

TEST_F(BHPlantRoomTouchesTest, ThePointOnlyCountsOnAShownTouchAreaOfAPlantCell) {
  auto* cell = dynamic_cast<BHPotCell*>(app->find("plants.pot.0"));
  ASSERT_TRUE(cell);
  const plat::Point pot = plants().convertFrom(potPoint(), nullptr);
  EXPECT_TRUE(room->isPointOnPlant(pot));
  EXPECT_FALSE(room->isPointOnPlant({pot.x, 1}));
  cell->potView().setHidden(true);
  EXPECT_FALSE(room->isPointOnPlant(pot));
}

}  // namespace
}  // namespace rooms_test
