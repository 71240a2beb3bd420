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
  plat::Value::Dict out;
  writeDictionary(out);
  return out;
}

void BHBackyardWeed::writeDictionary(plat::Value::Dict& dictionary) const {
  dictionary.insert_or_assign("b_weed_type", plat::Value(rawValue(weedType)));
  dictionary.insert_or_assign("b_fertilizer_type", plat::Value(rawValue(fertilizerType)));
  dictionary.insert_or_assign("b_state", plat::Value(rawValue(weedState)));
  dictionary.insert_or_assign("b_water", plat::Value(water));
  dictionary.insert_or_assign("b_water_time", plat::Value(waterTime));
  dictionary.insert_or_assign("b_state_time", plat::Value(stateTime));
  dictionary.insert_or_assign("b_next_update", plat::Value(nextUpdate));
  dictionary.insert_or_assign("ub_state", plat::Value(rawValue(uWeedState)));
  dictionary.insert_or_assign("ub_state_time", plat::Value(uStateTime));
}
