#include "plants/BHAlienWeedManager.h"

#include "audio/BHSoundManager.h"
#include "plants/PlantManagerSupport.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "social/BHFriendsManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

void alienWeedTutorial(BHTutorialEvent::Kind kind) { sendTutorialEvent(kind); }

// Half of the 17 boxes of a new player's locker room.
constexpr size_t kTornBoxesLeft = 8;

}  // namespace

BHAlienWeedManager::Pots& BHAlienWeedManager::shownPots() {
  return BHProfile::shown().alienWeedContainer->alienWeedPots;
}

void BHAlienWeedManager::savePots() { BHProfile::current()->saveAlienWeedPots(); }

void BHAlienWeedManager::grew(const plant_managers::TickOutcome<BHAlienWeed>& outcome) {
  if (outcome.becameReady) alienWeedTutorial(BHTutorialEvent::Kind::AlienPlantGrown);
  if (outcome.ranDry) alienWeedTutorial(BHTutorialEvent::Kind::AlienPlantNeedWater);
}

void BHAlienWeedManager::removeGarbageBox() {
  const auto& pots = shownPots();
  for (auto it = pots.rbegin(); it != pots.rend(); ++it) {
    const auto& pot = *it;
    if (pot->garbageBoxes.empty()) continue;
    carryOutBox(*pot);
    size_t left = 0;
    for (const auto& other : pots) left += other->garbageBoxes.size();
    // The portal stands behind the garbage. The first box carried out lets its glow through the poster, the
    // poster tears once no more than half of a new locker room's boxes are left, and the last box uncovers it: it
    // stands open from now on, and the locker room's clients come through it. It never closes again.
    const BHPortalState portal = left == 0                ? BHPortalState::Opened
                                 : left <= kTornBoxesLeft ? BHPortalState::Torn
                                                          : BHPortalState::Visible;
    auto profile = BHProfile::current();
    if (rawValue(portal) > rawValue(profile->portalState())) profile->setPortalState(portal);
    if (left == 0) shouldShowPortalComix = true;
    changed({pot});
    recountBadges();
    return;
  }
}

void BHAlienWeedManager::carryOutBox(BHAlienWeed& pot) {
  pot.garbageBoxes.pop_back();
  plant_managers::emptyPot(pot);
  pot.stateTime = 0;
  if (pot.garbageBoxes.empty()) pot.potType = BHAlienPotType::Alien;
}

void BHAlienWeedManager::carryOutEveryBox() {
  for (const auto& pot : shownPots()) {
    while (!pot->garbageBoxes.empty()) carryOutBox(*pot);
  }
  BHProfile::current()->setPortalState(BHPortalState::Opened);
  savePots();
  recountBadges();
}

void BHAlienWeedManager::recountBadges() { BHProfile::current()->startInventoryBadgesRecount(); }

int64_t BHAlienWeedManager::scanPots() {
  Pots emptied;
  for (const auto& pot : shownPots()) {
    if (!hasStrain(*pot)) continue;
    plant_managers::emptyPot(*pot);
    pot->stateTime = 0;
    emptied.push_back(pot);
  }
  savePots();
  update();
  changedSubject.send(emptied);
  alienWeedTutorial(BHTutorialEvent::Kind::BurntAlienWeed);
  return static_cast<int64_t>(emptied.size());
}

bool BHAlienWeedManager::plant(const std::shared_ptr<BHAlienWeed>& pot, BHAlienWeedType type) {
  const auto& pots = shownPots();
  if (!plant_managers::plantFromStock(pots, pot, type,
                                      pot && pot->potType != BHAlienPotType::None && pot->garbageBoxes.empty())) {
    return false;
  }
  changed({pot});
  BHSoundManager::shared().play(BHSound::Seeds);
  BHTasksManager::shared().handleEvent(BHTaskEvent::PlantAlienWeed{type, plant_managers::stockCount(rawValue(type))});
  alienWeedTutorial(BHTutorialEvent::Kind::AlienPlantInstalled);
  if (auto friendId = plant_managers::visitedFriendGameId())
    BHFriendsManager::shared().seedAlienWeedAction(*friendId, plant_managers::indexOf(pots, *pot), type);
  return true;
}

int64_t BHAlienWeedManager::water(const std::shared_ptr<BHAlienWeed>& pot, BHWateringBottleType bottle) {
  const auto& pots = shownPots();
  if (!pot || !plant_managers::contains(pots, pot)) return 0;
  const int64_t capacity = waterCapacity(*pot);
  const int64_t used =
      plant_growth::pourWater(*pot, plant_managers::pouredVolume(*pot, bottle), capacity, plant_managers::nowSeconds());
  if (used == 0) return 0;
  changed({pot});
  // The farm's last watering counts the alien pots too.
  BHProfile::current()->saveWeedLastWatered(plat::now());
  BHSoundManager::shared().play(plant_managers::pouringSound(bottle));
  const int64_t position = plant_managers::indexOf(pots, *pot);
  BHTasksManager::shared().handleEvent(
      BHTaskEvent::WaterAlienWeed{pot->weedType, pot->water * 100 / capacity, used, capacity, position});
  alienWeedTutorial(BHTutorialEvent::Kind::AlienPlantWatered);
  if (auto friendId = plant_managers::visitedFriendGameId()) {
    BHFriendsManager::shared().sendFriendAction({{"water_alien_weed", position},
                                                 {"water_type", std::string(friendWaterType(bottle))},
                                                 {"volume", capacity},
                                                 {"game_id", *friendId}},
                                                "waterAlienWeedAction");
  }
  return used;
}

bool BHAlienWeedManager::fertilize(const std::shared_ptr<BHAlienWeed>& pot, BHAlienFertilizerType type) {
  const auto& pots = shownPots();
  if (!plant_managers::fertilizeFromStock(pots, pot, type)) return false;
  changed({pot});
  BHSoundManager::shared().play(BHSound::Ferts);
  BHTasksManager::shared().handleEvent(
      BHTaskEvent::FertilizeAlienWeed{type, pot->weedType, plant_managers::stockCount(rawValue(type))});
  if (auto friendId = plant_managers::visitedFriendGameId())
    BHFriendsManager::shared().fertilizeAlienWeedAction(*friendId, plant_managers::indexOf(pots, *pot), type);
  return true;
}

std::optional<BHPlantHarvest> BHAlienWeedManager::harvest(const std::shared_ptr<BHAlienWeed>& pot) {
  const auto& pots = shownPots();
  const BHAlienWeedType type = pot ? pot->weedType : BHAlienWeedType::None;
  auto harvest = plant_managers::cut(pots, pot, true);
  if (!harvest) return std::nullopt;
  changed({pot});
  plant_managers::grant(*harvest);
  BHSoundManager::shared().play(BHSound::HarvestWeed);
  BHTasksManager::shared().handleEvent(BHTaskEvent::HarvestAlienWeed{type, plant_managers::playerHigh()});
  alienWeedTutorial(BHTutorialEvent::Kind::AlienPlantHarvested);
  if (auto friendId = plant_managers::visitedFriendGameId())
    BHFriendsManager::shared().cutAlienWeedAction(*friendId, plant_managers::indexOf(pots, *pot), harvest->amount);
  return harvest;
}

bool BHAlienWeedManager::clearBurnt(const std::shared_ptr<BHAlienWeed>& pot) {
  if (!pot || !plant_managers::contains(shownPots(), pot) || pot->weedState != BHAlienWeedState::Burnt) return false;
  plant_managers::emptyPot(*pot);
  pot->stateTime = plant_managers::nowSeconds();
  changed({pot});
  return true;
}
