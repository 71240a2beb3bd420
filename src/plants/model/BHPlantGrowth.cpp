#include "plants/BHPlantGrowth.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by case order.
constexpr std::array<double, 14> kWeedStrainTimes{37.5,  30, 37.5, 45,   52.5, 22.5, 75,
                                                  112.5, 45, 60,   22.5, 37.5, 52.5, 30};
constexpr std::array<double, 3> kBasementStrainTimes{60, 60, 45};
constexpr std::array<double, 6> kBackyardStrainTimes{150, 150, 225, 300, 375, 450};
constexpr std::array<double, 6> kAlienStrainTimes{37.5, 37.5, 75, 52.5, 22.5, 45};
constexpr std::array<double, 7> kWeedFertilizerFactors{1, 2, 3, 4, 6, 5, 2};
constexpr std::array<double, 3> kAlienFertilizerFactors{1, 1.4, 2};

template <class Table, class E>
double lookUp(const Table& table, E value) {
  const auto index = static_cast<size_t>(value);
  return index < table.size() ? table[index] : table[0];
}

// Weed-room and basement pots: the bigger pots carry more growth across a watering.
int potCarryCap(BHWeedPotType potType, int state) {
  switch (potType) {
    case BHWeedPotType::Alien: return 46;
    case BHWeedPotType::Subirrigation: return 8 * state + 76;
    default: return 4 * state + 38;
  }
}

template <class State>
State stateFrom(int number, State fallback) {
  return fromRaw<State>(static_cast<int64_t>(number)).value_or(fallback);
}

}  // namespace

double strainTime(BHWeedType type) { return lookUp(kWeedStrainTimes, type); }
double strainTime(BHBasementWeedType type) { return lookUp(kBasementStrainTimes, type); }
double strainTime(BHBackyardWeedType type) { return lookUp(kBackyardStrainTimes, type); }
double strainTime(BHAlienWeedType type) { return lookUp(kAlienStrainTimes, type); }
double fertilizerFactor(BHWeedFertilizerType type) { return lookUp(kWeedFertilizerFactors, type); }
double fertilizerFactor(BHAlienFertilizerType type) { return lookUp(kAlienFertilizerFactors, type); }

double slowDown(BHBackyardUWeedState state) {
  switch (state) {
    case BHBackyardUWeedState::State1: return 1.5;
    case BHBackyardUWeedState::State2: return 2;
    case BHBackyardUWeedState::State3: return 3;
    default: return 1;
  }
}

namespace {

// Weed-room and basement pots.
template <class Pot>
BHGrowthRule indoorRule(const Pot& pot) {
  const int state = stateNumber(pot);
  return {strainTime(pot.weedType) / fertilizerFactor(pot.fertilizerType), state + 8, potCarryCap(pot.potType, state)};
}

}  // namespace

BHGrowthRule growthRule(const BHWeed& pot) { return indoorRule(pot); }
BHGrowthRule growthRule(const BHBasementWeed& pot) { return indoorRule(pot); }

BHGrowthRule growthRule(const BHBackyardWeed& pot) {
  const int state = stateNumber(pot);
  return {strainTime(pot.weedType) * slowDown(pot.uWeedState) / fertilizerFactor(pot.fertilizerType), state + 8,
          4 * state + 38};
}

BHGrowthRule growthRule(const BHAlienWeed& pot) {
  return {strainTime(pot.weedType) / fertilizerFactor(pot.fertilizerType), 15, 15};
}

namespace plant_growth {

namespace {
uint64_t revision = 0;
}  // namespace

uint64_t potsRevision() { return revision; }
void countPotsChange() { ++revision; }

}  // namespace plant_growth

void setStateNumber(BHWeed& pot, int state) { pot.weedState = stateFrom(state, pot.weedState); }
void setStateNumber(BHBasementWeed& pot, int state) { pot.weedState = stateFrom(state, pot.weedState); }
void setStateNumber(BHBackyardWeed& pot, int state) { pot.weedState = stateFrom(state, pot.weedState); }
void setStateNumber(BHAlienWeed& pot, int state) { pot.weedState = stateFrom(state, pot.weedState); }

int64_t waterCapacity(const BHWeed& pot) { return potCarryCap(pot.potType, std::max(stateNumber(pot), 0)); }
int64_t waterCapacity(const BHBasementWeed& pot) { return potCarryCap(pot.potType, std::max(stateNumber(pot), 0)); }
int64_t waterCapacity(const BHBackyardWeed& pot) { return 4 * std::max(stateNumber(pot), 0) + 38; }
int64_t waterCapacity(const BHAlienWeed&) { return 60; }

int64_t bottleVolume(BHWateringBottleType bottle) {
  switch (bottle) {
    case BHWateringBottleType::Small: return 10;
    case BHWateringBottleType::Big: return 20;
    case BHWateringBottleType::XL: return 40;
  }
  return 10;
}
