#include "plants/BHBasementWeed.h"

#include "plants/PotDictionary.h"

BHBasementWeed BHBasementWeed::initFromDictionary(const plat::Value::Dict& dictionary) {
  using namespace pot_dictionary;
  BHBasementWeed pot;
  pot.potType = identifier(dictionary, "basement_pot_type", BHWeedPotType::None);
  pot.weedType = identifier(dictionary, "basement_weed_type", BHBasementWeedType::None);
  pot.fertilizerType = identifier(dictionary, "basement_fertilizer_type", BHWeedFertilizerType::None);
  pot.weedState = state(dictionary, "basement_weed_state", BHWeedState::None);
  pot.water = integer(dictionary, "basement_water");
  pot.waterTime = real(dictionary, "basement_water_time");
  pot.stateTime = real(dictionary, "basement_state_time");
  pot.useCount = integer(dictionary, "basement_use_count");
  pot.bought = flag(dictionary, "basement_bought");
  pot.nextUpdate = real(dictionary, "basement_next_update");
  return pot;
}

plat::Value::Dict BHBasementWeed::dictionary() const {
  return {
      {"basement_pot_type", rawValue(potType)},
      {"basement_weed_type", rawValue(weedType)},
      {"basement_fertilizer_type", rawValue(fertilizerType)},
      {"basement_weed_state", rawValue(weedState)},
      {"basement_water", water},
      {"basement_water_time", waterTime},
      {"basement_state_time", stateTime},
      {"basement_use_count", useCount},
      {"basement_bought", bought},
      {"basement_next_update", nextUpdate},
  };
}
