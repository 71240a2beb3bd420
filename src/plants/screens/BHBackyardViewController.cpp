#include "plants/BHBackyardViewController.h"

#include "plants/BHBackyardWeedManager.h"
#include "platform/core/Dispatch.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

constexpr double kDeweederSeconds = 0.6;

}  // namespace

void BHBackyardViewController::viewDidLoad() {
  weedPots = BHBackyardWeedManager::shownPots();
  followChanges<BHBackyardWeed>(BHBackyardWeedManager::shared().changedSubject,
                                [this]() -> const BHBackyardWeedManager::Pots& {
                                  weedPots = BHBackyardWeedManager::shownPots();
                                  return weedPots;
                                });
}

void BHBackyardViewController::reloadAll() {
  weedPots = BHBackyardWeedManager::shownPots();
  BHPlantsViewController::reloadAll();
}

void BHBackyardViewController::setShowSprinklerHint(bool show) {
  showSprinklerHint_ = show;
  std::vector<int> all;
  for (int i = 0; i < potCount(); ++i) all.push_back(i);
  reloadPots(all);
}

int BHBackyardViewController::potCount() { return static_cast<int>(weedPots.size()); }

BHPotCellModel BHBackyardViewController::potModel(int index) {
  const BHBackyardWeed& bed = *weedPots[index];
  BHPotCellModel model = growthModel(bed, "backyard_bed");
  if (bed.weedState == BHBackyardWeedState::Bush) model.plantImage = "backyard_bush";
  if (bed.uWeedState != BHBackyardUWeedState::None) model.plantImage = imageName(bed.uWeedState);
  model.hint = showSprinklerHint_ && plant_growth::isGrowing(bed) && bed.water == 0;
  return model;
}

void BHBackyardViewController::potTapped(int index, BHPotCell& cell) {
  auto bed = weedPots[index];
  auto& manager = BHBackyardWeedManager::shared();
  auto room = delegate.lock();
  if (bed->weedState == BHBackyardWeedState::Bush) {
    sendTutorialEvent(BHTutorialEvent::Kind::BushTap);
  } else if (bed->uWeedState != BHBackyardUWeedState::None) {
    manager.deweed(bed);
    if (!room) return;
    room->deweederAnimationStarted();
    std::weak_ptr<BHPlantsDelegate> weakRoom = room;
    plat::dispatch::mainAfter(kDeweederSeconds, [weakRoom] {
      if (auto later = weakRoom.lock()) later->deweederAnimationEnded();
    });
  } else if (!hasStrain(*bed)) {
    offerChoices(stockChoices<BHBackyardWeedType>(
                     allTypes<BHBackyardWeedType>(),
                     [bed](BHBackyardWeedType type) { BHBackyardWeedManager::shared().plant(bed, type); }),
                 cell, BHPotTap::Plant);
  } else if (plant_growth::isReady(*bed)) {
    flyHarvest(manager.harvest(bed), cell);
  } else if (bed->water < waterCapacity(*bed)) {
    if (room) room->waterRequested(index);
  } else if (bed->fertilizerType == BHWeedFertilizerType::None) {
    offerChoices(stockChoices<BHWeedFertilizerType>(
                     allTypes<BHWeedFertilizerType>(),
                     [bed](BHWeedFertilizerType type) { BHBackyardWeedManager::shared().fertilize(bed, type); }),
                 cell, BHPotTap::Fertilise);
  }
}
