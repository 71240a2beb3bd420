#include "tutorial/VisbilityModel.h"

void VisbilityModel::update(const BHTutorialEvent& event, BHLevel level,
                            const std::set<BHTutorialTaskType>& completedSteps) {
  if (event.kind != BHTutorialEvent::Kind::RoomChanged &&
      event.kind != BHTutorialEvent::Kind::NewLevelControllerDismissed) {
    return;
  }
  // Levels count in catalogue order here, the top levels (numbered from 100) after the others.
  const auto reached = [&](BHLevel needed) { return level >= needed; };
  const auto completed = [&](BHTutorialTaskType type) { return completedSteps.contains(type); };

  const bool a = reached(BHLevel::Shop) || completed(BHTutorialTaskType::Welcome);
  const bool b = reached(BHLevel::High) || completed(BHTutorialTaskType::Level1);
  const bool c = reached(BHLevel::High) || completed(BHTutorialTaskType::BuyFridge);
  const bool d = reached(BHLevel::Strains) || completed(BHTutorialTaskType::Level2);
  const bool e = reached(BHLevel::Strains);

  water = weed = cash = rightScrollArrow = a;
  leftScrollArrow = shop = buySome = tasks = leaf = pissOffButton = rollJointButton = respect = b;
  sellItemButton = c;
  alienWeed = map = threeWheeler = freeStuff = rate = lamp = weedOfFortune = d;
  firstRack = e;
}
