#include "plants/BHWeedManager.h"

#include "audio/BHSoundManager.h"
#include "plants/PlantManagerSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHWeedContainer.h"
#include "social/BHFriendsManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"

BHWeedManager::Pots& BHWeedManager::shownPots() { return BHProfile::shown().weedPots(); }

void BHWeedManager::savePots() { BHProfile::current()->saveWeedPots(); }

void BHWeedManager::grew(const plant_managers::TickOutcome<BHWeed>& outcome) {
  if (outcome.stageChanged) sendTutorialEvent(BHTutorialEvent::Kind::PlantStageChanged);
  if (outcome.ranDry) sendTutorialEvent(BHTutorialEvent::Kind::AllWaterGone);
  if (outcome.becameReady) {
    sendTutorialEvent(BHTutorialEvent::Kind::PlantMaxStage);
    askNotificationPermissionIfDue();
  }
}

void BHWeedManager::askNotificationPermissionIfDue() {
  if (BHProfile::user()->level() <= BHLevel::Tutorial) return;
  auto reminder = plat::Defaults::standard().getDate("register_notification_reminder");
  if (reminder && *reminder > plat::now()) return;
  notificationPermissionSubject().send();
}

plat::PassthroughSubject<plat::Void>& BHWeedManager::notificationPermissionSubject() {
  static auto& subject = *new plat::PassthroughSubject<plat::Void>();
  return subject;
}

bool BHWeedManager::plant(const std::shared_ptr<BHWeed>& pot, BHWeedType type) {
  const auto& pots = shownPots();
  if (!plant_managers::plantFromStock(pots, pot, type, pot && pot->takesPlants())) {
    return false;
  }
  changed({pot});
  BHSoundManager::shared().play(BHSound::Seeds);
  BHTasksManager::shared().handleEvent(BHTaskEvent::PlantWeed{type, plant_managers::stockCount(rawValue(type))});
  sendTutorialEvent(BHTutorialEvent::Kind::PlantSeeded);
  if (auto friendId = plant_managers::visitedFriendGameId())
    BHFriendsManager::shared().seedWeedAction(*friendId, plant_managers::indexOf(pots, *pot), type);
  return true;
}

int64_t BHWeedManager::water(const std::shared_ptr<BHWeed>& pot, BHWateringBottleType bottle) {
  const auto& pots = shownPots();
  if (!pot || !plant_managers::contains(pots, pot)) return 0;
  const double now = plant_managers::nowSeconds();
  const int64_t volume = plant_managers::pouredVolume(*pot, bottle);
  const int64_t used = plant_growth::pourWater(*pot, volume, waterCapacity(*pot), now);
  if (used == 0) return 0;
  changed({pot});
  BHProfile::current()->saveWeedLastWatered(plat::now());
  BHSoundManager::shared().play(plant_managers::pouringSound(bottle));
  const int64_t position = plant_managers::indexOf(pots, *pot);
  BHTasksManager::shared().handleEvent(
      BHTaskEvent::WaterWeed{pot->weedType, pot->water * 100 / waterCapacity(*pot), used, volume, position});
  sendTutorialEvent(BHTutorialEvent::Kind::PlantWatered);
  // The lesson that teaches fertiliser waits for a pot filled to the brim.
  if (pot->water >= waterCapacity(*pot)) sendTutorialEvent(BHTutorialEvent::Kind::MaxWater);
  if (auto friendId = plant_managers::visitedFriendGameId()) {
    BHFriendsManager::shared().sendFriendAction({{"water_weed", position},
                                                 {"water_type", std::string(friendWaterType(bottle))},
                                                 {"volume", volume},
                                                 {"game_id", *friendId}},
                                                "waterWeedAction");
  }
  return used;
}

bool BHWeedManager::fertilize(const std::shared_ptr<BHWeed>& pot, BHWeedFertilizerType type) {
  const auto& pots = shownPots();
  if (!plant_managers::fertilizeFromStock(pots, pot, type)) return false;
  changed({pot});
  BHSoundManager::shared().play(BHSound::Ferts);
  BHTasksManager::shared().handleEvent(
      BHTaskEvent::FertilizeWeed{type, pot->weedType, plant_managers::stockCount(rawValue(type))});
  sendTutorialEvent(BHTutorialEvent::Kind::SelectedFertilizer);
  if (auto friendId = plant_managers::visitedFriendGameId())
    BHFriendsManager::shared().fertilizeWeedAction(*friendId, plant_managers::indexOf(pots, *pot), type);
  return true;
}

std::optional<BHPlantHarvest> BHWeedManager::harvest(const std::shared_ptr<BHWeed>& pot) {
  return harvestWearing(pot, [&pot](BHWeedType type, const BHPlantHarvest& harvest) {
    BHProfile::current()->addHarvestedWeed(type);
    plant_managers::grant(harvest);
    BHSoundManager::shared().play(BHSound::HarvestWeed);
    BHTasksManager::shared().handleEvent(BHTaskEvent::HarvestWeed{type, plant_managers::playerHigh()});
    sendTutorialEvent(BHTutorialEvent::Kind::PlantCut);
    sendTutorialEvent(BHTutorialEvent::Kind::PlantHarvested);
    if (auto friendId = plant_managers::visitedFriendGameId())
      BHFriendsManager::shared().cutWeedAction(*friendId, plant_managers::indexOf(shownPots(), *pot), harvest.amount);
  });
}

int64_t BHWeedManager::clearPlantedPots() {
  Pots emptied;
  for (const auto& pot : shownPots()) {
    if (!hasStrain(*pot)) continue;
    pot->weedType = BHWeedType::None;
    pot->weedState = BHWeedState::None;
    pot->water = 0;
    pot->fertilizerType = BHWeedFertilizerType::None;
    pot->timeToComplete = 0;
    pot->useCount = 0;
    emptied.push_back(pot);
  }
  savePots();
  update();
  changedSubject.send(emptied);
  return static_cast<int64_t>(emptied.size());
}
