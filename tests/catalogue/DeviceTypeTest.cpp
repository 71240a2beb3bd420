// The device tables: names, products, measures and the storage keys the cloud save writes.
#include <gtest/gtest.h>

#include "catalogue/DeviceType.h"
#include "devices/BHDevice.h"

namespace {

using D = DeviceType;
using E = BHEdible;

TEST(DeviceType, TablesByType) {
  struct Row {
    D type;
    std::string_view key, name;
    E product;
    double seconds;
    int64_t taps;
    SwipeTarget swipes;
    bool asteroids;
  };
  const Row rows[] = {
      {D::grinder, "grinder", "grinder", E::blunt, 0, 10, {}, false},
      {D::press, "press", "press", E::rosin, 300, 0, {}, false},
      {D::oven, "oven", "oven", E::spacecake, 600, 0, {}, false},
      {D::waxkit, "waxkit", "wax_maker", E::wax, 400, 10, {}, false},
      {D::distiller, "distiller", "distillery", E::tincture, 900, 0, {}, false},
      {D::chocolator, "choco", "choco_maker", E::chocolate, 450, 0, {}, false},
      {D::crystallizer, "crystallizer", "crystallizer", E::crystal, 600, 10, {}, false},
      {D::aliengrinder, "alien_grinder", "alien_grinder", E::alienblunt, 0, 10, {}, false},
      {D::vacuumizer, "vacuumizer", "vacuumizer", E::goo, 120, 0, {}, true},
      {D::jellofreezer, "jello_freezer", "jello_freezer", E::jelloshot, 120, 0, {}, true},
      {D::crusher, "crusher", "crusher", E::stardust, 120, 0, {}, true},
      {D::shaker, "shaker", "shaker", E::bigbangcocktail, 120, 0, {}, true},
      {D::spacecrystallizer, "crystallizer", "crystallizer", E::crystal, 600, 10, {}, true},
      {D::goldgrinder, "gold_grinder", "gold_grinder", E::goldblunt, 0, 10, {}, false},
      {D::bubblehash, "bubble_hash", "bubble_hash", E::preBubbleHash, 120, 0, {}, false},
      {D::icemaker, "ice_maker", "ice_maker", E::ice, 90, 0, {}, false},
      {D::bubblehashpot, "bubble_hash_pot", "bubble_hash_pot", E::bubblehash, 0, 0, {50, 5}, false},
      {D::hash, "hash", "hash", E::preHash, 0, 0, {15, 3}, false},
      {D::hashpress, "hash_press", "hash_press", E::hash, 60, 0, {}, false},
  };
  ASSERT_EQ(std::size(rows), allCases<D>().size());
  for (int raw = 0; raw < 19; ++raw) {
    const Row& row = rows[raw];
    SCOPED_TRACE(row.key);
    EXPECT_EQ(fromRaw<D>(raw), row.type);
    EXPECT_EQ(key(row.type), row.key);
    EXPECT_EQ(name(row.type), row.name);
    EXPECT_EQ(product(row.type), row.product);
    EXPECT_EQ(productionTime(row.type), row.seconds);
    EXPECT_EQ(tapsToProduce(row.type), row.taps);
    EXPECT_EQ(swipeTarget(row.type), row.swipes);
    EXPECT_EQ(needsAsteroids(row.type), row.asteroids);
  }
  for (int64_t raw : {-1, 19, 255}) EXPECT_FALSE(fromRaw<D>(raw)) << raw;
  EXPECT_EQ(fromRaw<DeviceState>(4), DeviceState::ready);
  for (int64_t raw : {-1, 5}) EXPECT_FALSE(fromRaw<DeviceState>(raw)) << raw;
}

// Both crystallizers share their key and name, yet a player owning both keeps two sets of cloud entries.
TEST(DeviceType, StorageKeysKeepTheTwoCrystallizersApart) {
  struct Row {
    D type;
    std::string_view state, start, booster;
  };
  const Row rows[] = {
      {D::waxkit, "device_waxkit_state", "device_waxkit_cooking_time_start", "wax_maker_booster"},
      {D::crystallizer, "device_crystallizer_state", "device_crystallizer_cooking_time_start", "crystallizer_booster"},
      {D::spacecrystallizer, "device_space_crystallizer_state", "device_space_crystallizer_cooking_time_start",
       "space_crystallizer_booster"},
      {D::chocolator, "device_choco_state", "device_choco_cooking_time_start", "choco_maker_booster"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(BHDevice::stateKey(row.type), row.state);
    EXPECT_EQ(BHDevice::cookingStartKey(row.type), row.start);
    EXPECT_EQ(BHDevice::boosterKey(row.type), row.booster);
  }
}

}  // namespace
