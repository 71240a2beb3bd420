#pragma once
// The products made in the production devices, one count per kind, and whether the spaceship is fuelled. The
// devices themselves join this container with the device model.
#include <cstdint>
#include <map>

#include "devices/BHEdible.h"
#include "profile/BHProfile.h"

class BHProfile::BHEdiblesContainer {
 public:
  // "kEdibles": edible id -> count. A product with no stock has no entry.
  std::map<BHEdible, int64_t> edibles;
  bool spaceshipReady = false;  // "kSpaceship"
};
