#include "plants/BHWeedViewController.h"

void BHWeedViewController::didScroll(plat::ScrollView& scrollView) {
  scrollOffset = scrollView.contentOffset().x;
  BHPlantsViewController::didScroll(scrollView);
}

BHPotCellModel BHWeedViewController::potModel(int index) {
  const BHWeed& pot = *pots()[index];
  const bool hasPot = pot.bought && pot.potType != BHWeedPotType::None;
  BHPotCellModel model = growthModel(pot, hasPot ? potPicture(pot) : std::string());
  model.lessonHand = lessonPot() == index;
  return model;
}

std::optional<int> BHWeedViewController::lessonPot() const {
  if (choosing()) return std::nullopt;
  const auto& all = pots();
  for (size_t i = 0; i < all.size(); ++i) {
    const BHWeed& pot = *all[i];
    if (!pot.takesPlants()) continue;
    const bool planted = hasStrain(pot);
    const bool growing = planted && !plant_growth::isReady(pot);
    bool serves = false;
    switch (lessonTap()) {
      case BHPotTap::Water: serves = growing && pot.water < waterCapacity(pot); break;
      case BHPotTap::Plant: serves = !planted; break;
      case BHPotTap::Harvest: serves = planted && !growing; break;
      case BHPotTap::Fertilise: serves = growing && pot.fertilizerType == BHWeedFertilizerType::None; break;
      case BHPotTap::None: return std::nullopt;
    }
    if (serves) return static_cast<int>(i);
  }
  return std::nullopt;
}

void BHWeedViewController::potTapped(int index, BHPotCell& cell) {
  auto pot = pots()[index];
  if (pot->isCracked()) {
    offerRemoval(pot);
  } else if (pot->takesPlants()) {
    tend(pot, cell);
  }
}
