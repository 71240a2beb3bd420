#include "progression/BHSingleLevelAchievement.h"

#include <array>

#include "platform/core/Strings.h"

namespace {

struct AchievementRow {
  BHSingleLevelAchievement value;
  std::string_view raw;
  int sticker;
  int xp;
};

using Achievement = BHSingleLevelAchievement;
// The last identifier says 10000 while the achievement asks for 500000: the identifier is Game Center's and
// stays as registered there.
constexpr std::array<AchievementRow, 11> kAchievementRows{{
    {Achievement::TutorialComplete, "bh2_achievement_tutorial_complete", 10, 0},
    {Achievement::OpenLockerRoom, "bh2_achievement_open_lockerroom", 5, 25},
    {Achievement::OpenBackyard, "bh2_achievement_open_backyard", 1, 25},
    {Achievement::OpenHashienda, "bh2_achievement_open_hashienda", 4, 25},
    {Achievement::OpenRV, "bh2_achievement_open_rv", 6, 25},
    {Achievement::OpenSpaceBar, "bh2_achievement_open_spacebar", 9, 25},
    {Achievement::OpenSkatersGame, "bh2_achievement_open_skaters", 8, 25},
    {Achievement::OpenBasketballGame, "bh2_achievement_open_basketball", 3, 25},
    {Achievement::Score1000PointsSkaters, "bh2_achievement_score_1000_points_skaters", 7, 50},
    {Achievement::Score100PointsBasketball, "bh2_achievement_score_100_points_basketball", 2, 50},
    {Achievement::Gather500000CashFromWeedMachine, "bh2_achievement_gather_10000_weed_machine", 11, 100},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kAchievementRows));

const AchievementRow& achievementRow(Achievement achievement) {
  return kAchievementRows[static_cast<size_t>(achievement)];
}

}  // namespace

std::string_view rawValue(BHSingleLevelAchievement achievement) { return achievementRow(achievement).raw; }

template <>
std::optional<BHSingleLevelAchievement> fromRaw<BHSingleLevelAchievement>(std::string_view raw) {
  return catalogue_detail::findByRaw(kAchievementRows, raw);
}

template <>
const std::vector<BHSingleLevelAchievement>& allCases<BHSingleLevelAchievement>() {
  static const std::vector<BHSingleLevelAchievement> all = catalogue_detail::valuesOf(kAchievementRows);
  return all;
}

int stickerNumber(BHSingleLevelAchievement achievement) { return achievementRow(achievement).sticker; }

std::string stickerName(BHSingleLevelAchievement achievement) {
  return "sticker_" + std::to_string(stickerNumber(achievement));
}

int xpReward(BHSingleLevelAchievement achievement) { return achievementRow(achievement).xp; }

std::string titleKey(BHSingleLevelAchievement achievement) { return std::string(rawValue(achievement)) + "_title"; }

std::string preDescriptionKey(BHSingleLevelAchievement achievement) {
  return std::string(rawValue(achievement)) + "_pre_description";
}

std::string earnedDescriptionKey(BHSingleLevelAchievement achievement) {
  return std::string(rawValue(achievement)) + "_earned_description";
}

std::string title(BHSingleLevelAchievement achievement) {
  return plat::Localizer::shared().text(titleKey(achievement));
}

std::optional<BHSingleLevelAchievement> achievement(BHItem item) {
  using A = BHSingleLevelAchievement;
  switch (item) {
    case BHItem::Key: return A::OpenLockerRoom;
    case BHItem::Cutters: return A::OpenBackyard;
    case BHItem::BasementLevelLock: return A::OpenHashienda;
    case BHItem::Rv: return A::OpenRV;
    case BHItem::Spaceship: return A::OpenSpaceBar;
    case BHItem::SkatersGame: return A::OpenSkatersGame;
    case BHItem::BasketballGame: return A::OpenBasketballGame;
    default: return std::nullopt;
  }
}
