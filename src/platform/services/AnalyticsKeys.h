#pragma once
// The defaults keys under which the analytics stand-in keeps its identity on this device. They belong to the
// device, not to a game: a new game or a cloud copy must never replace them, so the profile storage keeps
// them across both (see BHUserProfileStorage).
#include <string_view>

namespace plat::analytics {

// The user id the analytics service reports events under.
inline constexpr std::string_view kUserIdKey = "BH_ANALYTICS_USER_ID";
// The push token last handed to the analytics service.
inline constexpr std::string_view kPushTokenKey = "BH_ANALYTICS_PUSH_TOKEN";

}  // namespace plat::analytics
