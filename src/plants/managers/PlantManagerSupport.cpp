#include "plants/PlantManagerSupport.h"

#include "audio/BHSoundManager.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHShopContainer.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"

namespace plant_managers {

std::optional<std::string> visitedFriendGameId() {
  if (BHProfile::isUserShown()) return std::nullopt;
  return BHProfile::current()->gameId();
}

void potCracked() {
  BHSoundManager::shared().play(BHSound::PotCrack);
  sendTutorialEvent(BHTutorialEvent::Kind::PotCracked);
}

void potRemoved(BHWeedPotType type) { BHTasksManager::shared().handleEvent(BHTaskEvent::RemovePot{type}); }

int64_t stockCount(std::string_view key) {
  const auto& stock = BHProfile::user()->shopContainer->stock;
  auto it = stock.find(std::string(key));
  return it == stock.end() ? 0 : it->second;
}

bool takeFromStock(std::string_view key) {
  if (stockCount(key) <= 0) return false;
  BHProfile::user()->addStock(std::string(key), -1);
  return true;
}

void grant(const BHPlantHarvest& harvest) {
  BHAddedValues values;
  values.xp = harvest.xp;
  (harvest.alienWeed ? values.alienWeed : values.weed) = harvest.amount;
  values.vinylActions = std::vector<BHVinylAction>{BHVinylAction::Harvesting};
  BHProfile::current()->addValues(values);
}

BHSound pouringSound(BHWateringBottleType bottle) {
  switch (bottle) {
    case BHWateringBottleType::Big: return BHSound::WaterPouringBig;
    case BHWateringBottleType::XL: return BHSound::WaterPouringXL;
    default: return BHSound::WaterPouringSmall;
  }
}

int64_t playerHigh() { return BHProfile::user()->high(); }

}  // namespace plant_managers
