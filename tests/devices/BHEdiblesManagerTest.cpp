// The devices' state machine: recipes filling devices, production by taps, time, asteroids and swipes, the
// paired hash devices, the tick that stops when nothing produces, and the harvest; each run survives the
// profile being rebuilt from its store midway.
#include <gtest/gtest.h>

#include "backend/BHSerializer.h"
#include "devices/DevicesFixture.h"
#include "support/FriendActionChecks.h"

namespace {

using D = DeviceType;
using DevState = DeviceState;
using G = BHIngredient;
using E = BHEdible;

class BHEdiblesManagerTest : public devices_test::DevicesFixture {};

TEST_F(BHEdiblesManagerTest, AGrinderFilledTappedAndHarvestedIntoABlunt) {
  own({D::grinder});
  manager().addIngredient(G::weed, 5, device(D::grinder));
  EXPECT_EQ(device(D::grinder).state, DevState::filled);
  manager().addIngredient(G::bluntwrap, 1, device(D::grinder));
  EXPECT_EQ(device(D::grinder).state, DevState::full);
  EXPECT_TRUE(device(D::grinder).addedRecipeElements.empty());
  manager().startProduction(device(D::grinder));
  EXPECT_EQ(device(D::grinder).state, DevState::action);
  EXPECT_FALSE(manager().isTimerRunning());  // taps end it, not time

  for (int tap = 0; tap < 5; ++tap) device(D::grinder).taps += 1;
  BHProfile::user()->saveDevices();
  rebuildProfile();
  EXPECT_EQ(device(D::grinder).taps, 5);
  for (int tap = 0; tap < 4; ++tap) device(D::grinder).taps += 1;
  manager().updateDeviceStates();
  EXPECT_EQ(device(D::grinder).state, DevState::action);
  device(D::grinder).taps += 1;
  manager().updateDeviceStates();
  EXPECT_EQ(device(D::grinder).state, DevState::ready);
  EXPECT_EQ(events("tutorial", "GrinderBluntRolled"), 1u);

  manager().harvestDevice(device(D::grinder));
  EXPECT_EQ(stock(E::blunt), 1);
  EXPECT_EQ(device(D::grinder).state, DevState::empty);
  EXPECT_FALSE(device(D::grinder).isProducing);
  EXPECT_EQ(events("tasks", "MakeEdibleExtract"), 1u);
}

TEST_F(BHEdiblesManagerTest, RecipeMatching) {
  struct Row {
    D type;
    std::vector<BHRecipeElement> added;
    DevState state;
    size_t listed;
  };
  const Row rows[] = {
      {D::distiller, {{G::weed, 150}, {G::water, 1}, {G::water, 1}}, DevState::filled, 3},
      {D::distiller, {{G::weed, 150}, {G::water, 1}, {G::water, 1}, {G::water, 1}}, DevState::full, 0},
      {D::distiller, {{G::water, 1}, {G::water, 1}, {G::water, 1}, {G::weed, 150}}, DevState::full, 0},
      // A count that differs from the missing element never completes the recipe.
      {D::grinder, {{G::weed, 4}, {G::bluntwrap, 1}}, DevState::filled, 2},
      {D::spacecrystallizer, {{G::weed, 50}, {G::alienweed, 50}, {G::alienfertilizer, 1}}, DevState::full, 0},
      {D::crystallizer, {{G::weed, 50}, {G::alienweed, 50}, {G::alienfertilizer, 1}}, DevState::filled, 3},
  };
  for (const Row& row : rows) {
    auto device = std::make_shared<BHDevice>(row.type);
    BHProfile::user()->ediblesContainer->devices = {device};
    for (const auto& element : row.added) manager().addIngredient(element.ingredient, element.count, *device);
    EXPECT_EQ(device->state, row.state) << key(row.type);
    EXPECT_EQ(device->addedRecipeElements.size(), row.listed) << key(row.type);
    EXPECT_TRUE(manager().deviceContainsIngredient(row.type, row.added.front().ingredient));
  }
  EXPECT_FALSE(manager().deviceContainsIngredient(D::oven, G::weed));
}

TEST_F(BHEdiblesManagerTest, AnOvenBakesSixHundredSecondsAndTheTickStops) {
  own({D::oven});
  auto& oven = device(D::oven);
  manager().addIngredient(G::alienweed, 100, oven);
  manager().addIngredient(G::bakingmix, 1, oven);
  manager().startProduction(oven);
  EXPECT_TRUE(manager().isTimerRunning());
  advance(300);
  rebuildProfile();
  EXPECT_EQ(device(D::oven).state, DevState::action);
  advance(299);
  EXPECT_EQ(device(D::oven).state, DevState::action);
  // The tick goes on while the player scrolls.
  plat::RunLoop::main().enterTracking();
  advance(1);
  plat::RunLoop::main().leaveTracking();
  EXPECT_EQ(device(D::oven).state, DevState::ready);
  EXPECT_FALSE(manager().isTimerRunning());
  advance(5);
  EXPECT_EQ(events("tutorial", "OvenProductionFinished"), 1u);
  manager().harvestDevice(device(D::oven));
  EXPECT_EQ(stock(E::spacecake), 9);

  // A new start makes a new timer.
  manager().addIngredient(G::alienweed, 100, device(D::oven));
  manager().addIngredient(G::bakingmix, 1, device(D::oven));
  manager().startProduction(device(D::oven));
  EXPECT_TRUE(manager().isTimerRunning());
}

// The production costs an asteroid per quarter; the high it costs is never taken (see the profile's rules).
TEST_F(BHEdiblesManagerTest, AVacuumizerKeptBurningWithAsteroids) {
  own({D::vacuumizer});
  auto player = BHProfile::user();
  player->setAsteroids(3);
  player->addValues({.high = 50});
  const int64_t high = player->high();
  manager().addIngredient(G::spacecake, 1, device(D::vacuumizer));
  manager().addIngredient(G::water, 1, device(D::vacuumizer));
  manager().startProduction(device(D::vacuumizer));
  EXPECT_EQ(player->asteroids(), 2);

  advance(30);
  advance(45);  // burnt out: the clock stands still
  EXPECT_DOUBLE_EQ(device(D::vacuumizer).timeLeft(), 90);
  manager().addAsteroid(device(D::vacuumizer));
  EXPECT_EQ(events("tutorial", "VacuumizerRoidsAdded"), 1u);
  advance(30);
  rebuildProfile();
  player = BHProfile::user();
  manager().addAsteroid(device(D::vacuumizer));
  advance(30);
  manager().addAsteroid(device(D::vacuumizer));  // none left: the count stays 0, the device still burns
  EXPECT_EQ(player->asteroids(), 0);
  advance(29);
  EXPECT_EQ(device(D::vacuumizer).state, DevState::action);
  advance(1);
  EXPECT_EQ(device(D::vacuumizer).state, DevState::ready);
  EXPECT_EQ(player->high(), high);
  manager().harvestDevice(device(D::vacuumizer));
  EXPECT_EQ(stock(E::goo), 4);
}

TEST_F(BHEdiblesManagerTest, NoAsteroidNoStart) {
  own({D::crusher});
  BHProfile::user()->setAsteroids(0);
  device(D::crusher).state = DevState::full;
  manager().startProduction(device(D::crusher));
  EXPECT_EQ(device(D::crusher).state, DevState::full);
  EXPECT_FALSE(device(D::crusher).isProducing);
}

TEST_F(BHEdiblesManagerTest, TheWaxKitAsksForTapsEveryTickUntilTheFirst) {
  own({D::waxkit});
  device(D::waxkit).state = DevState::full;
  manager().startProduction(device(D::waxkit));
  advance(403);
  EXPECT_EQ(events("tutorial", "WaxKitProductionTimeFinished"), 4u);
  EXPECT_EQ(events("tutorial", "SpaceCrystallizerProductionTimeFinished"), 4u);
  device(D::waxkit).taps = 1;
  advance(2);
  EXPECT_EQ(events("tutorial", "WaxKitProductionTimeFinished"), 4u);
  device(D::waxkit).taps = 10;
  advance(1);
  EXPECT_EQ(device(D::waxkit).state, DevState::ready);
}

TEST_F(BHEdiblesManagerTest, TheHashDevicesWorkInPairs) {
  own({D::hash, D::hashpress, D::icemaker, D::bubblehash, D::bubblehashpot});
  manager().addIngredient(G::weed, 40, device(D::hash));
  manager().startProduction(device(D::hash));
  for (int swipe = 0; swipe < 15; ++swipe) device(D::hash).addSwipe();
  manager().updateDeviceStates();
  EXPECT_EQ(device(D::hash).state, DevState::ready);
  EXPECT_EQ(device(D::hashpress).state, DevState::full);
  manager().startProduction(device(D::hashpress));
  advance(60);
  EXPECT_EQ(device(D::hashpress).state, DevState::ready);
  manager().harvestDevice(device(D::hashpress));
  EXPECT_EQ(stock(E::hash), 10);
  EXPECT_EQ(device(D::hashpress).state, DevState::empty);
  EXPECT_EQ(device(D::hash).state, DevState::empty);

  manager().addIngredient(G::weed, 80, device(D::bubblehash));
  manager().addIngredient(G::ice, 20, device(D::bubblehash));
  EXPECT_TRUE(played(BHSound::WasherClose));
  manager().startProduction(device(D::bubblehash));
  advance(120);
  EXPECT_EQ(device(D::bubblehash).state, DevState::ready);
  EXPECT_EQ(device(D::bubblehashpot).state, DevState::full);
  EXPECT_TRUE(played(BHSound::WasherOpen));
  manager().startProduction(device(D::bubblehashpot));
  for (int swipe = 0; swipe < 50; ++swipe) device(D::bubblehashpot).addSwipe();
  manager().updateDeviceStates();
  EXPECT_EQ(device(D::bubblehashpot).state, DevState::empty);
  EXPECT_EQ(device(D::bubblehash).state, DevState::empty);
  EXPECT_EQ(stock(E::bubblehash), 0);  // the pot passes through ready without a harvest
}

// A pair whose partner is missing skips the partner's step.
TEST_F(BHEdiblesManagerTest, AMissingPartnerIsSkipped) {
  own({D::hash});
  device(D::hash).state = DevState::action;
  device(D::hash).isProducing = true;
  device(D::hash).swipes = 15;
  manager().updateDeviceStates();
  EXPECT_EQ(device(D::hash).state, DevState::ready);
}

// On a visited friend's farm the friend's copy hears each ingredient's state as it goes in and, with no tap to tell
// it, the ready state the clock alone brings, once; a start is the tapping room's to tell. At home nothing goes.
TEST_F(BHEdiblesManagerTest, OnAVisitedFarmTheTickTellsTheFriendsCopyWhatTheClockChanged) {
  using testing_support::deviceStatesSent;
  for (const bool visiting : {true, false}) {
    SCOPED_TRACE(visiting ? "visiting" : "at home");
    plat::Journal::shared().clear();
    if (visiting) {
      visitFarmWith({D::oven});
    } else {
      BHProfile::setCurrent(BHProfile::user());
      own({D::oven});
    }
    auto& oven = device(D::oven);
    manager().addIngredient(G::alienweed, 100, oven);
    const int64_t filled = BHSerializer::deviceStateCode(oven);
    manager().addIngredient(G::bakingmix, 1, oven);
    const int64_t full = BHSerializer::deviceStateCode(oven);
    manager().startProduction(oven);
    advance(599);
    ASSERT_EQ(oven.state, DevState::action);
    advance(1);
    ASSERT_EQ(oven.state, DevState::ready);
    advance(5);
    const std::vector<int64_t> told{filled, full, BHSerializer::deviceStateCode(oven)};
    EXPECT_EQ(deviceStatesSent(D::oven), visiting ? told : std::vector<int64_t>{});
  }
}

}  // namespace
