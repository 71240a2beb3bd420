#pragma once
// The coin-mining racks in order ("kRacks"), at most one of each type. The rack objects are shared with the
// rack manager and the weed room, which change them in place and then have the profile save the list.
#include <memory>
#include <vector>

#include "devices/BHRack.h"
#include "profile/BHProfile.h"

class BHProfile::BHRacksContainer {
 public:
  std::vector<std::shared_ptr<BHRack>> racks;
};
