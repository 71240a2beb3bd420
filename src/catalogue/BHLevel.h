#pragma once
// The seventy levels: sixty feature levels (raw 0 to 59), each opening one feature of the game, then ten top
// titles (raw 100 to 109). The raw number is what the profile stores under its level key; comparisons of
// "has the player reached level X" compare raw numbers.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/BHEdible.h"
#include "catalogue/BHVinyl.h"
#include "catalogue/CatalogueEnum.h"

// The underlying value is the raw number.
enum class BHLevel : uint8_t {
  Tutorial = 0,
  Shop,
  High,
  Strains,
  Vinyl,
  Locker,
  Share,
  Superpower,
  Gangbangers,
  Fertilizers,
  Bong = 10,
  Cop,
  Cutters,
  Productivity,
  Lamp,
  Android,
  Bush,
  Vape,
  Friends,
  Smoothie,
  Dae = 20,
  Translator,
  Pizza,
  Deweeder,
  Sprinkler,
  openRV,
  grinder,
  bbq,
  press,
  oven,
  fan = 30,
  waxMaker,
  rvGraffiti,
  distillery,
  statue,
  chocoMaker,
  ufoPad,
  weedMachine,
  spa,
  crystallizer,
  spaceship = 40,
  jellofreezer,
  aliengrinder,
  discoball,
  crusher,
  hypervapeEngine,
  vacuumizer,
  shaker,
  jukebox,
  basketballGame,
  hoodoo = 50,
  chameleon,
  basement,
  mesh,
  hashpress,
  hashienda,
  icemaker,
  washer,
  buckets,
  skatersGame,
  Hero = 100,
  Legend,
  Star,
  Epic,
  Eternal,
  Heaven,
  Galactic,
  Cyber,
  Metaverse,
  Fractal,
};

int rawValue(BHLevel level);
// 0 to 59 and 100 to 109; anything else (60 to 99, negatives, 110 and up) is no level.
template <>
std::optional<BHLevel> fromRaw<BHLevel>(int64_t raw);
// All seventy levels in order.
template <>
const std::vector<BHLevel>& allCases<BHLevel>();

// Hero to Fractal.
bool isTopTitle(BHLevel level);

// "Hero" ... "Fractal" for the top titles, else "level " + the raw number.
std::string displayName(BHLevel level);
// "icon_xp_white" below the top titles, else "icon_xp_" + the title's suffix ("icon_xp_dimond" for Epic).
std::string xpIconName(BHLevel level);
// "icon_xp_green_speakers" below the top titles, else the xp icon name + "_speakers".
std::string speakersIconName(BHLevel level);
// The experience icon that flies from the speakers to the bar: "icon_xp_white_vip_speakers" at every level.
std::string speakersXpIconName(BHLevel level);
// "btn_door" / "btn_desk" below the top titles, else + "_" + the title's suffix.
std::string doorButtonImageName(BHLevel level);
std::string deskButtonImageName(BHLevel level);

// "level_" + raw + "_message", and its text in the strings table "config".
std::string messageKey(BHLevel level);
std::string message(BHLevel level);

// The reward granted on reaching a level. Each member may be absent, which is not the same as empty.
struct BHLevelRewards {
  // Stock key -> count: seeds, fertilisers, boosters, bottles, ingredients; "ingredient_weed" and
  // "ingredient_alienweed" stand for amounts of weed and alien weed.
  std::optional<std::map<std::string, int>> items;
  std::optional<std::map<BHVinyl, int>> vinyls;
  std::optional<std::map<BHEdible, int>> edibles;
  bool operator==(const BHLevelRewards&) const = default;
};

// None for Tutorial.
std::optional<BHLevelRewards> rewards(BHLevel level);

// The level-complete screen's bonus texts: the (title, message) keys of the strings table "config", and the
// texts themselves; none for levels without bonus texts.
std::optional<std::pair<std::string_view, std::string_view>> bonusTextKeys(BHLevel level);
std::optional<std::pair<std::string, std::string>> bonusTexts(BHLevel level);
// The picture of the level's bonus, if it has one.
std::optional<std::string_view> bonusImageName(BHLevel level);
// The picture shown for one item key of the level's reward: the level's bonus image when it has one; else the
// key itself for an ingredient's stock key or a watering bottle; else "shop_item_" + key.
std::string rewardImageName(std::string_view itemKey, BHLevel level);
