#include "progression/BHSingleLevelAchievement.h"

#include <array>

#include "platform/core/Strings.h"

namespace {

struct Row {
  BHSingleLevelAchievement value;
  std::string_view raw;
  int sticker;
  int xp;
};

using A = BHSingleLevelAchievement;
// The last identifier says 10000 while the achievement asks for 500000: the identifier is Game Center's and
// stays as registered there.
constexpr std::array<Row, 11> kRows{{
    {A::TutorialComplete, "bh2_achievement_tutorial_complete", 10, 0},
    {A::OpenLockerRoom, "bh2_achievement_open_lockerroom", 5, 25},
    {A::OpenBackyard, "bh2_achievement_open_backyard", 1, 25},
    {A::OpenHashienda, "bh2_achievement_open_hashienda", 4, 25},
    {A::OpenRV, "bh2_achievement_open_rv", 6, 25},
    {A::OpenSpaceBar, "bh2_achievement_open_spacebar", 9, 25},
    {A::OpenSkatersGame, "bh2_achievement_open_skaters", 8, 25},
    {A::OpenBasketballGame, "bh2_achievement_open_basketball", 3, 25},
    {A::Score1000PointsSkaters, "bh2_achievement_score_1000_points_skaters", 7, 50},
    {A::Score100PointsBasketball, "bh2_achievement_score_100_points_basketball", 2, 50},
    {A::Gather500000CashFromWeedMachine, "bh2_achievement_gather_10000_weed_machine", 11, 100},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kRows));

const Row& row(A achievement) { return kRows[static_cast<size_t>(achievement)]; }

}  // namespace

std::string_view rawValue(BHSingleLevelAchievement achievement) { return row(achievement).raw; }

template <>
std::optional<BHSingleLevelAchievement> fromRaw<BHSingleLevelAchievement>(std::string_view raw) {
  return catalogue_detail::findByRaw(kRows, raw);
}

template <>
const std::vector<BHSingleLevelAchievement>& allCases<BHSingleLevelAchievement>() {
  static const std::vector<BHSingleLevelAchievement> all = catalogue_detail::valuesOf(kRows);
  return all;
}

int stickerNumber(BHSingleLevelAchievement achievement) { return row(achievement).sticker; }

std::string stickerName(BHSingleLevelAchievement achievement) {
  return "sticker_" + std::to_string(stickerNumber(achievement));
}

int xpReward(BHSingleLevelAchievement achievement) { return row(achievement).xp; }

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
