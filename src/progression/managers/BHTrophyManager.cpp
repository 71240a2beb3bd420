#include "progression/BHTrophyManager.h"

#include "common/Shared.h"
#include "profile/BHProfile.h"

BHTrophyManager& BHTrophyManager::shared() {
  return game::Shared<BHTrophyManager>::get([] { return new BHTrophyManager(); });
}

void BHTrophyManager::addProgress(BHTrophy trophy, int64_t amount) {
  auto profile = BHProfile::current();
  const auto& progress = profile->trophysProgress();
  auto it = progress.find(trophy);
  profile->saveTrophyProgress(trophy, (it == progress.end() ? 0 : it->second) + amount);
}

BHTrophyType BHTrophyManager::nextLevel(BHTrophy trophy) const {
  const auto& levels = BHProfile::current()->trophys();
  auto it = levels.find(trophy);
  switch (it == levels.end() ? BHTrophyType::None : fromRaw<BHTrophyType>(it->second).value_or(BHTrophyType::None)) {
    case BHTrophyType::Bronze: return BHTrophyType::Silver;
    case BHTrophyType::Silver: return BHTrophyType::Gold;
    case BHTrophyType::Gold: return BHTrophyType::None;
    case BHTrophyType::None: return BHTrophyType::Bronze;
  }
  return BHTrophyType::Bronze;
}
