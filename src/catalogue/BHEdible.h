#pragma once
// The products of the production devices (edibles and extracts). The raw value is the storage and server
// identifier; the key (the case name) names texts and pictures. Three raw values differ from their keys:
// goldblunt is "goldjoint", hash is "chash" and bubblehash is "cbubblehash".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHIngredient.h"
#include "catalogue/CatalogueEnum.h"

enum class DeviceType : uint8_t;
enum class BHLevel : uint8_t;

enum class BHEdible : uint8_t {
  blunt,
  spacecake,
  rosin,
  chocolate,
  tincture,
  wax,
  crystal,
  alienblunt,
  stardust,
  jelloshot,
  goo,
  bigbangcocktail,
  goldblunt,
  ice,
  preHash,
  preBubbleHash,
  hash,
  bubblehash,
};

std::string_view rawValue(BHEdible edible);
template <>
std::optional<BHEdible> fromRaw<BHEdible>(std::string_view raw);
template <>
const std::vector<BHEdible>& allCases<BHEdible>();
// The case name ("goldblunt", "hash", ...), the stem of the product's text and picture names.
std::string_view key(BHEdible edible);

// How a product's production is measured: seconds, taps, seconds then taps, or swipes in stages. The fields
// a kind does not use are 0.
struct BHProductionKind {
  enum class Kind : uint8_t { time, taps, timeAndTaps, swipes };
  Kind kind = Kind::time;
  double seconds = 0;
  int64_t taps = 0;
  int64_t swipes = 0;
  int64_t stages = 0;
  // Only timed productions need the devices' tick to end them.
  bool isTimed() const { return kind == Kind::time || kind == Kind::timeAndTaps; }
};
BHProductionKind productionKind(BHEdible edible);
// The level that unlocks the product.
BHLevel requiredLevel(BHEdible edible);
// The device that makes it; crystal is the space crystallizer's (the crystallizer makes it too).
DeviceType producingDevice(BHEdible edible);
// The units one harvest adds to the stock; the intermediate preHash and preBubbleHash pass between the basement
// devices instead and add none.
int64_t amount(BHEdible edible);
// The cash one loaded unit pays in the weed machine.
int64_t weedMachineCash(BHEdible edible);
// The elements that fill `device` for `edible`, in order; water needed several times stands as several
// elements of count 1 at the end. Crystal needs less in the space crystallizer.
std::vector<BHRecipeElement> recipe(DeviceType device, BHEdible edible);

// Texts of the strings table "config".
// "product_" + key.
std::string productTitle(BHEdible edible);
// "Blunt" for one blunt; the plural text ("product_" + raw + "s") of rosin, chocolate, tincture, crystal, alien
// blunt and big bang cocktail whatever the count; else the product title.
std::string localizedName(int64_t count, BHEdible edible);
// "out_of_product_title" filled with the product's name, all upper case.
std::string outOfProductTitle(BHEdible edible);
// "out_of_product_message" filled with the product's name and the name of the device that makes it.
std::string outOfProductMessage(BHEdible edible);
// The image name of the product's info picture.
std::string infoKey(BHEdible edible);
std::string infoTitle(BHEdible edible);
std::string infoDescription(BHEdible edible);

// A deal a client offers for a product.
struct BHHashDeal {
  BHEdible edible = BHEdible::blunt;
  bool wasIncreased = false;
  int64_t amount = 0;
  bool operator==(const BHHashDeal&) const = default;
};
