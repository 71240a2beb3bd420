#include "minigames/BHWeedOfFortune.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/BHItem.h"
#include "catalogue/BHShopConfig.h"
#include "common/Helpers.h"
#include "common/Shared.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "profile/BHProfile.h"

namespace {

constexpr std::string_view kStateKey = "weed_of_fortune_state";
constexpr std::string_view kSpinsKey = "weed_of_fortune_avaliable_spins";
constexpr std::string_view kAdSpinsKey = "weed_of_fortune_ad_spins";

// Only an integer counts; anything else gives `fallback`.
int64_t storedInteger(std::string_view key, int64_t fallback) {
  auto value = plat::Defaults::standard().getObject(key);
  if (!value || !value->is<int64_t>()) return fallback;
  return *value->getIf<int64_t>();
}

std::string localized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

bool playerOwns(BHItem item) {
  auto user = BHProfile::user();
  return user && user->items().contains(item);
}

// Each key with count 1.
std::map<std::string, int64_t> oneOfEach(const std::vector<BHShopItemRef>& items) {
  std::map<std::string, int64_t> stock;
  for (const auto& item : items) stock.insert_or_assign(item->key, 1);
  return stock;
}

BHBonusItem pictured(std::map<std::string, int64_t> stock, int64_t cash, std::string title, std::string image) {
  return BHBonusItem{std::move(stock), cash, std::move(title), image, image};
}

// A shop item the prizes need; a configuration without it loses that prize (logged).
BHShopItemRef requiredItem(std::string_view key) {
  auto item = BHShopConfig::itemWithKey(key);
  if (!item) plat::logError("wheel: the shop has no item \"" + std::string(key) + "\": its prize is left out");
  return item;
}

void append(std::vector<BHBonusItem>& to, std::vector<BHBonusItem> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Up to `count` draws from `pool`, each taken out of it so none repeats; a short pool gives fewer (logged).
void draw(std::vector<BHBonusItem>& list, std::vector<BHBonusItem>& pool, int count, std::string_view poolName) {
  for (int i = 0; i < count; ++i) {
    auto prize = BHWeedOfFortune::popRandomPrize(pool);
    if (!prize) {
      plat::logError("wheel: the " + std::string(poolName) + " pool ran short: a prize is left out");
      return;
    }
    list.push_back(std::move(*prize));
  }
}

std::vector<BHBonusItem> sectionPrizes(BHShopSection section) {
  return BHWeedOfFortune::bonusItems(BHShopConfig::sectionItems(section));
}

std::vector<BHBonusItem> normalList() {
  const bool ownsKey = playerOwns(BHItem::Key);
  const bool ownsRv = playerOwns(BHItem::Rv);

  auto fertilizers = sectionPrizes(BHShopSection::Fertilizers);
  // The fertilizer paid for by an ad is no prize.
  if (!fertilizers.empty() && fertilizers.front().imageName == "shop_item_fertilizer_ad") {
    fertilizers.erase(fertilizers.begin());
  }
  if (ownsKey) append(fertilizers, sectionPrizes(BHShopSection::AlienFertilizers));
  auto vinyls = sectionPrizes(BHShopSection::Vinyl);
  auto seeds = BHWeedOfFortune::bonusItems(BHShopConfig::randomSeedItems(BHProfile::user()->level()));
  if (ownsKey) append(seeds, BHWeedOfFortune::bonusItems(BHShopConfig::randomAlienSeedItems()));
  if (playerOwns(BHItem::Cutters)) append(seeds, sectionPrizes(BHShopSection::BackyardSeeds));
  auto ingredients = sectionPrizes(BHShopSection::Ingredients);

  std::vector<BHBonusItem> list;
  draw(list, fertilizers, 2, "fertilizer");
  draw(list, vinyls, 2, "vinyl");
  draw(list, seeds, 2, "seed");
  if (ownsRv) {
    draw(list, ingredients, 1, "ingredient");
  } else {
    draw(list, seeds, 1, "seed");
  }
  if (auto water = requiredItem("watering_big")) {
    list.push_back(pictured({{water->key, 1}}, 0, localized("bonus_one_water"), "watering_big"));
  }
  return list;
}

std::vector<BHBonusItem> megaList() {
  std::vector<BHBonusItem> list;
  list.push_back(pictured(oneOfEach(BHShopConfig::sectionItems(BHShopSection::Vinyl)), 0,
                          localized("mega_bonus_all_vinyls"), "mega_bonus_all_vinyls"));
  list.push_back(pictured({{"fertilizer_booster", 1}, {"fertilizer_hydro", 1}, {"fertilizer_nitro", 1}}, 0,
                          localized("mega_bonus_all_ferts"), "mega_bonus_ferts"));
  if (auto water = requiredItem("watering_xl")) {
    list.push_back(pictured({{water->key, 60}}, 0, localized("mega_bonus_60_water"), water->imageName()));
  }
  list.push_back(pictured(
      {{"weed_skunk", 1}, {"weed_indica", 1}, {"weed_purplehaze", 1}, {"alien_weed_alien", 1}, {"weed_og_kush", 1}}, 0,
      localized("mega_bonus_seeds_1"), "mega_bonus_seeds_1"));
  list.push_back(pictured({{"weed_bush", 1},
                           {"weed_sativa", 1},
                           {"weed_whitewidow", 1},
                           {"alien_weed_intergalactic", 1},
                           {"weed_miau_thai", 1}},
                          0, localized("mega_bonus_seeds_2"), "mega_bonus_seeds_2"));
  if (playerOwns(BHItem::Rv)) {
    auto ingredients = sectionPrizes(BHShopSection::Ingredients);
    draw(list, ingredients, 1, "ingredient");
  } else {
    auto seeds = BHShopConfig::randomSeedItems(BHProfile::user()->level());
    for (auto more : {BHShopConfig::randomAlienSeedItems(), BHShopConfig::sectionItems(BHShopSection::BackyardSeeds)}) {
      seeds.insert(seeds.end(), more.begin(), more.end());
    }
    list.push_back(pictured(oneOfEach(seeds), 0, localized("mega_bonus_all_seeds"), "mega_bonus_all_seeds"));
  }
  if (auto pack = requiredItem("vinyl_bh1pack")) append(list, BHWeedOfFortune::bonusItems({pack}));
  list.push_back(pictured({}, 10000, localized("mega_bonus_cash"), "mega_bonus_cash"));
  return list;
}

bool isWater(const BHBonusItem& prize) {
  return prize.stockItems.contains("watering_xl") || prize.stockItems.contains("watering_big");
}

}  // namespace

BHWeedOfFortune& BHWeedOfFortune::shared() {
  return game::Shared<BHWeedOfFortune>::get([] { return new BHWeedOfFortune(); },
                                            [](BHWeedOfFortune& wheel) {
                                              wheel.load();
                                              wheel.makeBonuses();
                                            });
}

void BHWeedOfFortune::resetShared() { game::Shared<BHWeedOfFortune>::reset(); }

void BHWeedOfFortune::load() {
  const int64_t stored = storedInteger(kStateKey, 1);
  state = stored == 0   ? BHWeedOfFortuneState::freeSpin
          : stored == 2 ? BHWeedOfFortuneState::megaSpins
                        : BHWeedOfFortuneState::locked;
  avaliableSpins = storedInteger(kSpinsKey, 0);
  adSpins = storedInteger(kAdSpinsKey, 0);
}

void BHWeedOfFortune::save() const {
  auto& defaults = plat::Defaults::standard();
  defaults.set(kSpinsKey, avaliableSpins);
  defaults.set(kAdSpinsKey, adSpins);
  defaults.set(kStateKey, static_cast<int64_t>(state));
}

void BHWeedOfFortune::spin() {
  if (adSpins > 0) {
    --adSpins;
  } else {
    --avaliableSpins;
  }
  if (adSpins <= 0 && avaliableSpins <= 0) state = BHWeedOfFortuneState::locked;
  makeBonuses();
  save();
}

void BHWeedOfFortune::makeBonuses() {
  auto list = state == BHWeedOfFortuneState::freeSpin ? normalList() : megaList();
  auto& random = plat::Random::shared();
  // The mystery wedge shows a gift box but pays the prize it copies, which is never the water.
  std::vector<const BHBonusItem*> candidates;
  for (const auto& prize : list) {
    if (!isWater(prize)) candidates.push_back(&prize);
  }
  if (auto chosen = random.pick(candidates)) {
    BHBonusItem mystery = **chosen;
    mystery.wedgeImageName = "weed_of_fortune_unknown_gift";
    list.push_back(std::move(mystery));
  }
  random.shuffle(list.begin(), list.end());
  bonuses = std::move(list);
}

void BHWeedOfFortune::offerFreeSpin() {
  if (avaliableSpins != 0 || state == BHWeedOfFortuneState::megaSpins) return;
  avaliableSpins = 1;
  state = BHWeedOfFortuneState::freeSpin;
  save();
}

std::vector<BHBonusItem> BHWeedOfFortune::bonusItems(const std::vector<BHShopItemRef>& items) {
  std::vector<BHBonusItem> prizes;
  prizes.reserve(items.size());
  for (const auto& item : items) {
    if (item) prizes.push_back(pictured({{item->key, item->count}}, 0, item->title, item->imageName()));
  }
  return prizes;
}

std::optional<BHBonusItem> BHWeedOfFortune::popRandomPrize(std::vector<BHBonusItem>& list) {
  if (list.empty()) return std::nullopt;
  const auto index = static_cast<std::ptrdiff_t>(plat::Random::shared().below64(list.size()));
  BHBonusItem prize = std::move(list[static_cast<size_t>(index)]);
  list.erase(list.begin() + index);
  return prize;
}
