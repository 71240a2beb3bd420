#include <gtest/gtest.h>

#include "app/BHAppWindow.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHShopConfig.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "platform/media/Audio.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "ui/BHOutlineLabel.h"

namespace {

using namespace profile_test;

class BHProfileEconomyTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    plat::Settings::shared().set("services.gamecenter.authenticated", false);
  }
  static std::shared_ptr<BHProfile> friendProfile(Dict entries = {{"kGameId", "friend-1"}}) {
    return BHProfile::create(std::move(entries), true);
  }
};

// ---- free and saved amounts, coins -------------------------------------------------------------------------------

TEST_F(BHProfileEconomyTest, ALossTakesTheFreeAmountFirstThenTheSavedOne) {
  struct Case {
    int64_t amount, free, saved;
  };
  for (const Case& c : {Case{-10, 0, 13}, Case{-30, 0, 0}, Case{+5, 8, 20}, Case{-3, 0, 20}}) {
    auto p = BHProfile::create();
    for (auto [setFree, setSaved, add, free, saved] :
         {std::tuple{&BHProfile::setFreeWeed, &BHProfile::setSavedWeed, &BHProfile::addWeed, &BHProfile::freeWeed,
                     &BHProfile::savedWeed},
          std::tuple{&BHProfile::setFreeCash, &BHProfile::setSavedCash, &BHProfile::addCash, &BHProfile::freeCash,
                     &BHProfile::savedCash},
          std::tuple{&BHProfile::setFreeAlienWeed, &BHProfile::setSavedAlienWeed, &BHProfile::addAlienWeed,
                     &BHProfile::freeAlienWeed, &BHProfile::savedAlienWeed}}) {
      ((*p).*setFree)(3);
      ((*p).*setSaved)(20);
      ((*p).*add)(c.amount);
      EXPECT_EQ(((*p).*free)(), c.free) << c.amount;
      EXPECT_EQ(((*p).*saved)(), c.saved) << c.amount;
    }
  }
}

TEST_F(BHProfileEconomyTest, AHugeGainStopsAtTheLargestAmountInsteadOfWrapping) {
  auto p = BHProfile::user();
  p->addValues({.xp = 5, .cash = INT64_MAX, .coins = INT64_MAX});
  p->addCoins(10);
  EXPECT_EQ(p->freeCash(), INT64_MAX);
  EXPECT_EQ(p->coins(), INT64_MAX);
  p->setSavedCash(102);
  EXPECT_EQ(p->totalCash(), INT64_MAX) << "free and saved together";
  p->addCash(INT64_MIN);
  EXPECT_EQ(p->freeCash(), 0);

  // Stock and products: what the player holds stays, a sum past the largest stays at the largest.
  p->addStock("watering_small", 102);
  p->addStock("watering_small", INT64_MAX);
  EXPECT_EQ(p->shopContainer->stock.at("watering_small"), INT64_MAX);
  p->addEdible(BHEdible::rosin, 3);
  p->addEdible(BHEdible::rosin, INT64_MAX);
  EXPECT_EQ(p->ediblesContainer->edibles.at(BHEdible::rosin), INT64_MAX);
  p->addEdible(BHEdible::rosin, INT64_MIN);
  EXPECT_FALSE(p->ediblesContainer->edibles.contains(BHEdible::rosin)) << "a loss past nothing leaves nothing";
}

TEST_F(BHProfileEconomyTest, OnlyACashGainOnThePlayersOwnShownProfileAdvancesMoneyMaker) {
  auto user = BHProfile::user();
  auto visited = friendProfile();
  BHProfile::setCurrent(visited);
  visited->addCash(50);
  EXPECT_EQ(visited->freeCash(), 50);
  BHProfile::setCurrent(user);
  user->addCash(-50);
  EXPECT_TRUE(user->trophysProgress().empty()) << "neither a visit nor a loss advances the trophy";
  user->addCash(70);
  EXPECT_EQ(user->trophysProgress().at(BHTrophy::MoneyMaker), 70);
}

TEST_F(BHProfileEconomyTest, CoinsStopAtZeroAndAreAlwaysWritten) {
  auto p = BHProfile::user();
  p->setCoins(3);
  Recorder<std::shared_ptr<BHProfile>> changes(BHProfile::profileSubject());
  p->addCoins(-5);
  EXPECT_EQ(p->coins(), 0);
  EXPECT_EQ(storedValue("kCoins"), ProfileValue(0));
  ASSERT_EQ(changes.values.size(), 1u);
  EXPECT_EQ(changes.values[0], p);
}

TEST_F(BHProfileEconomyTest, LeaderboardsGetOnlyThePlayersOwnTotalsWhileSignedIn) {
  plat::Settings::shared().set("services.gamecenter.authenticated", true);
  auto user = BHProfile::user();
  user->setFreeWeed(10);
  user->setSavedWeed(5);
  auto visited = friendProfile({{"kWeed", 900}});
  visited->addWeed(1);
  drain();
  EXPECT_TRUE(journal("gamecenter", "submitScore").empty()) << "a friend's weed is not the player's score";

  user->addWeed(1);
  drain();
  auto submitted = journal("gamecenter", "submitScore");
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0].args.at("score"), ProfileValue(16));
  EXPECT_EQ(submitted[0].args.at("boards"), ProfileValue(Array{"bh2_leaderboard_weed"}));

  plat::Settings::shared().set("services.gamecenter.authenticated", false);
  user->addCoins(4);
  drain();
  EXPECT_EQ(journal("gamecenter", "submitScore").size(), 1u) << "nothing is sent while signed out";
}

// ---- high --------------------------------------------------------------------------------------------------------

TEST_F(BHProfileEconomyTest, HighStaysWithinItsBoundsAndAnnouncesOnlyAChange) {
  struct Case {
    int64_t start, amount;
    bool superPower;
    int64_t high;
    bool announced;
  };
  for (const Case& c : {Case{50, -10, true, 50, false}, Case{100, 5, false, 100, false}, Case{90, 30, false, 100, true},
                        Case{5, -10, false, 0, true}}) {
    auto p = BHProfile::create();
    p->setHigh(c.start);
    p->isSuperPowerModeOn = c.superPower;
    plat::Journal::shared().clear();
    p->addHigh(c.amount);
    EXPECT_EQ(p->high(), c.high) << c.start << " + " << c.amount;
    auto events = journal("tutorial", "HighChanged");
    ASSERT_EQ(events.size(), c.announced ? 1u : 0u) << c.start << " + " << c.amount;
    if (c.announced) {
      EXPECT_EQ(events[0].args.at("high"), ProfileValue(c.high));
      EXPECT_EQ(events[0].args.at("prevHight"), ProfileValue(c.start));
    }
  }
}

TEST_F(BHProfileEconomyTest, EveryHundredHighSpentTakesThePlacedRastaCapAwayAndTheCountIsKept) {
  auto p = BHProfile::create();
  p->highContainer->highItemsWithPurchaseDate[BHHighItem::RastaCap] = plat::now();
  p->setUseHighFromLastFullCap(90);
  p->addHigh(-10);
  EXPECT_EQ(p->useHighFromLastFullCap(), 100);
  EXPECT_EQ(storedValue("kUseHighFromLastFullHigh"), ProfileValue(100)) << "the count survives a restart";
  EXPECT_TRUE(p->highContainer->highItemsWithPurchaseDate.count(BHHighItem::RastaCap));

  p->addHigh(-10);
  EXPECT_EQ(p->useHighFromLastFullCap(), 0);
  EXPECT_EQ(storedValue("kUseHighFromLastFullHigh"), ProfileValue(0));
  EXPECT_FALSE(p->highContainer->highItemsWithPurchaseDate.count(BHHighItem::RastaCap));
  EXPECT_EQ(BHProfile::create()->useHighFromLastFullCap(), 0);

  p->isSuperPowerModeOn = true;
  p->addHigh(-30);
  EXPECT_EQ(p->useHighFromLastFullCap(), 0) << "nothing is spent during the super-power mode";
}

// ---- experience and the level-up ---------------------------------------------------------------------------------

TEST_F(BHProfileEconomyTest, ALevelUpCarriesTheSurplusAndRaisesOneLevelPerCall) {
  struct Case {
    BHLevel level;
    int64_t xp, high, gain;
    BHLevel newLevel;
    int64_t newXp, newHigh;
  };
  for (const Case& c : {
           Case{BHLevel::Tutorial, 0, 50, 40, BHLevel::Shop, 7, 50},           // no high bonus for the first level
           Case{BHLevel::Shop, 0, 80, 500, BHLevel::High, 400, 100},           // one level only, high capped
           Case{BHLevel::Shop, 20, 50, -50, BHLevel::Shop, 0, 50},             // never below 0, never down
           Case{BHLevel::skatersGame, 8'000, 10, 300, BHLevel::Hero, 20, 35},  // the top titles follow
           Case{BHLevel::Fractal, 1'000'000, 50, 5, BHLevel::Fractal, 1'000'005, 50},
       }) {
    BHProfile::resetShared();
    auto p = BHProfile::user();
    p->setLevel(c.level);
    p->setXp(c.xp);
    p->setHigh(c.high);
    p->addXp(c.gain);
    EXPECT_EQ(p->level(), c.newLevel) << rawValue(c.level) << " + " << c.gain;
    EXPECT_EQ(p->xp(), c.newXp) << rawValue(c.level) << " + " << c.gain;
    EXPECT_EQ(p->high(), c.newHigh) << rawValue(c.level) << " + " << c.gain;
  }
}

TEST_F(BHProfileEconomyTest, TheLevelUpIsAnnouncedRecordedAndAsksForAReviewOnlyAtThreeLevels) {
  auto p = BHProfile::user();
  std::vector<BHLevel> posted;
  auto token = BHProfile::newLevelSubject().publisher().sink(
      [&](const BHNotificationNewLevel& reached) { posted.push_back(reached.level); });
  for (BHLevel from : {BHLevel::Cutters, BHLevel::Superpower, BHLevel::Bong, BHLevel::skatersGame}) {
    plat::Journal::shared().clear();
    posted.clear();
    p->setLevel(from);
    p->setXp(0);
    p->addXp(*BHProfile::levelXpRequirement(from));
    const BHLevel reached = BHProfile::nextLevel(from);
    auto events = journal("analytics", "levelUp");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args.at("levelUpName"), ProfileValue("Level " + std::to_string(rawValue(reached))));
    EXPECT_EQ(events[0].args.at("userLevel"), ProfileValue(rawValue(from))) << "the level just left";
    EXPECT_TRUE(events[0].args.count("thumbUserCurrentCashBalance")) << "with the balances";
    EXPECT_EQ(journal("review", "request").size(), reached == BHLevel::Gangbangers ? 1u : 0u) << rawValue(reached);
    EXPECT_EQ(journal("attribution", "levelUp").size(), 1u);
    EXPECT_EQ(journal("tutorial", "NewLevel").size(), 1u);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], reached);
  }
}

TEST_F(BHProfileEconomyTest, LevelRewardsGoIntoStockProductsAndTheValuesWithoutLabels) {
  auto p = BHProfile::user();
  p->setLevel(BHLevel::spa);
  p->setFreeWeed(7);
  p->addXp(*BHProfile::levelXpRequirement(BHLevel::spa));
  ASSERT_EQ(p->level(), BHLevel::crystallizer);
  const auto& stock = p->shopContainer->stock;
  EXPECT_EQ(stock.at("ingredient_weed"), 50);
  EXPECT_EQ(stock.at("ingredient_alienweed"), 50);
  EXPECT_EQ(stock.at("watering_xl"), 1);
  EXPECT_EQ(p->freeWeed(), 57);
  EXPECT_EQ(p->freeAlienWeed(), 50);
  EXPECT_EQ(storedValue("kWeed"), ProfileValue(57));
  EXPECT_EQ(p->ediblesContainer->edibles.at(BHEdible::tincture), 1);
  EXPECT_EQ(storedValue("kEdibles"), ProfileValue(Dict{{"tincture", 1}}));
}

TEST_F(BHProfileEconomyTest, ARewardThatWritesTheValuesNeverRaisesASecondLevel) {
  auto p = BHProfile::user();
  p->setLevel(BHLevel::spa);
  // Enough for spa and crystallizer at once: the ingredient reward's own update must not spend it.
  p->addXp(*BHProfile::levelXpRequirement(BHLevel::spa) + *BHProfile::levelXpRequirement(BHLevel::crystallizer));
  EXPECT_EQ(p->level(), BHLevel::crystallizer);
  p->addXp(0);
  EXPECT_EQ(p->level(), BHLevel::spaceship) << "the next call goes on";
}

TEST_F(BHProfileEconomyTest, ALevelUpMarksTheNewLevelsShopItemsButNotCustomizationsAlreadyPassed) {
  using C = BHCustomize;
  auto item = [](std::string iapId, C customize, BHLevel level) {
    return Dict{{"key", std::string(rawValue(customize))}, {"iapId", std::move(iapId)}, {"level", rawValue(level)}};
  };
  BHShopConfig::resetForTesting(BHShopConfig::ShopItemsConfig{
      {"customizes",
       {item("couch", C::Couch, BHLevel::High), item("sofa", C::Sofa, BHLevel::High),
        item("later_couch", C::LeatherCouch, BHLevel::Strains)}},
      {"seeds", {Dict{{"key", "weed_xyz"}, {"iapId", "seed"}, {"level", rawValue(BHLevel::High)}}}},
  });
  auto p = BHProfile::user();
  p->addNewCustomize(C::Sofa);
  p->setLevel(BHLevel::Shop);
  p->addXp(100);
  EXPECT_EQ(p->shopContainer->newShopItems, (std::set<std::string>{"couch", "seed"}))
      << "the sofa is current; the couch follows it; later levels wait";

  BHProfile::resetShared();
  p = BHProfile::user();
  p->shopContainer->newShopItems.clear();
  p->addNewCustomize(C::LeatherCouch);
  p->setLevel(BHLevel::Shop);
  p->setXp(0);
  p->addXp(100);
  EXPECT_EQ(p->shopContainer->newShopItems, (std::set<std::string>{"seed"})) << "a better couch is installed";
  EXPECT_EQ(storedValue("kNewShopItems"), ProfileValue(Array{"seed"}));
}

// ---- the combined update -----------------------------------------------------------------------------------------

TEST_F(BHProfileEconomyTest, ThePlayingRecordAddsToTheVinylCounterByActionAndClient) {
  struct Case {
    std::optional<std::vector<BHVinylAction>> actions;
    BHSaleContext context;
    int64_t xp, counter;
  };
  const std::vector<BHVinylAction> smoking{BHVinylAction::AllSmoking};
  for (const Case& c :
       {Case{smoking, {.alien = true}, 10, 40}, Case{smoking, {}, 10, 10}, Case{std::nullopt, {.alien = true}, 10, 10},
        Case{smoking, {.alien = true}, 0, 0}, Case{smoking, {.alien = true}, -5, 0}}) {
    BHProfile::resetShared();
    auto p = BHProfile::user();
    p->setItems({BHItem::Speakers});
    p->setXpFromVinyls(0);
    putOnRecord(BHVinyl::SmokeAndFuck);
    p->addValues({.xp = c.xp, .vinylActions = c.actions, .saleContext = c.context});
    EXPECT_EQ(p->xpFromVinyls(), c.counter) << c.xp << (c.actions ? " with actions" : " without actions");
  }
}

TEST_F(BHProfileEconomyTest, TopOffPaysOnlyForAlienClients) {
  auto p = BHProfile::user();
  p->setItems({BHItem::Speakers});
  putOnRecord(BHVinyl::TopOff);
  p->addValues({.xp = 10});
  EXPECT_EQ(p->xpFromVinyls(), 0);
  p->addValues({.xp = 10, .saleContext = {.alien = true}});
  EXPECT_EQ(p->xpFromVinyls(), 50);
  p->addValues({.xp = 10, .saleContext = {.alien = true}, .ignoreVinyl = true});
  EXPECT_EQ(p->xpFromVinyls(), 50);
}

TEST_F(BHProfileEconomyTest, AGainNeverSpendsHighAndWritesEveryValueKey) {
  auto p = BHProfile::user();
  p->setHigh(95);
  plat::Journal::shared().clear();
  p->addValues({.xp = 5, .cash = 20, .weed = -3, .high = -5, .coins = 2});
  EXPECT_EQ(p->high(), 95);
  EXPECT_TRUE(journal("tutorial", "HighChanged").empty());
  p->addValues({.high = 10});
  EXPECT_EQ(p->high(), 100);
  const std::vector<std::pair<std::string, int64_t>> expected{
      {"kCash", 370},         {"kSavedCash", 0}, {"kWeed", 4},   {"kSavedWeed", 0}, {"kAlienWeed", 0},
      {"kSavedAlienWeed", 0}, {"kXP", 5},        {"kHigh", 100}, {"kLevel", 0},     {"kCoins", 2}};
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(storedValue(key), ProfileValue(value)) << key;
  }
  auto accumulated = journal("tasks", "Accumulate");
  ASSERT_EQ(accumulated.size(), 2u);
  EXPECT_EQ(accumulated[0].args.at("cash"), ProfileValue(370)) << "the total of a kind that grew";
  EXPECT_EQ(accumulated[0].args.at("weed"), ProfileValue(0)) << "a kind that shrank counts 0";
}

TEST_F(BHProfileEconomyTest, OnAFriendsFarmTheCashGoesToTheFriendAndTheExperienceToThePlayer) {
  auto user = BHProfile::user();
  auto visited = friendProfile({{"kCash", 100}, {"kXP", 3}});
  BHProfile::setCurrent(visited);
  Recorder<std::shared_ptr<BHProfile>> changes(BHProfile::profileSubject());
  visited->addValues({.xp = 10, .cash = 40});
  EXPECT_EQ(visited->freeCash(), 140);
  EXPECT_EQ(visited->xp(), 3);
  EXPECT_EQ(user->xp(), 10);
  EXPECT_EQ(user->freeCash(), 350);
  EXPECT_EQ(storedValue("kXP"), ProfileValue(10));
  EXPECT_FALSE(storedValue("kCash")) << "the friend's cash stays in its own storage";
  ASSERT_FALSE(changes.values.empty());
  EXPECT_EQ(changes.values.back(), visited);
}

TEST_F(BHProfileEconomyTest, GainLabelsShowOnlyThePlayersOwnGainsAndTheRecordsBonus) {
  BHAppWindow::install(
      std::make_shared<BHFixedAppWindow>(std::make_shared<plat::Window>(plat::Rect{{0, 0}, {375, 667}})));
  auto labels = [] {
    std::multiset<std::string> texts;
    for (const auto& view : BHAppWindow::shared().window()->subviews()) {
      if (auto* label = dynamic_cast<BHOutlineLabel*>(view.get())) texts.insert(label->text());
    }
    return texts;
  };
  auto user = BHProfile::user();
  user->setItems({BHItem::Speakers});
  BHProfile::setCurrent(friendProfile());
  BHProfile::current()->addValues({.xp = 10, .cash = 40, .high = 5, .coins = 1});
  EXPECT_EQ(labels().count("+10 xp"), 1u);
  EXPECT_EQ(labels().size(), 2u) << "experience and high only";

  BHProfile::setCurrent(user);
  drain();
  const auto shown = BHAppWindow::shared().window()->subviews();
  for (const auto& view : shown) view->removeFromSuperview();
  putOnRecord(BHVinyl::WhatIf);
  user->addValues({.xp = 4});
  EXPECT_EQ(labels().count("+4 vinyl xp"), 3u);
  user->addValues({.xp = 4, .silent = true});
  EXPECT_EQ(labels().count("+4 xp"), 1u) << "a silent gain floats nothing";
}

TEST_F(BHProfileEconomyTest, TheJukeboxMultipliesTheGainAndCancelsALoss) {
  auto p = BHProfile::user();
  p->setXp(20);
  auto jukebox = std::make_shared<BHJukeboxPlayer>(plat::AudioClip::synthetic("track", 120));
  ASSERT_TRUE(jukebox->play());
  BHSoundManager::shared().jukeboxPlayer = jukebox;
  p->addValues({.xp = -10});
  EXPECT_EQ(p->xp(), 20);
  p->addValues({.xp = 3, .jukeboxMultiplier = 2});
  EXPECT_EQ(p->xp(), 26);
  p->addValues({.xp = 3});
  EXPECT_EQ(p->xp(), 29) << "without a multiplier a gain stays as it is";
}

// ---- the vinyl counter -------------------------------------------------------------------------------------------

TEST_F(BHProfileEconomyTest, TheVinylCounterGrowsOnlyWithSpeakersUpToTheirCapacity) {
  auto p = BHProfile::user();
  p->addXpFromVinyls(10);
  EXPECT_EQ(p->xpFromVinyls(), 0);
  EXPECT_FALSE(storedValue("kXpFromVinyls")) << "nothing happens without speakers";

  p->setItems({BHItem::Speakers});
  p->setXpFromVinyls(250);
  Recorder<bool> vinylXp(BHProfile::vinylXpSubject());
  p->addXpFromVinyls(10);
  EXPECT_EQ(p->xpFromVinyls(), 256);
  EXPECT_EQ(journal("tutorial", "SpeakersMaxXpTip").size(), 1u);
  p->addXpFromVinyls(-40);
  EXPECT_EQ(p->xpFromVinyls(), 256);
  EXPECT_EQ(storedValue("kXpFromVinyls"), ProfileValue(256));
  EXPECT_EQ(vinylXp.values, (std::vector<bool>{true, true}));

  p->addNewCustomize(BHCustomize::speakersTall);
  p->addXpFromVinyls(10'000);
  EXPECT_EQ(p->xpFromVinyls(), *bonusValue(BHCustomize::speakersTall)) << "bigger speakers hold more";
}

TEST_F(BHProfileEconomyTest, WithoutAPlayerTheProgressIsTheSavedPosition) {
  auto p = BHProfile::user();
  p->savedVinylTime.reset();
  p->jukeboxTime.reset();
  EXPECT_EQ(p->vinylProgress(), -1);
  EXPECT_EQ(p->jukeboxProgress(), -1);
  p->savedVinylTime = 12.5;
  EXPECT_EQ(p->vinylProgress(), 12.5);

  putOnRecord(BHVinyl::Relax);
  auto& player = *BHSoundManager::shared().vinylPlayer;
  ASSERT_TRUE(player.play());
  advance(3);
  EXPECT_NEAR(p->vinylProgress(), 3, 0.1);
  EXPECT_NEAR(storedValue("kCurrentVinylTime")->bridged<double>().value_or(0), 3, 0.1) << "a playing record saves";
}

// ---- the safe and shares -----------------------------------------------------------------------------------------

TEST_F(BHProfileEconomyTest, TheSafeTakesTheFreeAmount) {
  auto p = BHProfile::user();
  p->setSavedCash(100);
  Recorder<std::shared_ptr<BHProfile>> changes(BHProfile::profileSubject());
  p->safeFreeCash();
  p->safeFreeWeed();
  EXPECT_EQ(p->freeCash(), 0);
  EXPECT_EQ(p->savedCash(), 450);
  EXPECT_EQ(p->savedWeed(), 7);
  EXPECT_EQ(storedValue("kSavedCash"), ProfileValue(450));
  EXPECT_EQ(storedValue("kCash"), ProfileValue(0));
  EXPECT_EQ(storedValue("kWeed"), ProfileValue(0));
  EXPECT_EQ(changes.values.size(), 2u);
}

TEST_F(BHProfileEconomyTest, EachRewardedShareIsCountedAndRecorded) {
  auto p = BHProfile::user();
  p->recordPayForShare("facebook");
  p->recordPayForShare("twitter");
  p->recordHighForShare("twitter");
  p->recordCoinsForShare("mail");
  EXPECT_EQ(p->payForShare(), 2);
  EXPECT_EQ(storedValue("kPayForShare"), ProfileValue(2));
  EXPECT_EQ(storedValue("kHighForShare"), ProfileValue(1));
  EXPECT_EQ(storedValue("kCoinsForShare"), ProfileValue(1));
  auto events = journal("analytics", "socialReward");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].args.at("socialChannel"), ProfileValue("facebook"));
  EXPECT_EQ(events[0].args.at("thumbUserDaysInGame"), ProfileValue(0));
}

}  // namespace
