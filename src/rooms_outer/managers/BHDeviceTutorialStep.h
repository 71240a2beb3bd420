#pragma once
// The lesson of one production device, shared by the device rooms' hint hands: its task types in the order the
// player meets them and the tutorial event that opens each step.
#include <vector>

#include "devices/BHDevice.h"
#include "tutorial/BHTutorialEvent.h"
#include "tutorial/BHTutorialTaskType.h"

// Whether the device's lesson is over. The step to do is the first from which on no task type is completed
// yet. A device already in use before any step was done counts its lesson as over (the last task type is
// recorded). Otherwise the step's event goes to the tutorial, unless the device is producing.
bool deviceTutorialStep(const BHDevice& device, const std::vector<BHTutorialTaskType>& tasks,
                        const std::vector<BHTutorialEvent::Kind>& events);
