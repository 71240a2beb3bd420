#pragma once
// The basement's hash pots: buying slots (lamps) and pots, planting, watering, fertilising and harvesting the
// pots of the shown profile, and the plant tick's step over them. Every change is saved ("kBasementWeedPots")
// and the changed slots are sent on changedSubject. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHShopItem.h"
#include "plants/BHBasementWeed.h"
#include "plants/BHPlantGrowth.h"
#include "plants/BHPlantManager.h"
#include "platform/core/Subjects.h"

class BHBasementWeedManager : public BHPlantManager<BHBasementWeedManager, BHBasementWeed> {
 public:
  // The shown profile's pots of this kind.
  static Pots& shownPots();

  // The slot after the last bought one becomes a bought slot without a pot (sounds Barcode and AddLamp).
  // Nothing happens when every slot is bought.
  void buyNextPot();
  // Puts the pot the item names into the first bought slot without a pot and charges the item's price (the
  // price the shop checked). Nothing happens (false) without such a slot or when the item names no pot.
  bool buyPot(const BHShopItem& item);

  // As in the weed room (BHWeedManager); the harvest is weed.
  bool plant(const std::shared_ptr<BHBasementWeed>& pot, BHBasementWeedType type);
  int64_t water(const std::shared_ptr<BHBasementWeed>& pot, BHWateringBottleType bottle);
  bool fertilize(const std::shared_ptr<BHBasementWeed>& pot, BHWeedFertilizerType type);
  std::optional<BHPlantHarvest> harvest(const std::shared_ptr<BHBasementWeed>& pot);

 private:
  friend BHPlantManager;
  BHBasementWeedManager() = default;
  static void savePots();
};
