#include "minigames/BHWeedOfFortune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalogue/BHShopConfig.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "profile/ProfileFixture.h"

namespace {

using Prizes = std::vector<BHBonusItem>;

class BHWeedOfFortuneTest : public profile_test::ProfileFixture {
 protected:
  static BHWeedOfFortune& wheelIn(BHWeedOfFortuneState state) {
    auto& wheel = BHWeedOfFortune::shared();
    wheel.state = state;
    wheel.makeBonuses();
    return wheel;
  }
  static bool hasKey(const BHBonusItem& prize, const std::string& key) { return prize.stockItems.contains(key); }
  static int countIf(const Prizes& prizes, auto predicate) {
    return static_cast<int>(std::count_if(prizes.begin(), prizes.end(), predicate));
  }
  // Cash prizes have no stock key.
  static std::string firstKey(const BHBonusItem& prize) {
    return prize.stockItems.empty() ? "" : prize.stockItems.begin()->first;
  }
  static bool isMystery(const BHBonusItem& prize) { return prize.wedgeImageName == "weed_of_fortune_unknown_gift"; }
  static bool isWater(const BHBonusItem& prize) {
    return hasKey(prize, "watering_big") || hasKey(prize, "watering_xl");
  }

  // The mystery wedge pays a copy of one other wedge, never water; every other prize is on the wheel once.
  static void expectOneMysteryCopyingAnotherPrize(const Prizes& prizes) {
    ASSERT_EQ(countIf(prizes, isMystery), 1);
    auto mystery = *std::find_if(prizes.begin(), prizes.end(), isMystery);
    EXPECT_FALSE(isWater(mystery));
    Prizes others;
    std::copy_if(prizes.begin(), prizes.end(), std::back_inserter(others), [](auto& p) { return !isMystery(p); });
    mystery.wedgeImageName = mystery.imageName;
    EXPECT_EQ(std::count(others.begin(), others.end(), mystery), 1);
    for (size_t i = 0; i < others.size(); ++i) {
      for (size_t j = i + 1; j < others.size(); ++j) EXPECT_FALSE(others[i] == others[j]) << others[i].title;
    }
  }
};

TEST_F(BHWeedOfFortuneTest, ANewDeviceHasALockedWheelWithoutSpinsShowingTheMegaPrizes) {
  auto& wheel = BHWeedOfFortune::shared();
  EXPECT_EQ(wheel.state, BHWeedOfFortuneState::locked);
  EXPECT_EQ(wheel.avaliableSpins, 0);
  EXPECT_EQ(wheel.adSpins, 0);
  ASSERT_EQ(wheel.bonuses.size(), 9u);
  EXPECT_GE(countIf(wheel.bonuses, [](auto& p) { return p.cash == 10000; }), 1);
  expectOneMysteryCopyingAnotherPrize(wheel.bonuses);
}

TEST_F(BHWeedOfFortuneTest, TheStateAndSpinsSurviveARestart) {
  auto& wheel = BHWeedOfFortune::shared();
  wheel.state = BHWeedOfFortuneState::megaSpins;
  wheel.avaliableSpins = 3;
  wheel.adSpins = 1;
  wheel.save();
  EXPECT_EQ(plat::Defaults::standard().getInt("weed_of_fortune_state"), 2);
  BHWeedOfFortune::resetShared();
  auto& again = BHWeedOfFortune::shared();
  EXPECT_EQ(again.state, BHWeedOfFortuneState::megaSpins);
  EXPECT_EQ(again.avaliableSpins, 3);
  EXPECT_EQ(again.adSpins, 1);
}

TEST_F(BHWeedOfFortuneTest, AStrangeStoredStateReadsAsLocked) {
  auto& defaults = plat::Defaults::standard();
  for (plat::Value stored : {plat::Value(int64_t{3}), plat::Value(int64_t{7}), plat::Value(int64_t{-1}),
                             plat::Value("0"), plat::Value(0.0)}) {
    defaults.set("weed_of_fortune_state", stored);
    defaults.set("weed_of_fortune_avaliable_spins", "2");
    BHWeedOfFortune::resetShared();
    EXPECT_EQ(BHWeedOfFortune::shared().state, BHWeedOfFortuneState::locked) << stored.debugDescription();
    EXPECT_EQ(BHWeedOfFortune::shared().avaliableSpins, 0) << "only an integer counts";
  }
}

TEST_F(BHWeedOfFortuneTest, ASpinUsesAnAdSpinFirstAndLocksTheWheelWhenNoneIsLeft) {
  struct Case {
    BHWeedOfFortuneState state;
    int64_t ad, free;
    int spins;
    int64_t adAfter, freeAfter;
    BHWeedOfFortuneState stateAfter;
  };
  using S = BHWeedOfFortuneState;
  for (const Case& c :
       {Case{S::freeSpin, 1, 2, 1, 0, 2, S::freeSpin}, Case{S::freeSpin, 0, 1, 1, 0, 0, S::locked},
        Case{S::megaSpins, 0, 3, 2, 0, 1, S::megaSpins}, Case{S::megaSpins, 0, 3, 3, 0, 0, S::locked}}) {
    auto& wheel = BHWeedOfFortune::shared();
    wheel.state = c.state;
    wheel.adSpins = c.ad;
    wheel.avaliableSpins = c.free;
    for (int i = 0; i < c.spins; ++i) wheel.spin();
    EXPECT_EQ(wheel.adSpins, c.adAfter);
    EXPECT_EQ(wheel.avaliableSpins, c.freeAfter);
    EXPECT_EQ(wheel.state, c.stateAfter);
    EXPECT_EQ(wheel.bonuses.size(), 9u);
    // What a relaunch finds.
    BHWeedOfFortune::resetShared();
    EXPECT_EQ(BHWeedOfFortune::shared().state, c.stateAfter);
    EXPECT_EQ(BHWeedOfFortune::shared().avaliableSpins, c.freeAfter);
    EXPECT_EQ(BHWeedOfFortune::shared().adSpins, c.adAfter);
  }
}

TEST_F(BHWeedOfFortuneTest, TheNormalListDrawsEachPoolWithoutRepeatsAndOneWater) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    plat::Random::install(std::make_shared<plat::Pcg32>(seed));
    const auto& prizes = wheelIn(BHWeedOfFortuneState::freeSpin).bonuses;
    ASSERT_EQ(prizes.size(), 9u);
    expectOneMysteryCopyingAnotherPrize(prizes);
    auto water = std::find_if(prizes.begin(), prizes.end(), [](auto& p) { return hasKey(p, "watering_big"); });
    ASSERT_NE(water, prizes.end());
    EXPECT_EQ(water->stockItems, (std::map<std::string, int64_t>{{"watering_big", 1}}));
    EXPECT_EQ(water->wedgeImageName, "watering_big");
    const auto notMystery = [](auto test) { return [test](const BHBonusItem& p) { return !isMystery(p) && test(p); }; };
    EXPECT_EQ(countIf(prizes, notMystery([](auto& p) { return firstKey(p).starts_with("vinyl_"); })), 2);
    EXPECT_EQ(countIf(prizes, notMystery([](auto& p) { return firstKey(p).starts_with("fertilizer_"); })), 2);
    EXPECT_EQ(countIf(prizes, notMystery([](auto& p) { return firstKey(p).starts_with("weed_"); })), 3)
        << "without the RV a third seed takes the ingredient's place";
    EXPECT_EQ(countIf(prizes, [](auto& p) { return p.imageName == "shop_item_fertilizer_ad"; }), 0);
  }
}

TEST_F(BHWeedOfFortuneTest, WithTheRvAnIngredientTakesTheThirdSeedsAndTheAllSeedsPlace) {
  BHProfile::user()->addItem(BHItem::Rv);
  const auto isIngredient = [](auto& p) { return !isMystery(p) && firstKey(p).starts_with("ingredient_"); };
  const auto& normal = wheelIn(BHWeedOfFortuneState::freeSpin).bonuses;
  EXPECT_EQ(countIf(normal, isIngredient), 1);
  EXPECT_EQ(countIf(normal, [](auto& p) { return !isMystery(p) && firstKey(p).starts_with("weed_"); }), 2);

  const auto& mega = wheelIn(BHWeedOfFortuneState::megaSpins).bonuses;
  ASSERT_EQ(mega.size(), 9u);
  EXPECT_EQ(countIf(mega, isIngredient), 1);
  EXPECT_EQ(countIf(mega, [](auto& p) { return p.title == plat::Localizer::shared().text("mega_bonus_all_seeds"); }),
            0);
}

TEST_F(BHWeedOfFortuneTest, TheMegaListHoldsTheFixedPrizes) {
  const auto& prizes = wheelIn(BHWeedOfFortuneState::megaSpins).bonuses;
  ASSERT_EQ(prizes.size(), 9u);
  expectOneMysteryCopyingAnotherPrize(prizes);
  const auto find = [&](const std::string& image) {
    auto it = std::find_if(prizes.begin(), prizes.end(), [&](auto& p) { return p.imageName == image; });
    return it == prizes.end() ? BHBonusItem{} : *it;
  };
  EXPECT_EQ(find("shop_item_watering_xl_10").stockItems, (std::map<std::string, int64_t>{{"watering_xl", 60}}));
  EXPECT_EQ(find("mega_bonus_cash").cash, 10000);
  EXPECT_TRUE(find("mega_bonus_cash").stockItems.empty());
  EXPECT_EQ(find("mega_bonus_all_vinyls").stockItems.size(), BHShopConfig::sectionItems(BHShopSection::Vinyl).size());
  EXPECT_EQ(find("mega_bonus_ferts").stockItems.size(), 3u);
  EXPECT_EQ(find("shop_item_vinyl_bh1pack").stockItems, (std::map<std::string, int64_t>{{"vinyl_bh1pack", 1}}));
  const auto allSeeds = find("mega_bonus_all_seeds");
  EXPECT_TRUE(allSeeds.stockItems.contains("weed_og_kush")) << "backyard seeds are in the all-seeds prize";
  EXPECT_TRUE(allSeeds.stockItems.contains("weed_bush"));
}

TEST_F(BHWeedOfFortuneTest, AShopItemBecomesAPrizeWithItsKeyCountAndPicture) {
  const auto prizes = BHWeedOfFortune::bonusItems(BHShopConfig::sectionItems(BHShopSection::Watering));
  ASSERT_EQ(prizes.size(), BHShopConfig::sectionItems(BHShopSection::Watering).size());
  EXPECT_EQ(prizes[0].stockItems, (std::map<std::string, int64_t>{{"watering_small", 10}}));
  EXPECT_EQ(prizes[0].cash, 0);
  EXPECT_EQ(prizes[0].imageName, "shop_item_watering_small_10");
  EXPECT_EQ(prizes[0].wedgeImageName, prizes[0].imageName);
  EXPECT_EQ(prizes[0].title, BHShopConfig::sectionItems(BHShopSection::Watering)[0]->title);

  Prizes none;
  EXPECT_FALSE(BHWeedOfFortune::popRandomPrize(none));
}

TEST_F(BHWeedOfFortuneTest, AShopWithoutPrizesGivesAShorterWheelAndSaysSo) {
  BHShopConfig::resetForTesting(BHShopConfig::ShopItemsConfig{});
  plat::LogCapture log;
  for (auto state : {BHWeedOfFortuneState::freeSpin, BHWeedOfFortuneState::megaSpins}) {
    const auto& prizes = wheelIn(state).bonuses;
    EXPECT_LT(prizes.size(), 9u);
    EXPECT_EQ(countIf(prizes, isWater), 0);
  }
  EXPECT_TRUE(log.contains("wheel: the shop has no item \"watering_big\""));
  EXPECT_TRUE(log.contains("pool ran short"));
}

}  // namespace
