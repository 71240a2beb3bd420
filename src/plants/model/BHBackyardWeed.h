#pragma once
// One bed of the backyard. A new bed is overgrown by a wild bush until the player clears it; weeds may grow over
// a planted bed and slow it down. The profile keeps the beds in order and stores each as the dictionary below.
#include <cstdint>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHGrowthMemo.h"
#include "platform/core/Value.h"

class BHBackyardWeed {
 public:
  // An overgrown bed: no strain or fertiliser, state Bush, no weeds over it, water and times 0.
  BHBackyardWeed() = default;

  // Always gives a bed: a missing or unreadable entry keeps the value of a new bed (a state that is no
  // backyard state counts as Bush).
  static BHBackyardWeed initFromDictionary(const plat::Value::Dict& dictionary);
  // Keys "b_weed_type", "b_fertilizer_type" (identifiers), "b_state", "ub_state" (numbers), "b_water",
  // "b_water_time", "b_state_time", "b_next_update", "ub_state_time".
  plat::Value::Dict dictionary() const;
  // Makes `dictionary` (one this wrote before, or an empty one) the one above, in place.
  void writeDictionary(plat::Value::Dict& dictionary) const;

  BHBackyardWeedType weedType = BHBackyardWeedType::None;
  BHWeedFertilizerType fertilizerType = BHWeedFertilizerType::None;
  BHBackyardWeedState weedState = BHBackyardWeedState::Bush;
  BHBackyardUWeedState uWeedState = BHBackyardUWeedState::None;
  int64_t water = 0;
  double waterTime = 0;   // seconds since 1970
  double stateTime = 0;   // seconds since 1970
  double uStateTime = 0;  // seconds since 1970, when the weeds over the bed last grew
  double nextUpdate = 0;
  double timeToComplete = 0;  // never stored
  BHGrowthMemo growthMemo;

  bool operator==(const BHBackyardWeed&) const = default;
};
