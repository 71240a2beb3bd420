// Levels: numbering, names and pictures, and the reward of each level.
#include <gtest/gtest.h>

#include "catalogue/BHLevel.h"
#include "catalogue/CatalogueTableTest.h"

namespace {

using catalogue_test::expectNoNumber;
using catalogue_test::expectRawTable;
using catalogue_test::NumberTable;
using L = BHLevel;
using V = BHVinyl;
using E = BHEdible;
using ItemCounts = std::map<std::string, int>;
using Vinyls = std::map<BHVinyl, int>;
using Edibles = std::map<BHEdible, int>;

TEST(BHLevel, SeventyLevelsNumberedZeroToFiftyNineThenHundredToHundredNine) {
  expectRawTable(NumberTable<L>{
      {0, L::Tutorial},      {1, L::Shop},
      {2, L::High},          {3, L::Strains},
      {4, L::Vinyl},         {5, L::Locker},
      {6, L::Share},         {7, L::Superpower},
      {8, L::Gangbangers},   {9, L::Fertilizers},
      {10, L::Bong},         {11, L::Cop},
      {12, L::Cutters},      {13, L::Productivity},
      {14, L::Lamp},         {15, L::Android},
      {16, L::Bush},         {17, L::Vape},
      {18, L::Friends},      {19, L::Smoothie},
      {20, L::Dae},          {21, L::Translator},
      {22, L::Pizza},        {23, L::Deweeder},
      {24, L::Sprinkler},    {25, L::openRV},
      {26, L::grinder},      {27, L::bbq},
      {28, L::press},        {29, L::oven},
      {30, L::fan},          {31, L::waxMaker},
      {32, L::rvGraffiti},   {33, L::distillery},
      {34, L::statue},       {35, L::chocoMaker},
      {36, L::ufoPad},       {37, L::weedMachine},
      {38, L::spa},          {39, L::crystallizer},
      {40, L::spaceship},    {41, L::jellofreezer},
      {42, L::aliengrinder}, {43, L::discoball},
      {44, L::crusher},      {45, L::hypervapeEngine},
      {46, L::vacuumizer},   {47, L::shaker},
      {48, L::jukebox},      {49, L::basketballGame},
      {50, L::hoodoo},       {51, L::chameleon},
      {52, L::basement},     {53, L::mesh},
      {54, L::hashpress},    {55, L::hashienda},
      {56, L::icemaker},     {57, L::washer},
      {58, L::buckets},      {59, L::skatersGame},
      {100, L::Hero},        {101, L::Legend},
      {102, L::Star},        {103, L::Epic},
      {104, L::Eternal},     {105, L::Heaven},
      {106, L::Galactic},    {107, L::Cyber},
      {108, L::Metaverse},   {109, L::Fractal},
  });
  expectNoNumber<L>({60, 99, 110, -1, 255, 256, 356, INT64_MIN, INT64_MAX});
}

TEST(BHLevel, NamesAndDashboardPictures) {
  struct Row {
    L level;
    std::string_view name, xpIcon, speakersIcon, door, desk;
  };
  const Row rows[] = {
      {L::Tutorial, "level 0", "icon_xp_white", "icon_xp_green_speakers", "btn_door", "btn_desk"},
      {L::Cutters, "level 12", "icon_xp_white", "icon_xp_green_speakers", "btn_door", "btn_desk"},
      {L::skatersGame, "level 59", "icon_xp_white", "icon_xp_green_speakers", "btn_door", "btn_desk"},
      {L::Hero, "Hero", "icon_xp_rasta", "icon_xp_rasta_speakers", "btn_door_rasta", "btn_desk_rasta"},
      {L::Legend, "Legend", "icon_xp_carbon", "icon_xp_carbon_speakers", "btn_door_carbon", "btn_desk_carbon"},
      {L::Epic, "Epic", "icon_xp_dimond", "icon_xp_dimond_speakers", "btn_door_diamond", "btn_desk_diamond"},
      {L::Metaverse, "Metaverse", "icon_xp_metaverse", "icon_xp_metaverse_speakers", "btn_door_metaverse",
       "btn_desk_metaverse"},
      {L::Fractal, "Fractal", "icon_xp_fractal", "icon_xp_fractal_speakers", "btn_door_fractal", "btn_desk_fractal"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(rawValue(row.level));
    EXPECT_EQ(displayName(row.level), row.name);
    EXPECT_EQ(xpIconName(row.level), row.xpIcon);
    EXPECT_EQ(speakersIconName(row.level), row.speakersIcon);
    EXPECT_EQ(doorButtonImageName(row.level), row.door);
    EXPECT_EQ(deskButtonImageName(row.level), row.desk);
  }
  const std::vector<std::string_view> titles{"Hero",   "Legend",   "Star",  "Epic",      "Eternal",
                                             "Heaven", "Galactic", "Cyber", "Metaverse", "Fractal"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(displayName(*fromRaw<L>(100 + i)), titles[static_cast<size_t>(i)]);
}

TEST(BHLevel, TutorialHasNoRewardAtAll) { EXPECT_EQ(rewards(L::Tutorial), std::nullopt); }

TEST(BHLevel, EveryOtherLevelHasAReward) {
  for (L level : allCases<L>()) {
    if (level != L::Tutorial) {
      EXPECT_TRUE(rewards(level).has_value()) << rawValue(level);
    }
  }
}

TEST(BHLevel, AbsentMembersStayAbsentNotEmpty) {
  auto high = rewards(L::High);
  ASSERT_TRUE(high);
  EXPECT_EQ(high->items, (ItemCounts{{"weed_sativa", 1}}));
  EXPECT_EQ(high->vinyls, std::nullopt);
  EXPECT_EQ(high->edibles, std::nullopt);

  auto openRV = rewards(L::openRV);
  ASSERT_TRUE(openRV);
  EXPECT_EQ(*openRV, (BHLevelRewards{std::nullopt, std::nullopt, Edibles{{E::blunt, 10}}}));
}

TEST(BHLevel, PinnedRewardRows) {
  const Vinyls groupA{
      {V::BH1NeverFeeling, 1}, {V::BH1Reggae, 1}, {V::BH1Punk, 1}, {V::BH1Dubstep, 1}, {V::BH1Alien, 1}};
  Vinyls groupB = groupA;
  for (V vinyl : {V::SmokeAnother, V::GetHighWithMe, V::EaseMyMind, V::SmokeAnotherDiscorave, V::Relax,
                  V::SmokeAnotherDarkside}) {
    groupB[vinyl] = 1;
  }
  auto groupC = [](int count) {
    return Vinyls{{V::PossiblePhilly, count}, {V::NewDrip, count},    {V::AllNight, count}, {V::KeepGoing, count},
                  {V::GetHighWithMe, count},  {V::EaseMyMind, count}, {V::TopOff, count},   {V::SmokeAndFuck, count}};
  };
  const ItemCounts fertilizerBundle{{"fertilizer_booster", 3}, {"fertilizer_hydro", 3}, {"fertilizer_nitro", 3}};
  const ItemCounts hoodooItems{{"alien_fertilizer_alien", 1}, {"alien_weed_alien", 1}, {"alien_weed_skunk", 1},
                               {"alien_weed_space", 1},       {"booster_x2", 1},       {"booster_x3", 1}};
  const ItemCounts basementSeeds{{"weed_ak_47", 5},           {"weed_mango_kush", 5},  {"weed_amnesia", 5},
                                 {"weed_passion_fashion", 5}, {"weed_razer_blade", 5}, {"weed_purple_grunge", 5},
                                 {"alien_weed_skunk", 5}};
  const std::nullopt_t none = std::nullopt;

  const std::vector<std::pair<L, BHLevelRewards>> table{
      {L::Shop, {fertilizerBundle, none, none}},
      {L::Strains, {ItemCounts{{"weed_indica", 1}}, groupA, none}},
      {L::Cutters, {none, Vinyls{{V::SmokeAndFuck, 1}}, none}},
      {L::Friends, {ItemCounts{{"alien_fertilizer_alien", 4}}, none, none}},
      {L::Smoothie, {none, groupB, none}},
      {L::Dae, {fertilizerBundle, none, none}},
      {L::fan, {none, Vinyls{{V::SmokeAndFuck, 3}}, none}},
      {L::distillery, {ItemCounts{{"watering_xl", 9}}, none, none}},
      {L::ufoPad,
       {none, none,
        Edibles{{E::blunt, 1}, {E::rosin, 1}, {E::chocolate, 1}, {E::wax, 1}, {E::tincture, 1}, {E::spacecake, 1}}}},
      {L::spa, {none, groupB, none}},
      {L::crystallizer,
       {ItemCounts{{"ingredient_weed", 50},
                   {"ingredient_alienweed", 50},
                   {"ingredient_gas", 1},
                   {"alien_fertilizer_alien", 1},
                   {"watering_xl", 1}},
        none, Edibles{{E::tincture, 1}}}},
      {L::spaceship, {none, none, Edibles{{E::crystal, 10}, {E::jelloshot, 10}, {E::alienblunt, 10}}}},
      {L::hypervapeEngine, {ItemCounts{{"ingredient_alienweed", 50}}, none, Edibles{{E::goo, 5}}}},
      {L::jukebox,
       {ItemCounts{{"ingredient_alienweed", 55},
                   {"ingredient_weed", 50},
                   {"watering_xl", 2},
                   {"alien_fertilizer_alien", 1},
                   {"ingredient_bluntwrap", 1}},
        none,
        Edibles{{E::wax, 1}, {E::tincture, 1}, {E::crystal, 2}, {E::chocolate, 1}, {E::spacecake, 1}, {E::rosin, 1}}}},
      {L::basketballGame,
       {ItemCounts{{"alien_fertilizer_alien", 1},
                   {"fertilizer_booster", 1},
                   {"fertilizer_hydro", 1},
                   {"fertilizer_nitro", 1},
                   {"fertilizer_ultra", 1},
                   {"booster_x2", 1},
                   {"booster_x3", 1}},
        groupC(1), none}},
      {L::hoodoo, {hoodooItems, groupC(1), none}},
      {L::chameleon, {hoodooItems, groupC(1), none}},
      {L::basement, {basementSeeds, none, none}},
      {L::buckets, {basementSeeds, none, none}},
      {L::skatersGame,
       {ItemCounts{{"alien_fertilizer_alien", 2},
                   {"fertilizer_booster", 2},
                   {"fertilizer_hydro", 2},
                   {"fertilizer_nitro", 2},
                   {"fertilizer_ultra", 2},
                   {"booster_x2", 2},
                   {"booster_x3", 2}},
        groupC(2), none}},
  };
  for (const auto& [level, expected] : table) EXPECT_EQ(rewards(level), expected) << rawValue(level);
  for (int raw = 52; raw <= 58; ++raw) EXPECT_EQ(rewards(*fromRaw<L>(raw)), rewards(L::basement)) << raw;
}

TEST(BHLevel, EveryTopTitleGrantsTheSameRecordOfAlmostEverything) {
  auto hero = rewards(L::Hero);
  ASSERT_TRUE(hero);
  for (int raw = 101; raw <= 109; ++raw) EXPECT_EQ(rewards(*fromRaw<L>(raw)), hero) << raw;

  ASSERT_TRUE(hero->items && hero->vinyls && hero->edibles);
  const ItemCounts& items = *hero->items;
  for (std::string_view key :
       {"watering_small", "watering_big", "watering_xl", "weed_bush", "weed_alienstrain", "weed_midas_touch",
        "alien_weed_space", "alien_weed_skunk", "weed_og_kush", "weed_purple_grunge", "fertilizer_booster",
        "fertilizer_ultra", "fertilizer_ad", "alien_fertilizer_alien", "booster_x2", "booster_x3", "booster_ad"}) {
    auto it = items.find(std::string(key));
    ASSERT_NE(it, items.end()) << key;
    EXPECT_EQ(it->second, 1) << key;
  }
  EXPECT_FALSE(items.contains("weed_xmas"));
  EXPECT_FALSE(items.contains("alien_weed_vip"));
  EXPECT_FALSE(items.contains("weed_hash_skunk"));
  for (const auto& [key, count] : items) EXPECT_EQ(count, 1) << key;

  EXPECT_EQ(hero->vinyls->size(), 26u);
  EXPECT_FALSE(hero->vinyls->contains(V::None));
  EXPECT_FALSE(hero->vinyls->contains(V::BH1Pack));
  EXPECT_TRUE(hero->vinyls->contains(V::EsmTheme));

  EXPECT_EQ(hero->edibles->size(), 16u);
  EXPECT_FALSE(hero->edibles->contains(E::preHash));
  EXPECT_FALSE(hero->edibles->contains(E::preBubbleHash));
  EXPECT_EQ(hero->edibles->at(E::goldblunt), 1);
  EXPECT_EQ(hero->edibles->at(E::bubblehash), 1);
}

TEST(BHLevel, TopTitleIngredientsUseStockKeysAndProductsComeAsEdibles) {
  auto hero = rewards(L::Fractal);
  ASSERT_TRUE(hero && hero->items);
  for (std::string_view key : {"ingredient_bluntwrap", "ingredient_parchment", "ingredient_bakingmix", "ingredient_gas",
                               "ingredient_cocoapowder", "ingredient_milk", "ingredient_goldenpaper"}) {
    EXPECT_EQ(hero->items->count(std::string(key)), 1u) << key;
  }
  // Plain ingredient identifiers and the edible ingredients' stock keys are never granted as items.
  for (std::string_view key : {"bluntwrap", "gas", "icon_tincture", "icon_wax", "ingredient_ice", "ice"}) {
    EXPECT_FALSE(hero->items->contains(std::string(key))) << key;
  }
  EXPECT_EQ(hero->edibles->at(E::tincture), 1);
  EXPECT_EQ(hero->edibles->at(E::ice), 1);
}

TEST(BHLevel, BonusTextKeysAndPictures) {
  using Keys = std::pair<std::string_view, std::string_view>;
  struct Row {
    L level;
    std::optional<Keys> texts;
    std::optional<std::string_view> image;
  };
  const Row rows[] = {
      {L::Tutorial, std::nullopt, std::nullopt},
      {L::High, std::nullopt, std::nullopt},
      {L::Shop, Keys{"fertilizer_bundle_bonus_title", "fertilizer_bundle_bonus_message"}, "shop_item_bundle_4"},
      {L::Smoothie, Keys{"vinyl_bundle_bonus_title", "vinyl_bundle_bonus_message"}, std::nullopt},
      {L::Dae, Keys{"fertilizer_bundle_bonus_title", "fertilizer_bundle_bonus_message"}, std::nullopt},
      {L::openRV, Keys{"open_rv_bonus_title", "open_rv_bonus_message"}, "blunts_bonus"},
      {L::ufoPad, Keys{"ufo_pad_bonus_title", "ufo_pad_bonus_message"}, "extracts_edibles_bonus"},
      {L::hypervapeEngine, Keys{"hypervapeEngine_bonus_title", "hypervapeEngine_bonus_message"},
       "level_bonus_hypervape_engine"},
      {L::hoodoo, Keys{"hoodoo_bonus_title", "hoodoo_game_bonus_message"}, "level_bonus_basketball_game"},
      {L::chameleon, Keys{"hoodoo_bonus_title", "hoodoo_game_bonus_message"}, std::nullopt},
      {L::basement, std::nullopt, std::nullopt},
      {L::skatersGame, Keys{"skaters_game_bonus_title", "skaters_game_bonus_message"}, "level_bonus_basketball_game"},
      {L::Hero, Keys{"hero_lvl_bonus_title", "hero_levl_bonus_message"}, "level_bonus_end"},
      {L::Fractal, Keys{"hero_lvl_bonus_title", "hero_levl_bonus_message"}, "level_bonus_end"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(rawValue(row.level));
    EXPECT_EQ(bonusTextKeys(row.level), row.texts);
    EXPECT_EQ(bonusImageName(row.level), row.image);
  }
}

TEST(BHLevel, RewardPictureOfAnItem) {
  struct Row {
    std::string_view key;
    L level;
    std::string_view image;
  };
  const Row rows[] = {
      {"weed_sativa", L::High, "shop_item_weed_sativa"},
      {"ingredient_gas", L::waxMaker, "ingredient_gas"},
      {"watering_xl", L::distillery, "watering_xl"},
      {"alien_fertilizer_alien", L::Lamp, "alien_fertilizer_alien"},
      {"icon_tincture", L::Lamp, "icon_tincture"},
      {"ingredient_ice", L::Lamp, "ingredient_ice"},
      {"ingredient_weed", L::Lamp, "shop_item_ingredient_weed"},  // weed is no stock ingredient
      {"fertilizer_booster", L::Share, "shop_item_fertilizer_booster"},
      // A level with a bonus picture shows it for every item.
      {"fertilizer_booster", L::Shop, "shop_item_bundle_4"},
      {"fertilizer_nitro", L::Shop, "shop_item_bundle_4"},
      {"watering_xl", L::crystallizer, "crystallizer_bonus"},
      {"weed_bush", L::Hero, "level_bonus_end"},
  };
  for (const Row& row : rows) EXPECT_EQ(rewardImageName(row.key, row.level), row.image) << row.key;
}

class BHLevelTexts : public catalogue_test::CatalogueStringsTest {};

TEST_F(BHLevelTexts, MessageAndBonusTextsFromTheConfigTable) {
  useConfigStrings(
      "\"level_100_message\" = \"You are a hero.\";\n"
      "\"hoodoo_bonus_title\" = \"Hoodoo bonus\";\n");
  EXPECT_EQ(messageKey(L::Hero), "level_100_message");
  EXPECT_EQ(messageKey(L::Shop), "level_1_message");
  EXPECT_EQ(message(L::Hero), "You are a hero.");
  EXPECT_EQ(message(L::Shop), "level_1_message");  // untranslated: the key shows
  EXPECT_EQ(bonusTexts(L::chameleon),
            (std::pair<std::string, std::string>{"Hoodoo bonus", "hoodoo_game_bonus_message"}));
  EXPECT_EQ(bonusTexts(L::High), std::nullopt);
}

}  // namespace
