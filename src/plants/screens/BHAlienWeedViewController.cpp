#include "plants/BHAlienWeedViewController.h"

#include "tutorial/BHTutorialEvents.h"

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
  // The boxes are the tutorial's information spot: it says how they go.
  if (!pot->garbageBoxes.empty()) {
    sendTutorialEvent(BHTutorialEvent::Kind::RemoveBoxesInfoTap);
    return;
  }
  if (pot->potType == BHAlienPotType::None) return;
  if (pot->weedState == BHAlienWeedState::Burnt) {
    BHAlienWeedManager::shared().clearBurnt(pot);
  } else {
    tend(pot, cell);
  }
}
