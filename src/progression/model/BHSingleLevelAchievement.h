#pragma once
// The eleven one-off milestones that are also Game Center achievements. Only their fixed data lives here;
// earning them (paying the XP, reporting, the pop-up) belongs to the profile and the achievements screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/BHItem.h"
#include "catalogue/CatalogueEnum.h"

enum class BHSingleLevelAchievement : uint8_t {
  TutorialComplete,
  OpenLockerRoom,
  OpenBackyard,
  OpenHashienda,
  OpenRV,
  OpenSpaceBar,
  OpenSkatersGame,
  OpenBasketballGame,
  Score1000PointsSkaters,
  Score100PointsBasketball,
  Gather500000CashFromWeedMachine,
};

// The Game Center identifier, e.g. "bh2_achievement_open_rv".
std::string_view rawValue(BHSingleLevelAchievement achievement);
template <>
std::optional<BHSingleLevelAchievement> fromRaw<BHSingleLevelAchievement>(std::string_view raw);
template <>
const std::vector<BHSingleLevelAchievement>& allCases<BHSingleLevelAchievement>();

// "sticker_" + the sticker number; the stickers tab shows "shop_" + this name.
std::string stickerName(BHSingleLevelAchievement achievement);
int stickerNumber(BHSingleLevelAchievement achievement);
// Experience paid once when the achievement is earned.
int xpReward(BHSingleLevelAchievement achievement);

// Keys of the strings table "config": identifier + "_title", "_pre_description", "_earned_description".
std::string titleKey(BHSingleLevelAchievement achievement);
std::string preDescriptionKey(BHSingleLevelAchievement achievement);
std::string earnedDescriptionKey(BHSingleLevelAchievement achievement);
// The localised title.
std::string title(BHSingleLevelAchievement achievement);

// The single-level achievement that adding the item earns (the seven room and mini-game unlocks).
std::optional<BHSingleLevelAchievement> achievement(BHItem item);
