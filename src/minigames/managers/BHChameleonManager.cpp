#include "minigames/BHChameleonManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue/BHConfig.h"
#include "common/Shared.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHHighContainer.h"

namespace {

constexpr double kMoveDelay = 120;
constexpr double kRestDuration = 900;
// A spot changes only when the player was away (or stayed) longer than this.
constexpr double kSpotChangeGap = 40;

plat::Date getHighDate() {
  auto profile = BHProfile::current();
  return profile ? profile->highContainer->chameleonGetHighDate : plat::Date{};
}

}  // namespace

BHChameleonManager& BHChameleonManager::shared() {
  return game::Shared<BHChameleonManager>::get([] { return new BHChameleonManager(); });
}

void BHChameleonManager::resetShared() { game::Shared<BHChameleonManager>::reset(); }

BHChameleonManager::~BHChameleonManager() {
  // The run loop keeps a valid timer alive; a move must not outlive the manager.
  if (timer_) timer_->invalidate();
}

void BHChameleonManager::startTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  std::weak_ptr<BHChameleonManager> weak = game::Shared<BHChameleonManager>::ifMade();
  timer_ = plat::Timer::schedule(kMoveDelay, false, [weak](plat::Timer&) {
    if (auto manager = weak.lock()) manager->moveToAnotherRoom();
  });
}

void BHChameleonManager::moveToAnotherRoom() {
  std::vector<BHRoom> candidates;
  for (BHRoom room : {BHRoom::Backyard, BHRoom::Locker, BHRoom::Weed}) {
    if (rawValue(room) != rawValue(location)) candidates.push_back(room);
  }
  if (const BHRoom* chosen = plat::Random::shared().pick(candidates)) location = *chosen;
}

void BHChameleonManager::recordPositionUpdate(std::optional<plat::Date> date, std::optional<plat::Date>& field,
                                              bool& flag) {
  const auto previous = field;
  field = date;
  if (!previous || !date) return;
  if (date->sinceEpoch > previous->sinceEpoch + kSpotChangeGap) flag = true;
}

void BHChameleonManager::updatePositionInGym(std::optional<plat::Date> date) {
  recordPositionUpdate(date, lastUpdateDateInGym, shouldUpdatePositionInGym);
}

void BHChameleonManager::updatePositionInBackyard(std::optional<plat::Date> date) {
  recordPositionUpdate(date, lastUpdateDateInBackyard, shouldUpdatePositionInBackyard);
}

bool BHChameleonManager::isReady() const { return getHighDate() + kRestDuration <= plat::now(); }

std::string BHChameleonManager::remainingTimeText() const { return cooldownText(getHighDate(), kRestDuration); }
