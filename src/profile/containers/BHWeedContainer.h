#pragma once
// The weed room's pot slots in slot order, the last watering and the strains ever harvested there. The pots are
// shared with the plant managers and screens, which change them in place and then save the list.
#include <memory>
#include <set>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "plants/BHWeed.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "profile/BHProfile.h"
#include "profile/containers/PotContainers.h"

class BHProfile::BHWeedContainer {
 public:
  std::vector<std::shared_ptr<BHWeed>> weedPots;  // "kWeedPots"
  SavedPots<BHWeed> savedPots;
  plat::Date weedLastWatered = plat::now();  // "kWeedLastWatered"
  std::set<BHWeedType> harvestedWeed;        // "kHarvestedWeed"
};
