#include "devices/BHEdiblesManager.h"

#include "common/Shared.h"

BHEdiblesManager& BHEdiblesManager::shared() {
  return game::Shared<BHEdiblesManager>::get([] { return new BHEdiblesManager(); });
}

void BHEdiblesManager::resetShared() { game::Shared<BHEdiblesManager>::reset(); }

BHEdiblesManager::~BHEdiblesManager() {
  if (timer_) timer_->invalidate();
}

void BHEdiblesManager::startDevicesTimer(double interval) {
  if (timer_ && timer_->isValid()) return;
  // The timer dies with the manager (see the destructor), so its action may reach the manager directly.
  timer_ = plat::Timer::schedule(
      interval, true, [this](plat::Timer&) { devicesUpdatedSubject.send(true); }, plat::Mode::Common);
}
