#include "devices/BHRackManager.h"

#include "common/Shared.h"
#include "devices/BHRack.h"
#include "platform/core/Clock.h"
#include "profile/containers/BHRacksContainer.h"

BHRackManager& BHRackManager::shared() {
  return game::Shared<BHRackManager>::get([] { return new BHRackManager(); });
}

void BHRackManager::resetShared() { game::Shared<BHRackManager>::reset(); }

BHRackManager::~BHRackManager() {
  if (rackUpdateTimer_) rackUpdateTimer_->invalidate();
}

void BHRackManager::startUpdateTimer(double interval) {
  if (rackUpdateTimer_ && rackUpdateTimer_->isValid()) return;
  // The timer dies with the manager (see the destructor), so its action may reach the manager directly.
  rackUpdateTimer_ = plat::Timer::schedule(
      interval, true, [this](plat::Timer&) { update(); }, plat::Mode::Common);
}

void BHRackManager::update() {
  auto profile = BHProfile::current();
  if (!profile) return;
  const plat::Date now = plat::now();
  for (const auto& rack : profile->racksContainer->racks) {
    if (rack->isProducing && rack->startDate &&
        now.sinceEpoch - rack->startDate->sinceEpoch >= BHRack::kProductionSeconds)
      rack->state = RackState::ready;
    rackUpdated.send(true);
  }
  profile->saveRacks();
  bool producing = false;
  for (const auto& rack : profile->racksContainer->racks) producing = producing || rack->isProducing;
  if (!producing && rackUpdateTimer_) {
    rackUpdateTimer_->invalidate();
    rackUpdateTimer_.reset();
  }
}
