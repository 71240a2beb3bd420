#pragma once
// The coin-mining racks ("kRacks"). They join the profile with the rack model; until then a profile has none.
#include "profile/BHProfile.h"

class BHProfile::BHRacksContainer {};
