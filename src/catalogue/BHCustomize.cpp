#include "catalogue/BHCustomize.h"

#include <array>

namespace {

using T = BHCustomizeCType;
using Decor = BHCustomize;

struct TypeRow {
  BHCustomizeCType value;
  std::string_view raw;
  std::string_view storageKey;
};

constexpr std::array<TypeRow, 15> kTypes{{
    {T::none, "", ""},
    {T::couch, "couch", "current_couch_customize"},
    {T::gymWall, "wall", "current_gym_customize"},
    {T::paint, "paint", "current_paint_customize"},
    {T::rv, "rv", "current_rv_customize"},
    {T::spaceship, "spaceship", "current_spaceship_customize"},
    {T::spacebarWall, "spacebar_wall", "current_sbar_wall_customize"},
    {T::spacebarCounter, "spacebar_counter", "current_sbar_counter_customize"},
    {T::ball, "ball", "current_ball_customize"},
    {T::car, "car", "current_car_customize"},
    {T::basementChair, "basement_chair", "current_basement_chair"},
    {T::gymChair, "gym_chair", "current_gym_chair"},
    {T::skate, "skate", "current_skate_customize"},
    {T::avatar, "avatar", "current_avatar_customize"},
    {T::speakers, "speakers", "current_speakers_customize"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kTypes));

struct CustomizeRow {
  BHCustomize value;
  std::string_view raw;
  BHCustomizeCType type;
  std::optional<std::string_view> sceneImageName;
  std::optional<int> bonusValue;
  std::string_view medalTitle;
};

constexpr std::nullopt_t customizeNone = std::nullopt;

constexpr std::array<CustomizeRow, 44> kCustomizeRows{{
    {Decor::None, "", T::none, customizeNone, customizeNone, ""},
    {Decor::Sofa, "sofa", T::couch, "sofa_0", customizeNone, ""},
    {Decor::Couch, "couch", T::couch, "sofa_1", customizeNone, ""},
    {Decor::LeatherCouch, "leather_couch", T::couch, "sofa_2", customizeNone, ""},
    {Decor::AudioCouch, "audio_couch", T::couch, "sofa_4", customizeNone, ""},
    {Decor::GoldCouch, "gold_couch", T::couch, "sofa_3", customizeNone, ""},
    {Decor::NewFloor, "new_floor", T::gymWall, "room_1", customizeNone, ""},
    {Decor::FTSWall, "fts_wall", T::gymWall, "room_2", customizeNone, ""},
    {Decor::RastaWall, "rasta_wall", T::gymWall, "room_3", customizeNone, ""},
    {Decor::HighTechWall, "hightech_wall", T::gymWall, "room_4", customizeNone, ""},
    {Decor::Graffiti, "graffiti", T::paint, "room2_graffiti", customizeNone, ""},
    {Decor::rvGraffiti, "rv_graffiti", T::rv, "rv_graffiti_bus_opened", customizeNone, ""},
    {Decor::hypervapeEngine, "hypervape_engine", T::spaceship, "rasta_spaceship_in_bar", customizeNone, ""},
    {Decor::spacebarEgiptWall, "egyptian_cyberpunk_interior", T::spacebarWall, "customize_10", customizeNone, ""},
    {Decor::spacebarHighTechWall, "dope_science_interior", T::spacebarWall, "customize_12", customizeNone, ""},
    {Decor::spacebarHighTechCounter, "hexagon_bartop", T::spacebarCounter, "customize_11", customizeNone, ""},
    {Decor::smokingClub, "smoking_club", T::gymWall, "room_5", customizeNone, ""},
    {Decor::rastaDunk, "ball_rasta_dunk", T::ball, "basketball_game_rasta_dunk", customizeNone, ""},
    {Decor::proStoner, "ball_pro_stoner", T::ball, "basketball_game_pro_stoner", customizeNone, ""},
    {Decor::ball420, "420_ball", T::ball, "basketball_game_420_ball", customizeNone, ""},
    {Decor::rastaCar, "rasta_car", T::car, "rasta_car", customizeNone, ""},
    {Decor::lionsWall, "lions_wall", T::gymWall, "room_6", customizeNone, ""},
    {Decor::cyberWall, "cyber_wall", T::gymWall, "room_7", customizeNone, ""},
    {Decor::boxGymChair, "box_gym_chair", T::gymChair, "gym_chair_1", 2, ""},
    {Decor::barrelGymChair, "barrel_gym_chair", T::gymChair, "gym_chair_2", 3, ""},
    {Decor::goldGymToilet, "gold_gym_toilet", T::gymChair, "gym_chair_3", 4, ""},
    {Decor::moneyBasementChair, "money_basement_chair", T::basementChair, "basement_chair_1", 4, ""},
    {Decor::toiletBasementChair, "toilet_basement_chair", T::basementChair, "basement_chair_2", 5, ""},
    {Decor::vipWall, "vip_wall", T::gymWall, "room_8", customizeNone, ""},
    {Decor::skatePinkBundle, "skate_pink_bundle", T::skate, "skaters_game_1", customizeNone, ""},
    {Decor::skateHoverboard, "skate_hoverboard", T::skate, "skaters_game_2", customizeNone, ""},
    {Decor::skateBronze, "skate_bronze", T::skate, "skaters_game_3", customizeNone, "Bronze Skateboard"},
    {Decor::skateSilver, "skate_silver", T::skate, "skaters_game_4", customizeNone, "Silver Skateboard"},
    {Decor::skateGold, "skate_gold", T::skate, "skaters_game_5", customizeNone, "Golden Skateboard"},
    {Decor::ballBronze, "ball_bronze", T::ball, "basketball_game_ball_bronze", customizeNone, "Bronze Basketball"},
    {Decor::ballSilver, "ball_silver", T::ball, "basketball_game_ball_silver", customizeNone, "Silver Basketball"},
    {Decor::ballGold, "ball_gold", T::ball, "basketball_game_ball_gold", customizeNone, "Gold Basketball"},
    {Decor::avatarBronze, "avatar_bronze", T::avatar, customizeNone, customizeNone, "Bronze Conehead Avatar"},
    {Decor::avatarSilver, "avatar_silver", T::avatar, customizeNone, customizeNone, "Silver Conehead Avatar"},
    {Decor::avatarGold, "avatar_gold", T::avatar, customizeNone, customizeNone, "Gold Conehead Avatar"},
    {Decor::speakersSimple, "speakers_simple", T::speakers, customizeNone, 420, ""},
    {Decor::speakersTall, "speakers_tall", T::speakers, customizeNone, 2048, ""},
    {Decor::speakersRound, "speakers_round", T::speakers, customizeNone, 1024, ""},
    {Decor::speakersVip, "speakers_vip", T::speakers, customizeNone, 4096, ""},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kCustomizeRows));

const CustomizeRow& customizeRow(BHCustomize customize) { return kCustomizeRows[static_cast<size_t>(customize)]; }

}  // namespace

std::string_view rawValue(BHCustomizeCType type) { return kTypes[static_cast<size_t>(type)].raw; }

template <>
std::optional<BHCustomizeCType> fromRaw<BHCustomizeCType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kTypes, raw);
}

template <>
const std::vector<BHCustomizeCType>& allCases<BHCustomizeCType>() {
  static const std::vector<BHCustomizeCType> all = catalogue_detail::valuesOf(kTypes);
  return all;
}

template <>
const std::vector<BHCustomizeCType>& allTypes<BHCustomizeCType>() {
  static const std::vector<BHCustomizeCType> all(allCases<BHCustomizeCType>().begin() + 1,
                                                 allCases<BHCustomizeCType>().end());
  return all;
}

std::string_view storageKey(BHCustomizeCType type) { return kTypes[static_cast<size_t>(type)].storageKey; }

const std::vector<BHCustomize>& customizes(BHCustomizeCType type) {
  static const std::array<std::vector<BHCustomize>, 15> members{{
      {},
      {Decor::Sofa, Decor::Couch, Decor::LeatherCouch, Decor::AudioCouch, Decor::GoldCouch},
      {Decor::NewFloor, Decor::FTSWall, Decor::RastaWall, Decor::HighTechWall, Decor::smokingClub, Decor::lionsWall,
       Decor::cyberWall, Decor::vipWall},
      {Decor::Graffiti},
      {Decor::rvGraffiti},
      {Decor::hypervapeEngine},
      {Decor::spacebarEgiptWall, Decor::spacebarHighTechWall},
      {Decor::spacebarHighTechCounter},
      {Decor::rastaDunk, Decor::proStoner, Decor::ball420, Decor::ballBronze, Decor::ballSilver, Decor::ballGold},
      {Decor::rastaCar},
      {Decor::moneyBasementChair, Decor::toiletBasementChair},
      {Decor::boxGymChair, Decor::barrelGymChair, Decor::goldGymToilet},
      {Decor::skatePinkBundle, Decor::skateHoverboard, Decor::skateBronze, Decor::skateSilver, Decor::skateGold},
      {Decor::avatarBronze, Decor::avatarSilver, Decor::avatarGold},
      {Decor::speakersSimple, Decor::speakersRound, Decor::speakersTall, Decor::speakersVip},
  }};
  return members[static_cast<size_t>(type)];
}

std::string_view rawValue(BHCustomize customize) { return customizeRow(customize).raw; }

template <>
std::optional<BHCustomize> fromRaw<BHCustomize>(std::string_view raw) {
  return catalogue_detail::findByRaw(kCustomizeRows, raw);
}

template <>
const std::vector<BHCustomize>& allCases<BHCustomize>() {
  static const std::vector<BHCustomize> all = catalogue_detail::valuesOf(kCustomizeRows);
  return all;
}

template <>
const std::vector<BHCustomize>& allItems<BHCustomize>() {
  // Cloud-save numbering: never reorder, only append.
  static const std::vector<BHCustomize> list{
      Decor::Sofa,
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
      Decor::speakersVip,
  };
  return list;
}

BHCustomizeCType type(BHCustomize customize) { return customizeRow(customize).type; }

std::optional<std::string_view> sceneImageName(BHCustomize customize) { return customizeRow(customize).sceneImageName; }

std::optional<int> bonusValue(BHCustomize customize) { return customizeRow(customize).bonusValue; }

std::string_view medalTitle(BHCustomize customize) { return customizeRow(customize).medalTitle; }
