#include "catalogue/BHLevel.h"

#include <array>
#include <set>

#include "catalogue/BHIngredient.h"
#include "catalogue/BHPlantEnums.h"
#include "platform/core/Strings.h"

namespace {

using L = BHLevel;
using V = BHVinyl;
using E = BHEdible;
using ItemCounts = std::map<std::string, int>;
using Vinyls = std::map<BHVinyl, int>;
using Edibles = std::map<BHEdible, int>;

constexpr int kFirstTopTitle = 100;
constexpr int kLastTopTitle = 109;
constexpr int kLastFeatureLevel = 59;

struct TopTitle {
  std::string_view name;
  std::string_view suffix;
  std::string_view xpIcon;
};

// Hero to Fractal. Epic's xp icon keeps its historical spelling, so it is not built from the suffix.
constexpr std::array<TopTitle, 10> kTopTitles{{
    {"Hero", "rasta", "icon_xp_rasta"},
    {"Legend", "carbon", "icon_xp_carbon"},
    {"Star", "gold", "icon_xp_gold"},
    {"Epic", "diamond", "icon_xp_dimond"},
    {"Eternal", "eternal", "icon_xp_eternal"},
    {"Heaven", "heaven", "icon_xp_heaven"},
    {"Galactic", "galactic", "icon_xp_galactic"},
    {"Cyber", "cyber", "icon_xp_cyber"},
    {"Metaverse", "metaverse", "icon_xp_metaverse"},
    {"Fractal", "fractal", "icon_xp_fractal"},
}};

const TopTitle* topTitle(BHLevel level) {
  int raw = rawValue(level);
  if (raw < kFirstTopTitle || raw > kLastTopTitle) return nullptr;
  return &kTopTitles[static_cast<size_t>(raw - kFirstTopTitle)];
}

struct Bonus {
  BHLevel level;
  std::string_view titleKey;
  std::string_view messageKey;
  std::string_view image;  // empty: none
};

// Levels with bonus texts or a bonus image. The top titles share one entry, looked up separately.
constexpr std::array<Bonus, 20> kBonuses{{
    {L::Shop, "fertilizer_bundle_bonus_title", "fertilizer_bundle_bonus_message", "shop_item_bundle_4"},
    {L::Smoothie, "vinyl_bundle_bonus_title", "vinyl_bundle_bonus_message", ""},
    {L::Dae, "fertilizer_bundle_bonus_title", "fertilizer_bundle_bonus_message", ""},
    {L::openRV, "open_rv_bonus_title", "open_rv_bonus_message", "blunts_bonus"},
    {L::ufoPad, "ufo_pad_bonus_title", "ufo_pad_bonus_message", "extracts_edibles_bonus"},
    {L::crystallizer, "crystallizer_bonus_title", "crystallizer_bonus_message", "crystallizer_bonus"},
    {L::spaceship, "spaceship_bonus_title", "spaceship_bonus_message", "level_bonus_spaceship"},
    {L::jellofreezer, "jellofreezer_bonus_title", "jellofreezer_bonus_message", "level_bonus_jellofreezer"},
    {L::aliengrinder, "aliengrinder_bonus_title", "aliengrinder_bonus_message", "level_bonus_aliengrinder"},
    {L::discoball, "discoball_bonus_title", "discoball_bonus_message", "level_bonus_discoball"},
    {L::crusher, "crusher_bonus_title", "crusher_bonus_message", "level_bonus_crusher"},
    {L::hypervapeEngine, "hypervapeEngine_bonus_title", "hypervapeEngine_bonus_message",
     "level_bonus_hypervape_engine"},
    {L::vacuumizer, "vacuumizer_bonus_title", "vacuumizer_bonus_message", "level_bonus_vacuumizer"},
    {L::shaker, "shaker_bonus_title", "shaker_bonus_message", "level_bonus_shaker"},
    {L::jukebox, "jukebox_bonus_title", "jukebox_bonus_message", "level_bonus_jukebox"},
    {L::basketballGame, "basketball_game_bonus_title", "basketball_game_bonus_message", "level_bonus_basketball_game"},
    {L::hoodoo, "hoodoo_bonus_title", "hoodoo_game_bonus_message", "level_bonus_basketball_game"},
    {L::chameleon, "hoodoo_bonus_title", "hoodoo_game_bonus_message", ""},
    {L::skatersGame, "skaters_game_bonus_title", "skaters_game_bonus_message", "level_bonus_basketball_game"},
    {L::Hero, "hero_lvl_bonus_title", "hero_levl_bonus_message", "level_bonus_end"},
}};

const Bonus* bonus(BHLevel level) {
  BHLevel key = topTitle(level) ? L::Hero : level;
  for (const Bonus& entry : kBonuses) {
    if (entry.level == key) return &entry;
  }
  return nullptr;
}

// ---- Rewards ----

Vinyls eachOnce(std::initializer_list<BHVinyl> vinyls, int count) {
  Vinyls out;
  for (BHVinyl vinyl : vinyls) out[vinyl] = count;
  return out;
}

Vinyls groupA() { return eachOnce({V::BH1NeverFeeling, V::BH1Reggae, V::BH1Punk, V::BH1Dubstep, V::BH1Alien}, 1); }

Vinyls groupB() {
  Vinyls out = groupA();
  for (BHVinyl vinyl : {V::SmokeAnother, V::GetHighWithMe, V::EaseMyMind, V::SmokeAnotherDiscorave, V::Relax,
                        V::SmokeAnotherDarkside}) {
    out[vinyl] = 1;
  }
  return out;
}

Vinyls groupC(int count) {
  return eachOnce({V::PossiblePhilly, V::NewDrip, V::AllNight, V::KeepGoing, V::GetHighWithMe, V::EaseMyMind, V::TopOff,
                   V::SmokeAndFuck},
                  count);
}

BHLevelRewards itemsOnly(ItemCounts items) { return BHLevelRewards{std::move(items), std::nullopt, std::nullopt}; }
BHLevelRewards vinylsOnly(Vinyls vinyls) { return BHLevelRewards{std::nullopt, std::move(vinyls), std::nullopt}; }
BHLevelRewards ediblesOnly(Edibles edibles) { return BHLevelRewards{std::nullopt, std::nullopt, std::move(edibles)}; }

ItemCounts fertilizerBundle() { return {{"fertilizer_booster", 3}, {"fertilizer_hydro", 3}, {"fertilizer_nitro", 3}}; }

ItemCounts hoodooItems() {
  return {{"alien_fertilizer_alien", 1}, {"alien_weed_alien", 1}, {"alien_weed_skunk", 1},
          {"alien_weed_space", 1},       {"booster_x2", 1},       {"booster_x3", 1}};
}

ItemCounts gameItems(int count) {
  return {{"alien_fertilizer_alien", count},
          {"fertilizer_booster", count},
          {"fertilizer_hydro", count},
          {"fertilizer_nitro", count},
          {"fertilizer_ultra", count},
          {"booster_x2", count},
          {"booster_x3", count}};
}

// The same record for every top title: one of nearly everything the catalogue sells.
BHLevelRewards topTitleRewards() {
  ItemCounts items;
  auto add = [&items](std::string_view key) { items[std::string(key)] = 1; };
  for (BHWateringBottleType bottle : allCases<BHWateringBottleType>()) add(rawValue(bottle));
  for (BHWeedType strain : allTypes<BHWeedType>()) {
    if (strain != BHWeedType::XMas) add(rawValue(strain));
  }
  for (BHAlienWeedType strain : allTypes<BHAlienWeedType>()) {
    if (strain != BHAlienWeedType::VipAlien) add(rawValue(strain));
  }
  for (BHBackyardWeedType strain : allTypes<BHBackyardWeedType>()) add(rawValue(strain));
  for (BHWeedFertilizerType fertilizer : allTypes<BHWeedFertilizerType>()) add(rawValue(fertilizer));
  for (BHBoosterType booster : allCases<BHBoosterType>()) add(rawValue(booster));
  // One of each ingredient the shop stock holds. The ingredients that are themselves products (tincture,
  // rosin, crystal, chocolate, spacecake, wax, ice) are counted as edibles, so the edibles below grant them.
  for (BHIngredient ingredient : savedIngredients()) {
    if (!fromRaw<BHEdible>(rawValue(ingredient))) add(stockKey(ingredient));
  }

  Vinyls vinyls;
  for (BHVinyl vinyl : allCases<BHVinyl>()) {
    if (vinyl != V::None && vinyl != V::BH1Pack) vinyls[vinyl] = 1;
  }

  Edibles edibles;
  for (BHEdible edible : allCases<BHEdible>()) {
    if (edible != E::preHash && edible != E::preBubbleHash) edibles[edible] = 1;
  }
  return BHLevelRewards{std::move(items), std::move(vinyls), std::move(edibles)};
}

std::optional<BHLevelRewards> buildRewards(BHLevel level) {
  if (topTitle(level)) return topTitleRewards();
  switch (level) {
    case L::Tutorial: return std::nullopt;
    case L::Shop: return itemsOnly(fertilizerBundle());
    case L::High: return itemsOnly({{"weed_sativa", 1}});
    case L::Strains: return BHLevelRewards{ItemCounts{{"weed_indica", 1}}, groupA(), std::nullopt};
    case L::Vinyl: return itemsOnly({{"weed_whitewidow", 1}});
    case L::Locker: return itemsOnly({{"alien_weed_space", 1}});
    case L::Share: return itemsOnly({{"fertilizer_booster", 3}});
    case L::Superpower: return itemsOnly({{"alien_weed_alien", 1}});
    case L::Gangbangers: return itemsOnly({{"fertilizer_hydro", 3}});
    case L::Fertilizers: return itemsOnly({{"weed_purplehaze", 1}});
    case L::Bong: return itemsOnly({{"fertilizer_nitro", 3}});
    case L::Cop: return itemsOnly({{"weed_skunk", 1}});
    case L::Cutters: return vinylsOnly({{V::SmokeAndFuck, 1}});
    case L::Productivity: return vinylsOnly({{V::SmokeAnotherDarkside, 1}});
    case L::Lamp: return itemsOnly({{"alien_fertilizer_alien", 1}});
    case L::Android: return itemsOnly({{"alien_fertilizer_alien", 3}});
    case L::Bush: return itemsOnly({{"weed_og_kush", 1}});
    case L::Vape: return itemsOnly({{"alien_fertilizer_alien", 3}});
    case L::Friends: return itemsOnly({{"alien_fertilizer_alien", 4}});
    case L::Smoothie: return vinylsOnly(groupB());
    case L::Dae: return itemsOnly(fertilizerBundle());
    case L::Translator: return itemsOnly({{"alien_fertilizer_alien", 2}});
    case L::Pizza: return itemsOnly({{"fertilizer_nitro", 3}});
    case L::Deweeder: return itemsOnly({{"weed_miau_thai", 1}});
    case L::Sprinkler: return vinylsOnly({{V::EaseMyMind, 1}});
    case L::openRV: return ediblesOnly({{E::blunt, 10}});
    case L::grinder: return itemsOnly({{"ingredient_bluntwrap", 6}});
    case L::bbq: return itemsOnly({{"weed_miau_thai", 5}});
    case L::press: return itemsOnly({{"ingredient_parchment", 2}});
    case L::oven: return itemsOnly({{"ingredient_bakingmix", 3}});
    case L::fan: return vinylsOnly({{V::SmokeAndFuck, 3}});
    case L::waxMaker: return itemsOnly({{"ingredient_gas", 2}});
    case L::rvGraffiti: return itemsOnly({{"alien_weed_alien", 5}});
    case L::distillery: return itemsOnly({{"watering_xl", 9}});
    case L::statue: return itemsOnly({{"ingredient_milk", 3}});
    case L::chocoMaker: return itemsOnly({{"ingredient_cocoapowder", 3}});
    case L::ufoPad:
      return ediblesOnly(
          {{E::blunt, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::wax, 1}, {E::tincture, 1}, {E::spacecake, 1}});
    case L::weedMachine: return vinylsOnly(groupB());
    case L::spa: return vinylsOnly(groupB());
    case L::crystallizer:
      return BHLevelRewards{ItemCounts{{"ingredient_weed", 50},
                                       {"ingredient_alienweed", 50},
                                       {"ingredient_gas", 1},
                                       {"alien_fertilizer_alien", 1},
                                       {"watering_xl", 1}},
                            std::nullopt, Edibles{{E::tincture, 1}}};
    case L::spaceship: return ediblesOnly({{E::crystal, 10}, {E::jelloshot, 10}, {E::alienblunt, 10}});
    case L::jellofreezer:
      return BHLevelRewards{ItemCounts{{"watering_xl", 3}}, std::nullopt, Edibles{{E::tincture, 3}}};
    case L::aliengrinder:
      return BHLevelRewards{ItemCounts{{"ingredient_alienweed", 50}, {"ingredient_bluntwrap", 5}}, std::nullopt,
                            Edibles{{E::tincture, 3}}};
    case L::discoball: return ediblesOnly({{E::bigbangcocktail, 5}, {E::stardust, 5}});
    case L::crusher: return ediblesOnly({{E::wax, 3}, {E::crystal, 3}});
    case L::hypervapeEngine:
      return BHLevelRewards{ItemCounts{{"ingredient_alienweed", 50}}, std::nullopt, Edibles{{E::goo, 5}}};
    case L::vacuumizer: return ediblesOnly({{E::spacecake, 5}, {E::alienblunt, 10}});
    case L::shaker: return ediblesOnly({{E::chocolate, 4}, {E::crystal, 4}});
    case L::jukebox:
      return BHLevelRewards{
          ItemCounts{{"ingredient_alienweed", 55},
                     {"ingredient_weed", 50},
                     {"watering_xl", 2},
                     {"alien_fertilizer_alien", 1},
                     {"ingredient_bluntwrap", 1}},
          std::nullopt,
          Edibles{{E::wax, 1}, {E::tincture, 1}, {E::crystal, 2}, {E::chocolate, 1}, {E::spacecake, 1}, {E::rosin, 1}}};
    case L::basketballGame: return BHLevelRewards{gameItems(1), groupC(1), std::nullopt};
    case L::hoodoo: return BHLevelRewards{hoodooItems(), groupC(1), std::nullopt};
    case L::chameleon: return BHLevelRewards{hoodooItems(), groupC(1), std::nullopt};
    case L::basement:
    case L::mesh:
    case L::hashpress:
    case L::hashienda:
    case L::icemaker:
    case L::washer:
    case L::buckets:
      return itemsOnly({{"weed_ak_47", 5},
                        {"weed_mango_kush", 5},
                        {"weed_amnesia", 5},
                        {"weed_passion_fashion", 5},
                        {"weed_razer_blade", 5},
                        {"weed_purple_grunge", 5},
                        {"alien_weed_skunk", 5}});
    case L::skatersGame: return BHLevelRewards{gameItems(2), groupC(2), std::nullopt};
    default: return std::nullopt;  // the top titles, handled above
  }
}

}  // namespace

int rawValue(BHLevel level) { return static_cast<int>(level); }

template <>
std::optional<BHLevel> fromRaw<BHLevel>(int64_t raw) {
  if ((raw >= 0 && raw <= kLastFeatureLevel) || (raw >= kFirstTopTitle && raw <= kLastTopTitle)) {
    return static_cast<BHLevel>(raw);
  }
  return std::nullopt;
}

template <>
const std::vector<BHLevel>& allCases<BHLevel>() {
  static const std::vector<BHLevel> all = [] {
    std::vector<BHLevel> levels;
    for (int raw = 0; raw <= kLastFeatureLevel; ++raw) levels.push_back(static_cast<BHLevel>(raw));
    for (int raw = kFirstTopTitle; raw <= kLastTopTitle; ++raw) levels.push_back(static_cast<BHLevel>(raw));
    return levels;
  }();
  return all;
}

bool isTopTitle(BHLevel level) { return topTitle(level) != nullptr; }

std::string displayName(BHLevel level) {
  if (const TopTitle* title = topTitle(level)) return std::string(title->name);
  return "level " + std::to_string(rawValue(level));
}

std::string xpIconName(BHLevel level) {
  if (const TopTitle* title = topTitle(level)) return std::string(title->xpIcon);
  return "icon_xp_white";
}

std::string speakersIconName(BHLevel level) {
  if (isTopTitle(level)) return xpIconName(level) + "_speakers";
  return "icon_xp_green_speakers";
}

std::string speakersXpIconName(BHLevel) { return "icon_xp_white_vip_speakers"; }

std::string doorButtonImageName(BHLevel level) {
  if (const TopTitle* title = topTitle(level)) return "btn_door_" + std::string(title->suffix);
  return "btn_door";
}

std::string deskButtonImageName(BHLevel level) {
  if (const TopTitle* title = topTitle(level)) return "btn_desk_" + std::string(title->suffix);
  return "btn_desk";
}

std::string messageKey(BHLevel level) { return "level_" + std::to_string(rawValue(level)) + "_message"; }

std::string message(BHLevel level) { return plat::Localizer::shared().text(messageKey(level)); }

std::optional<BHLevelRewards> rewards(BHLevel level) {
  // Built once: the table is fixed for the life of the process.
  static const std::map<BHLevel, std::optional<BHLevelRewards>> table = [] {
    std::map<BHLevel, std::optional<BHLevelRewards>> out;
    for (BHLevel each : allCases<BHLevel>()) out.emplace(each, buildRewards(each));
    return out;
  }();
  auto it = table.find(level);
  return it == table.end() ? std::nullopt : it->second;
}

std::optional<std::pair<std::string_view, std::string_view>> bonusTextKeys(BHLevel level) {
  const Bonus* entry = bonus(level);
  if (!entry) return std::nullopt;
  return std::pair{entry->titleKey, entry->messageKey};
}

std::optional<std::pair<std::string, std::string>> bonusTexts(BHLevel level) {
  auto keys = bonusTextKeys(level);
  if (!keys) return std::nullopt;
  const plat::Localizer& localizer = plat::Localizer::shared();
  return std::pair{localizer.text(keys->first), localizer.text(keys->second)};
}

std::optional<std::string_view> bonusImageName(BHLevel level) {
  const Bonus* entry = bonus(level);
  if (!entry || entry->image.empty()) return std::nullopt;
  return entry->image;
}

std::string rewardImageName(std::string_view itemKey, BHLevel level) {
  if (auto image = bonusImageName(level)) return std::string(*image);
  static const std::set<std::string, std::less<>> ingredientKeys = [] {
    std::set<std::string, std::less<>> keys;
    for (BHIngredient ingredient : savedIngredients()) keys.insert(stockKey(ingredient));
    return keys;
  }();
  if (ingredientKeys.contains(itemKey) || fromRaw<BHWateringBottleType>(itemKey)) return std::string(itemKey);
  return "shop_item_" + std::string(itemKey);
}
