#pragma once
// The fifteen trophies and their three levels. The profile stores, per trophy id, the level reached (the
// level's number) and the progress towards the next one; the trophy manager decides when a level is won.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHVinyl.h"
#include "catalogue/CatalogueEnum.h"

enum class BHTrophy : uint8_t {
  None,
  Smoker,
  BongLover,
  Vaporazer,
  AlienSmoker,
  Dabber,
  AlienVape,
  LadysMan,
  MoneyMaker,
  Warrior,
  Respected,
  Conman,
  WeedDJ,
  Ufologist,
  TrueDealer,
};

// "None", "trophy_bh2_smoke", ... "trophy_bh2_trudealer".
std::string_view rawValue(BHTrophy trophy);
// The exact id; anything else gives no trophy (stored maps then count the entry as None).
template <>
std::optional<BHTrophy> fromRaw<BHTrophy>(std::string_view raw);
template <>
const std::vector<BHTrophy>& allCases<BHTrophy>();

// A trophy's level; the number is what the profile stores.
enum class BHTrophyType : uint8_t {
  Bronze = 0,
  Silver = 1,
  Gold = 2,
  None = 3,
};

int rawValue(BHTrophyType type);
template <>
std::optional<BHTrophyType> fromRaw<BHTrophyType>(int64_t raw);
template <>
const std::vector<BHTrophyType>& allCases<BHTrophyType>();

// The fourteen real trophies, Smoker to TrueDealer (None left out): what the cloud save and the repair walk.
const std::vector<BHTrophy>& allTrophies();

// The progress a level needs, counted from 0 after the level before. A level without one (None, or any level
// of the trophy None) needs the largest integer, so it is never reached.
int64_t threshold(BHTrophy trophy, BHTrophyType level);
// The experience a level pays when it is reached; 0 for a level without one.
int64_t xpReward(BHTrophy trophy, BHTrophyType level);
// The Game Center achievement of a trophy's level, e.g. "BH2_ROLL_JOINTS_SILVER"; none for None.
std::optional<std::string> gameCenterId(BHTrophy trophy, BHTrophyType level);
// The cup of a trophy's level, e.g. "trophy_tru_dealer_gold"; none for None.
std::optional<std::string> trophyImageName(BHTrophy trophy, BHTrophyType level);

// "Smoker (Bronze)": the trophy's title from the strings table "config" (empty for None), then the level's name,
// never translated.
std::string title(BHTrophy trophy, BHTrophyType level);
// What the level asks for: the trophy's description (a format with one integer, "%1$d") filled with the level's
// threshold; for None, the threshold alone.
std::string descriptionText(BHTrophy trophy, BHTrophyType level);

// How many times over the playing record counts a trophy's experience towards the vinyl counter, by the record's
// position in the catalogue (0 for None and the BH1 pack, up to 3). The sales' multiplier by action and column is
// another table.
int trophyVinylMultiplier(BHVinyl vinyl);
