#pragma once
// What a change of the devices and racks asks of their managers: the one-second timers and the change
// broadcasts. The model sends one effect on deviceEffects() when it is due, and app wires every kind to the
// manager that carries it out. Delivery is synchronous, so the effects keep the order of the sends.
#include <variant>

#include "platform/core/Subjects.h"

namespace device_effect {

struct DevicesTimer {
  double interval = 0;
};
struct DevicesChanged {};
struct RackTimer {
  double interval = 0;
};
struct RackChanged {};

}  // namespace device_effect

using BHDeviceEffect = std::variant<device_effect::DevicesTimer, device_effect::DevicesChanged,
                                    device_effect::RackTimer, device_effect::RackChanged>;

// Lives as long as the process; its subscribers stay through every reset of the model.
plat::PassthroughSubject<BHDeviceEffect>& deviceEffects();
