#include "backend/BHSaveLoadManager.h"

#include "common/Shared.h"
#include "platform/core/Journal.h"
#include "profile/BHProfile.h"

BHSaveLoadManager& BHSaveLoadManager::shared() {
  return game::Shared<BHSaveLoadManager>::get([] { return new BHSaveLoadManager(); });
}

void BHSaveLoadManager::resetShared() { game::Shared<BHSaveLoadManager>::reset(); }

BHSaveLoadManager::~BHSaveLoadManager() {
  if (timer) timer->invalidate();
}

void BHSaveLoadManager::save() {
  if (!BHProfile::isUserShown()) return;
  auto user = BHProfile::user();
  user->setNonce(user->nonce() + 1);
  plat::Journal::shared().record("backend", "save", {{"nonce", user->nonce()}});
}

void BHSaveLoadManager::startAutosave() {
  plat::Journal::shared().record("backend", "reload", {{"nonce", BHProfile::user()->nonce() + 1}});
  if (timer) timer->invalidate();
  timer = plat::Timer::schedule(kAutosaveInterval, true, [](plat::Timer&) { BHSaveLoadManager::shared().save(); });
}
