#include "profile/containers/BHGiftsContainer.h"

#include <algorithm>

#include "catalogue/BHIngredient.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHVinyl.h"
#include "platform/core/Log.h"
#include "profile/ProfileValueReading.h"

namespace {

constexpr std::string_view kCurrencies[] = {"cash", "weed", "alien_weed"};

template <class E>
bool namesCase(const std::string& key) {
  return fromRaw<E>(key).has_value();
}

// The kinds of things a gift holds, each counted once: the sender earns one experience point per kind. A key
// may belong to several kinds ("weed" is a currency and an ingredient).
int64_t giftKinds(const BHGift& gift) {
  using KindTest = bool (*)(const std::string&);
  static const KindTest kinds[] = {
      [](const std::string& key) { return key == "cash"; },
      [](const std::string& key) { return key == "weed"; },
      [](const std::string& key) { return key == "alien_weed"; },
      namesCase<BHWateringBottleType>,
      namesCase<BHBackyardWeedType>,
      namesCase<BHAlienWeedType>,
      namesCase<BHWeedType>,
      namesCase<BHAlienFertilizerType>,
      namesCase<BHWeedFertilizerType>,
      namesCase<BHVinyl>,
      namesCase<BHIngredient>,
      namesCase<BHEdible>,
  };
  int64_t present = 0;
  for (KindTest kind : kinds) {
    for (const auto& [key, count] : gift.items) {
      if (kind(key)) {
        ++present;
        break;
      }
    }
  }
  return present;
}

BHAddedValues currency(std::string_view key, int64_t amount) {
  if (key == "cash") return {.cash = amount, .silent = true};
  if (key == "weed") return {.weed = amount, .silent = true};
  return {.alienWeed = amount, .silent = true};
}

}  // namespace

void BHProfile::loadGiftsContainer() {
  auto& gifts = giftsContainer->gifts;
  for (const auto& dictionary :
       profile_values::dictionaryList(storage().objectForKey("kGifts")).value_or(std::vector<ProfileValue::Dict>{})) {
    auto gift = dictionary.contains("message") ? BHGift::fromDictionary(dictionary)
                                               : BHGift::fromAcceptedDictionary(dictionary);
    if (gift) gifts.emplace(gift->id, std::move(gift));
  }
}

void BHProfile::saveGifts(const std::vector<ProfileValue::Dict>& dictionaries) {
  auto& gifts = giftsContainer->gifts;
  gifts.clear();
  for (const auto& dictionary : dictionaries) {
    if (auto gift = BHGift::fromDictionary(dictionary)) gifts.emplace(gift->id, std::move(gift));
  }
  writeGifts();
}

void BHProfile::writeGifts() {
  ProfileValue::Array stored;
  for (const auto& [id, gift] : giftsContainer->gifts) stored.emplace_back(gift->makeJSONObject());
  storage().setObject(ProfileValue(std::move(stored)), "kGifts");
  profileSubject().send(shared_from_this());
}

// A gift is another player's word: only what it adds is applied, so it can never take anything away.
void BHProfile::addGift(BHGift& gift) {
  // A gift is credited once: a second tap while its screen closes, or a copy of an opened gift, adds nothing.
  const auto kept = giftsContainer->gifts.find(gift.id);
  if (gift.accepted || (kept != giftsContainer->gifts.end() && kept->second->accepted)) {
    plat::logInfo("gift " + gift.id + " is already opened");
    return;
  }
  // No box holds more of an item than a gift may carry, whoever made it.
  GiftItems credited;
  for (const auto& [key, count] : gift.items) {
    if (count <= 0) {
      if (count < 0) plat::logWarning("gift " + gift.id + ": a negative count of " + key + " is left out");
      continue;
    }
    credited.emplace(key, std::min(count, BHGift::maxCount(key)));
  }
  auto player = user();
  for (std::string_view key : kCurrencies) {
    auto it = credited.find(std::string(key));
    if (it != credited.end()) player->addValues(currency(key, it->second));
  }
  for (const auto& [key, count] : credited) {
    if (BHShopConfig::itemWithKey(key)) player->addStock(key, count);
    if (auto edible = fromRaw<BHEdible>(key)) player->addEdible(*edible, count);
  }
  gift.accepted = true;
  if (kept != giftsContainer->gifts.end()) kept->second->accepted = true;
  writeGifts();
}

bool BHProfile::takeGiftItems(const BHGift& gift) {
  for (const auto& [key, count] : gift.items) {
    if (count <= 0) {
      plat::logWarning("gift " + gift.id + ": refused, the count of " + key + " is not positive");
      return false;
    }
  }
  auto player = user();
  for (std::string_view key : kCurrencies) {
    auto it = gift.items.find(std::string(key));
    if (it != gift.items.end()) player->addValues(currency(key, -it->second));
  }
  player->addValues({.xp = giftKinds(gift)});
  for (const auto& [key, count] : gift.items) {
    if (BHShopConfig::itemWithKey(key)) player->addStock(key, -count);
    if (auto edible = fromRaw<BHEdible>(key)) player->addEdible(*edible, -count);
  }
  return true;
}
