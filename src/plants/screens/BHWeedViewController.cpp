#include "plants/BHWeedViewController.h"

#include "plants/BHWeedManager.h"
#include "profile/BHProfile.h"

namespace {

BHWeedManager::Pots& pots() { return BHProfile::current()->weedPots(); }

}  // namespace

void BHWeedViewController::viewDidLoad() {
  followChanges<BHWeed>(BHWeedManager::shared().weedChangedSubject,
                        []() -> const BHWeedManager::Pots& { return pots(); });
}

void BHWeedViewController::viewDidAppear(bool) { BHPlantScreensState::shared().centerSecondPlantOnNextLayout = false; }

void BHWeedViewController::didScroll(plat::ScrollView& scrollView) {
  scrollOffset = scrollView.contentOffset().x;
  BHPlantsViewController::didScroll(scrollView);
}

int BHWeedViewController::potCount() { return static_cast<int>(pots().size()); }

BHPotCellModel BHWeedViewController::potModel(int index) {
  const BHWeed& pot = *pots()[index];
  const bool hasPot = pot.bought && pot.potType != BHWeedPotType::None;
  return growthModel(pot, hasPot ? std::string(rawValue(pot.potType)) : std::string());
}

void BHWeedViewController::potTapped(int index, BHPotCell& cell) {
  auto pot = pots()[index];
  auto& manager = BHWeedManager::shared();
  if (!pot->bought || pot->potType == BHWeedPotType::None) return;
  if (!hasStrain(*pot)) {
    offerChoices(stockChoices<BHWeedType>(allTypes<BHWeedType>(),
                                          [pot](BHWeedType type) { BHWeedManager::shared().plant(pot, type); }),
                 cell);
  } else if (plant_growth::isReady(*pot)) {
    flyHarvest(manager.harvest(pot), cell);
  } else if (manager.water(pot, BHPlantScreensState::shared().wateringBottle()) == 0 &&
             pot->fertilizerType == BHWeedFertilizerType::None) {
    offerChoices(stockChoices<BHWeedFertilizerType>(
                     allTypes<BHWeedFertilizerType>(),
                     [pot](BHWeedFertilizerType type) { BHWeedManager::shared().fertilize(pot, type); }),
                 cell);
  }
}
