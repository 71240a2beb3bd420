#include "profile/BHProfileViewModel.h"

#include <algorithm>

#include "catalogue/BHCustomize.h"
#include "platform/core/Defaults.h"
#include "platform/services/Attribution.h"
#include "profile/BHModelEffects.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"

BHProfileViewModel::BHProfileViewModel() {
  auto player = BHProfile::user();
  selectedAvatarName = player->avatar();
  // Ashley and the medal avatars are never offered as ordinary avatars.
  for (BHAvatarType avatar : allCases<BHAvatarType>()) {
    switch (avatar) {
      case BHAvatarType::Ashley:
      case BHAvatarType::ConeheadBronze:
      case BHAvatarType::ConeheadSilver:
      case BHAvatarType::ConeheadGold: break;
      default: avatarsToShow.push_back(avatar);
    }
  }
  for (BHCustomize medal : {BHCustomize::avatarBronze, BHCustomize::avatarSilver, BHCustomize::avatarGold}) {
    if (player->isCustomizeOwned(medal)) avatarsToShow.insert(avatarsToShow.begin(), *medalAvatar(medal));
  }
}

std::optional<size_t> BHProfileViewModel::selectedAvatarIndex() const {
  auto it = std::find_if(avatarsToShow.begin(), avatarsToShow.end(),
                         [&](BHAvatarType avatar) { return rawValue(avatar) == selectedAvatarName; });
  if (it == avatarsToShow.end()) return std::nullopt;
  return static_cast<size_t>(it - avatarsToShow.begin());
}

void BHProfileViewModel::logSocialProfile(const std::string& name, const std::string& avatar) {
  auto player = BHProfile::user();
  plat::Value::Dict parameters = playerEventParameters(*player);
  parameters["socialName"] = name;
  parameters["socialAvatarID"] = avatar;
  parameters["socialID"] = plat::Defaults::standard().getString("KSocialId").value_or("");
  sendEffect(model_effect::Analytics{"socialProfileSet", true, std::move(parameters)});
  plat::AttributionService::shared().logEvent("socialProfileSet");
}
