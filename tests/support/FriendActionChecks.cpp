#include "support/FriendActionChecks.h"

#include <string>

#include "platform/core/Journal.h"

namespace testing_support {

std::vector<int64_t> deviceStatesSent(DeviceType type) {
  std::vector<int64_t> states;
  for (const auto& entry : plat::Journal::shared().entries("friend_action")) {
    auto device = entry.args.find("set_device_state");
    auto state = entry.args.find("state");
    if (device == entry.args.end() || state == entry.args.end()) continue;
    const auto* name = device->second.getIf<std::string>();
    const auto* code = state->second.getIf<int64_t>();
    if (name && code && *name == key(type)) states.push_back(*code);
  }
  return states;
}

}  // namespace testing_support
