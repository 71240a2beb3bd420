#include "plants/BHBackyardWeed.h"

#include "plants/PotDictionary.h"

BHBackyardWeed BHBackyardWeed::initFromDictionary(const plat::Value::Dict& dictionary) {
  using namespace pot_dictionary;
  BHBackyardWeed bed;
  bed.weedType = identifier(dictionary, "b_weed_type", BHBackyardWeedType::None);
  bed.fertilizerType = identifier(dictionary, "b_fertilizer_type", BHWeedFertilizerType::None);
  bed.weedState = state(dictionary, "b_state", BHBackyardWeedState::Bush);
  bed.water = integer(dictionary, "b_water");
  bed.waterTime = real(dictionary, "b_water_time");
  bed.stateTime = real(dictionary, "b_state_time");
  bed.nextUpdate = real(dictionary, "b_next_update");
  bed.uWeedState = state(dictionary, "ub_state", BHBackyardUWeedState::None);
  bed.uStateTime = real(dictionary, "ub_state_time");
  return bed;
}

plat::Value::Dict BHBackyardWeed::dictionary() const {
  return {
      {"b_weed_type", rawValue(weedType)}, {"b_fertilizer_type", rawValue(fertilizerType)},
      {"b_state", rawValue(weedState)},    {"b_water", water},
      {"b_water_time", waterTime},         {"b_state_time", stateTime},
      {"b_next_update", nextUpdate},       {"ub_state", rawValue(uWeedState)},
      {"ub_state_time", uStateTime},
  };
}
