#pragma once
// What the profile screen needs to let the player change the name and avatar friends see. Always about the
// player's own profile, also during a visit; filled once at creation.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/BHAvatarType.h"

class BHProfileViewModel {
 public:
  // The player's avatar, and the avatars on offer: the challenge medal avatars the player owns first (gold,
  // silver, bronze), then every ordinary avatar.
  BHProfileViewModel();

  std::vector<BHAvatarType> avatarsToShow;
  std::string selectedAvatarName;

  // The position of the selected avatar among avatarsToShow; none when it is not offered.
  std::optional<size_t> selectedAvatarIndex() const;
  // Records that the player set a new name and avatar ("socialProfileSet", to analytics and attribution).
  static void logSocialProfile(const std::string& name, const std::string& avatar);
};
