#include "plants/BHWeedViewController.h"

void BHWeedViewController::didScroll(plat::ScrollView& scrollView) {
  scrollOffset = scrollView.contentOffset().x;
  BHPlantsViewController::didScroll(scrollView);
}

BHPotCellModel BHWeedViewController::potModel(int index) {
  const BHWeed& pot = *pots()[index];
  const bool hasPot = pot.bought && pot.potType != BHWeedPotType::None;
  return growthModel(pot, hasPot ? potPicture(pot) : std::string());
}

void BHWeedViewController::potTapped(int index, BHPotCell& cell) {
  auto pot = pots()[index];
  if (pot->isCracked()) {
    offerRemoval(pot);
  } else if (pot->takesPlants()) {
    tend(pot, cell);
  }
}
