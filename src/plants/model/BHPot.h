#pragma once
// What a pot slot of the weed room and a hash-pot slot of the basement share: the pot standing there, what grows
// in it and how far, its water and fertiliser. The two kinds store these entries under the same keys but for a
// prefix ("basement_" in the basement), so one reader and one writer serve both.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHGrowthMemo.h"
#include "platform/core/Value.h"

// The harvests a pot of this kind gives before it cracks: clay 10, plastic 20, subirrigation 30; none for the
// kinds that never do (the shatterproof and the alien pot).
std::optional<int64_t> potHarvestLimit(BHWeedPotType type);

template <class WeedType>
class BHPot {
 public:
  // The stored keys of one kind: "pot_type", "weed_type", "fertilizer_type" (identifiers), "weed_state"
  // (number), "water", "water_time", "state_time", "use_count", "bought", "next_update", each after the prefix.
  struct Keys {
    explicit Keys(std::string_view prefix);
    std::string potType, weedType, fertilizerType, weedState, water, waterTime, stateTime, useCount, bought, nextUpdate;
  };

  BHWeedPotType potType = BHWeedPotType::None;
  WeedType weedType = WeedType::None;
  BHWeedFertilizerType fertilizerType = BHWeedFertilizerType::None;
  BHWeedState weedState = BHWeedState::None;
  int64_t water = 0;
  double waterTime = 0;  // seconds since 1970
  double stateTime = 0;  // seconds since 1970
  double nextUpdate = 0;
  // Seconds still needed to reach the last state, as of the last plant tick; never stored.
  double timeToComplete = 0;
  BHGrowthMemo growthMemo;
  int64_t useCount = 0;
  bool bought = false;

  // A pot worn out by its harvests: it stands in its bought slot, `useCount` has reached its kind's limit and
  // nothing grows in it. It takes no seed until it is taken out. Worked out from the stored entries, never stored
  // itself; a plant growing in a pot already past its limit (a save from before pots wore out) is never lost: the
  // pot cracks when that plant is harvested.
  bool isCracked() const;
  // A pot that can take a plant stands in the slot: bought, a pot, not cracked.
  bool takesPlants() const { return bought && potType != BHWeedPotType::None && !isCracked(); }

  bool operator==(const BHPot&) const = default;

 protected:
  // A missing or unreadable entry keeps the value of an empty slot.
  void readEntries(const plat::Value::Dict& dictionary, const Keys& keys);
  // Sets the entries in a dictionary of any contents (one this wrote before is brought up to date).
  void writeEntries(plat::Value::Dict& dictionary, const Keys& keys) const;
};

extern template class BHPot<BHWeedType>;
extern template class BHPot<BHBasementWeedType>;
