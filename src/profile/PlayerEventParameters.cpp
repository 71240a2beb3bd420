#include "profile/PlayerEventParameters.h"

#include "catalogue/BHLevel.h"
#include "profile/BHProfile.h"

plat::Value::Dict playerEventParameters(const BHProfile& profile) {
  return {
      {"userLevel", int64_t{rawValue(profile.level())}}, {"userXP", profile.xp()}, {"userScore", profile.totalCash()}};
}
