#include "profile/CatalogueProfileRules.h"

#include "catalogue/BHLevel.h"
#include "profile/BHProfile.h"

namespace {

BHLevel playerLevel() { return BHProfile::user()->level(); }

}  // namespace

bool isUnlocked(BHRoom room) {
  // The weed room is open without asking anybody.
  if (!unlockItem(room)) return true;
  return isUnlocked(room, BHProfile::user()->items());
}

std::string displayName() { return displayName(playerLevel()); }
std::string xpIconName() { return xpIconName(playerLevel()); }
std::string doorButtonImageName() { return doorButtonImageName(playerLevel()); }
std::string deskButtonImageName() { return deskButtonImageName(playerLevel()); }
