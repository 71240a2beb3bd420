#pragma once
// The gifts this player has received ("kGifts"). They join the profile with the gift model; until then a
// profile has none and a stored "kGifts" stays untouched.
#include "profile/BHProfile.h"

class BHProfile::BHGiftsContainer {};
