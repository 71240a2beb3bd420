#pragma once
// The holdings list of the inventory: the currencies, the watering bottles, the secret strain, the stock items of
// eight shop sections, the records and the products, each with its count, texts and what it still needs before
// it can be used. Counts come from the shown profile, what the player owns from the player's own. Main thread.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHEdible.h"
#include "catalogue/BHItem.h"
#include "profile/BHProfile.h"

// One row of the holdings list.
struct BHInventoryShopItem {
  std::string name;  // "icon_cash", a stock key or "icon_" + a product key; also the row's picture
  int64_t count = 0;
  std::string description;  // empty for rows without a detail pop-up
  std::string title;
  // What the item still needs: absent for currencies, the secret strain and products; empty when nothing.
  std::optional<std::string> requieredText;
  bool operator==(const BHInventoryShopItem&) const = default;
};

class BHInventoryShopItems {
 public:
  // The products of the list, in its order.
  static constexpr std::array<BHEdible, 16> kEdibles{
      BHEdible::goldblunt, BHEdible::blunt,     BHEdible::rosin,           BHEdible::spacecake,  BHEdible::wax,
      BHEdible::tincture,  BHEdible::chocolate, BHEdible::crystal,         BHEdible::alienblunt, BHEdible::stardust,
      BHEdible::jelloshot, BHEdible::goo,       BHEdible::bigbangcocktail, BHEdible::ice,        BHEdible::hash,
      BHEdible::bubblehash};

  std::vector<BHInventoryShopItem> shopItems;

  // Empties the list and builds it again, every row kept (a count of 0 too).
  void reloadShopItems();

  // The row of one product: "icon_" + its key, its count in the profile's products.
  static BHInventoryShopItem edibleRow(BHEdible edible, const BHProfile& profile);
  // What the shop item of that key still needs the player to own: the missing items' short titles joined
  // ("A, B and C required") for a record, "RV or Space Bar required" for a booster, else the sentence of the
  // first missing item. Empty when nothing is missing or no shop item has the key.
  static std::string requirementText(std::string_view key);
  // The sentence for one missing item: the room it opens for the cutters, the key, the RV and the spaceship,
  // else its short title and " required".
  static std::string itemRequirementText(BHItem item);
};
