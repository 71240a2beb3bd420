#include "plants/BHBackyardWeedManager.h"

#include "audio/BHSoundManager.h"
#include "plants/PlantManagerSupport.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHBackyardWeedContainer.h"
#include "social/BHFriendsManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"

BHBackyardWeedManager::Pots& BHBackyardWeedManager::shownPots() { return BHProfile::current()->backyardWeedPots(); }

void BHBackyardWeedManager::savePots() { BHProfile::current()->saveBackyardWeedPots(); }

void BHBackyardWeedManager::clearBushes(bool all) {
  Pots cleared;
  for (const auto& pot : shownPots()) {
    if (pot->weedState != BHBackyardWeedState::Bush) continue;
    pot->weedState = BHBackyardWeedState::None;
    cleared.push_back(pot);
    if (!all) break;
  }
  if (!cleared.empty()) changed(cleared);
}

bool BHBackyardWeedManager::plant(const std::shared_ptr<BHBackyardWeed>& pot, BHBackyardWeedType type) {
  const auto& pots = shownPots();
  if (!plant_managers::plantFromStock(pots, pot, type, pot && pot->weedState == BHBackyardWeedState::None)) {
    return false;
  }
  changed({pot});
  BHSoundManager::shared().play(BHSound::Seeds);
  BHTasksManager::shared().handleEvent(
      BHTaskEvent::PlantBackyardWeed{type, plant_managers::stockCount(rawValue(type))});
  sendTutorialEvent(BHTutorialEvent::Kind::PlantBackyardStrains);
  if (auto friendId = plant_managers::visitedFriendGameId())
    BHFriendsManager::shared().seedBackyardWeedAction(*friendId, plant_managers::indexOf(pots, *pot), type);
  return true;
}

int64_t BHBackyardWeedManager::water(const std::shared_ptr<BHBackyardWeed>& pot, int kind) {
  const auto& pots = shownPots();
  if (!pot || !plant_managers::contains(pots, pot)) return 0;
  const auto& bottles = allCases<BHWateringBottleType>();
  const BHWateringBottleType bottle =
      kind >= 0 && kind < static_cast<int>(bottles.size()) ? bottles[kind] : BHWateringBottleType::Small;
  const int64_t volume = bottleVolume(bottle);
  const int64_t used = plant_growth::pourWater(*pot, volume, waterCapacity(*pot), plant_managers::nowSeconds());
  if (used == 0) return 0;
  changed({pot});
  BHProfile::current()->saveBackyardWeedLastWatered(plat::now());
  BHSoundManager::shared().play(plant_managers::pouringSound(bottle));
  if (auto friendId = plant_managers::visitedFriendGameId()) {
    BHFriendsManager::shared().sendFriendAction({{"water_backyard", plant_managers::indexOf(pots, *pot)},
                                                 {"water_type", std::string(friendWaterType(bottle))},
                                                 {"volume", volume},
                                                 {"game_id", *friendId}},
                                                "waterBackyardWeedAction");
  }
  return used;
}

bool BHBackyardWeedManager::fertilize(const std::shared_ptr<BHBackyardWeed>& pot, BHWeedFertilizerType type) {
  if (!plant_managers::fertilizeFromStock(shownPots(), pot, type)) return false;
  changed({pot});
  BHSoundManager::shared().play(BHSound::Ferts);
  return true;
}

std::optional<BHPlantHarvest> BHBackyardWeedManager::harvest(const std::shared_ptr<BHBackyardWeed>& pot) {
  const auto& pots = shownPots();
  const BHBackyardWeedType type = pot ? pot->weedType : BHBackyardWeedType::None;
  auto harvest = plant_managers::cut(pots, pot, false);
  if (!harvest) return std::nullopt;
  changed({pot});
  plant_managers::grant(*harvest);
  BHSoundManager::shared().play(BHSound::HarvestWeed);
  BHTasksManager::shared().handleEvent(BHTaskEvent::HarvestBackyardWeed{type, plant_managers::playerHigh()});
  if (auto friendId = plant_managers::visitedFriendGameId())
    BHFriendsManager::shared().cutBackyardWeedAction(*friendId, plant_managers::indexOf(pots, *pot), harvest->amount);
  return harvest;
}

bool BHBackyardWeedManager::deweed(const std::shared_ptr<BHBackyardWeed>& pot) {
  if (!pot || !plant_managers::contains(shownPots(), pot) || pot->uWeedState == BHBackyardUWeedState::None) {
    return false;
  }
  plant_growth::changeStageTime(*pot, plant_managers::nowSeconds(),
                                [](BHBackyardWeed& p) { p.uWeedState = BHBackyardUWeedState::None; });
  pot->uStateTime = plant_managers::nowSeconds();
  changed({pot});
  BHSoundManager::shared().play(BHSound::Deweed2);
  sendTutorialEvent(BHTutorialEvent::Kind::Deweeded);
  return true;
}
