#pragma once
// What the RV and spacebar clients order and pay: the RV's wish list by respect and the shopping cart the player
// fills from a working copy of the stock, the spa's price, and the spacebar's bar order with its small chance of
// a product the player cannot make yet. Plain rules: no screen, no sound played, no profile touched; the draws
// come from the shared random source.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHSound.h"
#include "catalogue/JukeboxSound.h"
#include "clients/BHClientDeal.h"

// A client's product table: each product with how often it counts in a draw.
using BHProductTable = std::vector<std::pair<BHEdible, int64_t>>;

// What the shown farm has that decides which products a client may ask for.
struct BHShownFarm {
  BHLevel level = BHLevel::Tutorial;
  std::set<BHItem> items;
  std::map<BHEdible, int64_t> edibles;

  int64_t count(BHEdible edible) const;
};

// Each product repeated as often as its count, in table order; a count of 0 or less adds nothing.
std::vector<BHEdible> repeatedProducts(const BHProductTable& table);

// ---- RV ----------------------------------------------------------------------------------------------------

// How many edibles an RV client wants at a respect of 0 to 100: none at 0 (one for five clients who always
// want something), then one per started quarter, at most four.
int64_t wishListLength(BHClient client, int64_t respect);
// Whether an RV client may want the edible: not while its device is locked by level, not owned, and the farm
// holds none of it.
bool isWantedInRV(BHEdible edible, const BHShownFarm& farm);

struct BHWishList {
  // With repeats, in the order drawn.
  std::vector<BHEdible> edibles;
  int64_t cost = 0;
  bool operator==(const BHWishList&) const = default;
};
// The wanted entries of the table shuffled, padded with blunts to four, cut to `length`; the cost is the sum
// of their client prices. Blunts are wanted even when the player cannot make them.
BHWishList makeWishList(const BHProductTable& table, int64_t length, const BHShownFarm& farm);

// The cart of an RV visit: one slot per wish-list position, filled one unit per tap from a working copy of the
// stock. Units stay in the real stock until the sale; a filled slot is never emptied during the visit.
class BHShoppingCart {
 public:
  enum class Tap {
    Filled,      // the first empty slot of the edible took a unit off the working copy
    Ignored,     // none left in the copy, not wanted, or every slot of it already filled
    OutOfStock,  // the copy has no entry for it: never held, or the last unit is already in the cart
  };

  BHShoppingCart() = default;
  BHShoppingCart(BHWishList list, std::map<BHEdible, int64_t> stock);

  Tap add(BHEdible edible);

  const std::vector<BHEdible>& wanted() const { return list_.edibles; }
  const std::vector<bool>& filled() const { return filled_; }
  int64_t cost() const { return list_.cost; }
  // What is left of the edible in the working copy.
  int64_t stock(BHEdible edible) const;
  // Every slot filled, and there is at least one.
  bool isComplete() const;
  // The wanted edibles without repeats, in order of first appearance.
  std::vector<BHEdible> distinctWanted() const;
  // The edibles of the empty slots, in list order, repeats included.
  std::vector<BHEdible> missing() const;

 private:
  BHWishList list_;
  std::vector<bool> filled_;
  std::map<BHEdible, int64_t> stock_;
};

// The spa of "olivia": 300 cash per level, counted by the level's raw value.
int64_t spaPrice(BHLevel level);

// Beside the cart: "for" and the wish list's cost in cash.
std::vector<BHDealLinePart> cartPriceLine(int64_t cost);
// In place of the cart: what "olivia"'s spa costs at the level, or that the client takes nothing for want of
// respect.
std::vector<BHDealLinePart> noCartLine(BHClient client, BHLevel level);

// ---- spacebar ------------------------------------------------------------------------------------------------

// Units of one order: "alien_5" takes 3, the plasma-gun seller 2, everyone else 1.
int64_t spacebarOrderAmount(BHClient client);
// Experience of a paid order before the jukebox: 15, 10 and 5 by the same split.
int64_t spacebarOrderXp(BHClient client);
// In 100: the chance that a product locked for the player stays in the draw, by how many levels it lies ahead.
int64_t lockedProductChance(int64_t levelsAhead);
// Whether the spacebar client may order the product: when it is unlocked or in stock, always; else by the
// chance above, drawn on each call. A product whose device brings no item is never ordered.
bool isOfferableInSpacebar(BHEdible product, const BHShownFarm& farm);

struct BHSpaceOrder {
  BHEdible product = BHEdible::jelloshot;
  int64_t amount = 0;
  int64_t cash = 0;
  bool operator==(const BHSpaceOrder&) const = default;
};
// One product drawn by weight among the offerable entries of the table (each entry drawn for separately),
// jelloshot when none is left; the client's amount at the client price.
BHSpaceOrder makeSpaceOrder(BHClient client, const BHProductTable& table, const BHShownFarm& farm);

// "takes", the product (the count and its name from two units on), "for" and the order's cash.
std::vector<BHDealLinePart> spaceOrderLine(const BHSpaceOrder& order);

// What the client's drinking sounds like.
std::optional<BHSound> drinkSound(BHEdible product);
// The experience factor the playing jukebox track gives a spacebar sale; 1 without a track or a bonus.
int64_t spacebarJukeboxFactor(std::optional<JukeboxSound> playing, BHEdible product);
// Where glass `index` (from 0) of `width` stands on a bar `barWidth` wide: they line up from the right.
double glassX(double barWidth, double width, size_t index, bool pad);
