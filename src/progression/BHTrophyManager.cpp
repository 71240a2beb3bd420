#include "progression/BHTrophyManager.h"

#include "profile/BHProfile.h"

BHTrophyManager& BHTrophyManager::shared() {
  static BHTrophyManager* manager = new BHTrophyManager();
  return *manager;
}

void BHTrophyManager::addProgress(BHTrophy trophy, int64_t amount) {
  auto profile = BHProfile::current();
  const auto& progress = profile->trophysProgress();
  auto it = progress.find(trophy);
  profile->saveTrophyProgress(trophy, (it == progress.end() ? 0 : it->second) + amount);
}
