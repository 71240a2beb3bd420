// Customizations, their categories, and the avatars the medal customizations stand for.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/BHAvatarType.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/CatalogueTableTest.h"

namespace {

using catalogue_test::expectNoCase;
using catalogue_test::expectRawTable;
using catalogue_test::StringTable;
using Decor = BHCustomize;
using T = BHCustomizeCType;

TEST(BHCustomize, CategoryIdentifiers) {
  expectRawTable(StringTable<BHCustomizeCType>{
      {"", BHCustomizeCType::none},
      {"couch", BHCustomizeCType::couch},
      {"wall", BHCustomizeCType::gymWall},
      {"paint", BHCustomizeCType::paint},
      {"rv", BHCustomizeCType::rv},
      {"spaceship", BHCustomizeCType::spaceship},
      {"spacebar_wall", BHCustomizeCType::spacebarWall},
      {"spacebar_counter", BHCustomizeCType::spacebarCounter},
      {"ball", BHCustomizeCType::ball},
      {"car", BHCustomizeCType::car},
      {"basement_chair", BHCustomizeCType::basementChair},
      {"gym_chair", BHCustomizeCType::gymChair},
      {"skate", BHCustomizeCType::skate},
      {"avatar", BHCustomizeCType::avatar},
      {"speakers", BHCustomizeCType::speakers},
  });
  expectNoCase<T>({"gym_wall", "Couch", "gymWall", "spacebar wall"});
  EXPECT_EQ(fromRaw<T>("wall"), T::gymWall);
}

TEST(BHCustomize, FortyFourIdentifiers) {
  expectRawTable(StringTable<BHCustomize>{
      {"", BHCustomize::None},
      {"sofa", BHCustomize::Sofa},
      {"couch", BHCustomize::Couch},
      {"leather_couch", BHCustomize::LeatherCouch},
      {"audio_couch", BHCustomize::AudioCouch},
      {"gold_couch", BHCustomize::GoldCouch},
      {"new_floor", BHCustomize::NewFloor},
      {"fts_wall", BHCustomize::FTSWall},
      {"rasta_wall", BHCustomize::RastaWall},
      {"hightech_wall", BHCustomize::HighTechWall},
      {"graffiti", BHCustomize::Graffiti},
      {"rv_graffiti", BHCustomize::rvGraffiti},
      {"hypervape_engine", BHCustomize::hypervapeEngine},
      {"egyptian_cyberpunk_interior", BHCustomize::spacebarEgiptWall},
      {"dope_science_interior", BHCustomize::spacebarHighTechWall},
      {"hexagon_bartop", BHCustomize::spacebarHighTechCounter},
      {"smoking_club", BHCustomize::smokingClub},
      {"ball_rasta_dunk", BHCustomize::rastaDunk},
      {"ball_pro_stoner", BHCustomize::proStoner},
      {"420_ball", BHCustomize::ball420},
      {"rasta_car", BHCustomize::rastaCar},
      {"lions_wall", BHCustomize::lionsWall},
      {"cyber_wall", BHCustomize::cyberWall},
      {"box_gym_chair", BHCustomize::boxGymChair},
      {"barrel_gym_chair", BHCustomize::barrelGymChair},
      {"gold_gym_toilet", BHCustomize::goldGymToilet},
      {"money_basement_chair", BHCustomize::moneyBasementChair},
      {"toilet_basement_chair", BHCustomize::toiletBasementChair},
      {"vip_wall", BHCustomize::vipWall},
      {"skate_pink_bundle", BHCustomize::skatePinkBundle},
      {"skate_hoverboard", BHCustomize::skateHoverboard},
      {"skate_bronze", BHCustomize::skateBronze},
      {"skate_silver", BHCustomize::skateSilver},
      {"skate_gold", BHCustomize::skateGold},
      {"ball_bronze", BHCustomize::ballBronze},
      {"ball_silver", BHCustomize::ballSilver},
      {"ball_gold", BHCustomize::ballGold},
      {"avatar_bronze", BHCustomize::avatarBronze},
      {"avatar_silver", BHCustomize::avatarSilver},
      {"avatar_gold", BHCustomize::avatarGold},
      {"speakers_simple", BHCustomize::speakersSimple},
      {"speakers_tall", BHCustomize::speakersTall},
      {"speakers_round", BHCustomize::speakersRound},
      {"speakers_vip", BHCustomize::speakersVip},
  });
  expectNoCase<Decor>({"Sofa", "ball_420", "420ball", "egyptian_cyberpunk", "speakers", "avatar"});
}

TEST(BHCustomize, CategoryStorageKeys) {
  const std::vector<std::pair<T, std::string_view>> table{
      {T::none, ""},
      {T::couch, "current_couch_customize"},
      {T::gymWall, "current_gym_customize"},
      {T::paint, "current_paint_customize"},
      {T::rv, "current_rv_customize"},
      {T::spaceship, "current_spaceship_customize"},
      {T::spacebarWall, "current_sbar_wall_customize"},
      {T::spacebarCounter, "current_sbar_counter_customize"},
      {T::ball, "current_ball_customize"},
      {T::car, "current_car_customize"},
      {T::basementChair, "current_basement_chair"},
      {T::gymChair, "current_gym_chair"},
      {T::skate, "current_skate_customize"},
      {T::avatar, "current_avatar_customize"},
      {T::speakers, "current_speakers_customize"},
  };
  for (const auto& [type, key] : table) EXPECT_EQ(storageKey(type), key) << rawValue(type);
  EXPECT_EQ(allTypes<T>().size(), 14u);
  EXPECT_EQ(allTypes<T>().front(), T::couch);
  EXPECT_EQ(allTypes<T>().back(), T::speakers);
}

TEST(BHCustomize, EveryCustomizationBelongsToTheCategoryThatListsIt) {
  std::set<Decor> listed;
  for (T category : allCases<T>()) {
    for (Decor member : customizes(category)) {
      EXPECT_EQ(type(member), category) << rawValue(member);
      EXPECT_TRUE(listed.insert(member).second) << rawValue(member) << " listed twice";
    }
  }
  EXPECT_EQ(listed.size(), 43u);  // all but None
  EXPECT_TRUE(customizes(T::none).empty());
  EXPECT_EQ(type(Decor::None), T::none);
  // The shop order of a category is its own, not the case order.
  EXPECT_EQ(customizes(T::speakers),
            (std::vector<Decor>{Decor::speakersSimple, Decor::speakersRound, Decor::speakersTall, Decor::speakersVip}));
  EXPECT_EQ(customizes(T::gymWall),
            (std::vector<Decor>{Decor::NewFloor, Decor::FTSWall, Decor::RastaWall, Decor::HighTechWall,
                                Decor::smokingClub, Decor::lionsWall, Decor::cyberWall, Decor::vipWall}));
}

TEST(BHCustomize, CloudSaveNumbersArePositionsInAllItems) {
  // Position n is stored as "customize_" + n: this order is part of the saved format.
  EXPECT_EQ(allItems<Decor>(), (std::vector<Decor>{Decor::Sofa,
                                                   Decor::Couch,
                                                   Decor::LeatherCouch,
                                                   Decor::NewFloor,
                                                   Decor::FTSWall,
                                                   Decor::RastaWall,
                                                   Decor::Graffiti,
                                                   Decor::HighTechWall,
                                                   Decor::rvGraffiti,
                                                   Decor::hypervapeEngine,
                                                   Decor::spacebarEgiptWall,
                                                   Decor::spacebarHighTechCounter,
                                                   Decor::spacebarHighTechWall,
                                                   Decor::smokingClub,
                                                   Decor::rastaDunk,
                                                   Decor::proStoner,
                                                   Decor::ball420,
                                                   Decor::rastaCar,
                                                   Decor::lionsWall,
                                                   Decor::cyberWall,
                                                   Decor::boxGymChair,
                                                   Decor::barrelGymChair,
                                                   Decor::moneyBasementChair,
                                                   Decor::toiletBasementChair,
                                                   Decor::skatePinkBundle,
                                                   Decor::skateHoverboard,
                                                   Decor::skateBronze,
                                                   Decor::skateSilver,
                                                   Decor::skateGold,
                                                   Decor::ballBronze,
                                                   Decor::ballSilver,
                                                   Decor::ballGold,
                                                   Decor::avatarBronze,
                                                   Decor::avatarSilver,
                                                   Decor::avatarGold,
                                                   Decor::vipWall,
                                                   Decor::AudioCouch,
                                                   Decor::GoldCouch,
                                                   Decor::goldGymToilet,
                                                   Decor::speakersSimple,
                                                   Decor::speakersTall,
                                                   Decor::speakersRound,
                                                   Decor::speakersVip}));
}

TEST(BHCustomize, ScenePicturesBonusesAndMedalTitles) {
  struct Row {
    Decor customize;
    std::optional<std::string_view> scene;
    std::optional<int> bonus;
    std::string_view medal;
  };
  const Row rows[] = {
      {Decor::None, std::nullopt, std::nullopt, ""},
      {Decor::Sofa, "sofa_0", std::nullopt, ""},
      {Decor::AudioCouch, "sofa_4", std::nullopt, ""},
      {Decor::GoldCouch, "sofa_3", std::nullopt, ""},
      {Decor::Graffiti, "room2_graffiti", std::nullopt, ""},
      {Decor::spacebarHighTechWall, "customize_12", std::nullopt, ""},
      {Decor::spacebarHighTechCounter, "customize_11", std::nullopt, ""},
      {Decor::vipWall, "room_8", std::nullopt, ""},
      {Decor::boxGymChair, "gym_chair_1", 2, ""},
      {Decor::goldGymToilet, "gym_chair_3", 4, ""},
      {Decor::moneyBasementChair, "basement_chair_1", 4, ""},
      {Decor::toiletBasementChair, "basement_chair_2", 5, ""},
      {Decor::skateGold, "skaters_game_5", std::nullopt, "Golden Skateboard"},
      {Decor::ballGold, "basketball_game_ball_gold", std::nullopt, "Gold Basketball"},
      {Decor::skateBronze, "skaters_game_3", std::nullopt, "Bronze Skateboard"},
      {Decor::avatarSilver, std::nullopt, std::nullopt, "Silver Conehead Avatar"},
      {Decor::speakersSimple, std::nullopt, 420, ""},
      {Decor::speakersTall, std::nullopt, 2048, ""},
      {Decor::speakersRound, std::nullopt, 1024, ""},
      {Decor::speakersVip, std::nullopt, 4096, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(rawValue(row.customize));
    EXPECT_EQ(sceneImageName(row.customize), row.scene);
    EXPECT_EQ(bonusValue(row.customize), row.bonus);
    EXPECT_EQ(medalTitle(row.customize), row.medal);
  }
}

TEST(BHAvatarType, ThirtyOneIdentifiers) {
  expectRawTable(StringTable<BHAvatarType>{
      {"Ashley", BHAvatarType::Ashley},
      {"Conehead-Bronze", BHAvatarType::ConeheadBronze},
      {"Conehead-Gold", BHAvatarType::ConeheadGold},
      {"Conehead-Silver", BHAvatarType::ConeheadSilver},
      {"AlienClassic", BHAvatarType::AlienClassic},
      {"Anime-girl", BHAvatarType::AnimeGirl},
      {"Astronaut", BHAvatarType::Astronaut},
      {"Bonghead", BHAvatarType::Bonghead},
      {"Burning-Joey", BHAvatarType::BurningJoey},
      {"Chameleon", BHAvatarType::Chameleon},
      {"Conehead", BHAvatarType::Conehead},
      {"Donuthead", BHAvatarType::Donuthead},
      {"Joint-girl", BHAvatarType::JointGirl},
      {"Lion", BHAvatarType::Lion},
      {"Minecrafft-man", BHAvatarType::MinecrafftMan},
      {"Mr-Cat", BHAvatarType::MrCat},
      {"Mr-Morty", BHAvatarType::MrMorty},
      {"Packet-man", BHAvatarType::PacketMan},
      {"Pancake-dog", BHAvatarType::PancakeDog},
      {"Portalhead", BHAvatarType::Portalhead},
      {"Pothead", BHAvatarType::Pothead},
      {"Pumpkinhead", BHAvatarType::Pumpkinhead},
      {"Rasta-lama", BHAvatarType::RastaLama},
      {"Skeleton", BHAvatarType::Skeleton},
      {"Ted-mask", BHAvatarType::TedMask},
      {"Tentacles", BHAvatarType::Tentacles},
      {"Toilet-man", BHAvatarType::ToiletMan},
      {"TVhead", BHAvatarType::TVhead},
      {"Velunia", BHAvatarType::Velunia},
      {"VR-man", BHAvatarType::VRMan},
      {"Zombie", BHAvatarType::Zombie},
  });
  expectNoCase<BHAvatarType>({"Conehead-bronze", "conehead", "Conehead Bronze", "ConeheadBronze", ""});
}

TEST(BHAvatarType, MedalCustomizationsStandForConeheads) {
  EXPECT_EQ(medalAvatar(Decor::avatarBronze), BHAvatarType::ConeheadBronze);
  EXPECT_EQ(medalAvatar(Decor::avatarSilver), BHAvatarType::ConeheadSilver);
  EXPECT_EQ(medalAvatar(Decor::avatarGold), BHAvatarType::ConeheadGold);
  EXPECT_EQ(medalAvatar(Decor::skateGold), std::nullopt);
  EXPECT_EQ(medalAvatar(Decor::None), std::nullopt);
}

}  // namespace
