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
  plat::Value::Array boxes(garbageBoxes.begin(), garbageBoxes.end());
  return {
      {"garbage_boxes", std::move(boxes)},
      {"alien_pot_type", rawValue(potType)},
      {"alien_weed_type", rawValue(weedType)},
      {"alien_weed_state", rawValue(weedState)},
      {"alien_fertilizer_type", rawValue(fertilizerType)},
      {"water", water},
      {"water_time", waterTime},
      {"state_time", stateTime},
      {"next_update", nextUpdate},
  };
}
