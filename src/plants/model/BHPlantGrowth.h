#pragma once
// How plants grow, for all four kinds of pots. A growing plant passes its stages Weed0/Grow0 to the last one
// (Weed8/Grown); each stage takes the stage time D = strain time / fertiliser factor (the backyard's weeds over
// a bed slow it down further), split into U units of growth, and every unit of growth drinks one unit of water.
// A plant without water waits.
//
// A pot stores its growth as four numbers: the state, the water left at `waterTime`, `waterTime` (the instant up
// to which its water use is counted) and `stateTime`, placed so that (waterTime - stateTime) / (D / U) is the
// growth already made in the current stage as of `waterTime` (at most the pot's carry cap C). Everything else
// follows from the clock, so a pot's growth survives any pause of the game: the plant tick and the ready-time
// prediction of the notifications read the same numbers through the functions below.
#include <cstdint>
#include <optional>
#include <type_traits>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHBackyardWeed.h"
#include "plants/BHBasementWeed.h"
#include "plants/BHWeed.h"

// ---- Growth constants ----

// Seconds per stage before any fertiliser.
double strainTime(BHWeedType type);
double strainTime(BHBasementWeedType type);
double strainTime(BHBackyardWeedType type);
double strainTime(BHAlienWeedType type);
// Factors divide the stage time.
double fertilizerFactor(BHWeedFertilizerType type);
double fertilizerFactor(BHAlienFertilizerType type);
// Multiplies the stage time of a backyard bed.
double slowDown(BHBackyardUWeedState state);

// The numbers of one pot in its current state.
struct BHGrowthRule {
  double stageTime = 0;   // D, seconds
  int unitsPerStage = 0;  // U
  int carryCap = 0;       // C: at most this much growth counts from before the last watering
};

BHGrowthRule growthRule(const BHWeed& pot);
BHGrowthRule growthRule(const BHBasementWeed& pot);
BHGrowthRule growthRule(const BHBackyardWeed& pot);
BHGrowthRule growthRule(const BHAlienWeed& pot);

// Water a pot holds at most: as much growth as it may carry across a watering (Weed0 counts for an empty
// pot); the locker room's alien pots hold 60.
int64_t waterCapacity(const BHWeed& pot);
int64_t waterCapacity(const BHBasementWeed& pot);
int64_t waterCapacity(const BHBackyardWeed& pot);
int64_t waterCapacity(const BHAlienWeed& pot);

// Units a bottle pours: Small 10, Big 20, XL 40.
int64_t bottleVolume(BHWateringBottleType bottle);

// The raw number of the last state (Weed8, Grown).
inline constexpr int kFinalGrowthState = 8;

// The raw numbers of the states are their enumerators' values; read in place, as the tick reads them for every pot.
inline int stateNumber(const BHWeed& pot) { return static_cast<int>(pot.weedState); }
inline int stateNumber(const BHBasementWeed& pot) { return static_cast<int>(pot.weedState); }
inline int stateNumber(const BHBackyardWeed& pot) { return static_cast<int>(pot.weedState); }
inline int stateNumber(const BHAlienWeed& pot) { return static_cast<int>(pot.weedState); }
void setStateNumber(BHWeed& pot, int state);
void setStateNumber(BHBasementWeed& pot, int state);
void setStateNumber(BHBackyardWeed& pot, int state);
void setStateNumber(BHAlienWeed& pot, int state);

inline bool hasStrain(const BHWeed& pot) { return pot.weedType != BHWeedType::None; }
inline bool hasStrain(const BHBasementWeed& pot) { return pot.weedType != BHBasementWeedType::None; }
inline bool hasStrain(const BHBackyardWeed& pot) { return pot.weedType != BHBackyardWeedType::None; }
inline bool hasStrain(const BHAlienWeed& pot) { return pot.weedType != BHAlienWeedType::None; }

// What the growth rule of a pot reads besides its water, packed into one number (a memo is right while it stays).
namespace plant_growth_detail {
template <class... E>
constexpr uint64_t packed(E... values) {
  uint64_t key = 0;
  ((key = key << 16 | static_cast<uint16_t>(static_cast<int64_t>(values))), ...);
  return key;
}
}  // namespace plant_growth_detail
inline uint64_t ruleInputs(const BHWeed& pot) {
  return plant_growth_detail::packed(pot.weedType, pot.fertilizerType, pot.weedState, pot.potType);
}
inline uint64_t ruleInputs(const BHBasementWeed& pot) {
  return plant_growth_detail::packed(pot.weedType, pot.fertilizerType, pot.weedState, pot.potType);
}
inline uint64_t ruleInputs(const BHBackyardWeed& pot) {
  return plant_growth_detail::packed(pot.weedType, pot.fertilizerType, pot.weedState, pot.uWeedState);
}
inline uint64_t ruleInputs(const BHAlienWeed& pot) {
  return plant_growth_detail::packed(pot.weedType, pot.fertilizerType, pot.weedState);
}

namespace plant_growth {

// Floating-point slack: stored instants near 1.8e9 s carry about 2e-7 s of rounding, so a whole number of
// units or an instant reached exactly must not read as one short.
inline constexpr double kUnitSlack = 1e-4;
inline constexpr double kTimeSlack = 1e-5;

// A strain in a state from the first growth state up to, not including, the last one.
template <class Pot>
bool isGrowing(const Pot& pot) {
  const int state = stateNumber(pot);
  return hasStrain(pot) && state >= 0 && state < kFinalGrowthState;
}

template <class Pot>
bool isReady(const Pot& pot) {
  return hasStrain(pot) && stateNumber(pot) == kFinalGrowthState;
}

// Whole units of growth made in the current stage as of waterTime.
inline int64_t carriedUnits(double waterTime, double stateTime, double unit, int carryCap) {
  double carried = (waterTime - stateTime) / unit;
  if (carried > carryCap) carried = carryCap;
  if (carried < 0) carried = 0;
  return static_cast<int64_t>(carried + kUnitSlack);
}

template <class Pot>
int64_t carriedUnits(const Pot& pot, const BHGrowthRule& rule) {
  return carriedUnits(pot.waterTime, pot.stateTime, rule.stageTime / rule.unitsPerStage, rule.carryCap);
}

// The growth still needed as of `now`, from what it was as of waterTime and the seconds of growth the water lasts.
inline double remainingFrom(double remainingAtWaterTime, double watered, double waterTime, double now) {
  double grown = now - waterTime;
  if (grown > watered) grown = watered;
  if (grown < 0) grown = 0;
  const double remaining = remainingAtWaterTime - grown;
  return remaining > 0 ? remaining : 0;
}

// Of a growing plant: the growth it still needed as of waterTime, and the seconds of growth its water lasts.
struct BHGrowthFigures {
  double remainingAtWaterTime = 0;
  double watered = 0;
};
template <class Pot>
BHGrowthFigures growthFigures(const Pot& pot) {
  const BHGrowthRule rule = growthRule(pot);
  const double unit = rule.stageTime / rule.unitsPerStage;
  return {(kFinalGrowthState - stateNumber(pot)) * rule.stageTime - static_cast<double>(carriedUnits(pot, rule)) * unit,
          static_cast<double>(pot.water) * unit};
}

// Whether the memo was worked out from the pot's numbers as they stand.
template <class Pot>
bool remembers(const Pot& pot) {
  const BHGrowthMemo& memo = pot.growthMemo;
  return memo.valid && memo.water == pot.water && memo.waterTime == pot.waterTime && memo.stateTime == pot.stateTime &&
         memo.rule == ruleInputs(pot);
}

// Works out the pot's memo from its numbers as they stand, with the next change they make by themselves.
template <class Pot>
void remember(Pot& pot, double due) {
  BHGrowthMemo& memo = pot.growthMemo;
  memo = {.rule = ruleInputs(pot),
          .water = pot.water,
          .waterTime = pot.waterTime,
          .stateTime = pot.stateTime,
          .valid = true,
          .due = due};
  if (!isGrowing(pot)) return;
  const BHGrowthFigures figures = growthFigures(pot);
  memo.remainingAtWaterTime = figures.remainingAtWaterTime;
  memo.watered = figures.watered;
}

// Seconds of watered growth the plant still needs to reach its last state, as of `now`, by a memo that is right.
template <class Pot>
double remainingGrowth(const Pot& pot, double now) {
  if (!isGrowing(pot)) return 0;
  const BHGrowthMemo& memo = pot.growthMemo;
  return remainingFrom(memo.remainingAtWaterTime, memo.watered, pot.waterTime, now);
}

// The plant tick for one pot: moves it through every stage change and every running dry due by `now`,
// rewriting its stored numbers at those instants, and sets timeToComplete and nextUpdate (and the pot's memo).
// Returns whether a stored number changed.
template <class Pot>
bool advance(Pot& pot, double now) {
  bool changed = false;
  pot.nextUpdate = 0;
  while (isGrowing(pot)) {
    const BHGrowthRule rule = growthRule(pot);
    const double unit = rule.stageTime / rule.unitsPerStage;
    const int64_t carried = carriedUnits(pot, rule);
    const int64_t need = rule.unitsPerStage - carried;
    if (need <= 0) {  // a stored pot may carry a whole stage or more: it moves on at once
      setStateNumber(pot, stateNumber(pot) + 1);
      const BHGrowthRule next = growthRule(pot);
      pot.stateTime = pot.waterTime - static_cast<double>(-need) * next.stageTime / next.unitsPerStage;
      changed = true;
      continue;
    }
    if (pot.water <= 0) break;
    if (need > pot.water) {
      const double dry = pot.waterTime + static_cast<double>(pot.water) * unit;
      if (now + kTimeSlack < dry) {
        pot.nextUpdate = dry;
        break;
      }
      pot.stateTime = dry - static_cast<double>(carried + pot.water) * unit;
      pot.waterTime = dry;
      pot.water = 0;
      changed = true;
      break;
    }
    const double stageEnd = pot.waterTime + static_cast<double>(need) * unit;
    if (now + kTimeSlack < stageEnd) {
      pot.nextUpdate = stageEnd;
      break;
    }
    pot.water -= need;
    pot.waterTime = stageEnd;
    pot.stateTime = stageEnd;
    setStateNumber(pot, stateNumber(pot) + 1);
    changed = true;
  }
  remember(pot, pot.nextUpdate);
  pot.timeToComplete = remainingGrowth(pot, now);
  return changed;
}

// No plant growing, and nothing left of one to clear: what advance would leave the pot as.
template <class Pot>
bool isIdle(const Pot& pot) {
  return !isGrowing(pot) && pot.nextUpdate == 0 && pot.timeToComplete == 0;
}

// The plant tick for one pot: what advance does, at the cost of a few comparisons when nothing is due. A pot with no
// plant growing and nothing left to clear, or one whose numbers are those its memo was worked out from and whose
// next change lies after `now`, only has its time to complete brought up to `now`.
template <class Pot>
bool tick(Pot& pot, double now) {
  if (isIdle(pot)) return false;
  if (!remembers(pot)) return advance(pot, now);
  // Only a plant with water changes by itself (a dry one waits for the player).
  const double due = pot.growthMemo.due;
  if (pot.water > 0 && now + kTimeSlack >= due) return advance(pot, now);
  pot.nextUpdate = due;
  pot.timeToComplete = remainingGrowth(pot, now);
  return false;
}

// A pot the tick leaves as it is, however late it comes, while nobody touches it: nothing growing and nothing left
// to clear, or a dry plant (it waits for water) whose numbers the tick already brought up to `now`.
template <class Pot>
bool isAtRest(const Pot& pot, double now) {
  if (isIdle(pot)) return true;
  return pot.water <= 0 && remembers(pot) && pot.nextUpdate == pot.growthMemo.due &&
         pot.timeToComplete == remainingGrowth(pot, now);
}

// Counts every load and save of pots (the tick's own saves too), so that a tick that found all pots at rest knows, by
// the count it saw then, whether it may skip the next one. Main thread only.
uint64_t potsRevision();
void countPotsChange();

// Counts the whole units of water drunk by `now` into the stored numbers (after advance), so that a change of
// water or fertiliser starts from an exact state.
template <class Pot>
void settle(Pot& pot, double now) {
  if (!isGrowing(pot) || pot.water <= 0) return;
  const BHGrowthRule rule = growthRule(pot);
  const double unit = rule.stageTime / rule.unitsPerStage;
  const double drunk = (now - pot.waterTime) / unit;
  if (drunk <= 0) return;
  int64_t whole = static_cast<int64_t>(drunk + kUnitSlack);
  if (whole > pot.water) whole = pot.water;
  pot.water -= whole;
  pot.waterTime += static_cast<double>(whole) * unit;
}

// A dry plant resumes from `now`: the growth it made so far is kept, the time it stood dry does not count.
template <class Pot>
void resumeAt(Pot& pot, double now) {
  if (pot.water > 0 || now <= pot.waterTime) return;
  const double grown = pot.waterTime - pot.stateTime;
  pot.waterTime = now;
  pot.stateTime = now - (grown > 0 ? grown : 0);
}

// Pours up to `volume` units into a growing pot that holds at most `capacity`; returns the units that went in.
template <class Pot>
int64_t pourWater(Pot& pot, int64_t volume, int64_t capacity, double now) {
  if (!isGrowing(pot)) return 0;
  advance(pot, now);
  if (!isGrowing(pot)) return 0;
  settle(pot, now);
  resumeAt(pot, now);
  int64_t room = capacity - pot.water;
  if (room < 0) room = 0;
  const int64_t poured = volume < room ? volume : room;
  pot.water += poured;
  advance(pot, now);
  return poured;
}

// Changes what the stage time depends on (the fertiliser, the weeds over a bed) through `change`: the growth
// made so far and the water are kept; from `now` on the stages take the new stage time.
template <class Pot, class Change>
void changeStageTime(Pot& pot, double now, Change change) {
  advance(pot, now);
  settle(pot, now);
  resumeAt(pot, now);
  if (!isGrowing(pot)) {
    change(pot);
    return;
  }
  const BHGrowthRule before = growthRule(pot);
  const double oldUnit = before.stageTime / before.unitsPerStage;
  const int64_t carried = carriedUnits(pot, before);
  const double partial = pot.water > 0 ? (now - pot.waterTime) / oldUnit : 0.0;
  change(pot);
  const BHGrowthRule after = growthRule(pot);
  const double newUnit = after.stageTime / after.unitsPerStage;
  pot.waterTime = now - partial * newUnit;
  pot.stateTime = pot.waterTime - static_cast<double>(carried) * newUnit;
  advance(pot, now);
}

// When a pot will be ready, for the notifications: the instant the plant tick will move it into its last state,
// when the water it holds lasts until then; none when it does not (or the pot takes no part: no strain, no water,
// not yet planted, an overgrown backyard bed, or already at its end). A burnt alien pot with water takes part but
// never grows, so it is never ready. Worked out with the tick's own steps on a copy, so every stage counts its own
// units of water and the tick agrees to the instant.
template <class Pot>
std::optional<double> predictedReadyTime(const Pot& stored, double now) {
  const int state = stateNumber(stored);
  const bool bush = std::is_same_v<Pot, BHBackyardWeed> && state == rawValue(BHBackyardWeedState::Bush);
  if (!hasStrain(stored) || stored.water == 0 || state == -1 || bush || state == kFinalGrowthState) {
    return std::nullopt;
  }
  Pot pot = stored;
  advance(pot, now);
  const double target = now + pot.timeToComplete;
  advance(pot, target);
  if (stateNumber(pot) != kFinalGrowthState) return std::nullopt;
  return target;
}

}  // namespace plant_growth

// ---- Harvests ----

// What one harvested pot gives: `amount` of weed (alien weed from the alien pots) shared evenly by the cones
// that fly to the dashboard, and experience.
struct BHPlantHarvest {
  int64_t amount = 0;
  int64_t xp = 0;
  bool alienWeed = false;
  BHHarvestCones cones;
};

// Every cone carries the same five units, so the bigger strains, with more cones, give more.
inline constexpr int64_t kHarvestPerCone = 5;
inline constexpr int64_t kXpPerCone = 2;

template <class Strain>
BHPlantHarvest harvestOf(Strain strain, bool alienWeed) {
  BHPlantHarvest harvest;
  harvest.cones = harvestCones(strain);
  harvest.amount = kHarvestPerCone * harvest.cones.count;
  harvest.xp = kXpPerCone * harvest.cones.count;
  harvest.alienWeed = alienWeed;
  return harvest;
}
