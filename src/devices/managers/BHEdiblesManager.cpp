#include "devices/BHEdiblesManager.h"

namespace {

std::unique_ptr<BHEdiblesManager>& instance() {
  static std::unique_ptr<BHEdiblesManager> manager;
  return manager;
}

}  // namespace

BHEdiblesManager& BHEdiblesManager::shared() {
  if (!instance()) instance().reset(new BHEdiblesManager());
  return *instance();
}

void BHEdiblesManager::resetShared() { instance().reset(); }

BHEdiblesManager::~BHEdiblesManager() {
  if (timer_) timer_->invalidate();
}

void BHEdiblesManager::startDevicesTimer(double interval) {
  if (timer_ && timer_->isValid()) return;
  // The timer dies with the manager (see the destructor), so its action may reach the manager directly.
  timer_ = plat::Timer::schedule(
      interval, true, [this](plat::Timer&) { devicesUpdatedSubject.send(true); }, plat::Mode::Common);
}
