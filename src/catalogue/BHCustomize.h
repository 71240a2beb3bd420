#pragma once
// Room and mini-game customizations and their fifteen categories. A category has at most one current
// customization; the identifiers key the shop container's records, the cloud save and the scene pictures.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

// The categories (`BHCustomize.CType`).
enum class BHCustomizeCType : uint8_t {
  none,
  couch,
  gymWall,
  paint,
  rv,
  spaceship,
  spacebarWall,
  spacebarCounter,
  ball,
  car,
  basementChair,
  gymChair,
  skate,
  avatar,
  speakers,
};

enum class BHCustomize : uint8_t {
  None,
  Sofa,
  Couch,
  LeatherCouch,
  AudioCouch,
  GoldCouch,
  NewFloor,
  FTSWall,
  RastaWall,
  HighTechWall,
  Graffiti,
  rvGraffiti,
  hypervapeEngine,
  spacebarEgiptWall,
  spacebarHighTechWall,
  spacebarHighTechCounter,
  smokingClub,
  rastaDunk,
  proStoner,
  ball420,
  rastaCar,
  lionsWall,
  cyberWall,
  boxGymChair,
  barrelGymChair,
  goldGymToilet,
  moneyBasementChair,
  toiletBasementChair,
  vipWall,
  skatePinkBundle,
  skateHoverboard,
  skateBronze,
  skateSilver,
  skateGold,
  ballBronze,
  ballSilver,
  ballGold,
  avatarBronze,
  avatarSilver,
  avatarGold,
  speakersSimple,
  speakersTall,
  speakersRound,
  speakersVip,
};

// "" for none; "wall" for gymWall (there is no "gym_wall").
std::string_view rawValue(BHCustomizeCType type);
template <>
std::optional<BHCustomizeCType> fromRaw<BHCustomizeCType>(std::string_view raw);
template <>
const std::vector<BHCustomizeCType>& allCases<BHCustomizeCType>();
// couch to speakers (14, no none).
template <>
const std::vector<BHCustomizeCType>& allTypes<BHCustomizeCType>();
// The cloud-save key of the category's current customization ("current_couch_customize" ...; "" for none).
std::string_view storageKey(BHCustomizeCType type);
// The category's members in their shop order.
const std::vector<BHCustomize>& customizes(BHCustomizeCType type);

std::string_view rawValue(BHCustomize customize);
template <>
std::optional<BHCustomize> fromRaw<BHCustomize>(std::string_view raw);
// All 44 cases in case order, None included.
template <>
const std::vector<BHCustomize>& allCases<BHCustomize>();
// The 43 customizations in cloud-save order: position n is saved as "customize_" + n. Part of the stored
// format; it differs from the case order.
template <>
const std::vector<BHCustomize>& allItems<BHCustomize>();

BHCustomizeCType type(BHCustomize customize);
// The picture that shows the customization in its room or mini-game; none where the room keeps its default
// look (None, avatars, speakers).
std::optional<std::string_view> sceneImageName(BHCustomize customize);
// Harvest multiplier of a gym or basement chair, vinyl-counter capacity of speakers; none for the rest.
std::optional<int> bonusValue(BHCustomize customize);
// The display title of a challenge medal ("Golden Skateboard" ...); empty for every other customization.
std::string_view medalTitle(BHCustomize customize);
