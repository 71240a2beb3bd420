#include "devices/BHHashiendaManager.h"

#include <algorithm>
#include <cmath>

#include "catalogue/BHConfig.h"
#include "platform/core/Clock.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHHighContainer.h"

BHHashiendaManager& BHHashiendaManager::shared() {
  static BHHashiendaManager manager;  // stateless: nothing to reset between tests
  return manager;
}

std::string BHHashiendaManager::remainingTimeText() const {
  const plat::Date now = plat::now();
  const plat::Date base = std::min(BHProfile::current()->highContainer->hashiendaGetHighDate, now);
  const double seconds = std::ceil((base + kRechargeSeconds - now) / 10) * 10;
  return durationText(seconds);
}
