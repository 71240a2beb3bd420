#include "backend/BHSaveLoadManager.h"

#include "platform/core/Journal.h"
#include "profile/BHProfile.h"

namespace {

std::unique_ptr<BHSaveLoadManager>& instance() {
  static auto* manager = new std::unique_ptr<BHSaveLoadManager>();
  return *manager;
}

}  // namespace

BHSaveLoadManager& BHSaveLoadManager::shared() {
  auto& manager = instance();
  if (!manager) manager.reset(new BHSaveLoadManager());
  return *manager;
}

void BHSaveLoadManager::resetShared() {
  if (auto& manager = instance(); manager && manager->timer) manager->timer->invalidate();
  instance().reset();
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
