#pragma once
// What goes into or onto the four kinds of pots: strains, pot kinds, fertilisers, boosters, growth states,
// watering bottles and the dated rasta items of the weed room. A string identifier is at once the stock key,
// the key in the stored pot dictionaries, the stem of image and text names and the value sent to the backend;
// a growth state is stored as its number (-1 none, -2 burnt or bush).
//
// Pictures are named here, not loaded: the caller asks the draw layer for the image of a name and treats a
// missing picture as absent.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

// ---- Strains ----

enum class BHWeedType : uint8_t {
  None,
  Bush,
  Sativa,
  Indica,
  WhiteWidow,
  PurpleHaze,
  Skunk,
  AlienStrain,
  AK47,
  Amnesia,
  MangoKush,
  VipIndigoFire,
  VipMidasTouch,
  XMas,
};

enum class BHBackyardWeedType : uint8_t {
  None,
  OgKush,
  MiauThai,
  PassionFashion,
  RazerBlade,
  PurpleGrunge,
};

enum class BHBasementWeedType : uint8_t {
  None,
  HashSkunk,
  VipHashvault,
};

enum class BHAlienWeedType : uint8_t {
  None,
  Space,
  Alien,
  Intergalactic,
  AlienSkunk,
  VipAlien,
};

std::string_view rawValue(BHWeedType type);
std::string_view rawValue(BHBackyardWeedType type);
std::string_view rawValue(BHBasementWeedType type);
std::string_view rawValue(BHAlienWeedType type);
template <>
std::optional<BHWeedType> fromRaw<BHWeedType>(std::string_view raw);
template <>
std::optional<BHBackyardWeedType> fromRaw<BHBackyardWeedType>(std::string_view raw);
template <>
std::optional<BHBasementWeedType> fromRaw<BHBasementWeedType>(std::string_view raw);
template <>
std::optional<BHAlienWeedType> fromRaw<BHAlienWeedType>(std::string_view raw);
template <>
const std::vector<BHWeedType>& allCases<BHWeedType>();
template <>
const std::vector<BHBackyardWeedType>& allCases<BHBackyardWeedType>();
template <>
const std::vector<BHBasementWeedType>& allCases<BHBasementWeedType>();
template <>
const std::vector<BHAlienWeedType>& allCases<BHAlienWeedType>();
// Every strain but None, in case order (the cloud-save loader walks these).
template <>
const std::vector<BHWeedType>& allTypes<BHWeedType>();
template <>
const std::vector<BHBackyardWeedType>& allTypes<BHBackyardWeedType>();
template <>
const std::vector<BHBasementWeedType>& allTypes<BHBasementWeedType>();
template <>
const std::vector<BHAlienWeedType>& allTypes<BHAlienWeedType>();

// The key under which older cloud saves carry the strain's seed count ("seeds_0" ...); empty for None.
std::string_view seedsId(BHWeedType type);
std::string_view seedsId(BHBackyardWeedType type);
std::string_view seedsId(BHBasementWeedType type);

// ---- Harvest cones ----

// A point as fractions of the plant view's width and height.
struct BHConePoint {
  double x = 0;
  double y = 0;
  bool operator==(const BHConePoint&) const = default;
};

// The cones that fly from a harvested pot to the dashboard: `count` copies of the image, each placed at random
// inside the four-cornered area, sharing the harvest evenly.
struct BHHarvestCones {
  std::string imageName;  // "cone_" + the strain's identifier ("cone_" alone for None)
  BHConePoint topLeft;
  BHConePoint topRight;
  BHConePoint bottomLeft;
  BHConePoint bottomRight;
  uint8_t count = 0;
  bool operator==(const BHHarvestCones&) const = default;
};

BHHarvestCones harvestCones(BHWeedType type);
BHHarvestCones harvestCones(BHAlienWeedType type);
BHHarvestCones harvestCones(BHBackyardWeedType type);
BHHarvestCones harvestCones(BHBasementWeedType type);

// ---- Pots ----

enum class BHWeedPotType : uint8_t {
  None,
  Clay,
  Plastic,
  Shatterproof,
  Subirrigation,
  Alien,
};

enum class BHAlienPotType : uint8_t {
  None,
  Alien,
};

std::string_view rawValue(BHWeedPotType type);
std::string_view rawValue(BHAlienPotType type);
template <>
std::optional<BHWeedPotType> fromRaw<BHWeedPotType>(std::string_view raw);
template <>
std::optional<BHAlienPotType> fromRaw<BHAlienPotType>(std::string_view raw);
template <>
const std::vector<BHWeedPotType>& allCases<BHWeedPotType>();
template <>
const std::vector<BHAlienPotType>& allCases<BHAlienPotType>();

// The number standing for the pot kind in the cloud save (Clay 10, Plastic 0, Shatterproof 1,
// Subirrigation 2, Alien 3); None has none.
std::optional<int> saveCode(BHWeedPotType type);

// ---- Fertilisers and boosters ----

enum class BHWeedFertilizerType : uint8_t {
  None,
  Booster,
  Hydro,
  Nitro,
  Alien,
  Ultra,
  AD,
};

// AD and Alien share their identifiers with the weed-room fertilisers, so the stock counts them together.
enum class BHAlienFertilizerType : uint8_t {
  None,
  AD,
  Alien,
};

std::string_view rawValue(BHWeedFertilizerType type);
std::string_view rawValue(BHAlienFertilizerType type);
template <>
std::optional<BHWeedFertilizerType> fromRaw<BHWeedFertilizerType>(std::string_view raw);
template <>
std::optional<BHAlienFertilizerType> fromRaw<BHAlienFertilizerType>(std::string_view raw);
template <>
const std::vector<BHWeedFertilizerType>& allCases<BHWeedFertilizerType>();
template <>
const std::vector<BHAlienFertilizerType>& allCases<BHAlienFertilizerType>();
// Booster to AD (six); AD, Alien.
template <>
const std::vector<BHWeedFertilizerType>& allTypes<BHWeedFertilizerType>();
template <>
const std::vector<BHAlienFertilizerType>& allTypes<BHAlienFertilizerType>();

// Boosters of the production devices.
enum class BHBoosterType : uint8_t {
  x2,
  x3,
  AD,
};

std::string_view rawValue(BHBoosterType type);
template <>
std::optional<BHBoosterType> fromRaw<BHBoosterType>(std::string_view raw);
// x2, x3, AD.
template <>
const std::vector<BHBoosterType>& allCases<BHBoosterType>();
// "bh2_booster_x2_title", "bh2_booster_x3_title", "bh2_booster_ad_title".
std::string titleKey(BHBoosterType type);
// The localised title (the key itself when the table has no text for it).
std::string title(BHBoosterType type);

// ---- Growth states (stored as their numbers) ----

enum class BHWeedState : int8_t {
  None = -1,
  Weed0 = 0,
  Weed1,
  Weed2,
  Weed3,
  Weed4,
  Weed5,
  Weed6,
  Weed7,
  Weed8,
};

enum class BHAlienWeedState : int8_t {
  Burnt = -2,
  None = -1,
  Grow0 = 0,
  Grow1,
  Grow2,
  Grow3,
  Grow4,
  Grow5,
  Grow6,
  Grow7,
  Grown,
};

enum class BHBackyardWeedState : int8_t {
  Bush = -2,
  None = -1,
  Grow0 = 0,
  Grow1,
  Grow2,
  Grow3,
  Grow4,
  Grow5,
  Grow6,
  Grow7,
  Grown,
};

// The weeds that grow over a backyard bed.
enum class BHBackyardUWeedState : int8_t {
  None = -1,
  State1 = 0,
  State2 = 1,
  State3 = 2,
};

int rawValue(BHWeedState state);
int rawValue(BHAlienWeedState state);
int rawValue(BHBackyardWeedState state);
int rawValue(BHBackyardUWeedState state);
template <>
std::optional<BHWeedState> fromRaw<BHWeedState>(int64_t raw);
template <>
std::optional<BHAlienWeedState> fromRaw<BHAlienWeedState>(int64_t raw);
template <>
std::optional<BHBackyardWeedState> fromRaw<BHBackyardWeedState>(int64_t raw);
template <>
std::optional<BHBackyardUWeedState> fromRaw<BHBackyardUWeedState>(int64_t raw);
template <>
const std::vector<BHWeedState>& allCases<BHWeedState>();
template <>
const std::vector<BHAlienWeedState>& allCases<BHAlienWeedState>();
template <>
const std::vector<BHBackyardWeedState>& allCases<BHBackyardWeedState>();
template <>
const std::vector<BHBackyardUWeedState>& allCases<BHBackyardUWeedState>();

// "backyard_uweed_" + the raw number ("backyard_uweed_0" for State1); absent when no picture has that name.
std::string imageName(BHBackyardUWeedState state);

// ---- Watering bottles ----

enum class BHWateringBottleType : uint8_t {
  Small,
  Big,
  XL,
};

std::string_view rawValue(BHWateringBottleType type);
template <>
std::optional<BHWateringBottleType> fromRaw<BHWateringBottleType>(std::string_view raw);
template <>
const std::vector<BHWateringBottleType>& allCases<BHWateringBottleType>();

// What watering a friend's pot sends as "water_type": "watering_0", "watering_2", "watering_4".
std::string_view friendWaterType(BHWateringBottleType type);
// The six frame numbers of the pouring animation.
const std::vector<int>& animationFrames(BHWateringBottleType type);
// The frames' image names, identifier + "_anim_" + frame, in order; with `imageExists`, a frame whose
// picture is missing is skipped (so zero to six names).
std::vector<std::string> animationImageNames(BHWateringBottleType type,
                                             const std::function<bool(std::string_view)>& imageExists = {});

// ---- Rasta items of the weed room ----

enum class BHHighItem : uint8_t {
  None,
  RastaCap,
  Guitar,
  RastaSign,
  Lion,
};

std::string_view rawValue(BHHighItem item);
template <>
std::optional<BHHighItem> fromRaw<BHHighItem>(std::string_view raw);
template <>
const std::vector<BHHighItem>& allCases<BHHighItem>();

// How long a bought item stays active, in seconds (0 for None and RastaCap, which never runs out).
double duration(BHHighItem item);
// The stem of the item's cloud-save entries (stem + "_purchase_time"); None has none, so the items with a
// stem are exactly the four real ones.
std::optional<std::string_view> saveKeyStem(BHHighItem item);
