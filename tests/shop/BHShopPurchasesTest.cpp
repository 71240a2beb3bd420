// Buying in the shop: the cash gate and split, the space checks and their alerts, what each tab's applier does
// for cash and for coins, the order of a coin purchase, the ad offers leaving the lists, the basement's pots and
// the side buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "hud/BHCurrencyStores.h"
#include "plants/BHBasementWeedManager.h"
#include "plants/BHWeedManager.h"
#include "platform/core/Journal.h"
#include "platform/core/Strings.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHBasementWeedContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHWeedContainer.h"
#include "shop/ShopFixture.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"
#include "ui/BHBadgeView.h"

namespace shop_test {
namespace {

class ShopPurchaseTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
    BHSoundManager::shared();  // its first use loads a clip, which the sound journal would show among the purchase's
    user = BHProfile::user();
    user->setFreeCash(0);
    user->setSavedCash(0);
    weedRoom(2, 4);
    plat::Journal::shared().clear();
  }

  // The weed room: `standing` pots, then `free` empty slots.
  void weedRoom(int standing, int free) {
    auto& pots = user->weedContainer->weedPots;
    pots.clear();
    for (int i = 0; i < standing + free; ++i) {
      auto pot = std::make_shared<BHWeed>();
      pot->bought = true;
      if (i < standing) pot->potType = BHWeedPotType::Clay;
      pots.push_back(pot);
    }
  }
  // The locker room: `standing` alien pots, `cluttered` slots with garbage, then `free` clean slots.
  void lockerRoom(int standing, int cluttered, int free) {
    auto& pots = user->alienWeedContainer->alienWeedPots;
    pots.clear();
    for (int i = 0; i < standing; ++i) {
      pots.push_back(std::make_shared<BHAlienWeed>());
      pots.back()->potType = BHAlienPotType::Alien;
    }
    for (int i = 0; i < cluttered; ++i) pots.push_back(std::make_shared<BHAlienWeed>(BHAlienWeed::initWithGarbage(2)));
    for (int i = 0; i < free; ++i) pots.push_back(std::make_shared<BHAlienWeed>());
  }
  void buyForCash(std::string_view key) { shop->buyWithCash(*item(key), record(item(key))); }
  BHAlertView* alert() const { return dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId)); }
  std::string alertTitle() const { return alert() && alert()->title ? *alert()->title : std::string(); }
  void closeAlert() {
    if (auto* shown = alert()) shown->removeFromSuperview();
  }
  bool bankOpened() const { return shop->presented() && dynamic_cast<BHBankViewController*>(shop->presented().get()); }
  bool coinBankOpened() const {
    return shop->presented() && dynamic_cast<BHCoinBankViewController*>(shop->presented().get());
  }
  int64_t stock(const std::string& key) const {
    const auto& held = user->shopContainer->stock;
    auto found = held.find(key);
    return found == held.end() ? 0 : found->second;
  }
  // The new-item mark, which a purchase takes off the bought item.
  bool marked(const std::string& iapId) const { return user->shopContainer->newShopItems.contains(iapId); }
  void mark(const std::string& iapId) { user->shopContainer->newShopItems.insert(iapId); }
  size_t bought(const std::string& iapId) const {
    return static_cast<size_t>(std::ranges::count_if(journal("tasks", "BuyShopItem"), [&](const auto& entry) {
      return entry.args.contains("shopItemIapId") ? entry.args.at("shopItemIapId") == plat::Value(iapId) : true;
    }));
  }
  // The tasks' events, the tutorial's purchases and the sounds, in the order they came.
  static std::vector<std::string> trail() {
    std::vector<std::string> out;
    for (const auto& entry : plat::Journal::shared().entries()) {
      if (entry.channel == "tasks" || (entry.channel == "tutorial" && entry.name.ends_with("Bought"))) {
        out.push_back(entry.name);
      } else if (entry.channel == "sound" && entry.args.contains("sound")) {
        out.push_back(*entry.args.at("sound").getIf<std::string>());
      }
    }
    return out;
  }

  std::shared_ptr<BHProfile> user;
};

TEST_F(ShopPurchaseTest, CashIsTakenFromFreeCashFirstAndOnlyWhenThereIsEnough) {
  openShop(BHShopSection::Pots);
  weedRoom(0, 6);
  user->addItem(BHItem::Lamp);
  user->setFreeCash(100);
  user->setSavedCash(80);
  buyForCash("weed_pot_clay");  // 150
  EXPECT_EQ(user->freeCash(), 0);
  EXPECT_EQ(user->savedCash(), 30);

  user->setFreeCash(120);
  buyForCash("weed_pot_clay");  // exactly enough
  EXPECT_EQ(user->totalCash(), 0);
  EXPECT_FALSE(bankOpened());

  user->setFreeCash(149);
  buyForCash("weed_pot_clay");
  app.advance(1);
  EXPECT_TRUE(bankOpened());
  EXPECT_EQ(user->freeCash(), 149);
  const auto pots =
      std::ranges::count_if(user->weedPots(), [](auto& pot) { return pot->potType != BHWeedPotType::None; });
  EXPECT_EQ(pots, 2);
}

struct SpaceCase {
  const char* what;
  int standing, free;
  bool lamp;
  const char* alert;  // empty: the pot is placed
};

TEST_F(ShopPurchaseTest, TheWeedRoomTakesSixPotsWithoutTheLampAndOnlyIntoFreeSlots) {
  const SpaceCase cases[] = {
      {"six standing, no lamp", 6, 4, false, "no_lamp_title"},           {"five standing, no lamp", 5, 4, false, ""},
      {"five standing, no slot", 5, 0, false, "not_enough_space_title"}, {"six standing, lamp", 6, 4, true, ""},
      {"full room, lamp", 9, 0, true, "not_enough_space_title"},
  };
  openShop(BHShopSection::Pots);
  for (const auto& c : cases) {
    weedRoom(c.standing, c.free);
    user->setItems(c.lamp ? std::set<BHItem>{BHItem::Lamp} : std::set<BHItem>{});
    user->setFreeCash(1000);
    buyForCash("weed_pot_plastic");
    app.advance(0.5);
    EXPECT_EQ(alertTitle(), *c.alert ? plat::Localizer::shared().text(c.alert) : "") << c.what;
    EXPECT_EQ(user->freeCash(), *c.alert ? 1000 : 950) << c.what;
    closeAlert();
  }
}

TEST_F(ShopPurchaseTest, TheLockerRoomTakesSevenAlienPotsIntoItsLastCleanSlot) {
  const struct {
    const char* what;
    int standing, cluttered, free;
    const char* alert;
  } cases[] = {
      {"seven standing", 7, 0, 2, "not_enough_space_locker_room_title"},
      {"six standing, garbage on the rest", 6, 3, 0, "clean_locker_room_title"},
      {"six standing, a clean slot", 6, 2, 1, ""},
  };
  openShop(BHShopSection::Alien);
  for (const auto& c : cases) {
    lockerRoom(c.standing, c.cluttered, c.free);
    user->setFreeCash(5000);
    buyForCash("alien_pot_alien");
    app.advance(0.5);
    EXPECT_EQ(alertTitle(), *c.alert ? plat::Localizer::shared().text(c.alert) : "") << c.what;
    closeAlert();
  }
  // The pot stands in the last clean slot.
  lockerRoom(0, 1, 3);
  user->setFreeCash(5000);
  mark("bh2_alien_pot_0");
  buyForCash("alien_pot_alien");
  const auto& pots = user->alienWeedContainer->alienWeedPots;
  EXPECT_EQ(pots[3]->potType, BHAlienPotType::Alien);
  EXPECT_EQ(pots[1]->potType, BHAlienPotType::None);
  EXPECT_FALSE(marked("bh2_alien_pot_0"));
}

TEST_F(ShopPurchaseTest, APotStandsInTheLowestFreeSlotAndTheRoomHearsOfIt) {
  openShop(BHShopSection::Pots);
  weedRoom(0, 0);
  auto& pots = user->weedContainer->weedPots;
  for (auto type : {BHWeedPotType::Clay, BHWeedPotType::None, BHWeedPotType::Clay, BHWeedPotType::None}) {
    pots.push_back(std::make_shared<BHWeed>());
    pots.back()->potType = type;
  }
  std::vector<std::shared_ptr<BHWeed>> announced;
  auto sub = BHWeedManager::shared().changedSubject.publisher().sink([&](const auto& changed) { announced = changed; });
  user->setFreeCash(50);
  mark("bh2_pots_0");
  buyForCash("weed_pot_plastic");
  EXPECT_EQ(pots[1]->potType, BHWeedPotType::Plastic);
  EXPECT_TRUE(pots[1]->bought);
  EXPECT_EQ(pots[1]->stateTime, plat::now().sinceEpoch);
  EXPECT_EQ(pots[3]->potType, BHWeedPotType::None);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], pots[1]);
  EXPECT_EQ(trail(), (std::vector<std::string>{"barcode", "Accumulate", "PlasticPotBought", "BuyShopItem"}));
  EXPECT_FALSE(marked("bh2_pots_0"));
  EXPECT_EQ(bought("bh2_pots_0"), 1u);
}

// What a cash purchase does by tab.
TEST_F(ShopPurchaseTest, EachTabsApplierForCash) {
  user->setItems({BHItem::Lamp, BHItem::Turntable, BHItem::Speakers});
  const struct {
    BHShopSection tab;
    const char* key;
    std::function<bool(BHProfile&)> applied;
  } cases[] = {
      {BHShopSection::Seeds, "weed_bush", [](BHProfile& p) { return p.shopContainer->stock["weed_bush"] == 1; }},
      {BHShopSection::Pots, "fertilizer_hydro",
       [](BHProfile& p) { return p.shopContainer->stock["fertilizer_hydro"] == 1; }},
      {BHShopSection::Watering, "watering_small",
       [](BHProfile& p) { return p.shopContainer->stock["watering_small"] > 0; }},
      {BHShopSection::Customizes, "couch",
       [](BHProfile& p) { return p.currentCustomize(BHCustomizeCType::couch) == BHCustomize::Couch; }},
      {BHShopSection::Vinyl, "vinyl_smokeanother",
       [](BHProfile& p) { return p.shopContainer->stock["vinyl_smokeanother"] == 1; }},
  };
  for (const auto& c : cases) {
    openShop(c.tab);
    user->setFreeCash(100'000);
    const BHShopItemRef shown = item(c.key);
    ASSERT_NE(shown, nullptr);
    const int64_t before = user->freeCash();
    mark(shown->iapId);
    shop->buyWithCash(*shown, record(shown));
    EXPECT_TRUE(c.applied(*user)) << c.key;
    EXPECT_EQ(user->freeCash(), before - shown->price) << c.key;
    EXPECT_FALSE(marked(shown->iapId)) << c.key;
    EXPECT_EQ(bought(shown->iapId), 1u) << c.key;
  }
}

// A bought item loses its new-item mark, and its tab's badge counts one fewer at the next layout.
TEST_F(ShopPurchaseTest, ABoughtItemLosesItsNewMarkAndItsTabsBadgeCountsOneFewer) {
  user->addItem(BHItem::Lamp);
  weedRoom(0, 6);
  const std::string plastic = item("weed_pot_plastic")->iapId, clay = item("weed_pot_clay")->iapId;
  user->shopContainer->newShopItems = {plastic, clay};
  openShop(BHShopSection::Pots);
  const auto badge = [&]() -> BHBadgeView* {
    for (const auto& button : shop->sectionButtons) {
      if (button->passableSection->section == BHShopSection::Pots)
        return dynamic_cast<BHBadgeView*>(button->viewWithTag(1));
    }
    return nullptr;
  };
  ASSERT_NE(badge(), nullptr);
  EXPECT_EQ(badge()->text, "2");
  user->setFreeCash(item("weed_pot_clay")->price);
  buyForCash("weed_pot_clay");
  EXPECT_EQ(user->shopContainer->newShopItems, std::set<std::string>{plastic});
  EXPECT_EQ(storedValue("kNewShopItems"), ProfileValue(ProfileValue::Array{plastic})) << "written at once";
  shop->view().setNeedsLayout();
  app.advance(0.1);
  ASSERT_NE(badge(), nullptr);
  EXPECT_EQ(badge()->text, "1");
}

TEST_F(ShopPurchaseTest, TheBushSeedsTellTheTutorialAndTheHandPointsBackToTheRoom) {
  BHTutorialManager::shared().activeTask =
      testing_support::StubTutorialTask::make(BHTutorialTaskType::Level1, {BHTutorialText::LetsPlant});
  openShop(BHShopSection::Seeds);
  // The hand stands wholly on the screen, beside the button rather than over it, from the moment the shop opens.
  const auto expectHandBesideBack = [this](std::string_view when) {
    auto back = shop->backButton.lock();
    ASSERT_TRUE(shop->backHand->isShown()) << when;
    EXPECT_EQ(shop->backHand->superview(), back.get()) << when;
    const plat::Rect hand = shop->backHand->convert(shop->backHand->bounds(), nullptr);
    EXPECT_TRUE(shop->view().bounds().contains(hand)) << when;
    EXPECT_FALSE(hand.contains(back->convert(back->bounds(), nullptr).center())) << when;
  };
  expectHandBesideBack("opened");
  user->setFreeCash(10);
  buyForCash("weed_bush");
  EXPECT_EQ(trail(), (std::vector<std::string>{"barcode", "Accumulate", "BushWeedBought", "BuyShopItem"}));
  expectHandBesideBack("bought");
  BHTutorialManager::shared().activeTask = nullptr;
  shop->updateSideButtons();
  EXPECT_FALSE(shop->backHand->isShown());
}

TEST_F(ShopPurchaseTest, ARecordNeedsTheTurntableAndTheSpeakersAndThePackGivesItsFiveRecords) {
  const struct {
    std::set<BHItem> items;
    const char* title;
  } refusals[] = {
      {{}, "No turntable and speakers"},
      {{BHItem::Speakers}, "No turntable"},
      {{BHItem::Turntable}, "No speakers"},
  };
  openShop(BHShopSection::Vinyl);
  for (const auto& c : refusals) {
    user->setItems(c.items);
    user->setFreeCash(5000);
    buyForCash("vinyl_bh1pack");
    app.advance(0.5);
    EXPECT_EQ(alertTitle(), c.title);
    EXPECT_EQ(user->freeCash(), 5000) << c.title;
    closeAlert();
  }
  user->setItems({BHItem::Turntable, BHItem::Speakers});
  buyForCash("vinyl_bh1pack");
  for (const char* record : {"vinyl_neverfeeling", "vinyl_reggae", "vinyl_punk", "vinyl_alien", "vinyl_dubstep"}) {
    EXPECT_EQ(stock(record), 1) << record;
  }
  EXPECT_EQ(stock("vinyl_bh1pack"), 0);
  EXPECT_EQ(user->freeCash(), 3500);
}

TEST_F(ShopPurchaseTest, ACoinPurchaseAppliesThenChargesThenSoundsAndClearsTheMarkWithoutATaskEvent) {
  mark("bh2_seeds_16");
  openShop(BHShopSection::Seeds);
  user->addCoins(5);
  const auto at = [&](std::string_view key) -> std::optional<plat::IndexPath> {
    const auto sections = shop->tabSections();
    for (size_t s = 0; s < sections.size(); ++s) {
      for (size_t r = 0; r < sections[s].size(); ++r) {
        if (sections[s][r]->key == key) return plat::IndexPath{static_cast<int>(s), static_cast<int>(r)};
      }
    }
    return std::nullopt;
  };
  const auto indigo = at("weed_indigo_fire");  // 5 coins
  ASSERT_TRUE(indigo);
  plat::Journal::shared().clear();
  shop->buyWithCoins(*indigo);
  EXPECT_EQ(user->coins(), 0);
  EXPECT_EQ(stock("weed_indigo_fire"), 1);
  EXPECT_EQ(trail(), (std::vector<std::string>{"Accumulate", "buy_for_coin", "barcode"}));
  EXPECT_FALSE(marked("bh2_seeds_16"));

  // Short of coins: the coin bank, nothing else.
  plat::Journal::shared().clear();
  shop->buyWithCoins(*indigo);
  app.advance(1);
  EXPECT_TRUE(coinBankOpened());
  EXPECT_EQ(stock("weed_indigo_fire"), 1);
  EXPECT_TRUE(journal("tasks", "Accumulate").empty());
}

TEST_F(ShopPurchaseTest, CoinPurchasesByKey) {
  openShop(BHShopSection::Pots);
  user->setItems({BHItem::Lamp});
  user->setCurrentRoom(BHRoom::Basement, false, std::nullopt);
  lockerRoom(0, 0, 2);
  const auto coinItem = [](profile_test::Dict fields, BHShopSection section) {
    fields.try_emplace("coinPrice", 3);
    fields.try_emplace("price", 0);
    return madeItem(std::move(fields), section);
  };
  const struct {
    BHShopItemRef item;
    std::function<bool(BHProfile&)> applied;
  } cases[] = {
      // A pot goes into the weed room even while the basement is the current room.
      {coinItem({{"key", "weed_pot_alien"}, {"iapId", "c_pot"}}, BHShopSection::Pots),
       [](BHProfile& p) { return p.weedPots()[2]->potType == BHWeedPotType::Alien; }},
      {coinItem({{"key", "alien_pot_alien"}, {"iapId", "c_alien"}}, BHShopSection::Alien),
       [](BHProfile& p) { return p.alienWeedContainer->alienWeedPots[1]->potType == BHAlienPotType::Alien; }},
      {coinItem({{"key", "lions_wall"}, {"iapId", "c_wall"}}, BHShopSection::WallpapersCustomizes),
       [](BHProfile& p) { return p.isCustomizeOwned(BHCustomize::lionsWall); }},
      {coinItem({{"key", "vinyl_bh1pack"}, {"iapId", "c_pack"}}, BHShopSection::Vinyl),
       [](BHProfile& p) {
         return p.shopContainer->stock["vinyl_punk"] == 1 && !p.shopContainer->stock.contains("vinyl_bh1pack");
       }},
      {coinItem({{"key", "booster_x3"}, {"iapId", "c_booster"}, {"count", 5}}, BHShopSection::Boosters),
       [](BHProfile& p) { return p.shopContainer->stock["booster_x3"] == 5; }},
  };
  for (const auto& c : cases) {
    BHShopConfig::replaceSectionItems(BHShopSection::Fertilizers, {c.item});
    user->addCoins(3);
    mark(c.item->iapId);
    shop->buyWithCoins({1, 0});
    EXPECT_TRUE(c.applied(*user)) << c.item->key;
    EXPECT_EQ(user->coins(), 0) << c.item->key;
    EXPECT_FALSE(marked(c.item->iapId)) << c.item->key;
  }
  EXPECT_TRUE(journal("tasks", "BuyShopItem").empty());

  // A record without the speakers is refused and takes no coins.
  BHShopConfig::replaceSectionItems(BHShopSection::Fertilizers,
                                    {coinItem({{"key", "vinyl_relax"}, {"iapId", "c_record"}}, BHShopSection::Vinyl)});
  user->addCoins(3);
  mark("c_record");
  shop->buyWithCoins({1, 0});
  app.advance(0.5);
  EXPECT_EQ(alertTitle(), "No turntable and speakers");
  EXPECT_EQ(user->coins(), 3);
  EXPECT_TRUE(marked("c_record")) << "nothing bought, the mark stays";
}

TEST_F(ShopPurchaseTest, WatchingAnAdOfferTakesOnlyTheOfferFromItsLists) {
  openShop(BHShopSection::Pots);
  const auto keys = [](BHShopSection section) {
    std::vector<std::string> out;
    for (const auto& each : BHShopConfig::sectionItems(section)) out.push_back(each->key);
    return out;
  };
  ASSERT_EQ(keys(BHShopSection::Fertilizers).front(), "fertilizer_ad");
  const size_t rows = static_cast<size_t>(list().numberOfItems(1));
  const auto offer = BHShopConfig::sectionItems(BHShopSection::Fertilizers).front();
  shop->buyWithCash(*offer, record(offer));
  app.advance(0.5);
  EXPECT_EQ(keys(BHShopSection::Fertilizers).front(), "fertilizer_booster");
  EXPECT_EQ(keys(BHShopSection::AlienFertilizers).front(), "alien_fertilizer_alien");
  EXPECT_EQ(static_cast<size_t>(list().numberOfItems(1)), rows - 1);
  EXPECT_TRUE(journal("tasks", "BuyShopItem").empty());

  // Watched again from the Alien tab: there is no offer left, so no real fertilizer goes.
  shop->buyWithCash(*offer, record(offer));
  EXPECT_EQ(keys(BHShopSection::Fertilizers).front(), "fertilizer_booster");
  EXPECT_EQ(keys(BHShopSection::AlienFertilizers).front(), "alien_fertilizer_alien");

  const auto booster = BHShopConfig::sectionItems(BHShopSection::Boosters).front();
  ASSERT_EQ(booster->key, "booster_ad");
  shop->buyWithCash(*booster, record(booster));
  EXPECT_EQ(keys(BHShopSection::Boosters).front(), "booster_x2");
  EXPECT_TRUE(user->shopContainer->newShopItems.empty()) << "a watched offer marks nothing new";
}

TEST_F(ShopPurchaseTest, ACashPotInTheBasementGoesToItsFirstBoughtEmptySlot) {
  openShop(BHShopSection::Pots);
  user->setCurrentRoom(BHRoom::Basement, false, std::nullopt);
  auto& slots = user->basementWeedPots();
  for (auto& slot : slots) slot->bought = false;
  user->setFreeCash(1000);
  mark("bh2_pots_0");
  buyForCash("weed_pot_plastic");
  EXPECT_EQ(user->freeCash(), 1000) << "no bought empty slot";
  EXPECT_TRUE(marked("bh2_pots_0"));
  EXPECT_TRUE(journal("tasks", "BuyShopItem").empty());

  slots[3]->bought = true;
  buyForCash("weed_pot_plastic");
  EXPECT_EQ(slots[3]->potType, BHWeedPotType::Plastic);
  EXPECT_EQ(user->freeCash(), 950);
  EXPECT_FALSE(marked("bh2_pots_0"));
  EXPECT_EQ(bought("bh2_pots_0"), 1u);
  EXPECT_EQ(std::ranges::count_if(user->weedPots(), [](auto& pot) { return pot->potType != BHWeedPotType::None; }), 2);

  user->setFreeCash(10);
  slots[4]->bought = true;
  buyForCash("weed_pot_plastic");
  app.advance(1);
  EXPECT_TRUE(bankOpened());
  EXPECT_EQ(slots[4]->potType, BHWeedPotType::None);
}

TEST_F(ShopPurchaseTest, TheSideButtonsFollowTheTutorialAndTheBadgeCountsTheOffers) {
  auto& visible = BHTutorialManager::shared().visibility;
  visible.freeStuff = false;
  visible.rate = true;
  visible.extraCash = false;
  openShop();
  EXPECT_TRUE(shop->freeStuffButton.lock()->isHidden());
  EXPECT_FALSE(shop->loveItButton.lock()->isHidden());
  EXPECT_TRUE(shop->extraCashButton.lock()->isHidden());

  visible.freeStuff = true;
  shop->updateSideButtons();
  shop->updateFreeStuffBadge(0);
  EXPECT_TRUE(shop->freeStuffBadge->isHidden());
  shop->updateFreeStuffBadge(4);
  EXPECT_FALSE(shop->freeStuffBadge->isHidden());
  EXPECT_EQ(shop->freeStuffBadge->text, "4");
  const plat::Rect button = shop->freeStuffButton.lock()->frame(), badge = shop->freeStuffBadge->frame();
  EXPECT_DOUBLE_EQ(badge.minY(), -0.25 * badge.size.height);
  EXPECT_DOUBLE_EQ(badge.maxX(), button.size.width + 0.1 * button.size.height);
}

}  // namespace
}  // namespace shop_test
