#include "progression/BHTrophy.h"

#include <array>
#include <limits>

namespace {

struct TrophyRow {
  BHTrophy value;
  std::string_view raw;
  std::string_view gameCenterStem;
  std::array<int64_t, 3> thresholds;  // Bronze, Silver, Gold
  std::string_view imageStem;
};

using Trophy = BHTrophy;
constexpr std::array<TrophyRow, 15> kTrophies{{
    {Trophy::None, "None", {}, {}},
    {Trophy::Smoker, "trophy_bh2_smoke", "ROLL_JOINTS", {250, 500, 1000}, "smoker"},
    {Trophy::BongLover, "trophy_bh2_bong", "BONG_LOVER", {250, 500, 1000}, "bong_lover"},
    {Trophy::Vaporazer, "trophy_bh2_vape", "VAPORIZER", {250, 500, 1000}, "vaporizer"},
    {Trophy::AlienSmoker, "trophy_bh2_alien_smoke", "ALIEN_SMOKER", {150, 300, 600}, "alien_smoker"},
    {Trophy::Dabber, "trophy_bh2_dabber", "DABBER", {150, 300, 600}, "dabber"},
    {Trophy::AlienVape, "trophy_bh2_alien_vape", "ALIEN_VAPER", {150, 300, 600}, "alien_vape"},
    {Trophy::LadysMan, "trophy_bh2_ladysman", "LADYS_MAN", {100, 200, 300}, "ladys_man"},
    {Trophy::MoneyMaker, "trophy_bh2_moneymaker", "MONEY_MAKER", {100000, 500000, 1000000}, "money_maker"},
    {Trophy::Warrior, "trophy_bh2_warrior", "WARRIOR", {50, 100, 200}, "warrior"},
    {Trophy::Respected, "trophy_bh2_respected", "RESPECTED", {50, 100, 200}, "respected"},
    {Trophy::Conman, "trophy_bh2_conman", "CONMAN", {10, 20, 40}, "conman"},
    {Trophy::WeedDJ, "trophy_bh2_weedj", "WEEDJ", {50, 100, 200}, "weed_dj"},
    {Trophy::Ufologist, "trophy_bh2_ufologist", "UFOLOGIST", {300, 500, 1500}, "ufologist"},
    {Trophy::TrueDealer, "trophy_bh2_trudealer", "TRU_DEALER", {500, 1000, 5000}, "tru_dealer"},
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

int64_t threshold(BHTrophy trophy, BHTrophyType level) {
  if (trophy == BHTrophy::None || level == BHTrophyType::None) return std::numeric_limits<int64_t>::max();
  return kTrophies[static_cast<size_t>(trophy)].thresholds[static_cast<size_t>(level)];
}

std::optional<std::string> trophyImageName(BHTrophy trophy, BHTrophyType level) {
  if (trophy == BHTrophy::None || level == BHTrophyType::None) return std::nullopt;
  constexpr std::array<std::string_view, 3> kSuffixes{"_bronze", "_silver", "_gold"};
  return "trophy_" + std::string(kTrophies[static_cast<size_t>(trophy)].imageStem) +
         std::string(kSuffixes[static_cast<size_t>(level)]);
}

std::optional<std::string> gameCenterId(BHTrophy trophy, BHTrophyType level) {
  if (trophy == BHTrophy::None || level == BHTrophyType::None) return std::nullopt;
  constexpr std::array<std::string_view, 3> kSuffixes{"_BRONZE", "_SILVER", "_GOLD"};
  return "BH2_" + std::string(kTrophies[static_cast<size_t>(trophy)].gameCenterStem) +
         std::string(kSuffixes[static_cast<size_t>(level)]);
}
