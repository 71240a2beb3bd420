#pragma once
// The arithmetic of a deal on the client screen and the little state a client screen keeps: how much product a
// client takes and what it pays, how many smokes wear it out, which smoke it likes best, the line that states
// the deal, and the text a screen left open is stored as. Plain rules: no screen, no sound, no profile.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHItem.h"
#include "platform/core/Geometry.h"

// What a client takes (amount) and pays (price); a negative price is cash the player pays.
struct BHDealAmounts {
  int64_t amount = 0;
  int64_t price = 0;
  bool operator==(const BHDealAmounts&) const = default;
};

// The player's side of a deal.
struct BHDealInputs {
  BHClient client = BHClient::None;
  // The phrase text as stored, amounts included; none before the client spoke.
  std::optional<std::string> phrase;
  int64_t respect = 0;
  // The raw value of the player's level.
  int64_t levelValue = 0;
  bool wasServed = false;
  bool smokedUpOnMaxRespect = false;
};

// A phrase whose last "|" field is "amount=price" fixes the deal; otherwise the client's rule decides. A tail
// whose parts are not integers is logged as a content error and the computed deal applies.
BHDealAmounts dealAmounts(const BHDealInputs& inputs);

// Smokes a client enjoys on one visit before it has had enough (0: no limit is kept).
int64_t smokeLimit(BHClient client);
// Experience of an action on the client screen.
int64_t actionXp(BHClientAction action);
// Whether the action changes the client's respect as much as the best of the six smokes, or of `smokes` (a missing
// respect change counts as 0).
bool isFavouriteAction(BHClient client, BHClientAction action);
bool isFavouriteAction(BHClient client, BHClientAction action, std::span<const BHClientAction> smokes);
// The item that lets the player deal with one of the six clients who sell their own (instead of paying them),
// how the sell button shows it, and whether a use consumes it.
struct BHCounterItem {
  BHItem item;
  std::string_view picture, caption;
  bool consumed;
};
std::optional<BHCounterItem> counterItem(BHClient client);
bool isDean(BHClient client);
// Clients that speak in the plural ("take" rather than "takes"): the groups, the same as the variant clients.
bool speaksInPlural(BHClient client);
// Cash per unit of an edible in a hash deal.
int64_t edibleUnitPrice(BHEdible edible);

// One coloured part of the deal line.
struct BHDealLinePart {
  std::string text;
  plat::Color color;
  bool operator==(const BHDealLinePart&) const = default;
};
// Prefix, product, middle and suffix, in that order; `enablesSell` is false for the "NO respect" line.
struct BHDealLine {
  std::vector<BHDealLinePart> parts;
  bool enablesSell = true;
};
struct BHDealLineInputs {
  BHClient client = BHClient::None;
  BHDealAmounts deal;
  BHDealLinePart product;
  BHDealLinePart noProduct;
  // A hash deal of the basement: its amount and edible.
  bool hashDeal = false;
  int64_t hashAmount = 0;
  BHEdible hashEdible = BHEdible::hash;
};
BHDealLine dealLine(const BHDealLineInputs& inputs);

// The screen of a client left open when the game went away: "key|action,action|1".
struct BHClientScreenState {
  BHClient client = BHClient::None;
  std::vector<BHClientAction> actions;
  bool itemBought = false;

  std::string text() const;
  // None for a text without three "|" fields; an unknown client key gives None, unknown actions are skipped.
  static std::optional<BHClientScreenState> parse(std::string_view text);
};
