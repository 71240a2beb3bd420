// Strains, pots, fertilisers, boosters, growth states, bottles and rasta items.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/BHPlantEnums.h"
#include "catalogue/CatalogueTableTest.h"

namespace {

using catalogue_test::expectNoCase;
using catalogue_test::expectNoNumber;
using catalogue_test::expectRawTable;
using catalogue_test::NumberTable;
using catalogue_test::StringTable;

TEST(BHPlantEnums, StrainIdentifiers) {
  expectRawTable(StringTable<BHWeedType>{
      {"", BHWeedType::None},
      {"weed_bush", BHWeedType::Bush},
      {"weed_sativa", BHWeedType::Sativa},
      {"weed_indica", BHWeedType::Indica},
      {"weed_whitewidow", BHWeedType::WhiteWidow},
      {"weed_purplehaze", BHWeedType::PurpleHaze},
      {"weed_skunk", BHWeedType::Skunk},
      {"weed_alienstrain", BHWeedType::AlienStrain},
      {"weed_ak_47", BHWeedType::AK47},
      {"weed_amnesia", BHWeedType::Amnesia},
      {"weed_mango_kush", BHWeedType::MangoKush},
      {"weed_indigo_fire", BHWeedType::VipIndigoFire},
      {"weed_midas_touch", BHWeedType::VipMidasTouch},
      {"weed_xmas", BHWeedType::XMas},
  });
  expectRawTable(StringTable<BHBackyardWeedType>{
      {"", BHBackyardWeedType::None},
      {"weed_og_kush", BHBackyardWeedType::OgKush},
      {"weed_miau_thai", BHBackyardWeedType::MiauThai},
      {"weed_passion_fashion", BHBackyardWeedType::PassionFashion},
      {"weed_razer_blade", BHBackyardWeedType::RazerBlade},
      {"weed_purple_grunge", BHBackyardWeedType::PurpleGrunge},
  });
  expectRawTable(StringTable<BHBasementWeedType>{
      {"", BHBasementWeedType::None},
      {"weed_hash_skunk", BHBasementWeedType::HashSkunk},
      {"weed_hashvault_vip", BHBasementWeedType::VipHashvault},
  });
  expectRawTable(StringTable<BHAlienWeedType>{
      {"", BHAlienWeedType::None},
      {"alien_weed_space", BHAlienWeedType::Space},
      {"alien_weed_alien", BHAlienWeedType::Alien},
      {"alien_weed_intergalactic", BHAlienWeedType::Intergalactic},
      {"alien_weed_skunk", BHAlienWeedType::AlienSkunk},
      {"alien_weed_vip", BHAlienWeedType::VipAlien},
  });
}

TEST(BHPlantEnums, PotFertilizerBoosterBottleAndRastaIdentifiers) {
  expectRawTable(StringTable<BHWeedPotType>{
      {"", BHWeedPotType::None},
      {"weed_pot_clay", BHWeedPotType::Clay},
      {"weed_pot_plastic", BHWeedPotType::Plastic},
      {"weed_pot_shatterproof", BHWeedPotType::Shatterproof},
      {"weed_pot_subirrigation", BHWeedPotType::Subirrigation},
      {"weed_pot_alien", BHWeedPotType::Alien},
  });
  expectRawTable(StringTable<BHAlienPotType>{{"", BHAlienPotType::None}, {"alien_pot_alien", BHAlienPotType::Alien}});
  expectRawTable(StringTable<BHWeedFertilizerType>{
      {"", BHWeedFertilizerType::None},
      {"fertilizer_booster", BHWeedFertilizerType::Booster},
      {"fertilizer_hydro", BHWeedFertilizerType::Hydro},
      {"fertilizer_nitro", BHWeedFertilizerType::Nitro},
      {"alien_fertilizer_alien", BHWeedFertilizerType::Alien},
      {"fertilizer_ultra", BHWeedFertilizerType::Ultra},
      {"fertilizer_ad", BHWeedFertilizerType::AD},
  });
  expectRawTable(StringTable<BHAlienFertilizerType>{
      {"", BHAlienFertilizerType::None},
      {"fertilizer_ad", BHAlienFertilizerType::AD},
      {"alien_fertilizer_alien", BHAlienFertilizerType::Alien},
  });
  expectRawTable(StringTable<BHBoosterType>{
      {"booster_x2", BHBoosterType::x2},
      {"booster_x3", BHBoosterType::x3},
      {"booster_ad", BHBoosterType::AD},
  });
  expectRawTable(StringTable<BHWateringBottleType>{
      {"watering_small", BHWateringBottleType::Small},
      {"watering_big", BHWateringBottleType::Big},
      {"watering_xl", BHWateringBottleType::XL},
  });
  expectRawTable(StringTable<BHHighItem>{
      {"", BHHighItem::None},
      {"rasta_cap", BHHighItem::RastaCap},
      {"rasta_guitar", BHHighItem::Guitar},
      {"rasta_sign", BHHighItem::RastaSign},
      {"rasta_lion", BHHighItem::Lion},
  });
}

TEST(BHPlantEnums, IdentifiersMatchExactly) {
  expectNoCase<BHWeedType>({"weed_ak47", "Weed_bush", "weed_bush ", "bush", "alien_weed_space"});
  expectNoCase<BHAlienWeedType>({"weed_bush", "alien_weed_Space", "alien_space"});
  expectNoCase<BHBackyardWeedType>({"weed_ogkush", "weed_bush"});
  expectNoCase<BHBasementWeedType>({"weed_hashvault", "weed_skunk"});
  expectNoCase<BHWeedPotType>({"alien_pot_alien", "weed_pot"});
  expectNoCase<BHAlienPotType>({"weed_pot_alien"});
  expectNoCase<BHWeedFertilizerType>({"fertilizer_alien", "booster_ad"});
  expectNoCase<BHAlienFertilizerType>({"fertilizer_booster", "fertilizer_alien"});
  expectNoCase<BHBoosterType>({"", "booster_x4", "fertilizer_ad"});
  expectNoCase<BHWateringBottleType>({"", "watering_0", "watering_XL"});
  expectNoCase<BHHighItem>({"guitar", "lion", "rasta_cap "});
  // The empty identifier names the None case wherever there is one.
  EXPECT_EQ(fromRaw<BHWeedType>(""), BHWeedType::None);
  EXPECT_EQ(fromRaw<BHHighItem>(""), BHHighItem::None);
}

TEST(BHPlantEnums, SharedFertilizerIdentifiersNameTheSameStock) {
  EXPECT_EQ(fromRaw<BHWeedFertilizerType>("fertilizer_ad"), BHWeedFertilizerType::AD);
  EXPECT_EQ(fromRaw<BHAlienFertilizerType>("fertilizer_ad"), BHAlienFertilizerType::AD);
  EXPECT_EQ(fromRaw<BHWeedFertilizerType>("alien_fertilizer_alien"), BHWeedFertilizerType::Alien);
  EXPECT_EQ(fromRaw<BHAlienFertilizerType>("alien_fertilizer_alien"), BHAlienFertilizerType::Alien);
}

TEST(BHPlantEnums, AllTypesListsLeaveOutNone) {
  using W = BHWeedType;
  EXPECT_EQ(allTypes<W>(),
            (std::vector<W>{W::Bush, W::Sativa, W::Indica, W::WhiteWidow, W::PurpleHaze, W::Skunk, W::AlienStrain,
                            W::AK47, W::Amnesia, W::MangoKush, W::VipIndigoFire, W::VipMidasTouch, W::XMas}));
  using BY = BHBackyardWeedType;
  EXPECT_EQ(allTypes<BY>(),
            (std::vector<BY>{BY::OgKush, BY::MiauThai, BY::PassionFashion, BY::RazerBlade, BY::PurpleGrunge}));
  using AW = BHAlienWeedType;
  EXPECT_EQ(allTypes<AW>(), (std::vector<AW>{AW::Space, AW::Alien, AW::Intergalactic, AW::AlienSkunk, AW::VipAlien}));
  EXPECT_EQ(allTypes<BHBasementWeedType>(),
            (std::vector<BHBasementWeedType>{BHBasementWeedType::HashSkunk, BHBasementWeedType::VipHashvault}));
  using WF = BHWeedFertilizerType;
  EXPECT_EQ(allTypes<WF>(), (std::vector<WF>{WF::Booster, WF::Hydro, WF::Nitro, WF::Alien, WF::Ultra, WF::AD}));
  EXPECT_EQ(allTypes<BHAlienFertilizerType>(),
            (std::vector<BHAlienFertilizerType>{BHAlienFertilizerType::AD, BHAlienFertilizerType::Alien}));
}

TEST(BHPlantEnums, SeedKeysOfOlderCloudSaves) {
  const std::vector<std::pair<BHWeedType, std::string_view>> weed{
      {BHWeedType::None, ""},        {BHWeedType::Bush, "seeds_0"},           {BHWeedType::AlienStrain, "seeds_6"},
      {BHWeedType::AK47, "seeds_9"}, {BHWeedType::VipIndigoFire, "seeds_16"}, {BHWeedType::XMas, "seeds_18"},
  };
  for (const auto& [type, seeds] : weed) EXPECT_EQ(seedsId(type), seeds) << rawValue(type);
  EXPECT_EQ(seedsId(BHBackyardWeedType::OgKush), "seeds_7");
  EXPECT_EQ(seedsId(BHBackyardWeedType::PassionFashion), "seeds_12");
  EXPECT_EQ(seedsId(BHBackyardWeedType::None), "");
  EXPECT_EQ(seedsId(BHBasementWeedType::HashSkunk), "seeds_15");
  EXPECT_EQ(seedsId(BHBasementWeedType::VipHashvault), "seeds_19");

  // Every seed key is used once across the three kinds of strain.
  std::set<std::string_view> keys;
  size_t strains = 0;
  for (auto t : allTypes<BHWeedType>()) keys.insert(seedsId(t)), ++strains;
  for (auto t : allTypes<BHBackyardWeedType>()) keys.insert(seedsId(t)), ++strains;
  for (auto t : allTypes<BHBasementWeedType>()) keys.insert(seedsId(t)), ++strains;
  EXPECT_EQ(keys.size(), strains);
}

TEST(BHPlantEnums, PotSaveCodes) {
  const std::vector<std::pair<BHWeedPotType, std::optional<int>>> table{
      {BHWeedPotType::None, std::nullopt}, {BHWeedPotType::Clay, 10},         {BHWeedPotType::Plastic, 0},
      {BHWeedPotType::Shatterproof, 1},    {BHWeedPotType::Subirrigation, 2}, {BHWeedPotType::Alien, 3},
  };
  for (const auto& [pot, code] : table) EXPECT_EQ(saveCode(pot), code) << rawValue(pot);
}

TEST(BHPlantEnums, GrowthStateNumbers) {
  using WS = BHWeedState;
  expectRawTable(NumberTable<WS>{{-1, WS::None},
                                 {0, WS::Weed0},
                                 {1, WS::Weed1},
                                 {2, WS::Weed2},
                                 {3, WS::Weed3},
                                 {4, WS::Weed4},
                                 {5, WS::Weed5},
                                 {6, WS::Weed6},
                                 {7, WS::Weed7},
                                 {8, WS::Weed8}});
  using AS = BHAlienWeedState;
  expectRawTable(NumberTable<AS>{{-2, AS::Burnt},
                                 {-1, AS::None},
                                 {0, AS::Grow0},
                                 {1, AS::Grow1},
                                 {2, AS::Grow2},
                                 {3, AS::Grow3},
                                 {4, AS::Grow4},
                                 {5, AS::Grow5},
                                 {6, AS::Grow6},
                                 {7, AS::Grow7},
                                 {8, AS::Grown}});
  using BS = BHBackyardWeedState;
  expectRawTable(NumberTable<BS>{{-2, BS::Bush},
                                 {-1, BS::None},
                                 {0, BS::Grow0},
                                 {1, BS::Grow1},
                                 {2, BS::Grow2},
                                 {3, BS::Grow3},
                                 {4, BS::Grow4},
                                 {5, BS::Grow5},
                                 {6, BS::Grow6},
                                 {7, BS::Grow7},
                                 {8, BS::Grown}});
  using US = BHBackyardUWeedState;
  expectRawTable(NumberTable<US>{{-1, US::None}, {0, US::State1}, {1, US::State2}, {2, US::State3}});

  expectNoNumber<WS>({9, -2, 255, INT64_MIN});
  expectNoNumber<AS>({9, -3, 254});
  expectNoNumber<BS>({9, -3});
  expectNoNumber<US>({3, -2});
}

TEST(BHPlantEnums, UWeedPictureNamedByNumber) {
  EXPECT_EQ(imageName(BHBackyardUWeedState::State1), "backyard_uweed_0");
  EXPECT_EQ(imageName(BHBackyardUWeedState::State3), "backyard_uweed_2");
}

TEST(BHPlantEnums, HarvestConesByStrain) {
  const BHConePoint apexLeft{0.5, 0}, apexRight{0.5, 0}, defaultBottomLeft{0, 0.7}, defaultBottomRight{1, 0.7};

  BHHarvestCones none = harvestCones(BHWeedType::None);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.imageName, "cone_");
  EXPECT_EQ(none.topLeft, apexLeft);
  EXPECT_EQ(none.bottomRight, defaultBottomRight);

  EXPECT_EQ(harvestCones(BHWeedType::Bush),
            (BHHarvestCones{"cone_weed_bush", {0.2, 0.3}, {0.8, 0.3}, {0, 0.95}, {1, 0.95}, 2}));
  EXPECT_EQ(harvestCones(BHWeedType::PurpleHaze),
            (BHHarvestCones{"cone_weed_purplehaze", {0.4, 0.1}, {0.5, 0.1}, {0.1, 0.9}, {0.9, 0.9}, 3}));
  EXPECT_EQ(harvestCones(BHWeedType::Amnesia),
            (BHHarvestCones{"cone_weed_amnesia", {0.3, 0.2}, {0.7, 0.2}, {0, 0.95}, {1, 0.95}, 11}));
  EXPECT_EQ(harvestCones(BHWeedType::XMas),
            (BHHarvestCones{"cone_weed_xmas", apexLeft, apexRight, defaultBottomLeft, defaultBottomRight, 5}));
  EXPECT_EQ(harvestCones(BHAlienWeedType::Space),
            (BHHarvestCones{"cone_alien_weed_space", {0.2, 0.3}, {0.8, 0.3}, {0, 0.9}, {1, 0.9}, 3}));
  EXPECT_EQ(harvestCones(BHAlienWeedType::Alien),
            (BHHarvestCones{"cone_alien_weed_alien", {0, 0}, {0, 0}, {0.4, 0.9}, {0.6, 0.9}, 10}));
  EXPECT_EQ(harvestCones(BHAlienWeedType::Intergalactic),
            (BHHarvestCones{"cone_alien_weed_intergalactic", {0.3, 0.1}, {0.7, 0.1}, {0.1, 0.9}, {0.9, 0.9}, 5}));
  EXPECT_EQ(harvestCones(BHBackyardWeedType::MiauThai),
            (BHHarvestCones{"cone_weed_miau_thai", {0, 0}, {0, 0}, {0.4, 0.9}, {0.6, 0.9}, 12}));
  EXPECT_EQ(harvestCones(BHBackyardWeedType::PurpleGrunge).count, 18);
  EXPECT_EQ(harvestCones(BHBasementWeedType::VipHashvault),
            (BHHarvestCones{"cone_weed_hashvault_vip", apexLeft, apexRight, defaultBottomLeft, defaultBottomRight, 6}));
  EXPECT_EQ(harvestCones(BHBasementWeedType::None).imageName, "cone_");
}

TEST(BHPlantEnums, BottlesForFriendsAndTheirAnimation) {
  EXPECT_EQ(friendWaterType(BHWateringBottleType::Small), "watering_0");
  EXPECT_EQ(friendWaterType(BHWateringBottleType::Big), "watering_2");
  EXPECT_EQ(friendWaterType(BHWateringBottleType::XL), "watering_4");

  EXPECT_EQ(animationImageNames(BHWateringBottleType::Big),
            (std::vector<std::string>{"watering_big_anim_0", "watering_big_anim_1", "watering_big_anim_0",
                                      "watering_big_anim_1", "watering_big_anim_2", "watering_big_anim_2"}));
  EXPECT_EQ(animationImageNames(BHWateringBottleType::XL).back(), "watering_xl_anim_2");
}

TEST(BHPlantEnums, MissingAnimationFramesAreSkipped) {
  auto onlyFirstTwo = [](std::string_view name) {
    return name == "watering_small_anim_0" || name == "watering_small_anim_1";
  };
  EXPECT_EQ(animationImageNames(BHWateringBottleType::Small, onlyFirstTwo),
            (std::vector<std::string>{"watering_small_anim_0", "watering_small_anim_1", "watering_small_anim_0",
                                      "watering_small_anim_1"}));
  EXPECT_TRUE(animationImageNames(BHWateringBottleType::XL, [](std::string_view) { return false; }).empty());
}

TEST(BHPlantEnums, RastaItemLifetimesAndSaveStems) {
  struct Row {
    BHHighItem item;
    double duration;
    std::optional<std::string_view> stem;
  };
  const Row rows[] = {
      {BHHighItem::None, 0, std::nullopt},   {BHHighItem::RastaCap, 0, "rasta_cap"},
      {BHHighItem::Guitar, 86400, "guitar"}, {BHHighItem::RastaSign, 604800, "sign"},
      {BHHighItem::Lion, 2592000, "lion"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(rawValue(row.item));
    EXPECT_EQ(duration(row.item), row.duration);
    EXPECT_EQ(saveKeyStem(row.item), row.stem);
  }
}

class BHBoosterTitle : public catalogue_test::CatalogueStringsTest {};

TEST_F(BHBoosterTitle, TranslatedOrShownAsItsKey) {
  useConfigStrings("\"bh2_booster_x2_title\" = \"Double Speed\";\n");
  EXPECT_EQ(title(BHBoosterType::x2), "Double Speed");
  // No translation: the key itself shows.
  EXPECT_EQ(title(BHBoosterType::x3), "bh2_booster_x3_title");
  EXPECT_EQ(title(BHBoosterType::AD), "bh2_booster_ad_title");
}

}  // namespace
