#include "app/NewGameAtLevel.h"

#include "catalogue/BHLevel.h"
#include "plants/PlantManagerSupport.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialTaskType.h"

void startNewGameAtLevel(int raw) {
  auto player = BHProfile::user();
  player->setNewGame(false);
  player->setLevel(*fromRaw<BHLevel>(raw));
  using T = BHTutorialTaskType;
  const std::pair<T, int> lessons[] = {
      {T::Welcome, 0}, {T::Level1, 1}, {T::BuyFridge, 1}, {T::Level2, 2}, {T::Level3, 3}};
  for (const auto& [lesson, level] : lessons) {
    if (level < raw) player->completeTutorialTask(lesson);
  }
  // The first lesson ends with the starting bush harvested: past it, its pot stands empty.
  if (raw > rawValue(BHLevel::Tutorial)) {
    plant_managers::emptyPot(*player->weedPots().front());
    player->saveWeedPots();
  }
}
