#include "liveops/BHAdsTrackingManager.h"

#include "catalogue/BHConfig.h"
#include "common/Shared.h"
#include "platform/core/Defaults.h"
#include "platform/services/System.h"

BHAdsTrackingManagerType& BHAdsTrackingManager::shared() {
  return game::Shared<BHAdsTrackingManager>::get([] { return new BHAdsTrackingManager(); });
}

bool BHAdsTrackingManager::checkVersionChanged() {
  auto& defaults = plat::Defaults::standard();
  const auto step = defaults.getObject("WelcomeStepIndex");
  const bool hasWelcomeStep = step && step->is<int64_t>();
  const auto stored = defaults.getString(KeyFullVersion);
  const std::string& current = BHConfig::versionText();
  defaults.setString(KeyFullVersion, current);
  if (!stored) return hasWelcomeStep;
  return *stored != current;
}

bool BHAdsTrackingManager::shouldGatherConsent() {
  if (plat::Defaults::standard().getBool(KeyEEAGathered)) return false;
  return plat::Tracking::status() == plat::Tracking::Status::Authorized;
}
