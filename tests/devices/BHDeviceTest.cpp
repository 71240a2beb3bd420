// The device model: its timing under boosters and asteroids, swipes, the pictures of each state and the saved
// dictionary with its tolerant loader.
#include <gtest/gtest.h>

#include "devices/BHDevice.h"
#include "platform/core/Clock.h"
#include "support/GameTest.h"

namespace {

using D = DeviceType;
using DevState = DeviceState;
using G = BHIngredient;
using Dict = plat::Value::Dict;
using Names = std::vector<std::string>;

class BHDeviceTest : public testing_support::GameTest {
 protected:
  double now() { return plat::now().sinceEpoch; }
};

TEST_F(BHDeviceTest, BoostersShortenTheProductionTime) {
  BHDevice oven(D::oven);
  const std::pair<std::optional<BHBoosterType>, double> rows[] = {
      {std::nullopt, 600}, {BHBoosterType::x2, 300}, {BHBoosterType::AD, 300}, {BHBoosterType::x3, 200}};
  for (const auto& [booster, seconds] : rows) {
    oven.booster = booster;
    EXPECT_EQ(oven.productionDurations(), seconds);
  }
  EXPECT_EQ(BHDevice(D::grinder).productionDurations(), 0);
  EXPECT_EQ(BHDevice(D::hash).productionDurations(), 0);
}

// The five cases of the time left: not started, no asteroids needed, no asteroid yet, burning, burnt out.
TEST_F(BHDeviceTest, TimeLeftInItsFiveCases) {
  const double t0 = now();
  BHDevice press(D::press);
  EXPECT_EQ(press.timeLeft(), 300);
  press.productionStartDate = plat::Date{t0 - 100};
  EXPECT_DOUBLE_EQ(press.timeLeft(), 200);
  press.productionStartDate = plat::Date{t0 - 310};
  EXPECT_DOUBLE_EQ(press.timeLeft(), -10);  // keeps falling until the tick turns it ready

  BHDevice goo(D::vacuumizer);  // 120 s; one asteroid burns 30 s
  goo.productionStartDate = plat::Date{t0 - 20};
  EXPECT_EQ(goo.timeLeft(), 120);
  goo.addAsteroidsDate = plat::Date{t0 - 20};
  goo.downtime = 5;
  EXPECT_DOUBLE_EQ(goo.timeLeft(), 120 - 20 + 5);
  goo.addAsteroidsDate = plat::Date{t0 - 50};  // burnt out 20 s ago, 50 s after the start
  goo.productionStartDate = plat::Date{t0 - 70};
  EXPECT_DOUBLE_EQ(goo.timeLeft(), 120 - 50 + 5);
}

TEST_F(BHDeviceTest, AnAsteroidDeviceStandsStillBetweenAsteroids) {
  BHDevice goo(D::vacuumizer);
  goo.beginProduction();
  EXPECT_FLOAT_EQ(goo.asteroidProgress(), 1);
  advance(15);
  EXPECT_FLOAT_EQ(goo.asteroidProgress(), 0.5);
  advance(15);
  EXPECT_DOUBLE_EQ(goo.timeLeft(), 90);
  advance(100);
  EXPECT_FLOAT_EQ(goo.asteroidProgress(), 0);
  EXPECT_DOUBLE_EQ(goo.timeLeft(), 90);
  goo.addAsteroid();
  EXPECT_DOUBLE_EQ(goo.downtime, 100);
  EXPECT_DOUBLE_EQ(goo.timeLeft(), 90);
  advance(10);
  EXPECT_DOUBLE_EQ(goo.timeLeft(), 80);
  EXPECT_FALSE(BHDevice(D::oven).asteroidProgress() > 0);
}

TEST_F(BHDeviceTest, SwipesCountOnlyOnTheSwipeDevices) {
  struct Row {
    D type;
    int swipes;
    int64_t count, stages;
  };
  const Row rows[] = {{D::bubblehashpot, 11, 11, 1},
                      {D::bubblehashpot, 51, 50, 5},
                      {D::hash, 16, 15, 3},
                      {D::hash, 4, 4, 0},
                      {D::oven, 3, 0, 0}};
  for (const Row& row : rows) {
    BHDevice device(row.type);
    for (int i = 0; i < row.swipes; ++i) device.addSwipe();
    EXPECT_EQ(device.swipes, row.count) << key(row.type) << " " << row.swipes;
    EXPECT_EQ(device.swipesCount, row.stages) << key(row.type) << " " << row.swipes;
  }
}

TEST_F(BHDeviceTest, StateImageSteps) {
  struct Row {
    D type;
    DevState state;
    int64_t steps;
  };
  const Row rows[] = {{D::press, DevState::full, 1},         {D::press, DevState::empty, 0},
                      {D::oven, DevState::empty, 2},         {D::jellofreezer, DevState::ready, 1},
                      {D::jellofreezer, DevState::empty, 2}, {D::crusher, DevState::empty, 2},
                      {D::bubblehash, DevState::empty, 1},   {D::grinder, DevState::empty, 0}};
  for (const Row& row : rows) {
    BHDevice device(row.type);
    device.state = row.state;
    for (int64_t index = 0; index <= row.steps; ++index) {
      device.stateImageIndex = index;
      EXPECT_EQ(device.hasNextStateImage(), index < row.steps) << key(row.type) << " " << index;
    }
  }
}

TEST_F(BHDeviceTest, ImageNamesByTypeStateIndexAndElements) {
  struct Row {
    D type;
    DevState state;
    std::vector<BHRecipeElement> elements;
    int64_t index = 0, taps = 0, swipes = 0;
    Names names;
  };
  const std::vector<BHRecipeElement> none;
  const Row rows[] = {
      {D::press, DevState::full, none, 1, 0, 0, {"press_full_1"}},
      {D::press, DevState::filled, {{G::parchment, 1}}, 0, 0, 0, {"press_parchment"}},
      {D::press, DevState::filled, none, 0, 0, 0, {"press_filled"}},
      {D::grinder, DevState::action, none, 0, 3, 0, {"grinder_action_2"}},
      {D::goldgrinder, DevState::action, none, 0, 4, 0, {"gold_grinder_action_1"}},
      {D::grinder, DevState::action, none, 0, 0, 0, {"grinder_action"}},
      {D::aliengrinder,
       DevState::filled,
       {{G::alienweed, 5}, {G::rosin, 1}},
       0,
       0,
       0,
       {"alien_grinder_alienweed", "alien_grinder_rosin"}},
      {D::aliengrinder, DevState::full, none, 0, 0, 0, {"alien_grinder_alienweed_bluntwrap", "alien_grinder_rosin"}},
      {D::aliengrinder, DevState::action, none, 0, 1, 0, {"alien_grinder_action_2", "alien_grinder_rosin"}},
      {D::waxkit, DevState::filled, {{G::weed, 140}, {G::gas, 1}}, 0, 0, 0, {"waxkit_weedgas"}},
      {D::waxkit, DevState::full, none, 2, 0, 0, {"waxkit_full"}},
      {D::distiller, DevState::filled, {{G::water, 1}, {G::water, 1}}, 0, 0, 0, {"distiller_water1"}},
      {D::distiller, DevState::filled, {{G::weed, 150}}, 0, 0, 0, {"distiller_empty", "distiller_weed"}},
      {D::distiller,
       DevState::filled,
       {{G::weed, 150}, {G::water, 1}},
       0,
       0,
       0,
       {"distiller_water0", "distiller_weed"}},
      {D::distiller, DevState::full, none, 0, 0, 0, {"distiller_water2", "distiller_weed"}},
      {D::chocolator,
       DevState::filled,
       {{G::milk, 1}, {G::weed, 220}},
       0,
       0,
       0,
       {"choco_base_fill", "choco_milk", "choco_weed", "choco_front"}},
      {D::chocolator, DevState::ready, none, 0, 0, 0, {"choco_base_bordered", "choco_ready", "choco_front"}},
      {D::crystallizer,
       DevState::empty,
       none,
       0,
       0,
       0,
       {"crystallizer_empty", "crystallizer_full", "", "", "", "", "", ""}},
      {D::spacecrystallizer,
       DevState::ready,
       none,
       0,
       0,
       0,
       {"space_crystallizer_empty", "crystallizer_full", "crystallizer_action_3", "", "", ""}},
      {D::crystallizer,
       DevState::filled,
       {{G::gas, 1}, {G::weed, 50}},
       0,
       0,
       0,
       {"crystallizer_empty", "crystallizer_full", "", "crystallizer_gas", "", "", "crystallizer_weed", ""}},
      {D::vacuumizer, DevState::filled, {{G::spacecake, 1}}, 0, 0, 0, {"vacuumizer_empty_1", "vacuumizer_spacecake"}},
      {D::vacuumizer,
       DevState::ready,
       none,
       0,
       0,
       0,
       {"vacuumizer_empty", "vacuumizer_action_base", "vacuumizer_ready", "vacuumizer_ready_outline"}},
      {D::crusher, DevState::empty, none, 0, 0, 0, {"crusher_empty", "crusher_empty_0"}},
      {D::crusher, DevState::empty, none, 1, 0, 0, {"crusher_empty_1", "crusher_empty"}},
      {D::crusher, DevState::empty, none, 2, 0, 0, {"crusher_empty_1", "crusher_empty_2"}},
      {D::crusher, DevState::filled, {{G::wax, 1}}, 0, 0, 0, {"crusher_empty_1", "crusher_wax"}},
      {D::crusher, DevState::filled, none, 0, 0, 0, {"crusher_empty_1"}},
      {D::shaker, DevState::action, none, 0, 0, 0, {""}},
      {D::shaker, DevState::filled, {{G::water, 1}}, 0, 0, 0, {"shaker_empty_1", "shaker_water", "", ""}},
      {D::bubblehash, DevState::empty, none, 0, 0, 0, {"bubble_hash_empty_0", "bubble_hash_empty_2"}},
      {D::bubblehash, DevState::ready, none, 0, 0, 0, {"bubble_hash_empty_1", "bubble_hash_empty_2"}},
      {D::icemaker, DevState::filled, {{G::water, 1}}, 1, 0, 0, {"ice_maker_empty_1"}},
      {D::icemaker, DevState::ready, none, 0, 0, 0, {"ice_maker_ready"}},
      {D::bubblehashpot, DevState::empty, none, 0, 0, 0, {"bubble_hash_pot_action_0"}},
      {D::bubblehashpot, DevState::full, none, 0, 0, 0, {"bubble_hash_pot_action_1"}},
      {D::bubblehashpot, DevState::action, none, 0, 0, 23, {"bubble_hash_pot_action_3"}},
      {D::hash, DevState::action, none, 0, 0, 12, {"hash_action_1", "hash_action_weed_left_1"}},
      {D::hash, DevState::action, none, 0, 0, 15, {"hash_action_2", "hash_action_0", "hash_action_weed_left_0"}},
      {D::hashpress, DevState::ready, none, 0, 0, 0, {"hash_press_ready"}},
  };
  for (const Row& row : rows) {
    BHDevice device(row.type);
    device.state = row.state;
    device.addedRecipeElements = row.elements;
    device.stateImageIndex = row.index;
    device.taps = row.taps;
    device.swipeType = SwipeType::left;
    for (int64_t i = 0; i < row.swipes; ++i) device.addSwipe();
    EXPECT_EQ(device.imageNames(), row.names) << key(row.type) << " " << word(row.state);
  }
}

// The two devices whose picture changes when their time is over.
TEST_F(BHDeviceTest, ImageNamesOnceTheTimeIsOver) {
  struct Row {
    D type;
    int64_t taps;
    double elapsed;
    Names names;
  };
  const Row rows[] = {
      {D::waxkit, 0, 100, {"waxkit_action"}},
      {D::waxkit, 0, 400, {"waxkit_action_time_ready"}},
      {D::waxkit, 3, 400, {"waxkit_action_2"}},
      {D::crystallizer,
       6,
       600,
       {"crystallizer_empty", "", "", "crystallizer_gas", "crystallizer_water", "", "", "", "crystallizer_full",
        "crystallizer_action_2"}},
  };
  for (const Row& row : rows) {
    BHDevice device(row.type);
    device.state = DevState::action;
    device.productionStartDate = plat::Date{now() - row.elapsed};
    device.taps = row.taps;
    EXPECT_EQ(device.imageNames(), row.names) << key(row.type) << " " << row.elapsed;
  }
}

TEST_F(BHDeviceTest, DictionaryRoundTrip) {
  BHDevice crusher(D::crusher);
  crusher.state = DevState::filled;
  crusher.addedRecipeElements = {{G::wax, 1}};
  crusher.stateImageIndex = 1;
  crusher.booster = BHBoosterType::x3;
  crusher.downtime = 12.5;
  crusher.isProducing = true;
  crusher.taps = 2;
  crusher.productionStartDate = plat::Date{now() - 60};
  crusher.addAsteroidsDate = plat::Date{now() - 30};
  const Dict saved = crusher.dictionary();
  EXPECT_EQ(saved.at("downtime"), plat::Value(12.5));
  EXPECT_EQ(saved.at("booster"), plat::Value("booster_x3"));
  auto loaded = BHDevice::fromDictionary(saved);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->dictionary(), saved);

  const Dict fresh = BHDevice(D::hash).dictionary();
  for (const char* key : {"recipe_elements", "production_start_date", "add_asteroid_date"}) {
    EXPECT_FALSE(fresh.contains(key)) << key;
  }
}

// Every value of the wrong kind falls back to a new device's; Bool, Int, Double and String stay distinct.
TEST_F(BHDeviceTest, TheLoaderToleratesMistypedValues) {
  const Dict mistyped{
      {"device_type", int64_t{17}},
      {"device_state", int64_t{9}},
      {"is_producing", int64_t{1}},
      {"device_taps", 3.0},
      {"state_image_index", "2"},
      {"downtime", int64_t{7}},
      {"booster", "booster_x4"},
      {"swipes", int64_t{12}},
      {"production_start_date", "yesterday"},
      {"add_asteroid_date", true},
      {"recipe_elements", plat::Value::Array{Dict{{"ingredient", "weed"}, {"count", int64_t{40}}},
                                             Dict{{"ingredient", "sugar"}, {"count", int64_t{1}}},
                                             Dict{{"ingredient", "water"}, {"count", 1.0}}}},
  };
  auto device = BHDevice::fromDictionary(mistyped);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->type, D::hash);
  EXPECT_EQ(device->state, DevState::empty);
  EXPECT_FALSE(device->isProducing);
  EXPECT_EQ(device->taps, 0);
  EXPECT_EQ(device->stateImageIndex, 0);
  EXPECT_EQ(device->downtime, 0);
  EXPECT_FALSE(device->booster);
  EXPECT_EQ(device->swipes, 12);
  EXPECT_EQ(device->swipesCount, 2);
  EXPECT_FALSE(device->productionStartDate);
  EXPECT_FALSE(device->addAsteroidsDate);
  EXPECT_EQ(device->addedRecipeElements, (std::vector<BHRecipeElement>{{G::weed, 40}}));

  for (const Dict& unknown : {Dict{}, Dict{{"device_type", int64_t{19}}}, Dict{{"device_type", "2"}}}) {
    EXPECT_FALSE(BHDevice::fromDictionary(unknown));
  }
}

TEST_F(BHDeviceTest, TheLoaderNeverStretchesAProduction) {
  struct Row {
    D type;
    Dict saved;
    std::optional<double> start;
  };
  const double t = now();
  const Row rows[] = {
      {D::oven, {{"production_start_date", t + 600}}, t},
      {D::oven, {{"production_start_date", t - 60}}, t - 60},
      {D::oven, {{"is_producing", true}}, t},
      {D::waxkit, {{"device_state", int64_t{3}}}, t},
      {D::oven, {{"device_state", int64_t{3}}}, std::nullopt},
  };
  for (Row row : rows) {
    row.saved.emplace("device_type", int64_t{rawValue(row.type)});
    auto device = BHDevice::fromDictionary(row.saved);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->productionStartDate ? std::optional(device->productionStartDate->sinceEpoch) : std::nullopt,
              row.start);
  }
}

}  // namespace
