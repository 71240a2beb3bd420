#pragma once
// What the outer rooms pay the player for their productions and trips, always into the player's own profile.
#include <cstdint>

#include "catalogue/BHLevel.h"

// The experience a warp trip gives at the player's level: it grows with the level, one fixed amount per level.
int64_t warpXpReward(BHLevel level);

// Experience and high for the player, whatever profile is shown: the playing record adds its share of the
// experience to the vinyl counter, the value keys are written, the profile announces itself and the tasks
// see the change; with `floats` the gains rise as labels. High follows the profile's rules (it is never
// lowered while the rasta bonus runs).
void gainForPlayer(int64_t xp, int64_t high, bool floats);
