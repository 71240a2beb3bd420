#pragma once
// What the four plant managers share: the tick over a pot list, a pot's place in its list, the visited
// friend, and the player's seeds and fertilisers.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalogue/BHSound.h"
#include "plants/BHPlantGrowth.h"
#include "platform/core/Clock.h"

class BHProfile;

namespace plant_managers {

inline double nowSeconds() { return plat::now().sinceEpoch; }

// The instant of a change that never comes by itself.
inline constexpr double kNever = std::numeric_limits<double>::infinity();

// Pots whose stored numbers the tick changed.
template <class Pot>
struct TickOutcome {
  std::vector<std::shared_ptr<Pot>> changed;
  bool becameReady = false;
  // A plant moved to another stage short of the last.
  bool stageChanged = false;
  bool ranDry = false;
};

template <class Pot>
TickOutcome<Pot> advanceAll(const std::vector<std::shared_ptr<Pot>>& pots, double now) {
  TickOutcome<Pot> outcome;
  for (const auto& pot : pots) {
    if (plant_growth::isIdle(*pot)) continue;
    const int before = stateNumber(*pot);
    const bool hadWater = pot->water > 0;
    if (!plant_growth::tick(*pot, now)) continue;
    outcome.changed.push_back(pot);
    const int after = stateNumber(*pot);
    if (before != kFinalGrowthState && after == kFinalGrowthState) outcome.becameReady = true;
    if (after != before && plant_growth::isGrowing(*pot)) outcome.stageChanged = true;
    if (hadWater && pot->water == 0 && plant_growth::isGrowing(*pot)) outcome.ranDry = true;
  }
  return outcome;
}

// The pot's place in the list; 0 when it is not there (what the friend actions send then).
template <class Pot>
int64_t indexOf(const std::vector<std::shared_ptr<Pot>>& pots, const Pot& pot) {
  for (size_t i = 0; i < pots.size(); ++i)
    if (pots[i].get() == &pot) return static_cast<int64_t>(i);
  return 0;
}

template <class Pot>
bool contains(const std::vector<std::shared_ptr<Pot>>& pots, const std::shared_ptr<Pot>& pot) {
  for (const auto& candidate : pots)
    if (candidate == pot) return true;
  return false;
}

// A new plant of `strain` at its first growth state, without water or fertiliser.
template <class Pot, class Strain>
void startPlant(Pot& pot, Strain strain, double now) {
  pot.weedType = strain;
  setStateNumber(pot, 0);
  pot.fertilizerType = {};
  pot.water = 0;
  pot.waterTime = now;
  pot.stateTime = now;
  plant_growth::advance(pot, now);
}

// No plant, water or fertiliser left in the pot (its pot, garbage and use count stay).
template <class Pot>
void emptyPot(Pot& pot) {
  pot.weedType = {};
  setStateNumber(pot, -1);
  pot.fertilizerType = {};
  pot.water = 0;
  pot.waterTime = 0;
  pot.nextUpdate = 0;
  pot.timeToComplete = 0;
}

BHSound pouringSound(BHWateringBottleType bottle);

// What a watering with the bottle pours into the pot: the bottle's volume, or the pot's whole capacity whatever the
// bottle for the locker room's alien pots and a weed-room or basement pot of the Alien kind.
template <class Pot>
int64_t pouredVolume(const Pot& pot, BHWateringBottleType bottle) {
  if constexpr (std::is_same_v<Pot, BHAlienWeed>) {
    return waterCapacity(pot);
  } else {
    return pot.potType == BHWeedPotType::Alien ? waterCapacity(pot) : bottleVolume(bottle);
  }
}

// Seeds and fertilisers are the player's own, also on a friend's farm.
int64_t stockCount(std::string_view key);
// Takes one from the player's stock; false (and nothing taken) when there is none.
bool takeFromStock(std::string_view key);

// Plants `strain` from the player's stock into a pot of `pots` that can take it (`potReady`) and holds no
// plant; false when it cannot.
template <class Pot, class Strain>
bool plantFromStock(const std::vector<std::shared_ptr<Pot>>& pots, const std::shared_ptr<Pot>& pot, Strain strain,
                    bool potReady) {
  if (!pot || strain == Strain{} || !contains(pots, pot) || !potReady || hasStrain(*pot)) return false;
  if (!takeFromStock(rawValue(strain))) return false;
  startPlant(*pot, strain, nowSeconds());
  return true;
}

// Gives a growing plant without fertiliser `fertilizer` from the player's stock; false when it cannot.
template <class Pot, class Fertilizer>
bool fertilizeFromStock(const std::vector<std::shared_ptr<Pot>>& pots, const std::shared_ptr<Pot>& pot,
                        Fertilizer fertilizer) {
  if (!pot || fertilizer == Fertilizer{} || !contains(pots, pot) || !plant_growth::isGrowing(*pot) ||
      pot->fertilizerType != Fertilizer{}) {
    return false;
  }
  if (!takeFromStock(rawValue(fertilizer))) return false;
  plant_growth::changeStageTime(*pot, nowSeconds(), [fertilizer](Pot& p) { p.fertilizerType = fertilizer; });
  return true;
}

// The gain of a harvest on the shown profile (experience always goes to the player).
void grant(const BHPlantHarvest& harvest);

// Cuts a ready plant of `pots`: the pot is empty again. None when the pot holds no ready plant. The caller
// saves the pot before it grants the harvest, so that no harvest is ever granted twice.
template <class Pot>
std::optional<BHPlantHarvest> cut(const std::vector<std::shared_ptr<Pot>>& pots, const std::shared_ptr<Pot>& pot,
                                  bool alienWeed) {
  if (!pot || !contains(pots, pot) || !plant_growth::isReady(*pot)) return std::nullopt;
  const BHPlantHarvest harvest = harvestOf(pot->weedType, alienWeed);
  emptyPot(*pot);
  pot->stateTime = nowSeconds();
  return harvest;
}

// The shown profile's game id while a friend's farm is shown; none on the player's own farm.
std::optional<std::string> visitedFriendGameId();

// The crack's sound and the lessons' event.
void potCracked();
// Tells the tasks that the player took a pot of this kind out of its slot.
void potRemoved(BHWeedPotType type);

// The player's high after an action, for the task events.
int64_t playerHigh();

}  // namespace plant_managers
