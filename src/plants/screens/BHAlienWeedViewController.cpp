#include "plants/BHAlienWeedViewController.h"

#include "plants/BHAlienWeedManager.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"

namespace {

BHAlienWeedManager::Pots& pots() { return BHProfile::current()->alienWeedContainer->alienWeedPots; }

}  // namespace

void BHAlienWeedViewController::viewDidLoad() {
  followChanges<BHAlienWeed>(BHAlienWeedManager::shared().alienWeedChangedSubject,
                             []() -> const BHAlienWeedManager::Pots& { return pots(); });
}

void BHAlienWeedViewController::viewDidAppear(bool) {
  BHPlantScreensState::shared().centerSecondPlantOnNextLayout = false;
}

int BHAlienWeedViewController::potCount() { return static_cast<int>(pots().size()); }

BHPotCellModel BHAlienWeedViewController::potModel(int index) {
  const BHAlienWeed& pot = *pots()[index];
  BHPotCellModel model =
      growthModel(pot, pot.potType == BHAlienPotType::None ? std::string() : std::string(rawValue(pot.potType)));
  if (!pot.garbageBoxes.empty()) model.plantImage = "garbage_" + pot.garbageBoxes.back();
  if (pot.weedState == BHAlienWeedState::Burnt) {
    model.plantImage = "alien_weed_burnt";
    model.water.reset();
  }
  return model;
}

void BHAlienWeedViewController::potTapped(int index, BHPotCell& cell) {
  auto pot = pots()[index];
  auto& manager = BHAlienWeedManager::shared();
  if (!pot->garbageBoxes.empty() || pot->potType == BHAlienPotType::None) return;
  if (pot->weedState == BHAlienWeedState::Burnt) {
    manager.clearBurnt(pot);
  } else if (!hasStrain(*pot)) {
    offerChoices(
        stockChoices<BHAlienWeedType>(allTypes<BHAlienWeedType>(),
                                      [pot](BHAlienWeedType type) { BHAlienWeedManager::shared().plant(pot, type); }),
        cell);
  } else if (plant_growth::isReady(*pot)) {
    flyHarvest(manager.harvest(pot), cell);
  } else if (manager.water(pot, BHPlantScreensState::shared().wateringBottle()) == 0 &&
             pot->fertilizerType == BHAlienFertilizerType::None) {
    offerChoices(stockChoices<BHAlienFertilizerType>(
                     allTypes<BHAlienFertilizerType>(),
                     [pot](BHAlienFertilizerType type) { BHAlienWeedManager::shared().fertilize(pot, type); }),
                 cell);
  }
}
