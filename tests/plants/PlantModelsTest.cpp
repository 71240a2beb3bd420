#include <gtest/gtest.h>

#include <set>
#include <string>

#include "plants/BHAlienWeed.h"
#include "plants/BHBackyardWeed.h"
#include "plants/BHBasementWeed.h"
#include "plants/BHWeed.h"
#include "support/GameTest.h"

namespace {

using Dict = plat::Value::Dict;
using Array = plat::Value::Array;

class PlantModelsTest : public testing_support::GameTest {};

std::set<std::string> keysOf(const Dict& dict) {
  std::set<std::string> keys;
  for (const auto& [key, value] : dict) keys.insert(key);
  return keys;
}

// A saved pot of every kind, with every key set to a non-default value of the kind the pot writes back.
const Dict kWeedPot{
    {"pot_type", "weed_pot_subirrigation"},
    {"weed_type", "weed_amnesia"},
    {"fertilizer_type", "fertilizer_nitro"},
    {"weed_state", 6},
    {"water", 35},
    {"water_time", 1'700'000'100.5},
    {"state_time", 1'700'000'200.0},
    {"use_count", 3},
    {"bought", true},
    {"next_update", 12.25},
    {"halloween_weed", true},
    {"halloween_pot", false},
    {"halloween_chair", true},
};
const Dict kBasementPot{
    {"basement_pot_type", "weed_pot_clay"},
    {"basement_weed_type", "weed_hashvault_vip"},
    {"basement_fertilizer_type", "fertilizer_ad"},
    {"basement_weed_state", 8},
    {"basement_water", 12},
    {"basement_water_time", 1'700'000'300.0},
    {"basement_state_time", 1'700'000'400.0},
    {"basement_use_count", 2},
    {"basement_bought", true},
    {"basement_next_update", 3.5},
};
const Dict kBackyardBed{
    {"b_weed_type", "weed_purple_grunge"},
    {"b_fertilizer_type", "fertilizer_ultra"},
    {"b_state", 7},
    {"b_water", 20},
    {"b_water_time", 1'700'000'500.0},
    {"b_state_time", 1'700'000'600.0},
    {"b_next_update", 8.0},
    {"ub_state", 2},
    {"ub_state_time", 1'700'000'700.0},
};
const Dict kAlienPot{
    {"garbage_boxes", Array{"box_2", "box_3"}},
    {"alien_pot_type", "alien_pot_alien"},
    {"alien_weed_type", "alien_weed_vip"},
    {"alien_weed_state", -2},
    {"alien_fertilizer_type", "fertilizer_ad"},
    {"water", 15},
    {"water_time", 1'700'000'800.0},
    {"state_time", 1'700'000'900.0},
    {"next_update", 1.5},
};

TEST_F(PlantModelsTest, ASavedPotOfEveryKindReadsBackToTheSameDictionary) {
  EXPECT_EQ(BHWeed::initFromDictionary(kWeedPot).dictionary(), kWeedPot);
  EXPECT_EQ(BHBasementWeed::initFromDictionary(kBasementPot).dictionary(), kBasementPot);
  EXPECT_EQ(BHBackyardWeed::initFromDictionary(kBackyardBed).dictionary(), kBackyardBed);
  EXPECT_EQ(BHAlienWeed::initFromDictionary(kAlienPot).dictionary(), kAlienPot);
}

TEST_F(PlantModelsTest, ReadPotsCarryTheirValues) {
  BHWeed weed = BHWeed::initFromDictionary(kWeedPot);
  EXPECT_EQ(weed.potType, BHWeedPotType::Subirrigation);
  EXPECT_EQ(weed.weedType, BHWeedType::Amnesia);
  EXPECT_EQ(weed.fertilizerType, BHWeedFertilizerType::Nitro);
  EXPECT_EQ(weed.weedState, BHWeedState::Weed6);
  EXPECT_EQ(weed.water, 35);
  EXPECT_EQ(weed.useCount, 3);
  EXPECT_TRUE(weed.bought);
  EXPECT_EQ(weed.isHalloweenPot, false);

  BHBackyardWeed bed = BHBackyardWeed::initFromDictionary(kBackyardBed);
  EXPECT_EQ(bed.weedType, BHBackyardWeedType::PurpleGrunge);
  EXPECT_EQ(bed.weedState, BHBackyardWeedState::Grow7);
  EXPECT_EQ(bed.uWeedState, BHBackyardUWeedState::State3);

  BHAlienWeed alien = BHAlienWeed::initFromDictionary(kAlienPot);
  EXPECT_EQ(alien.garbageBoxes, (std::vector<std::string>{"box_2", "box_3"}));
  EXPECT_EQ(alien.weedState, BHAlienWeedState::Burnt);
  EXPECT_EQ(alien.fertilizerType, BHAlienFertilizerType::AD);
}

TEST_F(PlantModelsTest, PlainInitialisersGiveEmptySlotsWithTheStoredKeys) {
  BHBasementWeed basement;
  EXPECT_EQ(basement, BHBasementWeed::initFromDictionary({}));
  EXPECT_FALSE(basement.bought);
  EXPECT_EQ(keysOf(basement.dictionary()), keysOf(kBasementPot));

  BHBackyardWeed bed;
  EXPECT_EQ(bed.weedState, BHBackyardWeedState::Bush) << "a new bed is overgrown";
  EXPECT_EQ(keysOf(bed.dictionary()), keysOf(kBackyardBed));

  BHAlienWeed alien;
  EXPECT_TRUE(alien.garbageBoxes.empty());
  EXPECT_EQ(keysOf(alien.dictionary()), keysOf(kAlienPot));

  BHWeed weed;
  EXPECT_EQ(weed.potType, BHWeedPotType::None);
  EXPECT_EQ(weed.weedState, BHWeedState::None);
  EXPECT_FALSE(weed.bought);
  EXPECT_EQ(keysOf(weed.dictionary()), keysOf(kWeedPot)) << "the drawn Halloween flags are stored";
}

TEST_F(PlantModelsTest, HalloweenFlagsOfNewWeedRoomSlotsAreDrawnAtRandom) {
  std::set<bool> seen;
  for (int i = 0; i < 24; ++i) {
    BHWeed slot;
    seen.insert(*slot.isHalloweenWeed);
    seen.insert(*slot.isHalloweenPot);
    seen.insert(*slot.isHalloweenChair);
  }
  EXPECT_EQ(seen, (std::set<bool>{false, true}));
}

TEST_F(PlantModelsTest, AWeedRoomPotWithoutHalloweenFlagsKeepsThemUnset) {
  BHWeed pot = BHWeed::initFromDictionary({{"pot_type", "weed_pot_clay"}});
  EXPECT_FALSE(pot.isHalloweenWeed.has_value());
  EXPECT_FALSE(pot.dictionary().count("halloween_weed"));
}

TEST_F(PlantModelsTest, UnreadableEntriesStillGiveAPot) {
  struct Case {
    const char* what;
    Dict dictionary;
  };
  const Case cases[] = {
      {"unknown identifiers", {{"pot_type", "weed_pot_gold"}, {"weed_type", "weed_oregano"}, {"fertilizer_type", 7}}},
      {"a state that is no state", {{"weed_state", 42}}},
      {"text where numbers go", {{"water", "lots"}, {"water_time", "noon"}, {"use_count", Array{}}}},
      {"a number where the flag goes", {{"bought", 7}}},
  };
  for (const auto& c : cases) {
    BHWeed pot = BHWeed::initFromDictionary(c.dictionary);
    EXPECT_EQ(pot.potType, BHWeedPotType::None) << c.what;
    EXPECT_EQ(pot.weedType, BHWeedType::None) << c.what;
    EXPECT_EQ(pot.fertilizerType, BHWeedFertilizerType::None) << c.what;
    EXPECT_EQ(pot.weedState, BHWeedState::None) << c.what;
    EXPECT_EQ(pot.water, 0) << c.what;
    EXPECT_EQ(pot.waterTime, 0.0) << c.what;
    EXPECT_EQ(pot.useCount, 0) << c.what;
    EXPECT_FALSE(pot.bought) << c.what;
  }
  EXPECT_EQ(BHBackyardWeed::initFromDictionary({{"b_state", 99}}).weedState, BHBackyardWeedState::Bush);
  EXPECT_EQ(BHAlienWeed::initFromDictionary({{"garbage_boxes", Array{"box_1", 3, "box_2"}}}).garbageBoxes,
            (std::vector<std::string>{"box_1", "box_2"}));
}

TEST_F(PlantModelsTest, IntegerTimesReadAsSeconds) {
  BHAlienWeed pot = BHAlienWeed::initFromDictionary({{"water_time", 5}, {"state_time", 0}});
  EXPECT_EQ(pot.waterTime, 5.0);
  EXPECT_EQ(pot.dictionary().at("water_time"), plat::Value(5.0));
}

TEST_F(PlantModelsTest, GarbageBoxesAreDrawnFromTheThreeBoxes) {
  std::set<std::string> seen;
  for (int i = 0; i < 10; ++i) {
    BHAlienWeed pot = BHAlienWeed::initWithGarbage(3);
    ASSERT_EQ(pot.garbageBoxes.size(), 3u);
    seen.insert(pot.garbageBoxes.begin(), pot.garbageBoxes.end());
    EXPECT_EQ(pot.weedState, BHAlienWeedState::None);
    EXPECT_EQ(pot.potType, BHAlienPotType::None);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"box_1", "box_2", "box_3"}));
  EXPECT_TRUE(BHAlienWeed::initWithGarbage(0).garbageBoxes.empty());
}

TEST_F(PlantModelsTest, APotCracksWhenItsHarvestsReachItsKindsLimitAndNothingGrowsInIt) {
  struct Case {
    BHWeedPotType type;
    int64_t useCount;
    bool cracked;
  };
  const Case cases[] = {
      {BHWeedPotType::Clay, 9, false},          {BHWeedPotType::Clay, 10, true},
      {BHWeedPotType::Clay, 57, true},          {BHWeedPotType::Plastic, 19, false},
      {BHWeedPotType::Plastic, 20, true},       {BHWeedPotType::Subirrigation, 29, false},
      {BHWeedPotType::Subirrigation, 30, true}, {BHWeedPotType::Shatterproof, 10'000, false},
      {BHWeedPotType::Alien, 10'000, false},    {BHWeedPotType::None, 10'000, false},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(rawValue(c.type)) + " used " + std::to_string(c.useCount);
    BHWeed pot;
    pot.bought = true;
    pot.potType = c.type;
    pot.useCount = c.useCount;
    EXPECT_EQ(pot.isCracked(), c.cracked) << what;
    EXPECT_EQ(pot.takesPlants(), !c.cracked && c.type != BHWeedPotType::None) << what;
    BHBasementWeed hashPot;
    hashPot.bought = true;
    hashPot.potType = c.type;
    hashPot.useCount = c.useCount;
    EXPECT_EQ(hashPot.isCracked(), c.cracked) << what << ", in the basement";
    // A plant growing in a worn pot (a save from before pots wore out) keeps its pot until it is harvested.
    pot.weedType = BHWeedType::Sativa;
    EXPECT_FALSE(pot.isCracked()) << what << ", planted";
  }
  BHWeed unbought;
  unbought.potType = BHWeedPotType::Clay;
  unbought.useCount = 10;
  EXPECT_FALSE(unbought.isCracked()) << "no pot stands in an unbought slot";
}

}  // namespace
