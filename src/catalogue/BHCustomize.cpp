#include "catalogue/BHCustomize.h"

#include <array>

namespace {

using T = BHCustomizeCType;
using C = BHCustomize;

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

struct Row {
  BHCustomize value;
  std::string_view raw;
  BHCustomizeCType type;
  std::optional<std::string_view> sceneImageName;
  std::optional<int> bonusValue;
  std::string_view medalTitle;
};

constexpr std::nullopt_t none = std::nullopt;

constexpr std::array<Row, 44> kRows{{
    {C::None, "", T::none, none, none, ""},
    {C::Sofa, "sofa", T::couch, "sofa_0", none, ""},
    {C::Couch, "couch", T::couch, "sofa_1", none, ""},
    {C::LeatherCouch, "leather_couch", T::couch, "sofa_2", none, ""},
    {C::AudioCouch, "audio_couch", T::couch, "sofa_4", none, ""},
    {C::GoldCouch, "gold_couch", T::couch, "sofa_3", none, ""},
    {C::NewFloor, "new_floor", T::gymWall, "room_1", none, ""},
    {C::FTSWall, "fts_wall", T::gymWall, "room_2", none, ""},
    {C::RastaWall, "rasta_wall", T::gymWall, "room_3", none, ""},
    {C::HighTechWall, "hightech_wall", T::gymWall, "room_4", none, ""},
    {C::Graffiti, "graffiti", T::paint, "room2_graffiti", none, ""},
    {C::rvGraffiti, "rv_graffiti", T::rv, "rv_graffiti_bus_opened", none, ""},
    {C::hypervapeEngine, "hypervape_engine", T::spaceship, "rasta_spaceship_in_bar", none, ""},
    {C::spacebarEgiptWall, "egyptian_cyberpunk_interior", T::spacebarWall, "customize_10", none, ""},
    {C::spacebarHighTechWall, "dope_science_interior", T::spacebarWall, "customize_12", none, ""},
    {C::spacebarHighTechCounter, "hexagon_bartop", T::spacebarCounter, "customize_11", none, ""},
    {C::smokingClub, "smoking_club", T::gymWall, "room_5", none, ""},
    {C::rastaDunk, "ball_rasta_dunk", T::ball, "basketball_game_rasta_dunk", none, ""},
    {C::proStoner, "ball_pro_stoner", T::ball, "basketball_game_pro_stoner", none, ""},
    {C::ball420, "420_ball", T::ball, "basketball_game_420_ball", none, ""},
    {C::rastaCar, "rasta_car", T::car, "rasta_car", none, ""},
    {C::lionsWall, "lions_wall", T::gymWall, "room_6", none, ""},
    {C::cyberWall, "cyber_wall", T::gymWall, "room_7", none, ""},
    {C::boxGymChair, "box_gym_chair", T::gymChair, "gym_chair_1", 2, ""},
    {C::barrelGymChair, "barrel_gym_chair", T::gymChair, "gym_chair_2", 3, ""},
    {C::goldGymToilet, "gold_gym_toilet", T::gymChair, "gym_chair_3", 4, ""},
    {C::moneyBasementChair, "money_basement_chair", T::basementChair, "basement_chair_1", 4, ""},
    {C::toiletBasementChair, "toilet_basement_chair", T::basementChair, "basement_chair_2", 5, ""},
    {C::vipWall, "vip_wall", T::gymWall, "room_8", none, ""},
    {C::skatePinkBundle, "skate_pink_bundle", T::skate, "skaters_game_1", none, ""},
    {C::skateHoverboard, "skate_hoverboard", T::skate, "skaters_game_2", none, ""},
    {C::skateBronze, "skate_bronze", T::skate, "skaters_game_3", none, "Bronze Skateboard"},
    {C::skateSilver, "skate_silver", T::skate, "skaters_game_4", none, "Silver Skateboard"},
    {C::skateGold, "skate_gold", T::skate, "skaters_game_5", none, "Golden Skateboard"},
    {C::ballBronze, "ball_bronze", T::ball, "basketball_game_ball_bronze", none, "Bronze Basketball"},
    {C::ballSilver, "ball_silver", T::ball, "basketball_game_ball_silver", none, "Silver Basketball"},
    {C::ballGold, "ball_gold", T::ball, "basketball_game_ball_gold", none, "Gold Basketball"},
    {C::avatarBronze, "avatar_bronze", T::avatar, none, none, "Bronze Conehead Avatar"},
    {C::avatarSilver, "avatar_silver", T::avatar, none, none, "Silver Conehead Avatar"},
    {C::avatarGold, "avatar_gold", T::avatar, none, none, "Gold Conehead Avatar"},
    {C::speakersSimple, "speakers_simple", T::speakers, none, 420, ""},
    {C::speakersTall, "speakers_tall", T::speakers, none, 2048, ""},
    {C::speakersRound, "speakers_round", T::speakers, none, 1024, ""},
    {C::speakersVip, "speakers_vip", T::speakers, none, 4096, ""},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kRows));

const Row& row(BHCustomize customize) { return kRows[static_cast<size_t>(customize)]; }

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
      {C::Sofa, C::Couch, C::LeatherCouch, C::AudioCouch, C::GoldCouch},
      {C::NewFloor, C::FTSWall, C::RastaWall, C::HighTechWall, C::smokingClub, C::lionsWall, C::cyberWall, C::vipWall},
      {C::Graffiti},
      {C::rvGraffiti},
      {C::hypervapeEngine},
      {C::spacebarEgiptWall, C::spacebarHighTechWall},
      {C::spacebarHighTechCounter},
      {C::rastaDunk, C::proStoner, C::ball420, C::ballBronze, C::ballSilver, C::ballGold},
      {C::rastaCar},
      {C::moneyBasementChair, C::toiletBasementChair},
      {C::boxGymChair, C::barrelGymChair, C::goldGymToilet},
      {C::skatePinkBundle, C::skateHoverboard, C::skateBronze, C::skateSilver, C::skateGold},
      {C::avatarBronze, C::avatarSilver, C::avatarGold},
      {C::speakersSimple, C::speakersRound, C::speakersTall, C::speakersVip},
  }};
  return members[static_cast<size_t>(type)];
}

std::string_view rawValue(BHCustomize customize) { return row(customize).raw; }

template <>
std::optional<BHCustomize> fromRaw<BHCustomize>(std::string_view raw) {
  return catalogue_detail::findByRaw(kRows, raw);
}

template <>
const std::vector<BHCustomize>& allCases<BHCustomize>() {
  static const std::vector<BHCustomize> all = catalogue_detail::valuesOf(kRows);
  return all;
}

template <>
const std::vector<BHCustomize>& allItems<BHCustomize>() {
  // Cloud-save numbering: never reorder, only append.
  static const std::vector<BHCustomize> list{
      C::Sofa,
      C::Couch,
      C::LeatherCouch,
      C::NewFloor,
      C::FTSWall,
      C::RastaWall,
      C::Graffiti,
      C::HighTechWall,
      C::rvGraffiti,
      C::hypervapeEngine,
      C::spacebarEgiptWall,
      C::spacebarHighTechCounter,
      C::spacebarHighTechWall,
      C::smokingClub,
      C::rastaDunk,
      C::proStoner,
      C::ball420,
      C::rastaCar,
      C::lionsWall,
      C::cyberWall,
      C::boxGymChair,
      C::barrelGymChair,
      C::moneyBasementChair,
      C::toiletBasementChair,
      C::skatePinkBundle,
      C::skateHoverboard,
      C::skateBronze,
      C::skateSilver,
      C::skateGold,
      C::ballBronze,
      C::ballSilver,
      C::ballGold,
      C::avatarBronze,
      C::avatarSilver,
      C::avatarGold,
      C::vipWall,
      C::AudioCouch,
      C::GoldCouch,
      C::goldGymToilet,
      C::speakersSimple,
      C::speakersTall,
      C::speakersRound,
      C::speakersVip,
  };
  return list;
}

BHCustomizeCType type(BHCustomize customize) { return row(customize).type; }

std::optional<std::string_view> sceneImageName(BHCustomize customize) { return row(customize).sceneImageName; }

std::optional<int> bonusValue(BHCustomize customize) { return row(customize).bonusValue; }

std::string_view medalTitle(BHCustomize customize) { return row(customize).medalTitle; }
