#pragma once
// What a client's item button offers and what the item card asks for: the choice among the client's own
// items, holiday gifts, bonus spins, the free warp and promotions; whether a repeatable item is still of use;
// the card's requirement rules and prices; the two-line promotion title; the analytics parameters of
// promotions and room unlocks. Rules only: the screens bring the profile, the live parameters and the draws.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHClientDeals.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHShopItem.h"
#include "liveops/BHAdsParameters.h"
#include "platform/core/Value.h"

class BHProfile;

// The aliens the translator befriends, in order (its purchase raises their respect).
const std::vector<BHClient>& translatorClients();
// The aliens who offer a free warp when they have nothing else: the translator's list and the spacebar's.
bool isWarpAlien(BHClient client);
// Items offered again while they are of use, even when owned.
const std::set<BHItem>& repeatableItems();
// The clients whose sale is their own business (sellers, the dean); the two alien bandits only away from the
// spacebar.
bool hasOwnOffers(BHClient client, BHRoom playerRoom);

// What makes the repeatable items of use on a farm.
bool hasGarbage(const BHProfile& profile);
int64_t bushes(const BHProfile& profile);
int64_t miners(const BHProfile& profile);
// Whether offering the item still makes sense: `shown` is the farm on screen, `player` the player's own.
bool isOfferUseful(BHItem item, const BHProfile& shown, const BHProfile& player);

// Everything the choice of an offer depends on.
struct BHOfferSituation {
  BHClient client = BHClient::None;
  std::set<BHItem> items;  // the player's own
  BHLevel level = BHLevel::Tutorial;
  BHRoom room = BHRoom::Weed;  // where the player is
  bool ownOffers = false;
  VisbilityPromoButtonModel promoApps;
  bool bonusAdSpin = false;  // the screen already offers a gift or a spin
  bool wheelHoldsMegaSpins = false;
  bool rewardedAdReady = false;
  bool cupidGiftReceived = false, santaGiftReceived = false;
  bool remotePromoButton = false;
  std::optional<int64_t> remoteFrequency;  // percent
  std::function<bool(BHItem)> useful;
  // A uniform draw below the bound.
  std::function<uint32_t(uint32_t)> below;
};

struct BHOfferChoice {
  // What replaces the standing offer; none keeps it.
  std::optional<BHItemOffer> offer;
  bool bonusAdSpin = false, promoApp = false, remotePromo = false;
  bool hideButton = false;
  // The promotion was shown: "appButtonImpression" is due.
  bool impression = false;
  bool operator==(const BHOfferChoice&) const = default;
};

// The offer of the client's item button each time its screen shows.
BHOfferChoice chooseItemOffer(const BHOfferSituation& situation);

// The promotion button's title: above 16 characters, the words over two lines, broken after the first half
// (rounded up), every word followed by its separator.
std::string twoLineTitle(const std::string& text);

// The holiday clients' gift: a shop item of the fertiliser, seed, alien seed, alien fertiliser and record
// lists, drawn with a weight of 110 less its distance from the player's level (as level numbers); none when
// the lists are empty.
BHShopItemRef randomGiftItem(BHLevel playerLevel);

// ---- the item card ------------------------------------------------------------------------------------------

// Where the card is opened from and for whom.
struct BHItemCardSituation {
  BHItemOffer offer;
  std::set<BHItem> items;  // the player's own
  BHLevel level = BHLevel::Tutorial;
  bool itemAvailable = false;
  bool fromInventory = false;
};

// What the card's buttons and requirement line show. Fields left empty keep what the card showed before.
struct BHItemCardButtons {
  std::optional<bool> cashShown;
  bool coinShown = false;
  bool centred = false;
  std::optional<bool> lineShown;
  // The line names the room (its text key) that must be opened first, or the level that must be reached.
  std::optional<std::string> roomTextKey;
  std::optional<int> requiredLevel;
  // The cash button's caption; none: the requirement ended the set-up before the caption was set.
  std::optional<std::string> cashTitle;
  bool titleShowsPrice = false;
  bool operator==(const BHItemCardButtons&) const = default;
};

BHItemCardButtons itemCardButtons(const BHItemCardSituation& situation);

// The coin price of the next neon lamp, by the basement pots bought so far. The list has 18 prices for 20
// slots: from the 18th pot on the last price holds.
int64_t neonLampPrice(int64_t boughtPots);
// A miner's price by the miners on all racks: the table from 1 to 8, the offer's price otherwise.
int64_t minerPrice(int64_t minersOnRacks, int64_t offerPrice);
// What the card charges (coins for a neon lamp, cash otherwise); a discount takes a quarter off the plain
// items.
int64_t cashPrice(const BHItemOffer& offer, bool discount, int64_t minersOnRacks, int64_t boughtBasementPots);

// ---- analytics ----------------------------------------------------------------------------------------------

// The event a purchase of a room's key records; none for other items.
std::optional<std::string> unlockEventName(BHItem item);
// The player's experience, cash and level, and the days since the first game ("thumbUserDaysInGame", rounded
// up), as they stand at `now` (seconds since 1970).
plat::Value::Dict unlockEventParameters(const BHProfile& player, double now);
// The promotion event's parameters; the short form carries no button entries and zero campaigns.
plat::Value::Dict promotionEventParameters(const BHAdsParameters& parameters, const std::string& character, bool full,
                                           const BHProfile& player, const std::string& advertisingId);
