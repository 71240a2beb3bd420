#pragma once
// The player's standing as analytics events of the app shell report it.
#include "platform/core/Value.h"

class BHProfile;

// "userLevel" (the level's raw value), "userXP" (experience within the level), "userScore" (free plus saved
// cash).
plat::Value::Dict playerEventParameters(const BHProfile& profile);
