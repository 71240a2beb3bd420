// The choice of a client's offer, the item card's requirement rules and prices, the promotion title and the
// usefulness of repeatable items.
#include "clients/BHClientOffers.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "catalogue/BHClientConfig.h"
#include "devices/BHRack.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHRacksContainer.h"

namespace {

class BHClientOffersTest : public profile_test::ProfileFixture {};

TEST_F(BHClientOffersTest, TheOfferEachClientMakes) {
  using I = BHItem;
  struct Case {
    const char* what;
    BHClient client;
    std::set<BHItem> items = {};
    BHLevel level = BHLevel::Productivity;
    std::vector<uint32_t> draws = {};
    // The item the button offers afterwards (the standing one when nothing replaced it); none: no offer.
    std::optional<BHItem> shown = std::nullopt;
    BHOfferChoice flags = {};  // only the flags are compared
    BHOfferSituation (*tune)(BHOfferSituation) = nullptr;
  };
  auto useful = [](BHOfferSituation s) {
    s.useful = [](BHItem) { return true; };
    return s;
  };
  auto adReady = [](BHOfferSituation s) {
    s.rewardedAdReady = true;
    return s;
  };
  auto remote30 = [](BHOfferSituation s) {
    s.remotePromoButton = true;
    s.remoteFrequency = 30;
    return s;
  };
  auto marrowby = [](BHOfferSituation s) {
    s.promoApps.marrowby = true;
    return s;
  };
  auto cupidGot = [](BHOfferSituation s) {
    s.cupidGiftReceived = true;
    return s;
  };
  auto megaSpins = [](BHOfferSituation s) {
    s.wheelHoldsMegaSpins = true;
    s.rewardedAdReady = true;
    return s;
  };
  auto remoteInRV = [](BHOfferSituation s) {
    s.room = BHRoom::RV;
    s.remoteFrequency = 30;
    return s;
  };
  auto inLocker = [](BHOfferSituation s) {
    s.room = BHRoom::Locker;
    return s;
  };
  const Case cases[] = {
      {"dean sells the key first", BHClient::Dean, {}, BHLevel::Locker, {}, I::Key},
      {"then the basement lock", BHClient::Dean, {I::Key}, BHLevel::Locker, {}, I::BasementLevelLock},
      {"then nothing new (the owned key shows hidden)",
       BHClient::Dean,
       {I::Key, I::BasementLevelLock},
       BHLevel::Locker,
       {},
       I::Key},
      {"cupidon's gift", BHClient::Cupidon, {}, BHLevel::Shop, {}, I::FreeGift, {.bonusAdSpin = true}},
      {"cupidon's gift once only, yet no other offer",
       BHClient::Cupidon,
       {},
       BHLevel::Shop,
       {},
       std::nullopt,
       {.bonusAdSpin = true},
       cupidGot},
      {"no warp at the last level", BHClient::Smuggler, {I::Aliengrinder}, BHLevel::Fractal, {1}, I::Aliengrinder},
      {"an alien whose item is owned brings the warp",
       BHClient::AlienA,
       {I::AlienVaporizer},
       BHLevel::Pizza,
       {1},
       I::Warp},
      {"the zombie never warps", BHClient::Zombie, {I::Hoodoo}, BHLevel::Productivity, {1}, I::Hoodoo},
      {"a spin instead, when the draw says so and an ad is ready",
       BHClient::Smuggler,
       {I::Aliengrinder},
       BHLevel::Productivity,
       {0},
       I::BonusSpinAd,
       {.bonusAdSpin = true},
       adReady},
      {"no spin while the wheel holds mega spins",
       BHClient::Smuggler,
       {I::Aliengrinder},
       BHLevel::Productivity,
       {},
       I::Warp,
       {},
       megaSpins},
      {"a useful repeatable item stays", BHClient::Jose, {I::Barrow}, BHLevel::Locker, {}, I::Barrow, {}, useful},
      {"a useless one gives way to a spin",
       BHClient::Jose,
       {I::Barrow},
       BHLevel::Locker,
       {0},
       I::BonusSpinAd,
       {.bonusAdSpin = true},
       adReady},
      {"or to nothing when no ad is ready", BHClient::Jose, {I::Barrow}, BHLevel::Locker, {0}, I::Barrow},
      {"or to the remote promotion",
       BHClient::Jose,
       {I::Barrow},
       BHLevel::Locker,
       {1, 29},
       I::RemotePromoItem,
       {.remotePromo = true, .impression = true},
       remote30},
      {"the remote promotion's frequency",
       BHClient::Jose,
       {I::Barrow},
       BHLevel::Locker,
       {1, 30},
       I::Barrow,
       {},
       remote30},
      {"without a standing offer, the promotion in the RV",
       BHClient::Pebble77,
       {},
       BHLevel::Share,
       {1, 0},
       I::RemotePromoItem,
       {.remotePromo = true, .impression = true},
       remoteInRV},
      {"elsewhere the button hides",
       BHClient::Pebble77,
       {},
       BHLevel::Share,
       {1},
       std::nullopt,
       {.hideButton = true},
       inLocker},
      {"a promoted app once the own item is owned",
       BHClient::Ian,
       {I::Turntable},
       BHLevel::Strains,
       {},
       I::Marrowby,
       {.promoApp = true, .impression = true},
       marrowby},
      {"not without its flag", BHClient::Ian, {I::Turntable}, BHLevel::Strains, {}, I::Turntable},
      {"nor while the own item is for sale", BHClient::Ian, {}, BHLevel::Strains, {}, I::Turntable, {}, marrowby},
  };
  for (const Case& c : cases) {
    std::deque<uint32_t> draws(c.draws.begin(), c.draws.end());
    BHOfferSituation situation{.client = c.client,
                               .items = c.items,
                               .level = c.level,
                               .ownOffers = hasOwnOffers(c.client, BHRoom::Weed),
                               .useful = [](BHItem) { return false; },
                               .below =
                                   [&draws, &c](uint32_t) {
                                     if (draws.empty()) ADD_FAILURE() << c.what << ": a draw too many";
                                     const uint32_t next = draws.empty() ? 0 : draws.front();
                                     if (!draws.empty()) draws.pop_front();
                                     return next;
                                   }};
    if (c.tune) situation = c.tune(situation);
    const BHOfferChoice choice = chooseItemOffer(situation);
    std::optional<BHItem> shown;
    if (choice.offer) {
      shown = choice.offer->item;
    } else if (!choice.hideButton && itemOffer(c.client)) {
      shown = itemOffer(c.client)->item;
    }
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(choice.bonusAdSpin, c.flags.bonusAdSpin) << c.what;
    EXPECT_EQ(choice.promoApp, c.flags.promoApp) << c.what;
    EXPECT_EQ(choice.remotePromo, c.flags.remotePromo) << c.what;
    EXPECT_EQ(choice.impression, c.flags.impression) << c.what;
    EXPECT_EQ(choice.hideButton, c.flags.hideButton) << c.what;
    EXPECT_TRUE(draws.empty()) << c.what << ": draws left over";
  }
}

TEST_F(BHClientOffersTest, PricesOfTheCard) {
  EXPECT_EQ(cashPrice({BHItem::Bong, BHLevel::Shop, 250}, true, 0, 0), 187);
  EXPECT_EQ(cashPrice({BHItem::Bong, BHLevel::Shop, 10000}, true, 0, 0), 7500);
  EXPECT_EQ(cashPrice({BHItem::Bong, BHLevel::Shop, 10000}, false, 0, 0), 10000);
  const BHItemOffer miner{BHItem::Miner, BHLevel::Shop, 1000};
  EXPECT_EQ(cashPrice(miner, true, 0, 0), 1000) << "no miners yet: the offer's price, never discounted";
  EXPECT_EQ(cashPrice(miner, false, 3, 0), 50000);
  EXPECT_EQ(cashPrice(miner, false, 8, 0), 400000);
  EXPECT_EQ(cashPrice(miner, false, 9, 0), 1000);
  const BHItemOffer lamp{BHItem::NeonLamp, BHLevel::Shop, 1000};
  const std::vector<int64_t> expected{2, 7, 17, 29, 41, 53, 67, 79, 97, 107, 127, 139, 157, 173, 191, 199, 227, 239};
  for (int64_t pots = 0; pots < 18; ++pots) EXPECT_EQ(neonLampPrice(pots), expected[pots]) << pots;
  EXPECT_EQ(cashPrice(lamp, true, 0, 5), 53);
  EXPECT_EQ(cashPrice(lamp, false, 0, 18), 239) << "past the list the last price holds";
  EXPECT_EQ(cashPrice(lamp, false, 0, 19), 239);
}

TEST_F(BHClientOffersTest, RequirementRulesOfTheCard) {
  using I = BHItem;
  struct Case {
    const char* what;
    BHItemOffer offer;
    std::set<BHItem> items;
    bool available = false, inventory = false;
    BHItemCardButtons expected;
  };
  const BHLevel player = BHLevel::Productivity;  // level 13
  const Case cases[] = {
      {"locker item without the key",
       {I::Ball, BHLevel::Shop, 10},
       {},
       false,
       false,
       {.cashShown = false, .lineShown = true, .roomTextKey = "client_item_locker_room"}},
      {"locker item, available from the inventory", {I::Ball, BHLevel::Shop, 10}, {}, true, true, {.cashShown = true}},
      {"ufo pad without cutters: the backyard",
       {I::UfoPad, BHLevel::Shop, 10},
       {},
       false,
       false,
       {.cashShown = false, .lineShown = true, .roomTextKey = "client_item_backyard"}},
      {"ufo pad with cutters, no RV",
       {I::UfoPad, BHLevel::Shop, 10},
       {I::Cutters},
       false,
       false,
       {.cashShown = false, .lineShown = true, .roomTextKey = "client_item_rv"}},
      {"basketball above the level: form B",
       {I::BasketballGame, BHLevel::basketballGame, 10},
       {},
       false,
       false,
       {.cashShown = false, .lineShown = true, .requiredLevel = rawValue(BHLevel::basketballGame)}},
      {"form B, available: hidden button, line kept",
       {I::BasketballGame, BHLevel::basketballGame, 10},
       {},
       true,
       false,
       {.cashShown = false}},
      {"basketball owned above the level: form A",
       {I::BasketballGame, BHLevel::basketballGame, 10},
       {I::BasketballGame},
       false,
       false,
       {.cashShown = false,
        .lineShown = true,
        .requiredLevel = rawValue(BHLevel::basketballGame),
        .cashTitle = "BUY",
        .titleShowsPrice = true}},
      {"basketball within reach",
       {I::BasketballGame, BHLevel::Shop, 10},
       {},
       false,
       false,
       {.centred = true, .lineShown = false, .cashTitle = "BUY", .titleShowsPrice = true}},
      {"barrow with the key, level reached",
       {I::Barrow, BHLevel::Shop, 10},
       {I::Key},
       false,
       false,
       {.cashShown = true, .centred = true, .lineShown = false, .cashTitle = "REMOVE BOX", .titleShowsPrice = true}},
      {"barrow in the inventory is like any item",
       {I::Barrow, BHLevel::Shop, 10},
       {I::Key},
       false,
       true,
       {.centred = true, .lineShown = false, .cashTitle = "OK"}},
      {"the warp only confirms",
       {I::Warp, BHLevel::Tutorial, 0},
       {},
       false,
       false,
       {.cashShown = true, .centred = true, .lineShown = false, .cashTitle = "OK"}},
      {"the neon lamp sells for coins",
       {I::NeonLamp, BHLevel::Shop, 1000},
       {},
       false,
       false,
       {.cashShown = false,
        .coinShown = true,
        .centred = true,
        .lineShown = false,
        .cashTitle = "BUY",
        .titleShowsPrice = true}},
      {"basement item without the lock",
       {I::Hash, BHLevel::Shop, 10},
       {},
       false,
       false,
       {.cashShown = false, .lineShown = true, .roomTextKey = "client_item_basement"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(itemCardButtons({.offer = c.offer,
                               .items = c.items,
                               .level = player,
                               .itemAvailable = c.available,
                               .fromInventory = c.inventory}),
              c.expected)
        << c.what;
  }
}

TEST_F(BHClientOffersTest, TwoLineTitles) {
  const std::pair<std::string, std::string> cases[] = {
      {"Sixteen chars ok", "Sixteen chars ok"},
      {"Seventeen charsss", "Seventeen\ncharsss "},
      {"Seventeencharssss", "Seventeencharssss"},
      {"one two three four five six", "one two three\nfour five six "},
      {"one two three four five", "one two three\nfour five "},
      {"alpha beta  gamma delta", "alpha beta\ngamma delta "},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(twoLineTitle(text), expected) << text;
}

TEST_F(BHClientOffersTest, RepeatableItemsAreUsefulWhileTheyHelp) {
  auto me = BHProfile::user();
  auto& racks = me->racksContainer->racks;
  racks.clear();
  EXPECT_TRUE(isOfferUseful(BHItem::Miner, *me, *me)) << "no racks count as no miners";
  for (int64_t count : {3, 3, 2}) {
    racks.push_back(std::make_shared<BHRack>(RackType::center));
    racks.back()->minersCount = count;
  }
  EXPECT_TRUE(isOfferUseful(BHItem::Miner, *me, *me)) << "8 miners";
  racks.back()->minersCount = 3;
  EXPECT_FALSE(isOfferUseful(BHItem::Miner, *me, *me)) << "9 miners";
  EXPECT_TRUE(isOfferUseful(BHItem::License, *me, *me));
  me->addItem(BHItem::License);
  EXPECT_FALSE(isOfferUseful(BHItem::License, *me, *me));
  EXPECT_FALSE(isOfferUseful(BHItem::Bong, *me, *me)) << "other items never";
}

TEST_F(BHClientOffersTest, EveryOfferedItemHasACardTitle) {
  std::vector<BHItemOffer> offers;
  for (const auto& [client, offer] : itemOffers()) offers.push_back(offer);
  for (BHClient client : allClients()) {
    if (auto second = secondItemOffer(client)) offers.push_back(*second);
    if (auto app = promoAppItem(client)) offers.push_back({app->first, app->second, 0});
  }
  for (BHItem item : {BHItem::Warp, BHItem::FreeGift, BHItem::FreeGiftSanta, BHItem::BonusSpinAd,
                      BHItem::RemotePromoItem, BHItem::NeonLamp, BHItem::Miner})
    offers.push_back({item, BHLevel::Shop, 0});
  for (const BHItemOffer& offer : offers) {
    const BHClientItemTexts* texts = BHClientConfig::item(offer.item);
    EXPECT_TRUE(texts && !texts->title.empty()) << rawValue(offer.item);
  }
}

}  // namespace
