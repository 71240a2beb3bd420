#include "plants/BHAlienWeed.h"

#include "plants/PotDictionary.h"
#include "platform/core/Random.h"

BHAlienWeed BHAlienWeed::initWithGarbage(int garbageCount) {
  BHAlienWeed pot;
  auto& random = plat::Random::shared();
  for (int i = 0; i < garbageCount; ++i) pot.garbageBoxes.push_back("box_" + std::to_string(1 + random.below(3)));
  return pot;
}

BHAlienWeed BHAlienWeed::initFromDictionary(const plat::Value::Dict& dictionary) {
  using namespace pot_dictionary;
  BHAlienWeed pot;
  pot.garbageBoxes = texts(dictionary, "garbage_boxes");
  pot.potType = identifier(dictionary, "alien_pot_type", BHAlienPotType::None);
  pot.weedType = identifier(dictionary, "alien_weed_type", BHAlienWeedType::None);
  pot.weedState = state(dictionary, "alien_weed_state", BHAlienWeedState::None);
  pot.fertilizerType = identifier(dictionary, "alien_fertilizer_type", BHAlienFertilizerType::None);
  pot.water = integer(dictionary, "water");
  pot.waterTime = real(dictionary, "water_time");
  pot.stateTime = real(dictionary, "state_time");
  pot.nextUpdate = real(dictionary, "next_update");
  return pot;
}

plat::Value::Dict BHAlienWeed::dictionary() const {
  plat::Value::Dict out;
  writeDictionary(out);
  return out;
}

void BHAlienWeed::writeDictionary(plat::Value::Dict& dictionary) const {
  dictionary.insert_or_assign("garbage_boxes",
                              plat::Value(plat::Value::Array(garbageBoxes.begin(), garbageBoxes.end())));
  dictionary.insert_or_assign("alien_pot_type", plat::Value(rawValue(potType)));
  dictionary.insert_or_assign("alien_weed_type", plat::Value(rawValue(weedType)));
  dictionary.insert_or_assign("alien_weed_state", plat::Value(rawValue(weedState)));
  dictionary.insert_or_assign("alien_fertilizer_type", plat::Value(rawValue(fertilizerType)));
  dictionary.insert_or_assign("water", plat::Value(water));
  dictionary.insert_or_assign("water_time", plat::Value(waterTime));
  dictionary.insert_or_assign("state_time", plat::Value(stateTime));
  dictionary.insert_or_assign("next_update", plat::Value(nextUpdate));
}
