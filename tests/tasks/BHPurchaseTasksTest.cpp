#include <gtest/gtest.h>

#include "TaskTestSupport.h"
#include "devices/BHRack.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHBackyardWeed.h"
#include "plants/BHWeed.h"
#include "platform/core/Strings.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "tasks/classes/BHBuyTasks.h"

using namespace tasks_test;

namespace {

BHTaskEvent clientItem(BHItem item, BHClient from = BHClient::Bob) {
  return BHTaskEvent::BuyClientItem{from, 100, 80, item};
}
BHTaskEvent made(BHEdible edible) { return BHTaskEvent::MakeEdibleExtract{{{edible, 1}}}; }

}  // namespace

class BHPurchaseTasksTest : public TaskTest {};

TEST_F(BHPurchaseTasksTest, PurchasesRecordsAndProductionCompleteOnTheirEvents) {
  BHTask::setDescriptionPatternsForTesting({{"task_fixture_shop", "%1$s %3$d/%2$d"}});
  auto shop = std::make_shared<BHBuyShopItemTask>(1, 5, BHLevel::Tutorial, "task_fixture_shop", "bh2_pots_1");
  feed(*shop, {{BHTaskEvent::BuyShopItem{"bh2_pots_2"}, false}, {BHTaskEvent::BuyShopItem{"bh2_pots_1"}, true}});
  EXPECT_EQ(shop->taskDescription(player), "Shatterproof Pot 1/1");

  auto speakers = std::make_shared<BHBuyClientItemTask>(2, 5, BHItem::Speakers, "k");
  feed(*speakers, {{clientItem(BHItem::Turntable), false}, {clientItem(BHItem::Speakers, BHClient::Jane), true}});

  auto anyRecord = std::make_shared<BHPlayVinylTask>(3, 5, BHLevel::Tutorial, "k", std::vector<BHVinyl>{});
  feed(*anyRecord,
       {{BHTaskEvent::VinylEnd{BHVinyl::EaseMyMind}, false}, {BHTaskEvent::VinylStart{BHVinyl::EaseMyMind}, true}});
  auto oneRecord = std::make_shared<BHPlayVinylTask>(4, 5, BHLevel::Tutorial, "k", std::vector{BHVinyl::SmokeAnother});
  feed(*oneRecord, {{BHTaskEvent::VinylStart{BHVinyl::GetHighWithMe}, false}});

  auto hash = std::make_shared<BHMakeEdibleExtractTask>(5, 5, BHLevel::Tutorial, "k", 20, std::vector{BHEdible::hash});
  feed(*hash, {{made(BHEdible::hash), false},
               {made(BHEdible::bubblehash), false},
               {made(BHEdible::hash), true},
               {made(BHEdible::hash), false}});
  EXPECT_EQ(hash->currentCount, 20);
  auto nothing = std::make_shared<BHMakeEdibleExtractTask>(6, 5, BHLevel::Tutorial, "k", 0, std::vector{BHEdible::wax});
  feed(*nothing, {{made(BHEdible::goo), true}});
}

TEST_F(BHPurchaseTasksTest, AShopItemIsOfferedOnlyWhenItsRoomOrItsLineIsOpen) {
  using C = BHCustomize;
  const struct {
    const char* iapId;
    std::set<BHItem> owned;
    bool newFloor;
    bool available;
  } cases[] = {{"bh2_alien_weed_1", {}, false, false},
               {"bh2_alien_weed_1", {BHItem::Key}, false, true},
               {"bh2_customize_6", {}, true, false},
               {"bh2_vinyl_2", {BHItem::Speakers}, false, false},
               {"bh2_vinyl_2", {BHItem::Speakers, BHItem::Turntable}, false, true},
               {"bh2_customize_5", {}, false, false},
               {"bh2_customize_7", {}, true, true},
               {"bh2_seeds_6", {}, false, false},
               {"bh2_seeds_6", {BHItem::Cutters}, false, true},
               {"bh2_pots_0", {}, false, true}};
  for (const auto& c : cases) {
    BHProfile::user()->setItems(c.owned);
    BHProfile::user()->shopContainer->newCustomizes = {{C::NewFloor, c.newFloor}};
    EXPECT_EQ(BHBuyShopItemTask(1, 5, BHLevel::Tutorial, "k", c.iapId).isAvailable(player), c.available) << c.iapId;
  }
}

TEST_F(BHPurchaseTasksTest, ABetterCustomisationOrAFullRoomOutdatesAShopItem) {
  using C = BHCustomize;
  const struct {
    std::map<C, bool> owned;
    bool outdated;
  } couches[] = {{{}, false},
                 {{{C::Couch, true}}, true},
                 {{{C::LeatherCouch, true}}, true},
                 {{{C::Couch, true}, {C::GoldCouch, true}}, false},
                 {{{C::LeatherCouch, false}}, false}};
  for (const auto& c : couches) {
    BHProfile::user()->shopContainer->newCustomizes = c.owned;
    BHBuyShopItemTask couch(1, 5, BHLevel::Tutorial, "k", "bh2_customize_1");
    EXPECT_EQ(couch.isOutdated(player), c.outdated) << c.owned.size();
    EXPECT_EQ(couch.completed, c.outdated);
  }
  auto& pots = BHProfile::user()->weedPots();
  for (auto& pot : pots) pot->potType = BHWeedPotType::Clay;
  BHBuyShopItemTask pot(2, 5, BHLevel::Tutorial, "k", "bh2_pots_1");
  EXPECT_TRUE(pot.isOutdated(player));
  EXPECT_TRUE(pot.completed);
  pots.back()->potType = BHWeedPotType::None;
  EXPECT_FALSE(BHBuyShopItemTask(3, 5, BHLevel::Tutorial, "k", "bh2_pots_1").isOutdated(player));
}

TEST_F(BHPurchaseTasksTest, AClientItemIsOutdatedOnceOwnedOrUseless) {
  BHProfile::user()->setLevel(BHLevel::Tutorial);
  auto& racks = BHProfile::user()->racksContainer->racks;
  const auto setMiners = [&](std::vector<int64_t> counts) {
    racks.clear();
    for (int64_t count : counts) {
      racks.push_back(std::make_shared<BHRack>(RackType::right));
      racks.back()->minersCount = count;
    }
  };
  const auto setBoxes = [](int boxes) {
    auto& pots = BHProfile::current()->alienWeedContainer->alienWeedPots;
    pots = {std::make_shared<BHAlienWeed>(BHAlienWeed::initWithGarbage(boxes))};
  };
  const auto setBushes = [](bool any) {
    for (auto& bed : BHProfile::current()->backyardWeedPots()) bed->weedState = BHBackyardWeedState::None;
    if (any) BHProfile::current()->backyardWeedPots().front()->weedState = BHBackyardWeedState::Bush;
  };
  const struct {
    const char* name;
    BHItem item;
    std::set<BHItem> owned;
    std::function<void()> garden;
    bool outdated;
  } cases[] = {
      {"speakers not owned", BHItem::Speakers, {}, [] {}, false},
      {"speakers owned", BHItem::Speakers, {BHItem::Speakers}, [] {}, true},
      {"books owned stay on offer", BHItem::Books, {BHItem::Books}, [] {}, false},
      {"miners filling the racks",
       BHItem::Miner,
       {},
       [&] {
         setMiners({4, 5});
       },
       true},
      {"room for a miner", BHItem::Miner, {}, [&] { setMiners({8}); }, false},
      {"no rack", BHItem::Miner, {}, [&] { setMiners({}); }, false},
      {"no box left", BHItem::Barrow, {}, [&] { setBoxes(0); }, true},
      {"a box left", BHItem::Barrow, {}, [&] { setBoxes(1); }, false},
      {"no bush left", BHItem::BushRemove, {}, [&] { setBushes(false); }, true},
      {"a bush left", BHItem::BushRemove, {}, [&] { setBushes(true); }, false},
  };
  for (const auto& c : cases) {
    BHProfile::user()->setItems(c.owned);
    c.garden();
    auto task = onBoard(std::make_shared<BHBuyClientItemTask>(1, 5, c.item, "k"));
    EXPECT_EQ(task->isOutdated(player), c.outdated) << c.name;
    EXPECT_EQ(task->completed, c.outdated) << c.name;
  }
  EXPECT_TRUE(board->completed.empty());
}

TEST_F(BHPurchaseTasksTest, AClientItemTaskTakesTheLevelOfItsOffer) {
  EXPECT_EQ(BHBuyClientItemTask(1, 50, BHItem::Key, "task_buy_key").level, BHLevel::Locker);
  EXPECT_EQ(BHBuyClientItemTask(1, 50, BHItem::Cutters, "k").level, BHLevel::Cutters);
  EXPECT_EQ(BHBuyClientItemTask(1, 50, BHItem::None, "k").level, BHLevel::Tutorial);
  BHTask::setDescriptionPatternsForTesting({{"task_buy_key", "Buy it"}});
  // The strings table's text alone, never the pattern of Config.plist.
  EXPECT_EQ(BHBuyClientItemTask(1, 50, BHItem::Key, "task_buy_key").taskDescription(player),
            plat::Localizer::shared().text("task_buy_key", "config"));
  EXPECT_NE(BHBuyClientItemTask(1, 50, BHItem::Key, "task_buy_key").taskDescription(player), "Buy it");
}
