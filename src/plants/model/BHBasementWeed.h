#pragma once
// One hash-pot slot of the basement. Slots are bought one after another; a bought slot may hold a pot, and a
// pot a basement strain. The profile keeps the slots in order and stores each as the dictionary below.
#include <cstdint>

#include "catalogue/BHPlantEnums.h"
#include "platform/core/Value.h"

class BHBasementWeed {
 public:
  // An empty, unbought slot.
  BHBasementWeed() = default;

  // Always gives a pot: a missing or unreadable entry keeps the value of an empty slot.
  static BHBasementWeed initFromDictionary(const plat::Value::Dict& dictionary);
  // Keys "basement_pot_type", "basement_weed_type", "basement_fertilizer_type" (identifiers),
  // "basement_weed_state" (number), "basement_water", "basement_water_time", "basement_state_time",
  // "basement_use_count", "basement_bought", "basement_next_update".
  plat::Value::Dict dictionary() const;

  BHWeedPotType potType = BHWeedPotType::None;
  BHBasementWeedType weedType = BHBasementWeedType::None;
  BHWeedFertilizerType fertilizerType = BHWeedFertilizerType::None;
  BHWeedState weedState = BHWeedState::None;
  int64_t water = 0;
  double waterTime = 0;  // seconds since 1970
  double stateTime = 0;  // seconds since 1970
  double nextUpdate = 0;
  double timeToComplete = 0;  // never stored
  int64_t useCount = 0;
  bool bought = false;

  bool operator==(const BHBasementWeed&) const = default;
};
