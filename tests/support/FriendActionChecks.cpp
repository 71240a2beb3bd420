#include "support/FriendActionChecks.h"

#include <string>
#include <string_view>

#include "platform/core/Journal.h"

namespace testing_support {

namespace {

// The values under `valueKey` of the friend actions that name the device under `deviceKey`, in the order they went.
template <class T>
std::vector<T> sentFor(DeviceType type, std::string_view deviceKey, std::string_view valueKey) {
  std::vector<T> values;
  for (const auto& entry : plat::Journal::shared().entries("friend_action")) {
    auto device = entry.args.find(std::string(deviceKey));
    auto value = entry.args.find(std::string(valueKey));
    if (device == entry.args.end() || value == entry.args.end()) continue;
    const auto* name = device->second.getIf<std::string>();
    const auto* sent = value->second.getIf<T>();
    if (name && sent && *name == key(type)) values.push_back(*sent);
  }
  return values;
}

}  // namespace

std::vector<int64_t> deviceStatesSent(DeviceType type) { return sentFor<int64_t>(type, "set_device_state", "state"); }

std::vector<std::string> ingredientsSent(DeviceType type) {
  return sentFor<std::string>(type, "device_type", "ingredient");
}

}  // namespace testing_support
