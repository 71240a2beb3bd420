#include "progression/BHTrophy.h"

#include <array>
#include <limits>

#include "common/Helpers.h"
#include "platform/core/Strings.h"

namespace {

struct TrophyRow {
  BHTrophy value;
  std::string_view raw;
  std::string_view gameCenterStem;
  std::array<int64_t, 3> thresholds;  // Bronze, Silver, Gold
  std::array<int64_t, 3> xpRewards;
  std::string_view imageStem;
  std::string_view textStem;  // of the "config" keys "trophy_<stem>_title" and "trophy_<stem>_description"
};

using Trophy = BHTrophy;
// The dabber's cups are the alien vape's pictures and the alien vape's the dab rig's.
constexpr std::array<TrophyRow, 15> kTrophies{{
    {Trophy::None, "None", {}, {}, {}, {}, {}},
    {Trophy::Smoker, "trophy_bh2_smoke", "ROLL_JOINTS", {250, 500, 1000}, {25, 50, 100}, "smoker", "smoker"},
    {Trophy::BongLover, "trophy_bh2_bong", "BONG_LOVER", {250, 500, 1000}, {50, 100, 200}, "bong_lover", "bong_lover"},
    {Trophy::Vaporazer, "trophy_bh2_vape", "VAPORIZER", {250, 500, 1000}, {75, 150, 300}, "vaporizer", "vaporizer"},
    {Trophy::AlienSmoker,
     "trophy_bh2_alien_smoke",
     "ALIEN_SMOKER",
     {150, 300, 600},
     {50, 100, 200},
     "alien_joint",
     "alien_smoker"},
    {Trophy::Dabber, "trophy_bh2_dabber", "DABBER", {150, 300, 600}, {75, 150, 300}, "alien_vape", "dabber"},
    {Trophy::AlienVape,
     "trophy_bh2_alien_vape",
     "ALIEN_VAPER",
     {150, 300, 600},
     {150, 300, 600},
     "alien_dabrig",
     "alien_vape"},
    {Trophy::LadysMan, "trophy_bh2_ladysman", "LADYS_MAN", {100, 200, 300}, {30, 60, 90}, "ladys_man", "ladys_man"},
    {Trophy::MoneyMaker,
     "trophy_bh2_moneymaker",
     "MONEY_MAKER",
     {100000, 500000, 1000000},
     {100, 500, 1000},
     "money_maker",
     "money_maker"},
    {Trophy::Warrior, "trophy_bh2_warrior", "WARRIOR", {50, 100, 200}, {25, 50, 100}, "warrior", "warrior"},
    {Trophy::Respected, "trophy_bh2_respected", "RESPECTED", {50, 100, 200}, {25, 50, 100}, "respected", "respected"},
    {Trophy::Conman, "trophy_bh2_conman", "CONMAN", {10, 20, 40}, {50, 100, 200}, "conman", "conman"},
    {Trophy::WeedDJ, "trophy_bh2_weedj", "WEEDJ", {50, 100, 200}, {25, 50, 100}, "weedj", "weed_dj"},
    {Trophy::Ufologist,
     "trophy_bh2_ufologist",
     "UFOLOGIST",
     {300, 500, 1500},
     {50, 100, 200},
     "ufologist",
     "ufologist"},
    {Trophy::TrueDealer,
     "trophy_bh2_trudealer",
     "TRU_DEALER",
     {500, 1000, 5000},
     {30, 60, 150},
     "tru_dealer",
     "true_dealer"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kTrophies));

}  // namespace

std::string_view rawValue(BHTrophy trophy) { return kTrophies[static_cast<size_t>(trophy)].raw; }

template <>
std::optional<BHTrophy> fromRaw<BHTrophy>(std::string_view raw) {
  return catalogue_detail::findByRaw(kTrophies, raw);
}

template <>
const std::vector<BHTrophy>& allCases<BHTrophy>() {
  static const auto cases = catalogue_detail::valuesOf(kTrophies);
  return cases;
}

int rawValue(BHTrophyType type) { return static_cast<int>(type); }

template <>
std::optional<BHTrophyType> fromRaw<BHTrophyType>(int64_t raw) {
  if (raw < 0 || raw > 3) return std::nullopt;
  return static_cast<BHTrophyType>(raw);
}

template <>
const std::vector<BHTrophyType>& allCases<BHTrophyType>() {
  static const std::vector<BHTrophyType> cases{BHTrophyType::Bronze, BHTrophyType::Silver, BHTrophyType::Gold,
                                               BHTrophyType::None};
  return cases;
}

const std::vector<BHTrophy>& allTrophies() {
  static const std::vector<BHTrophy> trophies(allCases<BHTrophy>().begin() + 1, allCases<BHTrophy>().end());
  return trophies;
}

namespace {

// The row of a trophy that has levels, with the column of a real level; none for None on either side.
const TrophyRow* levelRow(BHTrophy trophy, BHTrophyType level) {
  if (trophy == BHTrophy::None || level == BHTrophyType::None) return nullptr;
  return &kTrophies[static_cast<size_t>(trophy)];
}

}  // namespace

int64_t threshold(BHTrophy trophy, BHTrophyType level) {
  const TrophyRow* row = levelRow(trophy, level);
  return row ? row->thresholds[static_cast<size_t>(level)] : std::numeric_limits<int64_t>::max();
}

int64_t xpReward(BHTrophy trophy, BHTrophyType level) {
  const TrophyRow* row = levelRow(trophy, level);
  return row ? row->xpRewards[static_cast<size_t>(level)] : 0;
}

std::optional<std::string> trophyImageName(BHTrophy trophy, BHTrophyType level) {
  const TrophyRow* row = levelRow(trophy, level);
  if (!row) return std::nullopt;
  constexpr std::array<std::string_view, 3> kSuffixes{"_bronze", "_silver", "_gold"};
  return "trophy_" + std::string(row->imageStem) + std::string(kSuffixes[static_cast<size_t>(level)]);
}

std::optional<std::string> gameCenterId(BHTrophy trophy, BHTrophyType level) {
  const TrophyRow* row = levelRow(trophy, level);
  if (!row) return std::nullopt;
  constexpr std::array<std::string_view, 3> kSuffixes{"_BRONZE", "_SILVER", "_GOLD"};
  return "BH2_" + std::string(row->gameCenterStem) + std::string(kSuffixes[static_cast<size_t>(level)]);
}

std::string title(BHTrophy trophy, BHTrophyType level) {
  const auto& row = kTrophies[static_cast<size_t>(trophy)];
  constexpr std::array<std::string_view, 4> kLevelNames{"Bronze", "Silver", "Gold", "None"};
  const std::string text = trophy == BHTrophy::None
                               ? std::string()
                               : plat::Localizer::shared().text("trophy_" + std::string(row.textStem) + "_title");
  return text + " (" + std::string(kLevelNames[static_cast<size_t>(level)]) + ")";
}

std::string descriptionText(BHTrophy trophy, BHTrophyType level) {
  const int64_t needed = threshold(trophy, level);
  if (trophy == BHTrophy::None) return std::to_string(needed);
  const auto& row = kTrophies[static_cast<size_t>(trophy)];
  return fillingPlaceholders(plat::Localizer::shared().text("trophy_" + std::string(row.textStem) + "_description"),
                             {plat::Value(needed)});
}

int trophyVinylMultiplier(BHVinyl vinyl) {
  // By position: 0 and 1 (None, the BH1 pack) count nothing; each entry below is the multiplier of one position.
  constexpr std::array<int, 28> kByPosition{0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 1,
                                            1, 1, 1, 0, 0, 1, 3, 1, 1, 1, 1, 3, 1, 2};
  const size_t position = static_cast<size_t>(vinyl);
  return position < kByPosition.size() ? kByPosition[position] : 0;
}
