#include "progression/BHTrophy.h"

#include <array>

namespace {

struct TrophyRow {
  BHTrophy value;
  std::string_view raw;
};

using T = BHTrophy;
constexpr std::array<TrophyRow, 15> kTrophies{{
    {T::None, "None"},
    {T::Smoker, "trophy_bh2_smoke"},
    {T::BongLover, "trophy_bh2_bong"},
    {T::Vaporazer, "trophy_bh2_vape"},
    {T::AlienSmoker, "trophy_bh2_alien_smoke"},
    {T::Dabber, "trophy_bh2_dabber"},
    {T::AlienVape, "trophy_bh2_alien_vape"},
    {T::LadysMan, "trophy_bh2_ladysman"},
    {T::MoneyMaker, "trophy_bh2_moneymaker"},
    {T::Warrior, "trophy_bh2_warrior"},
    {T::Respected, "trophy_bh2_respected"},
    {T::Conman, "trophy_bh2_conman"},
    {T::WeedDJ, "trophy_bh2_weedj"},
    {T::Ufologist, "trophy_bh2_ufologist"},
    {T::TrueDealer, "trophy_bh2_trudealer"},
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
