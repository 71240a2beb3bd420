#pragma once
// The locker room's alien pots: clearing garbage boxes, planting, watering, fertilising and harvesting the pots
// of the shown profile, scanning (burning) planted pots, and the plant tick's step over them. Every change is
// saved ("kAlienWeedPots") and the changed pots are sent on changedSubject. On a visited friend's
// farm each action is also reported to the friend. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHPlantGrowth.h"
#include "plants/BHPlantManager.h"
#include "platform/core/Subjects.h"

class BHAlienWeedManager : public BHPlantManager<BHAlienWeedManager, BHAlienWeed> {
 public:
  // The shown profile's pots of this kind.
  static Pots& shownPots();

  // Set when the last garbage box of the locker room is gone: the portal comic is due. The locker room
  // clears it when it shows the comic.
  bool shouldShowPortalComix = false;

  // Takes one box from the last pot that still has any and empties that pot; a pot whose last box goes
  // becomes a usable alien pot. The sale of the barrow that carries it out sounds it.
  void removeGarbageBox();
  // Every box carried out at once and the portal open, as in a locker room cleared long ago: no sound, and no
  // portal comic is due (its player saw it then).
  void carryOutEveryBox();
  // Empties every planted pot (strain, fertiliser, state, water and times); returns how many.
  int64_t scanPots();

  // Planting needs an alien pot without garbage or plant and the strain's seeds in the player's stock.
  bool plant(const std::shared_ptr<BHAlienWeed>& pot, BHAlienWeedType type);
  // Fills the pot to its capacity whatever the bottle; returns the units that went in.
  int64_t water(const std::shared_ptr<BHAlienWeed>& pot, BHWateringBottleType bottle);
  bool fertilize(const std::shared_ptr<BHAlienWeed>& pot, BHAlienFertilizerType type);
  // A ready plant gives alien weed to the shown profile.
  std::optional<BHPlantHarvest> harvest(const std::shared_ptr<BHAlienWeed>& pot);
  // A burnt plant is thrown away; the pot is empty again.
  bool clearBurnt(const std::shared_ptr<BHAlienWeed>& pot);

 private:
  friend BHPlantManager;
  BHAlienWeedManager() = default;
  static void savePots();
  // One box off the pot, which is emptied; with its last box it becomes a usable alien pot.
  static void carryOutBox(BHAlienWeed& pot);
  // The inventory's barrow counts the boxes still standing: its entry is built again once boxes have gone.
  static void recountBadges();
  // The tutorial hears of a grown plant and of one that ran dry.
  void grew(const plant_managers::TickOutcome<BHAlienWeed>& outcome);
};
