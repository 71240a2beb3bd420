// The weed room screen: the game starts in it, its items are registered for taps, and it draws.
#include "rooms_home/BHWeedRoomViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "clients/BHWeedClientViewController.h"
#include "hud/BHDashboardViewController.h"
#include "plants/BHPlantsCell.h"
#include "plants/BHWeedManager.h"
#include "plants/BHWeedTimerManager.h"
#include "platform/core/Strings.h"
#include "rooms_home/WeedRoomFixture.h"
#include "shop/BHShopViewController.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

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

// Where a view stands in the window.
double windowX(const plat::View& view) { return view.convert(plat::Point{0, 0}, nullptr).x; }

TEST_F(WeedRoomTest, PotsScrollWithTheWallAndARestartOpensTheRoomWhereItWasLeft) {
  auto& room = weedRoom();
  const auto pot = [&] {
    auto* cell = dynamic_cast<BHPotCell*>(app.find("plants.pot.0"));
    EXPECT_NE(cell, nullptr) << "the first pot is on screen";
    return cell ? windowX(cell->potView()) : 0.0;
  };
  const double height = room.view().bounds().size.height;
  // A drag over the floor where the pots stand, then one over the wall above them: either way the pot keeps
  // its place on the wall. The floor drag starts right of the welcome lesson's bubble, which takes its own touches.
  for (auto [y, from, to] : {std::tuple{height * 0.8, 360.0, 300.0}, {height * 0.2, 300.0, 250.0}}) {
    SCOPED_TRACE(y);
    const double potX = pot(), fridgeX = windowX(*room.fridgeView);
    app.drag({from, y}, {to, y}, 1, 20);
    app.advance(2);
    EXPECT_GT(std::abs(windowX(*room.fridgeView) - fridgeX), 15) << "the room moved";
    EXPECT_NEAR(pot() - potX, windowX(*room.fridgeView) - fridgeX, 1);
  }
  auto& plants = *room.plantsViewController.lock()->collectionView;
  const double left = plants.contentOffset().x;
  ASSERT_GT(left, 60);

  auto& restarted = mainScreen();
  auto again = std::dynamic_pointer_cast<BHWeedRoomViewController>(restarted.locationViewController.lock());
  ASSERT_NE(again, nullptr);
  app.advance(1);
  EXPECT_NEAR(again->plantsViewController.lock()->collectionView->contentOffset().x, left, 1);
  EXPECT_NEAR(again->backgroundScrollViews.front()->contentOffset().x, left, 1) << "the wall stands with the pots";
}

// Clients wait at every door, their figures standing over the floor at the right edge: a player who drags the
// room from there reaches every item of it, each standing wholly in the window at the farthest the drags take
// the wall. A tap on a figure still opens its client.
TEST_F(WeedRoomTest, DraggingTheRoomFromTheClientsBringsEachOfItsItemsIntoTheWindow) {
  auto user = BHProfile::user();
  user->setLevel(BHLevel::Locker);
  for (auto [door, client] : {std::pair{0, BHClient::Bob}, {1, BHClient::Jane}, {2, BHClient::Ian}})
    user->clientsContainer->setWeedClient(client, door);
  auto& room = weedRoom();
  app.advance(2);
  ASSERT_EQ(room.clientViews.size(), 3u);
  const plat::Size window = app.window().bounds().size;
  const plat::View& ian = *room.clientViews.at(2)->clientButton;
  const plat::Point from =
      ian.convert(plat::Point{ian.bounds().size.width - 10, ian.bounds().size.height / 2}, nullptr);
  ASSERT_GT(from.y, room.plantsViewController.lock()->view().convert(plat::Point{0, 0}, nullptr).y)
      << "the figure stands over the floor";
  for (int drag = 0; drag < 5; ++drag) {
    app.drag(from, {10, from.y}, 0.5, 10);
    app.advance(0.5);
  }
  auto& wall = *room.backgroundScrollViews.front();
  const double farthest = wall.contentOffset().x;
  for (const auto& [key, item] : room.tappableItems) {
    const plat::Rect frame = key->convert(key->bounds(), room.backgroundViews.front().get());
    EXPECT_GE(frame.origin.x, 0) << key->accessibilityId();
    EXPECT_LE(frame.maxX(), farthest + window.width) << key->accessibilityId();
  }
  const auto& bob = *room.clientViews.at(0);
  app.tap(bob.superview()->convert(bob.center(), nullptr));
  app.advance(1);
  EXPECT_NE(top<BHWeedClientViewController>(), nullptr);
}

// Each client's door phrase stands clear of the dashboard's counters, buttons and hint hand along the top, with
// every counter the weed room shows: a phrase that would stand under them moves down beside its figure.
TEST_F(WeedRoomTest, TheClientsPhrasesStandClearOfTheDashboard) {
  auto user = BHProfile::user();
  user->setLevel(BHLevel::Locker);
  user->setCoins(5);
  auto& shown = BHTutorialManager::shared().visibility;
  shown.cash = shown.weed = shown.alienWeed = shown.leaf = true;
  for (auto [door, client] : {std::pair{0, BHClient::Bob}, {1, BHClient::Jane}, {2, BHClient::Ian}})
    user->clientsContainer->setWeedClient(client, door);
  auto& room = weedRoom();
  app.advance(2);
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(main_->dashboardViewController.lock());
  ASSERT_NE(dashboard, nullptr);
  dashboard->updateForRoom();
  app.advance(0.5);
  ASSERT_EQ(room.clientViews.size(), 3u);
  for (const auto& [door, figure] : room.clientViews) {
    ASSERT_TRUE(figure->doorTextView) << door;
    auto& bubble = *figure->doorTextView;
    EXPECT_FALSE(dashboard->coversTop(bubble.convert(bubble.bounds(), &dashboard->view()))) << door;
  }
  render("weed-room-door-phrases.png");
}

// An empty pot without seeds in stock never stays silent: it tells where seeds come from, and once the shop is
// open to the player it leads there.
TEST_F(WeedRoomTest, AnEmptyPotWithoutSeedsSaysWhereSeedsComeFrom) {
  for (bool shopOpen : {false, true}) {
    SCOPED_TRACE(shopOpen);
    auto user = BHProfile::user();
    user->setLevel(shopOpen ? BHLevel::High : BHLevel::Tutorial);
    BHTutorialManager::shared().visibility.shop = shopOpen;
    weedRoom();
    auto pot = user->weedPots()[0];
    if (hasStrain(*pot)) {
      while (BHWeedManager::shared().water(pot, BHWateringBottleType::XL) > 0) {
      }
      BHWeedTimerManager::shared().start();
      for (int i = 0; i < 60 && !plant_growth::isReady(*pot); ++i) app.advance(1);
      ASSERT_TRUE(BHWeedManager::shared().harvest(pot));
    }
    ASSERT_FALSE(hasStrain(*pot));
    app.advance(1);
    ASSERT_TRUE(app.tap("plants.pot.0"));
    app.advance(1);
    const auto& strings = plat::Localizer::shared();
    ASSERT_EQ(app.findAll(plat::Role::Label, "NO SEEDS").size() + app.findAll(plat::Role::Label, "No seeds").size(),
              1u);
    const std::string message = strings.text(shopOpen ? "need_seeds" : "no_seeds_shop_closed_message");
    EXPECT_EQ(app.findAll(plat::Role::Label, message).size(), 1u);
    if (!shopOpen) {
      EXPECT_EQ(app.find(BHAlertView::buttonId(1)), nullptr) << "no way to a shop the player cannot use yet";
      ASSERT_TRUE(app.tap(BHAlertView::kCloseId));
      app.advance(1);
      continue;
    }
    ASSERT_TRUE(app.tap(BHAlertView::buttonId(1)));
    app.advance(1);
    auto* shop = top<BHShopViewController>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->selectedSection.section, BHShopSection::Seeds);
  }
}

// The backboard's net swings as the player brings the backboard into sight, where he sees it swing: not at the room's
// left end, screens away from it.
TEST_F(WeedRoomTest, TheBackboardsNetSwingsAsTheBackboardComesIntoSight) {
  BHProfile::user()->setLevel(BHLevel::Shop);
  auto& room = weedRoom();
  auto& plants = *room.plantsViewController.lock()->collectionView;
  const plat::ImageView& net = *room.basketballBackboardView->gridImageView;
  const auto travelTo = [&](double x) {
    plants.setContentOffset({x, 0});
    app.drain();
    return net.isAnimating();
  };
  ASSERT_FALSE(net.isAnimating());
  travelTo(plants.maximumOffset().x / 2);
  ASSERT_FALSE(room.showsOnScreen(*room.basketballBackboardView));
  EXPECT_FALSE(travelTo(0)) << "at the left end";
  app.advance(0.6);
  // A drag along the room, step by step, up to the backboard.
  bool swung = false;
  for (double x = 20; x < plants.maximumOffset().x && !room.showsOnScreen(*room.basketballBackboardView); x += 20)
    swung = travelTo(x);
  ASSERT_TRUE(room.showsOnScreen(*room.basketballBackboardView));
  EXPECT_TRUE(swung) << "as it comes into sight";
  app.advance(0.6);
  EXPECT_FALSE(net.isAnimating()) << "once";
}

}  // namespace
}  // namespace app_test
