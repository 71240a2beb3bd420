#include "clients/BHClientOffers.h"

#include <algorithm>
#include <cmath>

#include "catalogue/BHShopConfig.h"
#include "clients/BHClientDeal.h"
#include "devices/BHRack.h"
#include "plants/BHBackyardWeed.h"
#include "platform/core/Random.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHBackyardWeedContainer.h"
#include "profile/containers/BHRacksContainer.h"

namespace {

bool isOneOf(BHItem item, std::initializer_list<BHItem> items) { return std::ranges::find(items, item) != items.end(); }

// The cross-promotion flag that lets a client offer its promoted app.
bool promoAppAllowed(BHItem app, const VisbilityPromoButtonModel& flags) {
  switch (app) {
    case BHItem::Spoonful: return flags.spoonful;
    case BHItem::Quillon: return flags.quillon;
    case BHItem::Keepsake: return flags.keepsake;
    case BHItem::BrickbeatApp: return flags.brickbeat;
    case BHItem::Marrowby: return flags.marrowby;
    default: return false;
  }
}

}  // namespace

const std::vector<BHClient>& translatorClients() {
  static const std::vector<BHClient> list{
      BHClient::AlienA, BHClient::AlienB, BHClient::AlienC,      BHClient::AlienD,    BHClient::AlienE,
      BHClient::AlienF, BHClient::AlienG, BHClient::AlienFlower, BHClient::DeanAlien, BHClient::AlienWheel,
      BHClient::Zombie, BHClient::Lumen8, BHClient::FizzCorvo,   BHClient::Metronom};
  return list;
}

bool isWarpAlien(BHClient client) {
  // The spacebar's list: the seven of the first list, "alien_7" to "alien_9" and the three of both.
  static const std::set<BHClient> spacebar{
      BHClient::AlienA,    BHClient::AlienB, BHClient::AlienC,   BHClient::AlienD, BHClient::AlienE,
      BHClient::AlienF,    BHClient::AlienG, BHClient::Smuggler, BHClient::Xolpo,  BHClient::Meryaclaws,
      BHClient::FizzCorvo, BHClient::Lumen8, BHClient::Metronom};
  return spacebar.contains(client) || std::ranges::find(translatorClients(), client) != translatorClients().end();
}

const std::set<BHItem>& repeatableItems() {
  static const std::set<BHItem> items{BHItem::Barrow,     BHItem::BushRemove, BHItem::License, BHItem::Phone,
                                      BHItem::SpaVoucher, BHItem::Miner,      BHItem::Hoodoo,  BHItem::NeonLamp};
  return items;
}

bool hasOwnOffers(BHClient client, BHRoom playerRoom) {
  static const std::set<BHClient> sellers{BHClient::Dae,      BHClient::Dean,      BHClient::Lucy,
                                          BHClient::MrMalone, BHClient::MrWhitman, BHClient::RickyBarrel,
                                          BHClient::Hemp,     BHClient::Olivia,    BHClient::DeanAlien};
  if (sellers.contains(client)) return true;
  return (client == BHClient::Lumen8 || client == BHClient::FizzCorvo) && playerRoom != BHRoom::Spacebar;
}

bool hasGarbage(const BHProfile& profile) {
  return std::ranges::any_of(profile.alienWeedContainer->alienWeedPots,
                             [](const auto& pot) { return pot && !pot->garbageBoxes.empty(); });
}

int64_t bushes(const BHProfile& profile) {
  return std::ranges::count_if(profile.backyardWeedContainer->weedPots,
                               [](const auto& pot) { return pot && pot->weedState == BHBackyardWeedState::Bush; });
}

int64_t miners(const BHProfile& profile) {
  int64_t count = 0;
  for (const auto& rack : profile.racksContainer->racks) count += rack ? rack->minersCount : 0;
  return count;
}

bool isOfferUseful(BHItem item, const BHProfile& shown, const BHProfile& player) {
  switch (item) {
    case BHItem::Barrow: return hasGarbage(shown);
    case BHItem::BushRemove: return bushes(shown) > 0;
    case BHItem::License:
    case BHItem::Phone:
    case BHItem::SpaVoucher:
    case BHItem::Hoodoo: return !shown.items().contains(item);
    case BHItem::Miner: return miners(player) < 9;
    default: return false;
  }
}

BHOfferChoice chooseItemOffer(const BHOfferSituation& s) {
  BHOfferChoice choice;
  if (s.client == BHClient::None) return choice;
  const auto standing = itemOffer(s.client);
  const auto second = secondItemOffer(s.client);
  const auto owns = [&](BHItem item) { return s.items.contains(item); };
  const bool promoClient = s.client == BHClient::RuskDelano;
  const bool zombie = s.client == BHClient::Zombie;

  if (second && (!standing || (owns(standing->item) && !owns(second->item)))) {
    choice.offer = second;
    return choice;
  }
  if (const auto app = promoAppItem(s.client); app && !(standing && !owns(standing->item))) {
    if (promoAppAllowed(app->first, s.promoApps)) {
      choice.offer = BHItemOffer{app->first, app->second, 0};
      choice.promoApp = choice.impression = true;
    }
    return choice;
  }
  if (s.bonusAdSpin) return choice;

  const auto wantsGiftOrBonusSpin = [&] {
    if (s.client == BHClient::Cupidon || s.client == BHClient::Santa) return true;
    return !s.wheelHoldsMegaSpins && s.below(3) == 0;
  };
  const auto giftOrBonusSpin = [&] {
    if (s.client == BHClient::Cupidon || s.client == BHClient::Santa) {
      const bool received = s.client == BHClient::Cupidon ? s.cupidGiftReceived : s.santaGiftReceived;
      if (!received)
        choice.offer =
            BHItemOffer{s.client == BHClient::Cupidon ? BHItem::FreeGift : BHItem::FreeGiftSanta, BHLevel::Shop, 0};
      choice.bonusAdSpin = true;
    } else if (s.rewardedAdReady) {
      choice.offer = BHItemOffer{BHItem::BonusSpinAd, BHLevel::Shop, 0};
      choice.bonusAdSpin = true;
    }
  };
  const auto remotePromo = [&] {
    if (!s.remoteFrequency || static_cast<int64_t>(s.below(100)) >= *s.remoteFrequency) return;
    choice.offer = BHItemOffer{BHItem::RemotePromoItem, BHLevel::Vinyl, 0};
    choice.remotePromo = choice.impression = true;
  };
  const auto warp = [&] { choice.offer = BHItemOffer{BHItem::Warp, BHLevel::Tutorial, 0}; };
  const bool warpAlien = isWarpAlien(s.client) && s.level != BHLevel::Fractal && !zombie;
  const bool promoRoom = s.room == BHRoom::RV || s.room == BHRoom::Weed;

  if (!standing) {
    if (!s.ownOffers && wantsGiftOrBonusSpin() && !promoClient) {
      giftOrBonusSpin();
    } else if (!s.ownOffers && warpAlien) {
      warp();
    } else if (s.ownOffers) {
      if (promoClient) remotePromo();
    } else if (promoRoom && !zombie) {
      remotePromo();
    } else if (promoClient) {
      remotePromo();
    } else {
      choice.hideButton = true;
    }
    return choice;
  }

  const bool useful = s.useful && s.useful(standing->item);
  if (repeatableItems().contains(standing->item)) {
    if (!useful && wantsGiftOrBonusSpin()) {
      giftOrBonusSpin();
    } else if (warpAlien && !useful) {
      warp();
    } else if (promoRoom && !zombie && !useful && s.remotePromoButton) {
      remotePromo();
    }
    return choice;
  }

  if (owns(standing->item) && !s.ownOffers) {
    if (wantsGiftOrBonusSpin()) {
      giftOrBonusSpin();
      return choice;
    }
    if (warpAlien) {
      warp();
      return choice;
    }
  }
  if (promoRoom && !zombie && !useful && owns(standing->item) && s.remotePromoButton && !s.ownOffers) remotePromo();
  return choice;
}

std::string twoLineTitle(const std::string& text) {
  const auto characters =
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  if (characters <= 16) return text;
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (words.size() < 2) return text;
  const size_t breakAfter = (words.size() + 1) / 2;
  std::string result;
  for (size_t i = 0; i < words.size(); ++i) result += words[i] + (i + 1 == breakAfter ? "\n" : " ");
  return result;
}

BHShopItemRef randomGiftItem(BHLevel playerLevel) {
  std::vector<std::pair<BHShopItemRef, int64_t>> weighted;
  int64_t total = 0;
  for (BHShopSection section : {BHShopSection::Fertilizers, BHShopSection::Seeds, BHShopSection::AlienSeeds,
                                BHShopSection::AlienFertilizers, BHShopSection::Vinyl}) {
    for (const auto& item : BHShopConfig::itemsForSection(section)) {
      // An item far beyond the player's reach still has a chance, never a negative one.
      const int64_t weight = std::max<int64_t>(1, 110 - std::abs(item->level - rawValue(playerLevel)));
      weighted.emplace_back(item, weight);
      total += weight;
    }
  }
  if (total == 0) return nullptr;
  auto draw = static_cast<int64_t>(plat::Random::shared().below64(static_cast<uint64_t>(total)));
  for (const auto& [item, weight] : weighted) {
    if (draw < weight) return item;
    draw -= weight;
  }
  return weighted.back().first;
}

// ---- the item card ------------------------------------------------------------------------------------------

BHItemCardButtons itemCardButtons(const BHItemCardSituation& s) {
  BHItemCardButtons card;
  const BHItem item = s.offer.item;
  const auto owns = [&](BHItem i) { return s.items.contains(i); };
  const bool levelLocked = rawValue(s.level) < rawValue(s.offer.level);
  const auto roomRequirement = [&](const char* key) {
    if (s.itemAvailable) {
      card.cashShown = true;
    } else {
      card.cashShown = false;
      card.lineShown = true;
      card.roomTextKey = key;
    }
    return card;
  };
  const auto levelRequirement = [&] {
    card.cashShown = false;
    card.lineShown = true;
    card.requiredLevel = rawValue(s.offer.level);
  };

  struct Group {
    std::initializer_list<BHItem> items;
    BHItem key;
    const char* text;
  };
  using I = BHItem;
  const Group locker{
      {I::Ball, I::Barrow, I::DabRig, I::AlienVaporizer, I::Translator, I::Plasmagun, I::AlienSafe, I::Hoodoo},
      I::Key,
      "client_item_locker_room"};
  const Group backyard{{I::Android, I::BushRemove, I::Deweeder, I::Sprinkler, I::Rv, I::Bbq, I::Tiki, I::UfoPad, I::Fan,
                        I::WeedMachine, I::Spaceship},
                       I::Cutters,
                       "client_item_backyard"};
  const Group rv{{I::Grinder, I::Oven, I::Press, I::WaxKit, I::Distillery, I::Chocolator, I::UfoPad, I::Fan},
                 I::Rv,
                 "client_item_rv"};
  const Group spacebar{
      {I::Aliengrinder, I::Crusher, I::JelloFreezer, I::Vacuumizer, I::Shaker, I::Discoball, I::Jukebox},
      I::Spaceship,
      "client_item_spacebar"};
  const Group basement{{I::BubbleHash, I::BubbleHashPot, I::Hash, I::HashPress, I::Icemaker, I::Hashienda},
                       I::BasementLevelLock,
                       "client_item_basement"};
  for (const Group* group : {&locker, &backyard, &rv, &spacebar}) {
    if (isOneOf(item, group->items) && !owns(group->key)) return roomRequirement(group->text);
  }
  if (item == BHItem::BasketballGame && !owns(item) && levelLocked) {
    if (s.itemAvailable) {
      card.cashShown = false;
    } else {
      levelRequirement();
    }
    return card;
  }
  if (isOneOf(item, basement.items) && !owns(basement.key)) return roomRequirement(basement.text);

  // The warp costs nothing: its button only confirms it.
  if (s.fromInventory || item == BHItem::Warp) {
    card.cashTitle = "OK";
  } else {
    card.cashTitle = item == BHItem::Barrow ? "REMOVE BOX" : "BUY";
    card.titleShowsPrice = true;
  }
  if (item == BHItem::BushRemove && !s.itemAvailable) {
    card.lineShown = false;
    card.centred = true;
    return card;
  }
  if (item == BHItem::NeonLamp) {
    card.centred = true;
    card.cashShown = false;
    card.coinShown = true;
  }
  if (item == BHItem::Warp) {
    card.lineShown = false;
    card.cashShown = true;
    card.centred = true;
    return card;
  }
  if (item == BHItem::Barrow && !s.fromInventory && !levelLocked) {
    card.cashShown = true;
    card.centred = true;
    card.lineShown = false;
  } else if (levelLocked) {
    if (s.itemAvailable) {
      card.cashShown = true;
      card.lineShown = false;
    } else {
      levelRequirement();
    }
  } else {
    card.lineShown = false;
    card.centred = true;
  }
  if (s.itemAvailable) card.cashShown = true;
  return card;
}

int64_t neonLampPrice(int64_t boughtPots) {
  // Every third prime below 250.
  static const std::vector<int64_t> prices = [] {
    std::vector<int64_t> primes;
    for (int64_t n = 2; n < 250; ++n) {
      if (std::ranges::none_of(primes, [n](int64_t p) { return n % p == 0; })) primes.push_back(n);
    }
    std::vector<int64_t> kept;
    for (size_t i = 0; i < primes.size(); i += 3) kept.push_back(primes[i]);
    return kept;
  }();
  const auto index = std::clamp<int64_t>(boughtPots, 0, static_cast<int64_t>(prices.size()) - 1);
  return prices[static_cast<size_t>(index)];
}

int64_t minerPrice(int64_t minersOnRacks, int64_t offerPrice) {
  static const int64_t table[] = {5000, 25000, 50000, 100000, 150000, 200000, 300000, 400000};
  if (minersOnRacks < 1 || minersOnRacks > 8) return offerPrice;
  return table[minersOnRacks - 1];
}

int64_t cashPrice(const BHItemOffer& offer, bool discount, int64_t minersOnRacks, int64_t boughtBasementPots) {
  if (offer.item == BHItem::Miner) return minerPrice(minersOnRacks, offer.price);
  if (offer.item == BHItem::NeonLamp) return neonLampPrice(boughtBasementPots);
  return discount ? offer.price * 3 / 4 : offer.price;
}

// ---- analytics ----------------------------------------------------------------------------------------------

std::optional<std::string> unlockEventName(BHItem item) {
  switch (item) {
    case BHItem::Rv: return "unlockRV";
    case BHItem::Cutters: return "unlockBackyard";
    case BHItem::Spaceship: return "unlockSpaceBar";
    case BHItem::Key: return "unlockLockerRoom";
    case BHItem::BasketballGame: return "unlockBball";
    case BHItem::BasementLevelLock: return "unlockBasement";
    default: return std::nullopt;
  }
}

plat::Value::Dict unlockEventParameters(const BHProfile& player, double now) {
  plat::Value::Dict parameters = playerEventParameters(player);
  parameters["thumbUserDaysInGame"] = static_cast<int64_t>(std::ceil((now - player.firstSessionDate()) / 86400));
  return parameters;
}

plat::Value::Dict promotionEventParameters(const BHAdsParameters& p, const std::string& character, bool full,
                                           const BHProfile& player, const std::string& advertisingId) {
  plat::Value::Dict parameters = playerEventParameters(player);
  parameters["appButtonCampaignID"] = full ? p.appButtonCampaignID.value_or(0) : int64_t{0};
  parameters["cfButtonCampaignID"] = full ? p.cfButtonCampaignID.value_or(0) : int64_t{0};
  if (full) {
    for (const auto& [key, value] :
         {std::pair{"appButtonImage", &p.appButtonImage}, std::pair{"cfButtonImage", &p.cfButtonImage},
          std::pair{"appButtonText", &p.appButtonText}, std::pair{"cfButtonText", &p.cfButtonText},
          std::pair{"appButtonUrl", &p.appButtonUrl}, std::pair{"cfButtonURL", &p.cfButtonUrl}}) {
      if (*value) parameters[key] = **value;
    }
  }
  parameters["characterName"] = character;
  parameters["thumbAdvID"] = advertisingId;
  return parameters;
}
