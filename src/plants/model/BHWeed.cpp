#include "plants/BHWeed.h"

#include "platform/core/Random.h"
#include "plants/PotDictionary.h"

BHWeed::BHWeed() {
  auto& random = plat::Random::shared();
  isHalloweenWeed = random.coin();
  isHalloweenPot = random.coin();
  isHalloweenChair = random.coin();
}

BHWeed BHWeed::initFromDictionary(const plat::Value::Dict& dictionary) {
  using namespace pot_dictionary;
  BHWeed pot{Blank{}};
  pot.potType = identifier(dictionary, "pot_type", BHWeedPotType::None);
  pot.weedType = identifier(dictionary, "weed_type", BHWeedType::None);
  pot.fertilizerType = identifier(dictionary, "fertilizer_type", BHWeedFertilizerType::None);
  pot.weedState = state(dictionary, "weed_state", BHWeedState::None);
  pot.water = integer(dictionary, "water");
  pot.waterTime = real(dictionary, "water_time");
  pot.stateTime = real(dictionary, "state_time");
  pot.useCount = integer(dictionary, "use_count");
  pot.bought = flag(dictionary, "bought");
  pot.nextUpdate = real(dictionary, "next_update");
  pot.isHalloweenWeed = optionalFlag(dictionary, "halloween_weed");
  pot.isHalloweenPot = optionalFlag(dictionary, "halloween_pot");
  pot.isHalloweenChair = optionalFlag(dictionary, "halloween_chair");
  return pot;
}

plat::Value::Dict BHWeed::dictionary() const {
  plat::Value::Dict out{
      {"pot_type", rawValue(potType)},
      {"weed_type", rawValue(weedType)},
      {"fertilizer_type", rawValue(fertilizerType)},
      {"weed_state", rawValue(weedState)},
      {"water", water},
      {"water_time", waterTime},
      {"state_time", stateTime},
      {"use_count", useCount},
      {"bought", bought},
      {"next_update", nextUpdate},
  };
  if (isHalloweenWeed) out.emplace("halloween_weed", *isHalloweenWeed);
  if (isHalloweenPot) out.emplace("halloween_pot", *isHalloweenPot);
  if (isHalloweenChair) out.emplace("halloween_chair", *isHalloweenChair);
  return out;
}
