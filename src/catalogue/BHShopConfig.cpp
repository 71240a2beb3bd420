#include "catalogue/BHShopConfig.h"

#include <algorithm>
#include <initializer_list>

#include "catalogue/BHConfig.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/Holiday.h"
#include "common/Shared.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"

namespace {

using S = BHShopSection;
using Dict = plat::Value::Dict;
using Items = BHShopConfig::Items;

// Everything built from the configuration. Never destroyed: screens may still read a list while the process
// ends.
struct ShopState {
  std::optional<BHShopConfig::ShopItemsConfig> configForTesting;
  std::map<BHShopSection, Items> lists;
  std::optional<std::vector<BHShopTab>> tabs;
  std::optional<std::vector<Items>> allItemLists;
  std::optional<std::vector<Items>> stockItemLists;
  std::optional<std::vector<std::pair<BHShopSection, Items>>> sectionLists;
};

ShopState& state() {
  static ShopState* shop = new ShopState();
  return *shop;
}

Items& list(BHShopSection section) {
  auto& lists = state().lists;
  auto it = lists.find(section);
  if (it == lists.end()) it = lists.emplace(section, BHShopConfig::itemsForSection(section)).first;
  return it->second;
}

std::vector<Items> copies(std::initializer_list<BHShopSection> sections) {
  std::vector<Items> out;
  out.reserve(sections.size());
  for (BHShopSection section : sections) out.push_back(list(section));
  return out;
}

bool hasKey(const BHShopItemRef& item, std::initializer_list<std::string_view> keys) {
  return std::ranges::find(keys, item->key) != keys.end();
}

Items without(Items items, std::initializer_list<std::string_view> keys) {
  std::erase_if(items, [&](const BHShopItemRef& item) { return hasKey(item, keys); });
  return items;
}

// The Christmas strain is sold in its season, and not to a player still on the first levels.
bool christmasStrainOnOffer(BHLevel playerLevel) {
  return Holiday::isActive(HolidayKind::christmas) && rawValue(playerLevel) >= 2;
}

// The first item of these lists is a free offer standing for the items that follow; it goes while the player
// holds any of them.
void rebuildDroppingOffer(BHShopSection section, const BHShopConfig::Stock& stock,
                          std::initializer_list<std::string_view> heldKeys) {
  Items items = BHShopConfig::itemsForSection(section);
  bool holds = std::ranges::any_of(heldKeys, [&](std::string_view key) {
    auto it = stock.find(std::string(key));
    return it != stock.end() && it->second > 0;
  });
  if (holds && !items.empty()) items.erase(items.begin());
  list(section) = std::move(items);
}

// Challenge medals are won, never bought: the shop lists one only once the player has it.
void rebuildKeepingOwnedMedals(BHShopSection section, const BHShopConfig::Owns& owns,
                               std::initializer_list<BHCustomize> medals) {
  Items items = BHShopConfig::itemsForSection(section);
  std::erase_if(items, [&](const BHShopItemRef& item) {
    return std::ranges::any_of(medals, [&](BHCustomize medal) { return item->key == rawValue(medal) && !owns(medal); });
  });
  list(section) = std::move(items);
}

bool headsUp() { return plat::Random::shared().below(2) == 0; }

}  // namespace

// ---- the configuration ----------------------------------------------------------------------------------

BHShopConfig::ShopItemsConfig BHShopConfig::readShopItems(const plat::Value::Dict& config) {
  auto top = config.find("shop_items");
  if (top == config.end()) return {};
  const auto* sections = top->second.getIf<Dict>();
  if (!sections) {
    plat::logError("shop: \"shop_items\" in Config.plist is not a dictionary; the shop has no items");
    return {};
  }

  ShopItemsConfig out;
  for (const auto& [sectionKey, value] : *sections) {
    if (!fromRaw<BHShopSection>(sectionKey)) {
      plat::logWarning("shop: \"shop_items\" has the key \"" + sectionKey +
                       "\", which names no shop section; nothing lists its items");
    }
    const auto* entries = value.getIf<plat::Value::Array>();
    if (!entries) {
      plat::logError("shop: \"shop_items\" > \"" + sectionKey + "\" is not a list; the section has no items");
      continue;
    }
    ItemDictionaries items;
    items.reserve(entries->size());
    for (size_t i = 0; i < entries->size(); ++i) {
      if (const auto* item = (*entries)[i].getIf<Dict>()) {
        items.push_back(*item);
      } else {
        plat::logError("shop: \"shop_items\" > \"" + sectionKey + "\" entry " + std::to_string(i) +
                       " is not a dictionary; it is skipped");
      }
    }
    out.emplace(sectionKey, std::move(items));
  }
  return out;
}

const BHShopConfig::ShopItemsConfig& BHShopConfig::shopItemsConfig() {
  if (const auto& forTesting = state().configForTesting) return *forTesting;
  // A function-local static is built once even if two threads arrive together.
  static const ShopItemsConfig read = readShopItems(BHConfig::config());
  return read;
}

void BHShopConfig::resetForTesting(std::optional<ShopItemsConfig> config) {
  state() = ShopState{};
  state().configForTesting = std::move(config);
}

namespace {
[[maybe_unused]] const bool shopResetsWithTheGame = game::testing::addReset([] { BHShopConfig::resetForTesting(); });
}  // namespace

// ---- section lists ----------------------------------------------------------------------------------------

Items BHShopConfig::itemsForSection(BHShopSection section) {
  const auto& config = shopItemsConfig();
  auto it = config.find(rawValue(section));
  if (it == config.end()) return {};
  Items items;
  items.reserve(it->second.size());
  for (const auto& dictionary : it->second) items.push_back(BHShopItem::fromDictionary(dictionary, section));
  return items;
}

Items BHShopConfig::sectionItems(BHShopSection section) { return list(section); }

void BHShopConfig::replaceSectionItems(BHShopSection section, Items items) { list(section) = std::move(items); }

// ---- refresh operations -------------------------------------------------------------------------------------

void BHShopConfig::seedItems(BHLevel playerLevel) {
  Items items = itemsForSection(S::Seeds);
  if (!christmasStrainOnOffer(playerLevel)) items = without(std::move(items), {"weed_xmas"});
  list(S::Seeds) = std::move(items);
}

void BHShopConfig::basementSeedItems() { list(S::BasementSeeds) = itemsForSection(S::BasementSeeds); }

void BHShopConfig::alienSeedItems() { list(S::AlienSeeds) = itemsForSection(S::AlienSeeds); }

void BHShopConfig::boosterItems(const Stock& stock) {
  rebuildDroppingOffer(S::Boosters, stock, {"booster_x2", "booster_x3", "booster_ad"});
}

void BHShopConfig::fertilizerItems(const Stock& stock) {
  rebuildDroppingOffer(
      S::Fertilizers, stock,
      {"fertilizer_ad", "fertilizer_booster", "fertilizer_hydro", "fertilizer_nitro", "fertilizer_ultra"});
}

void BHShopConfig::alienFertilizerItems(const Stock& stock) {
  rebuildDroppingOffer(S::AlienFertilizers, stock, {"fertilizer_ad", "alien_fertilizer_alien"});
}

void BHShopConfig::basketballCustomizeItems(const Owns& owns) {
  rebuildKeepingOwnedMedals(S::BasketballCustomizes, owns,
                            {BHCustomize::ballBronze, BHCustomize::ballSilver, BHCustomize::ballGold});
}

void BHShopConfig::skatersCustomizeItems(const Owns& owns) {
  rebuildKeepingOwnedMedals(S::SkatersCustomizes, owns,
                            {BHCustomize::skateBronze, BHCustomize::skateSilver, BHCustomize::skateGold});
}

// ---- fixed tables -------------------------------------------------------------------------------------------

const std::vector<BHShopTab>& BHShopConfig::shopTabs() {
  auto& tabs = state().tabs;
  if (!tabs) {
    using plat::Color;
    tabs = std::vector<BHShopTab>{
        {S::Watering, list(S::Watering), Color::rgb255(0x20, 0x9a, 0xd9), Color::rgb255(0x00, 0x77, 0xb5)},
        {S::Seeds, list(S::Seeds), Color::rgb255(0x3a, 0xb1, 0x01), Color::rgb255(0x2b, 0x85, 0x01)},
        {S::Pots, list(S::Pots), Color::rgb255(0xb5, 0x55, 0x45), Color::rgb255(0x75, 0x2c, 0x22)},
        {S::Alien, list(S::Alien), Color::rgb255(0x00, 0x97, 0x85), Color::rgb255(0x00, 0x64, 0x57)},
        {S::Customizes, list(S::Customizes), Color::rgb255(0xbf, 0x2b, 0xff), Color::rgb255(0x7b, 0x0b, 0xab)},
        {S::Vinyl, list(S::Vinyl), Color::rgb255(0x8c, 0x8c, 0x8c), Color::rgb255(0x3d, 0x3d, 0x3d)},
        {S::Ingredients, list(S::Ingredients), Color::rgb255(0xff, 0xdd, 0x00), Color::rgb255(0xa8, 0x62, 0x00)},
    };
  }
  return *tabs;
}

const std::vector<Items>& BHShopConfig::allItemLists() {
  auto& lists = state().allItemLists;
  if (!lists) {
    lists = copies({S::Watering,
                    S::Seeds,
                    S::BackyardSeeds,
                    S::BasementSeeds,
                    S::Pots,
                    S::Alien,
                    S::AlienSeeds,
                    S::AlienFertilizers,
                    S::Customizes,
                    S::Vinyl,
                    S::Fertilizers,
                    S::Ingredients,
                    S::Boosters,
                    S::LockerCustomizes,
                    S::BackyardCustomizes,
                    S::SpacebarCustomizes,
                    S::BasementCustomizes,
                    S::CommonCustomizes,
                    S::BasketballCustomizes,
                    S::SkatersCustomizes,
                    S::WallpapersCustomizes,
                    S::StandsCustomizes,
                    S::SpeakersCustomizes});
  }
  return *lists;
}

const std::vector<Items>& BHShopConfig::stockItemLists() {
  auto& lists = state().stockItemLists;
  if (!lists) {
    lists = copies({S::Seeds, S::BackyardSeeds, S::BasementSeeds, S::AlienSeeds, S::AlienFertilizers, S::Fertilizers,
                    S::Ingredients, S::Boosters});
  }
  return *lists;
}

const std::vector<std::pair<BHShopSection, Items>>& BHShopConfig::sectionLists() {
  auto& pairs = state().sectionLists;
  if (!pairs) {
    pairs.emplace();
    for (BHShopSection section : {S::Watering,
                                  S::Seeds,
                                  S::Pots,
                                  S::Alien,
                                  S::Vinyl,
                                  S::Ingredients,
                                  S::Fertilizers,
                                  S::AlienFertilizers,
                                  S::AlienSeeds,
                                  S::BackyardSeeds,
                                  S::Boosters,
                                  S::Customizes,
                                  S::WallpapersCustomizes,
                                  S::StandsCustomizes,
                                  S::SpeakersCustomizes,
                                  S::LockerCustomizes,
                                  S::BackyardCustomizes,
                                  S::SpacebarCustomizes,
                                  S::BasementCustomizes,
                                  S::CommonCustomizes,
                                  S::BasketballCustomizes,
                                  S::SkatersCustomizes}) {
      pairs->emplace_back(section, list(section));
    }
  }
  return *pairs;
}

// ---- look-ups -----------------------------------------------------------------------------------------------

BHShopItemRef BHShopConfig::findItem(std::string_view value, Field field) {
  for (const Items& items : allItemLists()) {
    for (const BHShopItemRef& item : items) {
      const std::string& candidate = field == Field::key ? item->key : item->iapId;
      if (candidate == value) return item;
    }
  }
  return nullptr;
}

BHShopItemRef BHShopConfig::itemWithKey(std::string_view key) { return findItem(key, Field::key); }

BHShopItemRef BHShopConfig::itemWithIapId(std::string_view iapId) { return findItem(iapId, Field::iapId); }

std::optional<BHShopSection> BHShopConfig::sectionForItem(const BHShopItemRef& item) {
  if (!item) return std::nullopt;
  for (const auto& [section, items] : sectionLists()) {
    if (std::ranges::find(items, item) != items.end()) return section;
  }
  return std::nullopt;
}

Items BHShopConfig::randomSeedItems(BHLevel playerLevel) {
  Items base = christmasStrainOnOffer(playerLevel) ? itemsForSection(S::Seeds) : without(list(S::Seeds), {"weed_xmas"});
  if (headsUp()) return base;
  return without(list(S::Seeds), {"weed_indigo_fire", "weed_midas_touch"});
}

Items BHShopConfig::randomAlienSeedItems() {
  if (headsUp()) return itemsForSection(S::AlienSeeds);
  return without(list(S::AlienSeeds), {"alien_weed_vip", "alien_weed_skunk"});
}

std::optional<std::string> subsectionTitle(BHShopSection section, int n) {
  if (n < 1) return std::nullopt;
  return plat::Localizer::shared().text(std::string(rawValue(section)) + "_section_" + std::to_string(n) + "_title",
                                        "config");
}
