#pragma once
// The backyard's beds in slot order and their last watering.
#include <memory>
#include <vector>

#include "plants/BHBackyardWeed.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "profile/BHProfile.h"
#include "profile/containers/PotContainers.h"

class BHProfile::BHBackyardWeedContainer {
 public:
  std::vector<std::shared_ptr<BHBackyardWeed>> weedPots;  // "kBackyardWeedPots"
  SavedPots<BHBackyardWeed> savedPots;
  plat::Date backyardWeedLastWatered = plat::now();  // "kBackyardWeedLastWatered"
};
