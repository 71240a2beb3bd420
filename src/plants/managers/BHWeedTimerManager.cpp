#include "plants/BHWeedTimerManager.h"

#include "platform/core/Dispatch.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/BHBackyardWeedManager.h"
#include "plants/BHBasementWeedManager.h"
#include "plants/BHWeedManager.h"

namespace {

std::unique_ptr<BHWeedTimerManager>& instance() {
  static std::unique_ptr<BHWeedTimerManager> manager;
  return manager;
}

}  // namespace

BHWeedTimerManager& BHWeedTimerManager::shared() {
  auto& manager = instance();
  if (!manager) manager.reset(new BHWeedTimerManager());
  return *manager;
}

void BHWeedTimerManager::resetShared() {
  auto& manager = instance();
  if (manager && manager->timer) manager->timer->invalidate();
  manager.reset();
}

void BHWeedTimerManager::update() {
  BHWeedManager::shared().update();
  BHBasementWeedManager::shared().update();
  BHBackyardWeedManager::shared().update();
  BHAlienWeedManager::shared().update();
}

void BHWeedTimerManager::start() {
  if (timer) return;
  timer = plat::Timer::schedule(TickInterval, true, [](plat::Timer&) { update(); }, plat::Mode::Common);
  update();
  plat::dispatch::mainAfter(TickInterval / 2, [] { update(); });
}
