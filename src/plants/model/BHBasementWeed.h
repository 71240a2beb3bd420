#pragma once
// One hash-pot slot of the basement. Slots are bought one after another; a bought slot may hold a pot, and a
// pot a basement strain. The profile keeps the slots in order and stores each as the dictionary below.
#include "catalogue/BHPlantEnums.h"
#include "plants/BHPot.h"
#include "platform/core/Value.h"

class BHBasementWeed : public BHPot<BHBasementWeedType> {
 public:
  // An empty, unbought slot.
  BHBasementWeed() = default;

  // Always gives a pot: a missing or unreadable entry keeps the value of an empty slot.
  static BHBasementWeed initFromDictionary(const plat::Value::Dict& dictionary);
  // Keys "basement_pot_type", "basement_weed_type", "basement_fertilizer_type" (identifiers),
  // "basement_weed_state" (number), "basement_water", "basement_water_time", "basement_state_time",
  // "basement_use_count", "basement_bought", "basement_next_update".
  plat::Value::Dict dictionary() const;
  // Makes `dictionary` (one this wrote before, or an empty one) the one above, in place.
  void writeDictionary(plat::Value::Dict& dictionary) const;

  bool operator==(const BHBasementWeed&) const = default;
};
