#pragma once
// The state of the backyard's weed machine; the machine itself interprets it.
#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "profile/BHProfile.h"

class BHProfile::WeedMachineContainer {
 public:
  plat::Date weedMachineDate = plat::now();  // "weedMachineDate"
  int64_t weedMachineCash = 0;               // "weedMachineCash"
  int64_t weedMachineItemsCount = 0;         // "weedMachineItemsCount"
  int64_t weedMachineState = 0;              // "weedMachineState"
};
