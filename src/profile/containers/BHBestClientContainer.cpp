#include "profile/containers/BHBestClientContainer.h"

#include "platform/core/Defaults.h"
#include "profile/ProfileValueReading.h"

void BHProfile::loadBestClientContainer() {
  auto& best = *bestClientContainer;
  best.bestClientName = storage().stringForKey("kBestClientName").value_or("");
  if (auto log = plat::Defaults::standard().getString("kBestCustomersArray")) {
    best.clientsArray = profile_values::splitList(*log, ',');
  }
}
