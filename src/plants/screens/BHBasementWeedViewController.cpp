#include "plants/BHBasementWeedViewController.h"

BHPotCellModel BHBasementWeedViewController::potModel(int index) {
  const BHBasementWeed& pot = *pots()[index];
  if (!pot.bought || pot.potType == BHWeedPotType::None) {
    BHPotCellModel lamp;
    lamp.potImage = pot.bought ? "basement_lamp_on" : "basement_lamp_off";
    return lamp;
  }
  return growthModel(pot, potPicture(pot));
}

void BHBasementWeedViewController::potTapped(int index, BHPotCell& cell) {
  auto pot = pots()[index];
  if (!pot->bought) {
    if (auto room = delegate.lock()) room->emptyLampTapped();
  } else if (pot->isCracked()) {
    offerRemoval(pot);
  } else if (pot->potType != BHWeedPotType::None) {
    tend(pot, cell);
  }
}
