#pragma once
// The backyard's beds: clearing wild bushes, planting, watering, fertilising and harvesting the beds of the
// shown profile, the weeds that come up over them, and the plant tick's step over them. Every change is saved
// ("kBackyardWeedPots") and the changed beds are sent on changedSubject. On a visited friend's farm each action
// is also reported to the friend. Main thread only.
//
// Weeds: over a bed whose plant is growing, the first weeds come up kWeedSeconds after it was planted or last
// deweeded, and they grow one stage every further kWeedSeconds, up to the third; each stage slows the plant
// down more (slowDown). A plant that is ready, an empty bed and a bush feed no weeds: weeds already there stay
// until they are pulled.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHBackyardWeed.h"
#include "plants/BHPlantGrowth.h"
#include "plants/BHPlantManager.h"
#include "platform/core/Subjects.h"

class BHBackyardWeedManager : public BHPlantManager<BHBackyardWeedManager, BHBackyardWeed> {
 public:
  static constexpr double kWeedSeconds = 3600;

  // The shown profile's pots of this kind.
  static Pots& shownPots();

  // Turns wild bushes back into empty beds: every one, or only the first.
  void clearBushes(bool all);

  // Planting needs a cleared bed without a plant and the strain's seeds in the player's stock.
  bool plant(const std::shared_ptr<BHBackyardWeed>& pot, BHBackyardWeedType type);
  // `kind` is the watering bottle's place (0 Small, 1 Big, 2 XL; anything else waters as Small). Returns the
  // units that went in.
  int64_t water(const std::shared_ptr<BHBackyardWeed>& pot, int kind);
  bool fertilize(const std::shared_ptr<BHBackyardWeed>& pot, BHWeedFertilizerType type);
  std::optional<BHPlantHarvest> harvest(const std::shared_ptr<BHBackyardWeed>& pot);
  // Pulls the weeds over a bed: its plant keeps the growth made and grows at full speed again.
  bool deweed(const std::shared_ptr<BHBackyardWeed>& pot);

  // The highest stage the weeds reached over the player's own beds; None when no bed has any.
  static BHBackyardUWeedState playerWeeds();
  // Tells the lesson where the weeds over the player's own beds stand, as the player comes to see them: their
  // first stage, which starts it, then the highest one they reached. Nothing without weeds.
  static void tellLessonTheWeeds();

 private:
  friend BHPlantManager;
  BHBackyardWeedManager() = default;
  static void savePots();
  // The plant tick's step: the weeds due by now come up, each stage at its own instant, then the plants grow.
  void tickPots(const Pots& beds, double now);
  // Weeds come up over a growing bed by themselves too.
  static double restsUntil(const BHBackyardWeed& bed, double now);
};
