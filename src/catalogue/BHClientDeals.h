#pragma once
// The fixed business of each client: what it sells to the player, the base size and price of its deal, how
// its respect for the player moves with each action on the client screen, and how many products it takes.
// Every table is built once on first use and only read afterwards.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHVinyl.h"

// An item a client sells, from a level on, for a cash price.
struct BHItemOffer {
  BHItem item;
  BHLevel level;
  int64_t price;
  bool operator==(const BHItemOffer&) const = default;
};

// The base amount of a client's deal and its base cash price.
struct BHBaseDeal {
  int64_t amount = 0;
  int64_t price = 0;
  bool operator==(const BHBaseDeal&) const = default;
};

// Every client's first offer (56 clients).
const std::map<BHClient, BHItemOffer>& itemOffers();
std::optional<BHItemOffer> itemOffer(BHClient client);
// Seven clients sell a second item.
std::optional<BHItemOffer> secondItemOffer(BHClient client);
// Who sells the item, with that offer: a client whose first offer it is, else one whose second offer it is;
// of several, the first in case order. None when nobody sells it.
std::optional<std::pair<BHClient, BHItemOffer>> itemSeller(BHItem item);
// The promoted app of five clients, offered from the level Vinyl.
std::optional<std::pair<BHItem, BHLevel>> promoAppItem(BHClient client);
// (0, 0) for None and for clients that make no deal of their own.
BHBaseDeal baseDeal(BHClient client);

// Respect change per action; an action without an entry changes nothing. Clients without their own list share
// the common one.
const std::map<BHClientAction, int64_t>& respectChanges(BHClient client);
// The base amounts of the client's product deal on the RV client screen, in offer order.
const std::vector<std::pair<BHEdible, int64_t>>& edibles(BHClient client);
// The same for the alien products on the spacebar client screen.
const std::vector<std::pair<BHEdible, int64_t>>& alienEdibles(BHClient client);
// The clients the RV client screen offers products to.
const std::vector<BHClient>& edibleBuyers();

// The record bonuses that boost an action; none for the actions that are no smoking.
std::optional<std::vector<BHVinylAction>> vinylActions(BHClientAction action);
// Per action: the experience it earns the player, and how much smoke it makes.
const std::map<BHClientAction, int64_t>& actionAmounts();
const std::map<BHClientAction, int64_t>& smokeAmounts();
