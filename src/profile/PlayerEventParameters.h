#pragma once
// The player's standing as the analytics events of every subsystem report it.
#include <cstdint>

#include "platform/core/Value.h"

class BHProfile;

// "userLevel" (the level's raw value), "userXP" (experience within the level), "userScore" (free plus saved
// cash).
plat::Value::Dict playerEventParameters(const BHProfile& profile);
// "thumbUserDaysInGame": whole days from the first session (seconds since 1970) to now, rounded up.
int64_t daysInGame(double firstSessionDate);
