#include "plants/BHBasementWeedViewController.h"

#include "plants/BHBasementWeedManager.h"
#include "profile/BHProfile.h"

namespace {

BHBasementWeedManager::Pots& pots() { return BHProfile::current()->basementWeedPots(); }

}  // namespace

void BHBasementWeedViewController::viewDidLoad() {
  followChanges<BHBasementWeed>(BHBasementWeedManager::shared().basementWeedChangedSubject,
                                []() -> const BHBasementWeedManager::Pots& { return pots(); });
}

void BHBasementWeedViewController::viewDidAppear(bool) {
  BHPlantScreensState::shared().centerSecondPlantOnNextLayout = false;
}

int BHBasementWeedViewController::potCount() { return static_cast<int>(pots().size()); }

BHPotCellModel BHBasementWeedViewController::potModel(int index) {
  const BHBasementWeed& pot = *pots()[index];
  if (!pot.bought || pot.potType == BHWeedPotType::None) {
    BHPotCellModel lamp;
    lamp.potImage = pot.bought ? "basement_lamp_on" : "basement_lamp_off";
    return lamp;
  }
  return growthModel(pot, std::string(rawValue(pot.potType)));
}

void BHBasementWeedViewController::potTapped(int index, BHPotCell& cell) {
  auto pot = pots()[index];
  auto& manager = BHBasementWeedManager::shared();
  if (!pot->bought) {
    if (auto room = delegate.lock()) room->emptyLampTapped();
  } else if (pot->potType == BHWeedPotType::None) {
    return;
  } else if (!hasStrain(*pot)) {
    offerChoices(stockChoices<BHBasementWeedType>(
                     allTypes<BHBasementWeedType>(),
                     [pot](BHBasementWeedType type) { BHBasementWeedManager::shared().plant(pot, type); }),
                 cell);
  } else if (plant_growth::isReady(*pot)) {
    flyHarvest(manager.harvest(pot), cell);
  } else if (manager.water(pot, BHPlantScreensState::shared().wateringBottle()) == 0 &&
             pot->fertilizerType == BHWeedFertilizerType::None) {
    offerChoices(stockChoices<BHWeedFertilizerType>(
                     allTypes<BHWeedFertilizerType>(),
                     [pot](BHWeedFertilizerType type) { BHBasementWeedManager::shared().fertilize(pot, type); }),
                 cell);
  }
}
