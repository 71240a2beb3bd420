#include "progression/BHTrophyManager.h"

#include <algorithm>
#include <iterator>

#include "common/Shared.h"
#include "profile/BHClientProfileRules.h"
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

void BHTrophyManager::addProgressForClientEvent(BHClient client) {
  if (!BHProfile::isUserShown()) return;
  using C = BHClient;
  if (room(client) == BHRoom::Locker || client == C::AlienE || client == C::AlienG) addProgress(BHTrophy::LadysMan, 1);
  static constexpr C kUfologistClients[] = {C::AlienA, C::AlienB, C::AlienC,      C::AlienD,    C::AlienE,
                                            C::AlienF, C::AlienG, C::AlienFlower, C::DeanAlien, C::AlienWheel,
                                            C::Zombie, C::Lumen8, C::FizzCorvo,   C::Metronom};
  addProgress(std::ranges::find(kUfologistClients, client) != std::end(kUfologistClients) ? BHTrophy::Ufologist
                                                                                          : BHTrophy::TrueDealer,
              1);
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

void BHTrophyManager::recheckTrophyLevels() {
  auto shown = BHProfile::current();
  const auto& progress = BHProfile::user()->trophysProgress();
  for (BHTrophy trophy : allCases<BHTrophy>()) {
    if (trophy == BHTrophy::None) continue;
    const BHTrophyType next = nextLevel(trophy);
    if (next == BHTrophyType::None) continue;
    auto it = progress.find(trophy);
    const int64_t p = it == progress.end() ? 0 : it->second;
    int64_t total = 0;
    for (BHTrophyType level : {BHTrophyType::Bronze, BHTrophyType::Silver, BHTrophyType::Gold})
      total += threshold(trophy, level);
    if (p >= total) {
      shown->setTrophyLevel(trophy, rawValue(BHTrophyType::Gold));
      shown->saveTrophyProgress(trophy, 0);
    } else if (p >= threshold(trophy, next)) {
      // The level reached is the one stored, less its own threshold: naming another level here could leave a
      // trophy with negative progress.
      shown->setTrophyLevel(trophy, rawValue(next));
      shown->saveTrophyProgress(trophy, p - threshold(trophy, next));
    } else {
      continue;
    }
    updateSignal.send(std::string(rawValue(trophy)));
  }
}
