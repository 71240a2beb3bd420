#include "plants/BHBasementWeedManager.h"

#include "audio/BHSoundManager.h"
#include "plants/PlantManagerSupport.h"
#include "platform/core/Clock.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHBasementWeedContainer.h"

BHBasementWeedManager::Pots& BHBasementWeedManager::shownPots() { return BHProfile::shown().basementWeedPots(); }

void BHBasementWeedManager::savePots() { BHProfile::current()->saveBasementWeedPots(); }

void BHBasementWeedManager::buyNextPot() {
  const auto& pots = shownPots();
  size_t next = 0;
  for (size_t i = 0; i < pots.size(); ++i)
    if (pots[i]->bought) next = i + 1;
  if (next >= pots.size()) return;
  auto pot = pots[next];
  pot->bought = true;
  auto& sounds = BHSoundManager::shared();
  sounds.play(BHSound::Barcode);
  sounds.play(BHSound::AddLamp);
  changed({pot});
}

bool BHBasementWeedManager::buyPot(const BHShopItem& item) {
  auto potType = fromRaw<BHWeedPotType>(item.key);
  if (!potType || *potType == BHWeedPotType::None) return false;
  std::shared_ptr<BHBasementWeed> slot;
  for (const auto& pot : shownPots()) {
    if (pot->bought && pot->potType == BHWeedPotType::None) {
      slot = pot;
      break;
    }
  }
  if (!slot) return false;
  BHSoundManager::shared().play(BHSound::Barcode);
  BHAddedValues cost;
  cost.cash = -item.price;
  BHProfile::user()->addValues(cost);
  slot->potType = *potType;
  plant_managers::emptyPot(*slot);
  slot->stateTime = plant_managers::nowSeconds();
  slot->useCount = 0;
  slot->bought = true;
  changed({slot});
  return true;
}

bool BHBasementWeedManager::plant(const std::shared_ptr<BHBasementWeed>& pot, BHBasementWeedType type) {
  if (!plant_managers::plantFromStock(shownPots(), pot, type, pot && pot->takesPlants())) {
    return false;
  }
  changed({pot});
  BHSoundManager::shared().play(BHSound::Seeds);
  return true;
}

int64_t BHBasementWeedManager::water(const std::shared_ptr<BHBasementWeed>& pot, BHWateringBottleType bottle) {
  if (!pot || !plant_managers::contains(shownPots(), pot)) return 0;
  const int64_t volume = plant_managers::pouredVolume(*pot, bottle);
  const int64_t used = plant_growth::pourWater(*pot, volume, waterCapacity(*pot), plant_managers::nowSeconds());
  if (used == 0) return 0;
  changed({pot});
  BHProfile::current()->saveBasementWeedLastWatered(plat::now());
  BHSoundManager::shared().play(plant_managers::pouringSound(bottle));
  return used;
}

bool BHBasementWeedManager::fertilize(const std::shared_ptr<BHBasementWeed>& pot, BHWeedFertilizerType type) {
  if (!plant_managers::fertilizeFromStock(shownPots(), pot, type)) return false;
  changed({pot});
  BHSoundManager::shared().play(BHSound::Ferts);
  return true;
}

std::optional<BHPlantHarvest> BHBasementWeedManager::harvest(const std::shared_ptr<BHBasementWeed>& pot) {
  return harvestWearing(pot, [](BHBasementWeedType type, const BHPlantHarvest& harvest) {
    BHProfile::current()->addBasementHarvestedWeed(type);
    plant_managers::grant(harvest);
    BHSoundManager::shared().play(BHSound::HarvestWeed);
  });
}
