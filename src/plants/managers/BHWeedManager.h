#pragma once
// The weed room's plants: planting, watering, fertilising and harvesting the pots of the shown profile, and
// the plant tick's step over them. Every change is saved ("kWeedPots") and the changed pots are sent on
// changedSubject, from which the weed-room plant screens redraw. On a visited friend's farm each action is
// also reported to the friend (BHFriendsManager). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHPlantGrowth.h"
#include "plants/BHPlantManager.h"
#include "plants/BHWeed.h"
#include "platform/core/Subjects.h"

// The plant tick (update) also asks the player to allow notifications when a plant becomes ready.
class BHWeedManager : public BHPlantManager<BHWeedManager, BHWeed> {
 public:
  // The shown profile's pots of this kind.
  static Pots& shownPots();

  // Each operation takes a pot of the shown profile's list and does nothing (false, none) when the pot cannot
  // take it. Planting needs a bought pot, not cracked, without a plant and the strain's seeds in the player's
  // stock; the plant starts at Weed0 without water.
  bool plant(const std::shared_ptr<BHWeed>& pot, BHWeedType type);
  // Pours the bottle (an Alien pot takes its whole capacity whatever the bottle) into a growing plant, as much
  // as the pot holds; returns the units that went in (0: a full pot, nothing happens).
  int64_t water(const std::shared_ptr<BHWeed>& pot, BHWateringBottleType bottle);
  // One fertiliser per plant, from the player's stock.
  bool fertilize(const std::shared_ptr<BHWeed>& pot, BHWeedFertilizerType type);
  // A ready plant gives its harvest to the shown profile; the pot is empty again and, on the player's own farm,
  // counts one more use: the use that wears it out cracks it (BHPot::isCracked), with its sound and the lessons'
  // event PotCracked.
  std::optional<BHPlantHarvest> harvest(const std::shared_ptr<BHWeed>& pot);
  // Empties every pot of the shown profile that holds a plant; returns how many.
  int64_t clearPlantedPots();
  // Sent when the player is due to be asked for the permission to notify; app asks. Lives as long as the
  // process.
  static plat::PassthroughSubject<plat::Void>& notificationPermissionSubject();

 private:
  friend BHPlantManager;
  BHWeedManager() = default;
  static void savePots();
  void grew(const plant_managers::TickOutcome<BHWeed>& outcome);
  static void askNotificationPermissionIfDue();
};
