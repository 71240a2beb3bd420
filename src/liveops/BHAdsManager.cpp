#include "liveops/BHAdsManager.h"

#include "app/GamePause.h"
#include "audio/BHSoundManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "platform/services/Ads.h"

namespace {

std::unique_ptr<BHAdsManager>& instance() {
  static auto* manager = new std::unique_ptr<BHAdsManager>();
  return *manager;
}

}  // namespace

BHAdsManager& BHAdsManager::shared() {
  auto& manager = instance();
  if (!manager) manager.reset(new BHAdsManager());
  return *manager;
}

void BHAdsManager::resetShared() { instance().reset(); }

BHAdsManager::BHAdsManager() {
  plat::AdService::shared().initialize(plat::Settings::shared().get("liveops.ads.sdkKey", ""));
}

void BHAdsManager::setAdPlaying(bool playing) {
  adPlaying_ = playing;
  adIsPlaying = playing;
  pauseOrResumeGame();
  auto& sound = BHSoundManager::shared();
  if (playing) {
    sound.pauseVinyl();
    if (sound.backgroundPlayer) sound.backgroundPlayer->pause();
    sound.pauseJukebox();
    sound.pauseLoopedEffects();
  } else {
    sound.resumeVinyl();
    sound.resumeBackgroundMusic();
    sound.resumeJukebox();
    sound.resumeLoopedEffects();
  }
}

void BHAdsManager::stampLastAdTime() {
  auto& defaults = plat::Defaults::standard();
  defaults.set("AppAD_shown_time_key", plat::now().sinceEpoch);
  defaults.synchronize();
}
