// A game in the spacebar from end to end, through the root screen and real taps: the spaceship flown in from the
// backyard, asteroids collected into the bowl, a vacuumizer filled with space cake and water, started with an
// asteroid, kept burning on the clock and harvested into goo, a client at the bar served on its client screen
// with the zoom in and out, and the parked spaceship flown back to the backyard.
#include <gtest/gtest.h>

#include "clients/BHSpacebarClientViewController.h"
#include "clients/BHSpacebarClientsManager.h"
#include "devices/BHEdiblesManager.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/services/System.h"
#include "platform/view/Label.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_outer/BHBackyardFixture.h"
#include "rooms_outer/BHSpacebarViewController.h"
#include "rooms_outer/BHSpaceshipTravelViewController.h"
#include "support/ScreenChecks.h"

namespace backyard_test {
namespace {

using D = DeviceType;

class BHSpacebarEndToEndTest : public BackyardFixture {
 protected:
  // A tap where the view is seen now, as the player makes it.
  void tapOn(const plat::View& view) {
    const plat::Rect shown = view.layer().presentation().frame();
    app.tap(view.superview()->convert(shown.center(), nullptr));
  }
  std::shared_ptr<BHSpacebarViewController> bar() const {
    return std::dynamic_pointer_cast<BHSpacebarViewController>(main->locationViewController.lock());
  }
  // The trip in as a player makes it, the tracking question refused on the way: from the backyard, the spaceship
  // fuelled with a crystal lands in the spacebar. The bar shown, or none when the trip failed.
  std::shared_ptr<BHSpacebarViewController> flyIn() {
    plat::Settings::shared().set("services.tracking.answer", "denied");
    showBackyard();
    closeAlerts();
    scrollToMachineAndShip();
    tapOn(*room->spaceshipImageView);
    app.advance(0.3);
    if (!app.tap("backyard.fuel")) return nullptr;
    app.advance(1.2);
    tapOn(*room->spaceshipImageView);
    app.advance(12);
    if (BHProfile::user()->currentRoom() != BHRoom::Spacebar) return nullptr;
    auto spacebar = bar();
    closeAlerts();
    return spacebar;
  }
  // Chooses the picker's button for the ingredient and lets it fall in.
  void pick(BHSpacebarViewController& spacebar, BHIngredient ingredient) {
    ASSERT_TRUE(spacebar.recipeElementPickerView->superview()) << "the picker is open";
    for (const auto& item : spacebar.recipeElementPickerView->subviews()) {
      auto found = spacebar.recipePicker->tempRecipes.find(item.get());
      if (found == spacebar.recipePicker->tempRecipes.end() || found->second.ingredient != ingredient) continue;
      tapOn(*item);
      app.advance(1.5);
      return;
    }
    FAIL() << "no button for " << rawValue(ingredient);
  }
};

TEST_F(BHSpacebarEndToEndTest, TheFirstTripInTellsTheUnlockingStoryThenPointsAtTheFirstDevice) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::shaker);
  for (BHItem item : {BHItem::UfoPad, BHItem::Spaceship, BHItem::Vacuumizer}) player->addItem(item);
  player->addEdible(BHEdible::crystal, 1);
  auto spacebar = flyIn();
  ASSERT_TRUE(spacebar);

  auto bubbleText = [&] {
    auto* label = dynamic_cast<plat::Label*>(app.find("tutorial.bubble.text"));
    return label && !app.find("tutorial.bubble")->isHidden() ? label->text() : std::string();
  };
  for (const char* key : {"spacebar_unlock1", "spacebar_unlock2", "spacebar_unlock3"}) {
    EXPECT_EQ(bubbleText(), plat::Localizer::shared().text(key)) << key;
    EXPECT_TRUE(spacebar->deviceHand->isHidden()) << "no hand while the story is told";
    // The hand is asked for again while the story is told (a start, a zoom back from a client, the room shown
    // again): the story goes on where it stands.
    spacebar->updateDeviceHand();
    app.advance(0.5);
    EXPECT_EQ(bubbleText(), plat::Localizer::shared().text(key)) << key << " is not told from the start again";
    ASSERT_TRUE(app.tap("tutorial.bubble.close"));
    app.advance(1);
  }
  const auto& done = player->tasksContainer->completedTutorialTasks;
  EXPECT_TRUE(done.count(BHTutorialTaskType::SpacebarUnlock));
  EXPECT_FALSE(done.count(BHTutorialTaskType::SpacebarOpen)) << "the welcome story has no part in the opening";
  EXPECT_FALSE(spacebar->deviceHand->isHidden()) << "the opening ends with the hand on the vacuumizer";
  EXPECT_EQ(spacebar->deviceHand->superview(), spacebar->barbackgroundItemsView.get());
}

TEST_F(BHSpacebarEndToEndTest, AsteroidsGooAClientAndTheTripHome) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::shaker);
  for (BHItem item : {BHItem::UfoPad, BHItem::Spaceship, BHItem::Vacuumizer}) player->addItem(item);
  player->addEdible(BHEdible::crystal, 1);
  player->addEdible(BHEdible::spacecake, 1);
  player->addStock(stockKey(BHIngredient::water), 3);
  player->setHigh(100);
  // The vacuumizer's own lesson is over: its bubbles would stand over the device the test taps.
  player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::VacuumizerHarvest);
  // The trip in: fuelled with the crystal, the spaceship lands in a spacebar the player can use.
  auto spacebar = flyIn();
  ASSERT_TRUE(spacebar);
  // The bar's opening story is read to its end, as the player closes its bubbles.
  while (testing_support::closeLessonBubble(app)) app.advance(1);
  ASSERT_EQ(spacebar->delegate.lock(), hud());
  EXPECT_TRUE(hud()->view().userInteractionEnabled()) << "the dashboard takes touches after the landing";
  EXPECT_TRUE(spacebar->view().userInteractionEnabled());

  // Asteroids: the small one, then the large one once the bowl is back.
  const int64_t asteroids = player->asteroids();
  tapOn(*spacebar->smallAsteroid);
  ASSERT_TRUE(spacebar->bowlImageView) << "the bowl flies to the asteroid";
  app.advance(1.5);
  EXPECT_EQ(player->asteroids(), asteroids + 1);
  tapOn(*spacebar->largeAsteroid);
  app.advance(1.5);
  EXPECT_EQ(player->asteroids(), asteroids + 3);

  // The vacuumizer: opened, filled from the picker, started with an asteroid, burnt down and harvested.
  auto vacuumizer = spacebar->deviceView(D::vacuumizer);
  ASSERT_FALSE(vacuumizer->isHidden());
  tapOn(*vacuumizer->button);
  app.advance(0.5);
  pick(*spacebar, BHIngredient::spacecake);
  app.advance(0.5);
  pick(*spacebar, BHIngredient::water);
  auto device = player->deviceOfType(D::vacuumizer);
  ASSERT_EQ(device->state, DeviceState::full);
  tapOn(*vacuumizer->button);
  app.advance(2);
  EXPECT_EQ(player->asteroids(), asteroids + 2) << "one asteroid burns in the vacuumizer";
  EXPECT_EQ(device->state, DeviceState::action);
  // Each asteroid burns a quarter of the time: the bowl fetches more as they come back.
  for (int i = 0; i < 40 && device->state != DeviceState::ready; ++i) {
    if (device->asteroidProgress() <= 0) {
      for (const auto& asteroid : spacebar->asteroidsView) {
        if (player->asteroids() > 0) break;
        if (asteroid->isHidden()) continue;
        tapOn(*asteroid);
        app.advance(1.5);
      }
      if (device->state == DeviceState::action) tapOn(*vacuumizer->button);
    }
    app.advance(5);
  }
  ASSERT_EQ(device->state, DeviceState::ready);
  auto gooCount = [&] { return player->ediblesContainer->edibles[BHEdible::goo]; };
  const int64_t goo = gooCount();
  tapOn(*vacuumizer->button);
  app.advance(3);
  EXPECT_EQ(gooCount(), goo + amount(BHEdible::goo));
  EXPECT_EQ(device->state, DeviceState::empty);

  // A client at the bar: zoomed in on a tap, served on its own screen, zoomed out when done.
  BHClientsManager::invalidate(BHSpacebarClientsManager::shared().clientsTimer);
  player->clientsContainer->spacebarClients = {{0, BHClient::AlienA}};
  BHSpacebarClientsManager::shared().spacebarClientsQueueSubject.send({{"update", {{0, "alien_0"}}}});
  app.advance(1);
  ASSERT_FALSE(spacebar->clientViews[0]->isHidden());
  tapOn(*spacebar->clientViews[0]);
  app.advance(1);
  EXPECT_TRUE(spacebar->clientZoomed);
  auto* screen = top<BHSpacebarClientViewController>();
  ASSERT_NE(screen, nullptr) << "the client's screen opened";
  EXPECT_EQ(screen->client, BHClient::AlienA);
  spacebar->serveClient(BHClient::AlienA);
  app.advance(1);
  EXPECT_FALSE(spacebar->clientZoomed);
  EXPECT_EQ(spacebar->topScrollView.lock()->transform(), plat::AffineTransform{});

  // The trip home from the parked spaceship, parked in the middle of the bar.
  if (auto* open = top<BHSpacebarClientViewController>()) open->dismiss(false);
  auto scroll = spacebar->topScrollView.lock();
  scroll->setContentOffset({(scroll->contentSize().width - scroll->bounds().size.width) / 2, 0});
  app.advance(1);
  // Back in the room, the game asks about tracking.
  if (app.find("att")) {
    ASSERT_TRUE(app.tap("att.proceed"));
    app.advance(1);
  }
  tapOn(*spacebar->spaceshipImageView);
  app.advance(1.5);
  EXPECT_NE(top<BHSpaceshipTravelViewController>(), nullptr) << "the travel screen shows the flight";
  app.advance(8);
  EXPECT_EQ(player->currentRoom(), BHRoom::Backyard);
  EXPECT_TRUE(std::dynamic_pointer_cast<BHBackyardRoomViewController>(main->locationViewController.lock()));
}

}  // namespace
}  // namespace backyard_test
