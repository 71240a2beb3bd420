#include "catalogue/BHVinyl.h"

#include "platform/core/Settings.h"

namespace {

using V = BHVinyl;
using Act = BHVinylAction;

struct VinylRow {
  BHVinyl value;
  std::string_view raw;
  std::optional<int> numericId;
  bool storeLink;
  bool streamLink;
  std::optional<BHVinylXpMultipliers> xp;
};

constexpr std::nullopt_t vinylNone = std::nullopt;

constexpr BHVinylXpMultipliers xp(Act action, int c0, int c1, int c2, int c3, int c4) {
  return BHVinylXpMultipliers{action, {c0, c1, c2, c3, c4}};
}

constexpr std::array<VinylRow, 28> kVinylRows{{
    {V::None, "", vinylNone, false, false, vinylNone},
    {V::BH1Pack, "vinyl_bh1pack", vinylNone, true, true, vinylNone},
    {V::BH1NeverFeeling, "vinyl_neverfeeling", 4, false, false, vinylNone},
    {V::BH1Reggae, "vinyl_reggae", 5, false, false, vinylNone},
    {V::BH1Punk, "vinyl_punk", 6, false, false, vinylNone},
    {V::BH1Dubstep, "vinyl_dubstep", 7, false, false, vinylNone},
    {V::BH1Alien, "vinyl_alien", 8, false, false, vinylNone},
    {V::SmokeAnother, "vinyl_smokeanother", 1, true, true, xp(Act::Joints, 3, 3, 3, 3, 3)},
    {V::GetHighWithMe, "vinyl_gethighwithme", 2, true, false, xp(Act::AllSmoking, 3, 3, 3, 3, 3)},
    {V::EaseMyMind, "vinyl_mind", 3, true, true, xp(Act::AllSmoking, 4, 4, 4, 4, 4)},
    {V::SmokeAnotherDiscorave, "vinyl_smokeanother_dr", 9, true, true, xp(Act::Joints, 4, 4, 4, 4, 4)},
    {V::Relax, "vinyl_relax", 10, true, true, xp(Act::Harvesting, 7, 7, 7, 7, 7)},
    {V::SmokeAnotherDarkside, "vinyl_smokeanother_ds", 11, true, true, xp(Act::Joints, 5, 5, 5, 5, 5)},
    {V::SmokeAndFuck, "vinyl_smoke_and_fuck", 13, true, true, xp(Act::AllSmoking, 2, 5, 2, 2, 2)},
    {V::KeepGoing, "vinyl_keep_going", 14, true, true, xp(Act::AllSmoking, 2, 2, 5, 2, 2)},
    {V::NewDrip, "vinyl_brickbeat_new_drip", 15, true, true, xp(Act::AllSmoking, 2, 2, 2, 2, 5)},
    {V::PossiblePhilly, "vinyl_possible_philly", 16, true, true, xp(Act::AllSmoking, 2, 2, 2, 5, 2)},
    {V::AllNight, "vinyl_all_night", 18, false, false, xp(Act::AllSmoking, 5, 5, 5, 5, 5)},
    {V::TopOff, "vinyl_top_off", 19, false, false, xp(Act::AllSmoking, 1, 6, 1, 1, 1)},
    {V::ThinkinLately, "vinyl_thinkin_lately", 20, true, true, xp(Act::AllSmoking, 2, 2, 2, 2, 2)},
    {V::Liquified, "vinyl_liquified", 23, false, true, xp(Act::AllSmoking, 4, 4, 4, 4, 4)},
    {V::ImOnIt, "vinyl_brickbeat_im_on_it", 21, true, true, xp(Act::AllSmoking, 2, 2, 2, 2, 3)},
    {V::Stove, "vinyl_stove_brick_beat_tell_em", 22, true, true, xp(Act::AllSmoking, 2, 2, 2, 2, 3)},
    {V::LonelyFans, "vinyl_lonely_fans", 24, true, true, xp(Act::AllSmoking, 2, 2, 2, 5, 2)},
    {V::TavrinNew, "vinyl_tavrin_new", 25, true, true, xp(Act::AllSmoking, 3, 3, 3, 3, 3)},
    {V::WhatIf, "vinyl_what_if", 17, false, false, xp(Act::Harvesting, 4, 4, 4, 4, 4)},
    {V::Lunaverde, "vinyl_lunaverde", 26, true, false, xp(Act::AllSmoking, 3, 3, 3, 3, 3)},
    {V::EsmTheme, "vinyl_theme_esm", 27, false, false, xp(Act::AllSmoking, 3, 3, 3, 3, 3)},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kVinylRows));

const VinylRow& vinylRow(BHVinyl vinyl) { return kVinylRows[static_cast<size_t>(vinyl)]; }

std::optional<std::string> configuredLink(BHVinyl vinyl, std::string_view kind) {
  std::string key = "vinyl." + std::string(rawValue(vinyl)) + "." + std::string(kind);
  std::string link = plat::Settings::shared().get(key, "");
  if (link.empty()) return std::nullopt;
  return link;
}

}  // namespace

std::string_view rawValue(BHVinyl vinyl) { return vinylRow(vinyl).raw; }

template <>
std::optional<BHVinyl> fromRaw<BHVinyl>(std::string_view raw) {
  return catalogue_detail::findByRaw(kVinylRows, raw);
}

template <>
const std::vector<BHVinyl>& allCases<BHVinyl>() {
  static const std::vector<BHVinyl> all = catalogue_detail::valuesOf(kVinylRows);
  return all;
}

const std::vector<BHVinyl>& allVinyls() {
  static const std::vector<BHVinyl> list{
      V::BH1NeverFeeling,
      V::BH1Reggae,
      V::BH1Punk,
      V::BH1Dubstep,
      V::BH1Alien,
      V::SmokeAnother,
      V::GetHighWithMe,
      V::EaseMyMind,
      V::SmokeAnotherDiscorave,
      V::Relax,
      V::SmokeAnotherDarkside,
      V::SmokeAndFuck,
      V::KeepGoing,
      V::NewDrip,
      V::PossiblePhilly,
      V::AllNight,
      V::TopOff,
      V::ThinkinLately,
      V::ImOnIt,
      V::Stove,
      V::Liquified,
      V::LonelyFans,
      V::TavrinNew,
      V::WhatIf,
      V::Lunaverde,
      V::EsmTheme,
  };
  return list;
}

std::optional<int> numericId(BHVinyl vinyl) { return vinylRow(vinyl).numericId; }

bool hasStoreLink(BHVinyl vinyl) { return vinylRow(vinyl).storeLink; }
bool hasStreamLink(BHVinyl vinyl) { return vinylRow(vinyl).streamLink; }

std::optional<std::string> storeLink(BHVinyl vinyl) {
  if (!hasStoreLink(vinyl)) return std::nullopt;
  return configuredLink(vinyl, "store_link");
}

std::optional<std::string> streamLink(BHVinyl vinyl) {
  if (!hasStreamLink(vinyl)) return std::nullopt;
  return configuredLink(vinyl, "stream_link");
}

int rawValue(BHVinylAction action) { return static_cast<int>(action); }

template <>
std::optional<BHVinylAction> fromRaw<BHVinylAction>(int64_t raw) {
  if (raw < 0 || raw > 2) return std::nullopt;
  return static_cast<BHVinylAction>(raw);
}

template <>
const std::vector<BHVinylAction>& allCases<BHVinylAction>() {
  static const std::vector<BHVinylAction> all{Act::Joints, Act::AllSmoking, Act::Harvesting};
  return all;
}

std::optional<BHVinylXpMultipliers> vinylXpMultipliers(BHVinyl vinyl) { return vinylRow(vinyl).xp; }

std::optional<int> vinylXpMultiplier(BHVinyl vinyl, BHVinylAction action, int column) {
  const std::optional<BHVinylXpMultipliers>& entry = vinylRow(vinyl).xp;
  if (!entry || entry->action != action || column < 0 || column >= static_cast<int>(entry->columns.size())) {
    return std::nullopt;
  }
  return entry->columns[static_cast<size_t>(column)];
}

int vinylXpColumn(std::string_view clientKey, std::optional<BHRoom> clientRoom) {
  if (clientKey == "hazecrew") return 2;
  if (clientKey == "philly") return 3;
  if (clientKey == "brickbeat") return 4;
  if (clientRoom == BHRoom::Locker || clientKey == "alien_4" || clientKey == "alien_6") return 1;
  return 0;
}
