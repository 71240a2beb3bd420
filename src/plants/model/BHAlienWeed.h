#pragma once
// One alien pot of the locker room. A new player's pots are cluttered with garbage boxes that clients take away
// one by one; a clean pot takes an alien pot and an alien strain. The profile keeps the pots in order and
// stores each as the dictionary below.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHGrowthMemo.h"
#include "platform/core/Value.h"

class BHAlienWeed {
 public:
  // A clean, empty slot.
  BHAlienWeed() = default;

  // An empty slot cluttered with `garbageCount` boxes, each "box_1", "box_2" or "box_3" at random.
  static BHAlienWeed initWithGarbage(int garbageCount);
  // Always gives a pot: a missing or unreadable entry keeps the value of a clean, empty slot.
  static BHAlienWeed initFromDictionary(const plat::Value::Dict& dictionary);
  // Keys "garbage_boxes" (list of box names), "alien_pot_type", "alien_weed_type", "alien_fertilizer_type"
  // (identifiers), "alien_weed_state" (number), "water", "water_time", "state_time", "next_update".
  plat::Value::Dict dictionary() const;
  // Makes `dictionary` (one this wrote before, or an empty one) the one above, in place.
  void writeDictionary(plat::Value::Dict& dictionary) const;

  // One entry per box still standing on the pot; empty when the pot is clean.
  std::vector<std::string> garbageBoxes;
  BHAlienPotType potType = BHAlienPotType::None;
  BHAlienWeedType weedType = BHAlienWeedType::None;
  BHAlienWeedState weedState = BHAlienWeedState::None;
  BHAlienFertilizerType fertilizerType = BHAlienFertilizerType::None;
  int64_t water = 0;
  double waterTime = 0;  // seconds since 1970
  double stateTime = 0;  // seconds since 1970
  double nextUpdate = 0;
  double timeToComplete = 0;  // never stored
  BHGrowthMemo growthMemo;

  bool operator==(const BHAlienWeed&) const = default;
};
