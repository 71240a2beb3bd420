#pragma once
// The products made in the production devices, one count per kind, the devices the player owns (one per owned
// device item), and whether the spaceship is fuelled.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "catalogue/BHEdible.h"
#include "devices/BHDevice.h"
#include "profile/BHProfile.h"

class BHProfile::BHEdiblesContainer {
 public:
  // "kEdibles": edible id -> count. A product with no stock has no entry.
  std::map<BHEdible, int64_t> edibles;
  // "kDevices", in list order. The objects are shared with the devices manager and screens, which change them
  // in place and then call saveDevices().
  std::vector<std::shared_ptr<BHDevice>> devices;
  bool spaceshipReady = false;  // "kSpaceship"
};
