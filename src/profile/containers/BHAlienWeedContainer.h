#pragma once
// The alien pots of the locker room in slot order, and how far the alien portal has opened.
#include <memory>
#include <vector>

#include "catalogue/BHRoom.h"
#include "plants/BHAlienWeed.h"
#include "profile/BHProfile.h"
#include "profile/containers/PotContainers.h"

class BHProfile::BHAlienWeedContainer {
 public:
  std::vector<std::shared_ptr<BHAlienWeed>> alienWeedPots;  // "kAlienWeedPots"
  SavedPots<BHAlienWeed> savedPots;
  BHPortalState portalState = BHPortalState::Closed;  // "kPortalState"
};
