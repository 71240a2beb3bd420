#include "plants/BHPot.h"

#include "plants/PotDictionary.h"

std::optional<int64_t> potHarvestLimit(BHWeedPotType type) {
  switch (type) {
    case BHWeedPotType::Clay: return 10;
    case BHWeedPotType::Plastic: return 20;
    case BHWeedPotType::Subirrigation: return 30;
    case BHWeedPotType::None:
    case BHWeedPotType::Shatterproof:
    case BHWeedPotType::Alien: return std::nullopt;
  }
  return std::nullopt;
}

template <class WeedType>
bool BHPot<WeedType>::isCracked() const {
  const auto limit = potHarvestLimit(potType);
  return bought && limit && useCount >= *limit && weedType == WeedType::None;
}

template <class WeedType>
BHPot<WeedType>::Keys::Keys(std::string_view prefix)
    : potType(std::string(prefix) + "pot_type"),
      weedType(std::string(prefix) + "weed_type"),
      fertilizerType(std::string(prefix) + "fertilizer_type"),
      weedState(std::string(prefix) + "weed_state"),
      water(std::string(prefix) + "water"),
      waterTime(std::string(prefix) + "water_time"),
      stateTime(std::string(prefix) + "state_time"),
      useCount(std::string(prefix) + "use_count"),
      bought(std::string(prefix) + "bought"),
      nextUpdate(std::string(prefix) + "next_update") {}

template <class WeedType>
void BHPot<WeedType>::readEntries(const plat::Value::Dict& dictionary, const Keys& keys) {
  using namespace pot_dictionary;
  potType = identifier(dictionary, keys.potType, BHWeedPotType::None);
  weedType = identifier(dictionary, keys.weedType, WeedType::None);
  fertilizerType = identifier(dictionary, keys.fertilizerType, BHWeedFertilizerType::None);
  weedState = state(dictionary, keys.weedState, BHWeedState::None);
  water = integer(dictionary, keys.water);
  waterTime = real(dictionary, keys.waterTime);
  stateTime = real(dictionary, keys.stateTime);
  useCount = integer(dictionary, keys.useCount);
  bought = flag(dictionary, keys.bought);
  nextUpdate = real(dictionary, keys.nextUpdate);
}

template <class WeedType>
void BHPot<WeedType>::writeEntries(plat::Value::Dict& dictionary, const Keys& keys) const {
  dictionary.insert_or_assign(keys.potType, plat::Value(rawValue(potType)));
  dictionary.insert_or_assign(keys.weedType, plat::Value(rawValue(weedType)));
  dictionary.insert_or_assign(keys.fertilizerType, plat::Value(rawValue(fertilizerType)));
  dictionary.insert_or_assign(keys.weedState, plat::Value(rawValue(weedState)));
  dictionary.insert_or_assign(keys.water, plat::Value(water));
  dictionary.insert_or_assign(keys.waterTime, plat::Value(waterTime));
  dictionary.insert_or_assign(keys.stateTime, plat::Value(stateTime));
  dictionary.insert_or_assign(keys.useCount, plat::Value(useCount));
  dictionary.insert_or_assign(keys.bought, plat::Value(bought));
  dictionary.insert_or_assign(keys.nextUpdate, plat::Value(nextUpdate));
}

template class BHPot<BHWeedType>;
template class BHPot<BHBasementWeedType>;
