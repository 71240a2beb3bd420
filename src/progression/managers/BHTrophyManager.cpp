#include "progression/BHTrophyManager.h"

#include <algorithm>
#include <iterator>

#include "common/Shared.h"
#include "profile/BHClientProfileRules.h"
#include "profile/BHModelEffects.h"
#include "profile/BHProfile.h"

namespace {

int64_t storedProgress(BHTrophy trophy) {
  const auto& progress = BHProfile::user()->trophysProgress();
  auto it = progress.find(trophy);
  return it == progress.end() ? 0 : it->second;
}

// The level after `level` on the way to Gold; None after Gold.
BHTrophyType levelAfter(BHTrophyType level) {
  switch (level) {
    case BHTrophyType::Bronze: return BHTrophyType::Silver;
    case BHTrophyType::Silver: return BHTrophyType::Gold;
    case BHTrophyType::Gold: return BHTrophyType::None;
    case BHTrophyType::None: return BHTrophyType::Bronze;
  }
  return BHTrophyType::Bronze;
}

}  // namespace

BHTrophyManager& BHTrophyManager::shared() {
  return game::Shared<BHTrophyManager>::get([] { return new BHTrophyManager(); });
}

BHTrophyType BHTrophyManager::addProgress(BHTrophy trophy, int64_t amount) {
  const BHTrophyType level = nextLevel(trophy);
  if (level == BHTrophyType::None || !BHProfile::isUserShown()) return level;
  auto player = BHProfile::user();
  const int64_t progress = storedProgress(trophy) + amount;
  if (progress < threshold(trophy, level)) {
    player->saveTrophyProgress(trophy, progress);
    return level;
  }
  const int64_t xp = xpReward(trophy, level);
  int multiplier = 0;
  if (const auto vinyl = musicPlaying().vinyl; vinyl && xp > 0) {
    multiplier = trophyVinylMultiplier(*vinyl);
    player->addXpFromVinyls(xp * multiplier);
  }
  player->addRewardXp(xp);
  sendEffect(model_effect::AnimateValues{.xp = xp});
  if (multiplier != 0) sendEffect(model_effect::AnimateItems{xp, multiplier, " vinyl"});
  sendEffect(model_effect::Task{BHTaskEvent::Accumulate{}});
  player->setTrophyLevel(trophy, rawValue(level));
  player->saveTrophyProgress(trophy, 0);
  updateSignal.send(std::string(rawValue(trophy)));
  return level;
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
  return levelAfter(it == levels.end() ? BHTrophyType::None
                                       : fromRaw<BHTrophyType>(it->second).value_or(BHTrophyType::None));
}

void BHTrophyManager::repairLevels() {
  auto shown = BHProfile::current();
  for (BHTrophy trophy : allTrophies()) {
    BHTrophyType level = nextLevel(trophy);
    int64_t progress = storedProgress(trophy);
    if (level == BHTrophyType::None || progress < threshold(trophy, level)) continue;
    BHTrophyType reached = level;
    for (; level != BHTrophyType::None && progress >= threshold(trophy, level); level = levelAfter(level)) {
      progress -= threshold(trophy, level);
      reached = level;
    }
    shown->setTrophyLevel(trophy, rawValue(reached));
    shown->saveTrophyProgress(trophy, reached == BHTrophyType::Gold ? 0 : progress);
    updateSignal.send(std::string(rawValue(trophy)));
  }
}
