#pragma once
// The basement's hash-pot slots in slot order, the last watering and the strains ever harvested there.
#include <memory>
#include <set>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHBasementWeed.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "profile/BHProfile.h"
#include "profile/containers/PotContainers.h"

class BHProfile::BHBasementWeedContainer {
 public:
  std::vector<std::shared_ptr<BHBasementWeed>> weedPots;  // "kBasementWeedPots"
  SavedPots<BHBasementWeed> savedPots;
  plat::Date weedLastWatered = plat::now();    // "kBasementWeedLastWatered"
  std::set<BHBasementWeedType> harvestedWeed;  // "kBasementHarvestedWeed"
};
