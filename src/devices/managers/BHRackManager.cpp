#include "devices/BHRackManager.h"

#include <algorithm>

#include "audio/BHSoundManager.h"
#include "common/Shared.h"
#include "platform/core/Clock.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "social/BHFriendsManager.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

std::shared_ptr<BHRack> firstRack(const BHProfile& profile, RackType type) {
  const auto& racks = profile.racksContainer->racks;
  auto it = std::find_if(racks.begin(), racks.end(), [type](const auto& rack) { return rack->type == type; });
  return it == racks.end() ? nullptr : *it;
}

bool racksTutorialDone() {
  return BHProfile::user()->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::Level3);
}

bool standsIdleWithMiners(const BHRack& rack) {
  return !rack.isProducing && rack.state != RackState::ready && rack.minersCount >= 1;
}

}  // namespace

BHRackManager& BHRackManager::shared() {
  return game::Shared<BHRackManager>::get([] { return new BHRackManager(); });
}

void BHRackManager::resetShared() { game::Shared<BHRackManager>::reset(); }

BHRackManager::~BHRackManager() {
  if (rackUpdateTimer_) rackUpdateTimer_->invalidate();
  if (updateTimer_) updateTimer_->invalidate();
}

std::shared_ptr<BHRack> BHRackManager::rack(RackType type) const {
  auto profile = BHProfile::current();
  return profile ? firstRack(*profile, type) : nullptr;
}

int64_t BHRackManager::minersCount(RackType type) const {
  auto found = rack(type);
  return found ? found->minersCount : 0;
}

void BHRackManager::setMiners(RackType type, int64_t count) {
  if (!BHProfile::isUserShown()) return;
  auto player = BHProfile::user();
  if (auto found = firstRack(*player, type)) {
    found->minersCount = count;
    rackUpdated.send(true);
    if (!racksTutorialDone() && !found->isProducing) {
      sendTutorialEvent(BHTutorialEvent::Kind::TapOnRack1);
    }
  }
  int64_t miners = 0;
  for (const auto& each : player->racksContainer->racks) miners += each->minersCount;
  player->setMiners(miners);
  player->announceChanged();
  BHSoundManager::shared().play(BHSound::Deal);
  player->saveRacks();
}

void BHRackManager::startProduction(RackType type) {
  auto found = rack(type);
  if (!found || found->minersCount <= 0) return;
  found->startProduction();
  if (!racksTutorialDone() && type == RackType::right) {
    sendTutorialEvent(BHTutorialEvent::Kind::TapOnRack2);
  }
  startUpdateTimer(1.0);
  found->state = RackState::produce;
  if (!BHProfile::isUserShown()) BHFriendsManager::shared().rackAction(BHProfile::current()->gameId(), *found);
}

void BHRackManager::startUpdateTimer(double interval) {
  if (isUpdateTimerRunning()) return;
  // The timer dies with the manager (see the destructor), so its action may reach the manager directly.
  rackUpdateTimer_ = plat::Timer::schedule(
      interval, true, [this](plat::Timer&) { update(); }, plat::Mode::Common);
}

void BHRackManager::update() {
  auto profile = BHProfile::current();
  if (!profile) return;
  const plat::Date now = plat::now();
  for (const auto& each : profile->racksContainer->racks) {
    if (each->isProducing && each->startDate && now - *each->startDate >= BHRack::kProductionSeconds) {
      each->state = RackState::ready;
    }
    rackUpdated.send(true);
  }
  profile->saveRacks();
  const auto& racks = profile->racksContainer->racks;
  const bool producing = std::any_of(racks.begin(), racks.end(), [](const auto& each) { return each->isProducing; });
  if (!producing && rackUpdateTimer_) {
    rackUpdateTimer_->invalidate();
    rackUpdateTimer_.reset();
  }
}

void BHRackManager::armReminders() {
  auto shown = BHProfile::current();
  if (!shown) return;
  for (const auto& own : BHProfile::user()->racksContainer->racks) {
    auto found = firstRack(*shown, own->type);
    if (found && standsIdleWithMiners(*found) && remindForRacks_.empty()) {
      remindForRacks_.emplace(found->type, plat::now().sinceEpoch + kReminderDelay);
    }
  }
  if (remindForRacks_.empty() || updateTimer_) return;
  updateTimer_ = plat::Timer::schedule(
      1.0, true, [this, next = *remindForRacks_.begin()](plat::Timer&) { remind(next.first, next.second); },
      plat::Mode::Default);
}

void BHRackManager::remind(RackType type, double due) {
  if (due >= plat::now().sinceEpoch) return;
  auto found = rack(type);
  if (!found || !standsIdleWithMiners(*found)) return;
  sendTutorialEvent(BHTutorialEvent::Kind::RackStartNeded);
  resetTimers();
}

void BHRackManager::resetTimers() {
  remindForRacks_.clear();
  if (updateTimer_) {
    updateTimer_->invalidate();
    updateTimer_.reset();
  }
  armReminders();
}
