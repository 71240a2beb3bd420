#include "plants/BHWeedTimerManager.h"

#include "common/Shared.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/BHBackyardWeedManager.h"
#include "plants/BHBasementWeedManager.h"
#include "plants/BHWeedManager.h"
#include "plants/PlantManagerSupport.h"
#include "platform/core/Dispatch.h"

BHWeedTimerManager& BHWeedTimerManager::shared() {
  return game::Shared<BHWeedTimerManager>::get([] { return new BHWeedTimerManager(); });
}

void BHWeedTimerManager::resetShared() { game::Shared<BHWeedTimerManager>::reset(); }

BHWeedTimerManager::~BHWeedTimerManager() {
  if (timer) timer->invalidate();
}

void BHWeedTimerManager::update() {
  const double now = plant_managers::nowSeconds();
  BHWeedManager::shared().update(now);
  BHBasementWeedManager::shared().update(now);
  BHBackyardWeedManager::shared().update(now);
  BHAlienWeedManager::shared().update(now);
}

void BHWeedTimerManager::start() {
  if (timer) return;
  timer = plat::Timer::schedule(
      TickInterval, true, [](plat::Timer&) { update(); }, plat::Mode::Common);
  update();
  plat::dispatch::mainAfter(TickInterval / 2, [] { update(); });
}
