#pragma once
// Catalogue look-ups answered for the player: they read the player's own profile (BHProfile::user()), never the
// shown one, so a visit to a friend's farm changes none of them.
#include <string>

#include "catalogue/BHRoom.h"

// isUnlocked(room, items) with the items of the player's own profile.
bool isUnlocked(BHRoom room);
// displayName, xpIconName, doorButtonImageName and deskButtonImageName of the player's own level, which the
// dashboard shows also during a visit to a friend.
std::string displayName();
std::string xpIconName();
std::string doorButtonImageName();
std::string deskButtonImageName();
