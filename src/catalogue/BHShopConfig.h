#pragma once
// The shop's item lists: one list of shop items per section, built from the "shop_items" dictionary of
// Config.plist, and the fixed tables over them (the shop's tabs, the lists searched by key, the stock lists of
// the inventory, the section of each list), with the look-ups the rest of the game makes.
//
// Some lists are seasonal or depend on the player: the refresh operations rebuild them from the configuration
// and filter them by the Christmas period and the player's level, stock and owned medals, which the caller
// passes in. The shop screen runs them when it opens. Nothing here is saved; every launch builds it all again.
//
// Everything is built once, on first use, and used on the main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/BHCustomize.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHShopItem.h"
#include "catalogue/BHShopSection.h"
#include "platform/core/Geometry.h"
#include "platform/core/Value.h"

// One of the shop's top-level tabs.
struct BHShopTab {
  BHShopSection section;
  std::vector<BHShopItemRef> items;  // the section's list when the tabs were built
  plat::Color color;
  plat::Color darkColor;
};

// Static members only; never instantiated.
class BHShopConfig {
 public:
  BHShopConfig() = delete;

  using Items = std::vector<BHShopItemRef>;
  using ItemDictionaries = std::vector<plat::Value::Dict>;
  // Section raw value -> that section's item dictionaries, in the order the shop shows them.
  using ShopItemsConfig = std::map<std::string, ItemDictionaries, std::less<>>;
  // The player's shop stock: item key -> count.
  using Stock = std::map<std::string, int64_t>;
  // Whether the player owns a customization.
  using Owns = std::function<bool(BHCustomize)>;

  // ---- the configuration ------------------------------------------------------------------------------------

  // "shop_items" of BHConfig::config(), read once on first use (readShopItems).
  static const ShopItemsConfig& shopItemsConfig();

  // "shop_items" of the given configuration, without caching. Absent or not a dictionary: empty. Within
  // it, a section whose value is not a list is dropped and a list entry that is not a dictionary is skipped,
  // each with a log line, so one broken entry costs only itself. A key that names no section is kept, but
  // logged: no section ever reads it.
  static ShopItemsConfig readShopItems(const plat::Value::Dict& config);

  // ---- section lists ----------------------------------------------------------------------------------------

  // A new list of new item objects, built now from the section's entry of shopItemsConfig(); empty when the
  // configuration has no entry for it.
  static Items itemsForSection(BHShopSection section);

  // The section's current list, built with itemsForSection on first use. The lists of Seeds, BackyardSeeds,
  // BasementSeeds, AlienSeeds, Boosters, Fertilizers, AlienFertilizers, BasketballCustomizes and
  // SkatersCustomizes are replaced by the refresh operations; the others stay as first built.
  static Items sectionItems(BHShopSection section);
  // Puts `items` in place of the section's list (the shop screen renews the backyard seeds this way).
  static void replaceSectionItems(BHShopSection section, Items items);

  // ---- refresh operations -----------------------------------------------------------------------------------
  // Each rebuilds one section list from the configuration and filters it for the player.

  // Seeds: the Christmas strain "weed_xmas" only while the Christmas period is active and the player's level
  // is above Shop.
  static void seedItems(BHLevel playerLevel);
  static void basementSeedItems();
  static void alienSeedItems();
  // Boosters, Fertilizers, AlienFertilizers: the list's first item (the free offer) goes while the player
  // holds any of the items that offer stands for.
  static void boosterItems(const Stock& stock);
  static void fertilizerItems(const Stock& stock);
  static void alienFertilizerItems(const Stock& stock);
  // BasketballCustomizes, SkatersCustomizes: a challenge medal only once the player owns it.
  static void basketballCustomizeItems(const Owns& owns);
  static void skatersCustomizeItems(const Owns& owns);

  // ---- fixed tables -----------------------------------------------------------------------------------------
  // Each is built once, on first use, from the section lists as they are at that moment; a later refresh of a
  // list does not reach a table.

  // The seven tabs in order: Watering, Seeds, Pots, Alien, Customizes, Vinyl, Ingredients.
  static const std::vector<BHShopTab>& shopTabs();
  // The 23 lists findItem searches, in search order (no Jukebox).
  static const std::vector<Items>& allItemLists();
  // The eight lists of items held in the player's stock: Seeds, BackyardSeeds, BasementSeeds, AlienSeeds,
  // AlienFertilizers, Fertilizers, Ingredients, Boosters.
  static const std::vector<Items>& stockItemLists();
  // The 22 sections with their lists, in the order sectionForItem searches them (no BasementSeeds, no Jukebox).
  static const std::vector<std::pair<BHShopSection, Items>>& sectionLists();

  // ---- look-ups -----------------------------------------------------------------------------------------------

  enum class Field { key, iapId };
  // The first item of allItemLists(), list by list from the start of each, whose field equals `value` exactly;
  // nullptr when none does.
  static BHShopItemRef findItem(std::string_view value, Field field);
  static BHShopItemRef itemWithKey(std::string_view key);
  static BHShopItemRef itemWithIapId(std::string_view iapId);
  // The section of the first list of sectionLists() that holds this very object (identity, not equality): an
  // item of a list built later (a refresh, a new itemsForSection) has no section.
  static std::optional<BHShopSection> sectionForItem(const BHShopItemRef& item);

  // The seed lists the fortune wheel draws its seed prizes from; each tosses a coin (platform random).
  // Heads: every seed that is on offer now (the Christmas strain only in its season, as seedItems). Tails: the
  // current Seeds list without the two prize strains "weed_indigo_fire" and "weed_midas_touch".
  static Items randomSeedItems(BHLevel playerLevel);
  // Heads: every alien seed. Tails: the current AlienSeeds list without "alien_weed_vip" and "alien_weed_skunk".
  static Items randomAlienSeedItems();

  // ---- tests ------------------------------------------------------------------------------------------------

  // Forgets every list and table; they are built again on next use from `config` (the shipped configuration
  // when none). References to tables handed out earlier are no longer valid.
  static void resetForTesting(std::optional<ShopItemsConfig> config = std::nullopt);
};

// The header over the section's n-th subsection in the shop: the text of section raw value + "_section_" + n +
// "_title" in the strings table "config" ("seeds_section_2_title"); none for n below 1.
std::optional<std::string> subsectionTitle(BHShopSection section, int n);
