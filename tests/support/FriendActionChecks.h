#pragma once
// What a visited friend's copy was told: the friend actions are journalled (channel "friend_action") with their
// bodies as they go to the backend.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/DeviceType.h"

namespace testing_support {

// The state codes sent for the device ("set_device_state"), in the order they went.
std::vector<int64_t> deviceStatesSent(DeviceType type);
// The ingredients sent for the device ("ingredient"), by their raw names, in the order they went.
std::vector<std::string> ingredientsSent(DeviceType type);

}  // namespace testing_support
