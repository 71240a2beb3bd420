#include "profile/PlayerEventParameters.h"

#include <cmath>

#include "catalogue/BHLevel.h"
#include "platform/core/Clock.h"
#include "profile/BHProfile.h"

plat::Value::Dict playerEventParameters(const BHProfile& profile) {
  return {
      {"userLevel", int64_t{rawValue(profile.level())}}, {"userXP", profile.xp()}, {"userScore", profile.totalCash()}};
}

int64_t daysInGame(double firstSessionDate) {
  return static_cast<int64_t>(std::ceil((plat::now().sinceEpoch - firstSessionDate) / 86'400.0));
}
