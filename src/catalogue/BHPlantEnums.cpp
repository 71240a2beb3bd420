#include "catalogue/BHPlantEnums.h"

#include <array>

#include "platform/core/Strings.h"

using catalogue_detail::findByRaw;
using catalogue_detail::rowsInCaseOrder;
using catalogue_detail::valuesOf;

namespace {

// ---- Cone areas ----

struct Area {
  BHConePoint topLeft, topRight, bottomLeft, bottomRight;
};

constexpr Area kDefaultArea{{0.5, 0}, {0.5, 0}, {0, 0.7}, {1, 0.7}};
constexpr Area kAreaA{{0.2, 0.3}, {0.8, 0.3}, {0, 0.95}, {1, 0.95}};
constexpr Area kAreaAPrime{{0.2, 0.3}, {0.8, 0.3}, {0, 0.9}, {1, 0.9}};
constexpr Area kAreaB{{0.3, 0.2}, {0.7, 0.2}, {0, 0.95}, {1, 0.95}};
constexpr Area kAreaC{{0, 0}, {0, 0}, {0.4, 0.9}, {0.6, 0.9}};

BHHarvestCones makeCones(std::string_view identifier, uint8_t count, const Area& area) {
  BHHarvestCones cones;
  cones.imageName = "cone_" + std::string(identifier);
  cones.topLeft = area.topLeft;
  cones.topRight = area.topRight;
  cones.bottomLeft = area.bottomLeft;
  cones.bottomRight = area.bottomRight;
  cones.count = count;
  return cones;
}

// ---- Strains ----

struct StrainRow {
  BHWeedType value;
  std::string_view raw;
  std::string_view seedsId;
  uint8_t cones;
  Area area;
};

using W = BHWeedType;
constexpr std::array<StrainRow, 14> kWeed{{
    {W::None, "", "", 0, kDefaultArea},
    {W::Bush, "weed_bush", "seeds_0", 2, kAreaA},
    {W::Sativa, "weed_sativa", "seeds_1", 3, {{0.4, 0.1}, {0.6, 0.1}, {0.1, 0.95}, {0.9, 0.95}}},
    {W::Indica, "weed_indica", "seeds_2", 4, {{0.5, 0}, {0.5, 0}, {0, 0.95}, {1, 0.95}}},
    {W::WhiteWidow, "weed_whitewidow", "seeds_3", 6, kDefaultArea},
    {W::PurpleHaze, "weed_purplehaze", "seeds_4", 3, {{0.4, 0.1}, {0.5, 0.1}, {0.1, 0.9}, {0.9, 0.9}}},
    {W::Skunk, "weed_skunk", "seeds_5", 7, kAreaB},
    {W::AlienStrain, "weed_alienstrain", "seeds_6", 10, kAreaC},
    {W::AK47, "weed_ak_47", "seeds_9", 8, kAreaB},
    {W::Amnesia, "weed_amnesia", "seeds_10", 11, kAreaB},
    {W::MangoKush, "weed_mango_kush", "seeds_11", 5, kAreaB},
    {W::VipIndigoFire, "weed_indigo_fire", "seeds_16", 7, kDefaultArea},
    {W::VipMidasTouch, "weed_midas_touch", "seeds_17", 10, kDefaultArea},
    {W::XMas, "weed_xmas", "seeds_18", 5, kDefaultArea},
}};
static_assert(rowsInCaseOrder(kWeed));

struct BackyardRow {
  BHBackyardWeedType value;
  std::string_view raw;
  std::string_view seedsId;
  uint8_t cones;
  Area area;
};

using BY = BHBackyardWeedType;
constexpr std::array<BackyardRow, 6> kBackyard{{
    {BY::None, "", "", 0, kDefaultArea},
    {BY::OgKush, "weed_og_kush", "seeds_7", 10, kAreaAPrime},
    {BY::MiauThai, "weed_miau_thai", "seeds_8", 12, kAreaC},
    {BY::PassionFashion, "weed_passion_fashion", "seeds_12", 14, kDefaultArea},
    {BY::RazerBlade, "weed_razer_blade", "seeds_13", 16, kDefaultArea},
    {BY::PurpleGrunge, "weed_purple_grunge", "seeds_14", 18, kDefaultArea},
}};
static_assert(rowsInCaseOrder(kBackyard));

struct BasementRow {
  BHBasementWeedType value;
  std::string_view raw;
  std::string_view seedsId;
  uint8_t cones;
  Area area;
};

using BS = BHBasementWeedType;
constexpr std::array<BasementRow, 3> kBasement{{
    {BS::None, "", "", 0, kDefaultArea},
    {BS::HashSkunk, "weed_hash_skunk", "seeds_15", 10, kDefaultArea},
    {BS::VipHashvault, "weed_hashvault_vip", "seeds_19", 6, kDefaultArea},
}};
static_assert(rowsInCaseOrder(kBasement));

struct AlienRow {
  BHAlienWeedType value;
  std::string_view raw;
  uint8_t cones;
  Area area;
};

using AW = BHAlienWeedType;
constexpr std::array<AlienRow, 6> kAlien{{
    {AW::None, "", 0, kDefaultArea},
    {AW::Space, "alien_weed_space", 3, kAreaAPrime},
    {AW::Alien, "alien_weed_alien", 10, kAreaC},
    {AW::Intergalactic, "alien_weed_intergalactic", 5, {{0.3, 0.1}, {0.7, 0.1}, {0.1, 0.9}, {0.9, 0.9}}},
    {AW::AlienSkunk, "alien_weed_skunk", 5, kDefaultArea},
    {AW::VipAlien, "alien_weed_vip", 6, kDefaultArea},
}};
static_assert(rowsInCaseOrder(kAlien));

template <class Rows>
auto withoutFirst(const Rows& rows) {
  auto all = valuesOf(rows);
  all.erase(all.begin());
  return all;
}

// ---- Pots, fertilisers, boosters ----

struct WeedPotRow {
  BHWeedPotType value;
  std::string_view raw;
  std::optional<int> saveCode;
};

using WP = BHWeedPotType;
constexpr std::array<WeedPotRow, 6> kWeedPots{{
    {WP::None, "", std::nullopt},
    {WP::Clay, "weed_pot_clay", 10},
    {WP::Plastic, "weed_pot_plastic", 0},
    {WP::Shatterproof, "weed_pot_shatterproof", 1},
    {WP::Subirrigation, "weed_pot_subirrigation", 2},
    {WP::Alien, "weed_pot_alien", 3},
}};
static_assert(rowsInCaseOrder(kWeedPots));

struct AlienPotRow {
  BHAlienPotType value;
  std::string_view raw;
};

constexpr std::array<AlienPotRow, 2> kAlienPots{{
    {BHAlienPotType::None, ""},
    {BHAlienPotType::Alien, "alien_pot_alien"},
}};
static_assert(rowsInCaseOrder(kAlienPots));

struct WeedFertilizerRow {
  BHWeedFertilizerType value;
  std::string_view raw;
};

using WF = BHWeedFertilizerType;
constexpr std::array<WeedFertilizerRow, 7> kWeedFertilizers{{
    {WF::None, ""},
    {WF::Booster, "fertilizer_booster"},
    {WF::Hydro, "fertilizer_hydro"},
    {WF::Nitro, "fertilizer_nitro"},
    {WF::Alien, "alien_fertilizer_alien"},
    {WF::Ultra, "fertilizer_ultra"},
    {WF::AD, "fertilizer_ad"},
}};
static_assert(rowsInCaseOrder(kWeedFertilizers));

struct AlienFertilizerRow {
  BHAlienFertilizerType value;
  std::string_view raw;
};

constexpr std::array<AlienFertilizerRow, 3> kAlienFertilizers{{
    {BHAlienFertilizerType::None, ""},
    {BHAlienFertilizerType::AD, "fertilizer_ad"},
    {BHAlienFertilizerType::Alien, "alien_fertilizer_alien"},
}};
static_assert(rowsInCaseOrder(kAlienFertilizers));

struct BoosterRow {
  BHBoosterType value;
  std::string_view raw;
  std::string_view titlePart;
};

constexpr std::array<BoosterRow, 3> kBoosters{{
    {BHBoosterType::x2, "booster_x2", "x2"},
    {BHBoosterType::x3, "booster_x3", "x3"},
    {BHBoosterType::AD, "booster_ad", "ad"},
}};
static_assert(rowsInCaseOrder(kBoosters));

// ---- Integer states ----

// Cases of an integer enum whose raw values run from `first` to `last` without gaps.
template <class E>
std::optional<E> inRange(int64_t raw, int first, int last) {
  if (raw < first || raw > last) return std::nullopt;
  return static_cast<E>(raw);
}

template <class E>
std::vector<E> rangeOf(int first, int last) {
  std::vector<E> all;
  for (int raw = first; raw <= last; ++raw) all.push_back(static_cast<E>(raw));
  return all;
}

// ---- Bottles, high items ----

struct BottleRow {
  BHWateringBottleType value;
  std::string_view raw;
  std::string_view friendWaterType;
};

constexpr std::array<BottleRow, 3> kBottles{{
    {BHWateringBottleType::Small, "watering_small", "watering_0"},
    {BHWateringBottleType::Big, "watering_big", "watering_2"},
    {BHWateringBottleType::XL, "watering_xl", "watering_4"},
}};
static_assert(rowsInCaseOrder(kBottles));

struct HighItemRow {
  BHHighItem value;
  std::string_view raw;
  double duration;
  std::optional<std::string_view> saveKeyStem;
};

constexpr std::array<HighItemRow, 5> kHighItems{{
    {BHHighItem::None, "", 0, std::nullopt},
    {BHHighItem::RastaCap, "rasta_cap", 0, "rasta_cap"},
    {BHHighItem::Guitar, "rasta_guitar", 86400, "guitar"},
    {BHHighItem::RastaSign, "rasta_sign", 604800, "sign"},
    {BHHighItem::Lion, "rasta_lion", 2592000, "lion"},
}};
static_assert(rowsInCaseOrder(kHighItems));

template <class Rows, class E>
const auto& rowOf(const Rows& rows, E value) {
  return rows[static_cast<size_t>(value)];
}

}  // namespace

// ---- Strains ----

std::string_view rawValue(BHWeedType type) { return rowOf(kWeed, type).raw; }
std::string_view rawValue(BHBackyardWeedType type) { return rowOf(kBackyard, type).raw; }
std::string_view rawValue(BHBasementWeedType type) { return rowOf(kBasement, type).raw; }
std::string_view rawValue(BHAlienWeedType type) { return rowOf(kAlien, type).raw; }

template <>
std::optional<BHWeedType> fromRaw<BHWeedType>(std::string_view raw) {
  return findByRaw(kWeed, raw);
}
template <>
std::optional<BHBackyardWeedType> fromRaw<BHBackyardWeedType>(std::string_view raw) {
  return findByRaw(kBackyard, raw);
}
template <>
std::optional<BHBasementWeedType> fromRaw<BHBasementWeedType>(std::string_view raw) {
  return findByRaw(kBasement, raw);
}
template <>
std::optional<BHAlienWeedType> fromRaw<BHAlienWeedType>(std::string_view raw) {
  return findByRaw(kAlien, raw);
}

template <>
const std::vector<BHWeedType>& allCases<BHWeedType>() {
  static const std::vector<BHWeedType> all = valuesOf(kWeed);
  return all;
}
template <>
const std::vector<BHBackyardWeedType>& allCases<BHBackyardWeedType>() {
  static const std::vector<BHBackyardWeedType> all = valuesOf(kBackyard);
  return all;
}
template <>
const std::vector<BHBasementWeedType>& allCases<BHBasementWeedType>() {
  static const std::vector<BHBasementWeedType> all = valuesOf(kBasement);
  return all;
}
template <>
const std::vector<BHAlienWeedType>& allCases<BHAlienWeedType>() {
  static const std::vector<BHAlienWeedType> all = valuesOf(kAlien);
  return all;
}

template <>
const std::vector<BHWeedType>& allTypes<BHWeedType>() {
  static const std::vector<BHWeedType> all = withoutFirst(kWeed);
  return all;
}
template <>
const std::vector<BHBackyardWeedType>& allTypes<BHBackyardWeedType>() {
  static const std::vector<BHBackyardWeedType> all = withoutFirst(kBackyard);
  return all;
}
template <>
const std::vector<BHBasementWeedType>& allTypes<BHBasementWeedType>() {
  static const std::vector<BHBasementWeedType> all = withoutFirst(kBasement);
  return all;
}
template <>
const std::vector<BHAlienWeedType>& allTypes<BHAlienWeedType>() {
  static const std::vector<BHAlienWeedType> all = withoutFirst(kAlien);
  return all;
}

std::string_view seedsId(BHWeedType type) { return rowOf(kWeed, type).seedsId; }
std::string_view seedsId(BHBackyardWeedType type) { return rowOf(kBackyard, type).seedsId; }
std::string_view seedsId(BHBasementWeedType type) { return rowOf(kBasement, type).seedsId; }

BHHarvestCones harvestCones(BHWeedType type) {
  const auto& row = rowOf(kWeed, type);
  return makeCones(row.raw, row.cones, row.area);
}
BHHarvestCones harvestCones(BHAlienWeedType type) {
  const auto& row = rowOf(kAlien, type);
  return makeCones(row.raw, row.cones, row.area);
}
BHHarvestCones harvestCones(BHBackyardWeedType type) {
  const auto& row = rowOf(kBackyard, type);
  return makeCones(row.raw, row.cones, row.area);
}
BHHarvestCones harvestCones(BHBasementWeedType type) {
  const auto& row = rowOf(kBasement, type);
  return makeCones(row.raw, row.cones, row.area);
}

// ---- Pots ----

std::string_view rawValue(BHWeedPotType type) { return rowOf(kWeedPots, type).raw; }
std::string_view rawValue(BHAlienPotType type) { return rowOf(kAlienPots, type).raw; }

template <>
std::optional<BHWeedPotType> fromRaw<BHWeedPotType>(std::string_view raw) {
  return findByRaw(kWeedPots, raw);
}
template <>
std::optional<BHAlienPotType> fromRaw<BHAlienPotType>(std::string_view raw) {
  return findByRaw(kAlienPots, raw);
}

template <>
const std::vector<BHWeedPotType>& allCases<BHWeedPotType>() {
  static const std::vector<BHWeedPotType> all = valuesOf(kWeedPots);
  return all;
}
template <>
const std::vector<BHAlienPotType>& allCases<BHAlienPotType>() {
  static const std::vector<BHAlienPotType> all = valuesOf(kAlienPots);
  return all;
}

std::optional<int> saveCode(BHWeedPotType type) { return rowOf(kWeedPots, type).saveCode; }

// ---- Fertilisers and boosters ----

std::string_view rawValue(BHWeedFertilizerType type) { return rowOf(kWeedFertilizers, type).raw; }
std::string_view rawValue(BHAlienFertilizerType type) { return rowOf(kAlienFertilizers, type).raw; }

template <>
std::optional<BHWeedFertilizerType> fromRaw<BHWeedFertilizerType>(std::string_view raw) {
  return findByRaw(kWeedFertilizers, raw);
}
template <>
std::optional<BHAlienFertilizerType> fromRaw<BHAlienFertilizerType>(std::string_view raw) {
  return findByRaw(kAlienFertilizers, raw);
}

template <>
const std::vector<BHWeedFertilizerType>& allCases<BHWeedFertilizerType>() {
  static const std::vector<BHWeedFertilizerType> all = valuesOf(kWeedFertilizers);
  return all;
}
template <>
const std::vector<BHAlienFertilizerType>& allCases<BHAlienFertilizerType>() {
  static const std::vector<BHAlienFertilizerType> all = valuesOf(kAlienFertilizers);
  return all;
}
template <>
const std::vector<BHWeedFertilizerType>& allTypes<BHWeedFertilizerType>() {
  static const std::vector<BHWeedFertilizerType> all = withoutFirst(kWeedFertilizers);
  return all;
}
template <>
const std::vector<BHAlienFertilizerType>& allTypes<BHAlienFertilizerType>() {
  static const std::vector<BHAlienFertilizerType> all = withoutFirst(kAlienFertilizers);
  return all;
}

std::string_view rawValue(BHBoosterType type) { return rowOf(kBoosters, type).raw; }

template <>
std::optional<BHBoosterType> fromRaw<BHBoosterType>(std::string_view raw) {
  return findByRaw(kBoosters, raw);
}
template <>
const std::vector<BHBoosterType>& allCases<BHBoosterType>() {
  static const std::vector<BHBoosterType> all = valuesOf(kBoosters);
  return all;
}

std::string titleKey(BHBoosterType type) {
  return "bh2_booster_" + std::string(rowOf(kBoosters, type).titlePart) + "_title";
}

std::string title(BHBoosterType type) { return plat::Localizer::shared().text(titleKey(type)); }

// ---- Growth states ----

int rawValue(BHWeedState state) { return static_cast<int>(state); }
int rawValue(BHAlienWeedState state) { return static_cast<int>(state); }
int rawValue(BHBackyardWeedState state) { return static_cast<int>(state); }
int rawValue(BHBackyardUWeedState state) { return static_cast<int>(state); }

template <>
std::optional<BHWeedState> fromRaw<BHWeedState>(int64_t raw) {
  return inRange<BHWeedState>(raw, -1, 8);
}
template <>
std::optional<BHAlienWeedState> fromRaw<BHAlienWeedState>(int64_t raw) {
  return inRange<BHAlienWeedState>(raw, -2, 8);
}
template <>
std::optional<BHBackyardWeedState> fromRaw<BHBackyardWeedState>(int64_t raw) {
  return inRange<BHBackyardWeedState>(raw, -2, 8);
}
template <>
std::optional<BHBackyardUWeedState> fromRaw<BHBackyardUWeedState>(int64_t raw) {
  return inRange<BHBackyardUWeedState>(raw, -1, 2);
}

template <>
const std::vector<BHWeedState>& allCases<BHWeedState>() {
  static const std::vector<BHWeedState> all = rangeOf<BHWeedState>(-1, 8);
  return all;
}
template <>
const std::vector<BHAlienWeedState>& allCases<BHAlienWeedState>() {
  static const std::vector<BHAlienWeedState> all = rangeOf<BHAlienWeedState>(-2, 8);
  return all;
}
template <>
const std::vector<BHBackyardWeedState>& allCases<BHBackyardWeedState>() {
  static const std::vector<BHBackyardWeedState> all = rangeOf<BHBackyardWeedState>(-2, 8);
  return all;
}
template <>
const std::vector<BHBackyardUWeedState>& allCases<BHBackyardUWeedState>() {
  static const std::vector<BHBackyardUWeedState> all = rangeOf<BHBackyardUWeedState>(-1, 2);
  return all;
}

std::string imageName(BHBackyardUWeedState state) { return "backyard_uweed_" + std::to_string(rawValue(state)); }

// ---- Watering bottles ----

std::string_view rawValue(BHWateringBottleType type) { return rowOf(kBottles, type).raw; }

template <>
std::optional<BHWateringBottleType> fromRaw<BHWateringBottleType>(std::string_view raw) {
  return findByRaw(kBottles, raw);
}
template <>
const std::vector<BHWateringBottleType>& allCases<BHWateringBottleType>() {
  static const std::vector<BHWateringBottleType> all = valuesOf(kBottles);
  return all;
}

std::string_view friendWaterType(BHWateringBottleType type) { return rowOf(kBottles, type).friendWaterType; }

const std::vector<int>& animationFrames(BHWateringBottleType type) {
  static const std::vector<int> small{0, 1, 2, 0, 1, 2};
  static const std::vector<int> big{0, 1, 0, 1, 2, 2};
  static const std::vector<int> xl{0, 1, 2, 0, 1, 2};
  switch (type) {
    case BHWateringBottleType::Small: return small;
    case BHWateringBottleType::Big: return big;
    case BHWateringBottleType::XL: return xl;
  }
  return small;
}

std::vector<std::string> animationImageNames(BHWateringBottleType type,
                                             const std::function<bool(std::string_view)>& imageExists) {
  std::vector<std::string> names;
  for (int frame : animationFrames(type)) {
    std::string name = std::string(rawValue(type)) + "_anim_" + std::to_string(frame);
    if (!imageExists || imageExists(name)) names.push_back(std::move(name));
  }
  return names;
}

// ---- Rasta items ----

std::string_view rawValue(BHHighItem item) { return rowOf(kHighItems, item).raw; }

template <>
std::optional<BHHighItem> fromRaw<BHHighItem>(std::string_view raw) {
  return findByRaw(kHighItems, raw);
}
template <>
const std::vector<BHHighItem>& allCases<BHHighItem>() {
  static const std::vector<BHHighItem> all = valuesOf(kHighItems);
  return all;
}

double duration(BHHighItem item) { return rowOf(kHighItems, item).duration; }

std::optional<std::string_view> saveKeyStem(BHHighItem item) { return rowOf(kHighItems, item).saveKeyStem; }
