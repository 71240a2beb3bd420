#include "plants/BHWeedTimerManager.h"

#include <algorithm>

#include "common/Shared.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/BHBackyardWeedManager.h"
#include "plants/BHBasementWeedManager.h"
#include "plants/BHWeedManager.h"
#include "plants/PlantManagerSupport.h"
#include "platform/core/Dispatch.h"
#include "profile/BHProfile.h"

BHWeedTimerManager& BHWeedTimerManager::shared() {
  return game::Shared<BHWeedTimerManager>::get([] { return new BHWeedTimerManager(); });
}

void BHWeedTimerManager::resetShared() { game::Shared<BHWeedTimerManager>::reset(); }

BHWeedTimerManager::~BHWeedTimerManager() {
  if (timer) timer->invalidate();
}

double BHWeedTimerManager::updateRooms(double now) {
  double until = BHWeedManager::shared().update(now);
  until = std::min(until, BHBasementWeedManager::shared().update(now));
  until = std::min(until, BHBackyardWeedManager::shared().update(now));
  return std::min(until, BHAlienWeedManager::shared().update(now));
}

void BHWeedTimerManager::update() { updateRooms(plant_managers::nowSeconds()); }

void BHWeedTimerManager::tick() {
  const double now = plant_managers::nowSeconds();
  const BHProfile* shown = &BHProfile::shown();
  const uint64_t revision = plant_growth::potsRevision();
  if (now < rest_.until && now >= rest_.from && shown == rest_.shown && revision == rest_.revision) return;
  // The count is the one from before the update's own saves, so the tick after an update that changed pots looks
  // at them all again.
  rest_ = {shown, revision, now, updateRooms(now)};
}

void BHWeedTimerManager::start() {
  if (timer) return;
  timer = plat::Timer::schedule(
      TickInterval, true, [](plat::Timer&) { shared().tick(); }, plat::Mode::Common);
  update();
  plat::dispatch::mainAfter(TickInterval / 2, [] { update(); });
}
