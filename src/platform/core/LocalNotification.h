#pragma once
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace plat {

// A notification scheduled on the device for later (services/LocalNotifications keeps and delivers
// them; a launch may carry one).
struct LocalNotification {
  std::string id{};  // empty: one is made when it is scheduled
  std::string title{}, body{}, category{};
  Value::Dict userInfo{};  // kept as JSON: dates come back as seconds, data as base64 text
  Date fireDate{};
  // When set, the fire date is a wall-clock time: taken in the zone current at scheduling and shown at that
  // same wall time in whatever zone is current later. Without it the fire date is an absolute instant.
  std::optional<std::string> timeZone{};
  std::optional<std::string> sound{};

  bool operator==(const LocalNotification&) const = default;
};

}  // namespace plat
