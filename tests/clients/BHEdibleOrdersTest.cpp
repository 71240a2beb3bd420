// What RV and spacebar clients order: the wish list by respect, the cart filled from a working copy of the
// stock, the spa's price, the bar order with its chance of a locked product, the jukebox factor and the bar.
#include "clients/BHEdibleOrders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "common/HexColor.h"
#include "platform/core/Random.h"
#include "profile/ProfileFixture.h"

namespace {

using E = BHEdible;
using Tap = BHShoppingCart::Tap;

class BHEdibleOrdersTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    plat::Random::install(std::make_shared<plat::Pcg32>(29));
  }
  void TearDown() override {
    plat::Random::install(nullptr);
    ProfileFixture::TearDown();
  }
  // A farm far enough on that every device is unlocked by level.
  static BHShownFarm lateFarm() { return {.level = BHLevel::Fractal}; }
};

TEST_F(BHEdibleOrdersTest, TheWishListGrowsWithEachStartedQuarterOfRespect) {
  struct Case {
    BHClient client;
    int64_t respect, length;
  };
  const Case cases[] = {
      {BHClient::Bob, 0, 0},  {BHClient::Charlotte, 0, 1}, {BHClient::Christiana, 0, 1}, {BHClient::Olivia, 0, 1},
      {BHClient::Hawk, 0, 1}, {BHClient::Deshawn, 0, 1},   {BHClient::Bob, 1, 1},        {BHClient::Bob, 25, 1},
      {BHClient::Bob, 26, 2}, {BHClient::Bob, 50, 2},      {BHClient::Bob, 51, 3},       {BHClient::Bob, 75, 3},
      {BHClient::Bob, 76, 4}, {BHClient::Bob, 100, 4},     {BHClient::Charlotte, 60, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wishListLength(c.client, c.respect), c.length) << rawValue(c.client) << " at " << c.respect;
}

TEST_F(BHEdibleOrdersTest, AShortTableIsPaddedWithBluntsAfterTheShuffle) {
  for (int draw = 0; draw < 5; ++draw) {
    const BHWishList list = makeWishList({{E::rosin, 2}}, wishListLength(BHClient::Bob, 80), lateFarm());
    EXPECT_EQ(list.edibles, (std::vector<E>{E::rosin, E::rosin, E::blunt, E::blunt}));
    EXPECT_EQ(list.cost, 3900);
  }
  EXPECT_EQ(makeWishList({{E::rosin, 2}}, 1, lateFarm()), (BHWishList{{E::rosin}, 1200}));
  EXPECT_EQ(makeWishList({{E::rosin, 2}}, 0, lateFarm()), (BHWishList{}));
  // Blunts are wanted even on a farm that cannot make them yet.
  EXPECT_EQ(makeWishList({}, 2, {.level = BHLevel::Tutorial}), (BHWishList{{E::blunt, E::blunt}, 1500}));
}

TEST_F(BHEdibleOrdersTest, AnEdibleOfALockedDeviceIsWantedOnlyWhenOwnedOrHeld) {
  const BHShownFarm early{.level = BHLevel::High};
  EXPECT_FALSE(isWantedInRV(E::rosin, early));
  EXPECT_TRUE(isWantedInRV(E::rosin, {.level = BHLevel::High, .items = {BHItem::Press}}));
  EXPECT_TRUE(isWantedInRV(E::rosin, {.level = BHLevel::High, .edibles = {{E::rosin, 1}}}));
  EXPECT_TRUE(isWantedInRV(E::rosin, {.level = BHLevel::press}));
  EXPECT_TRUE(isWantedInRV(E::hash, {.level = BHLevel::Tutorial})) << "never locked";
  EXPECT_FALSE(isWantedInRV(E::goldblunt, {.level = BHLevel::Tutorial}));
  EXPECT_TRUE(isWantedInRV(E::goldblunt, {.level = BHLevel::Shop}));
  for (int draw = 0; draw < 20; ++draw) {
    const auto list = makeWishList({{E::rosin, 3}, {E::spacecake, 1}}, 4, early).edibles;
    EXPECT_EQ(std::ranges::count(list, E::rosin), 0);
  }
}

TEST_F(BHEdibleOrdersTest, TheCartTakesOneUnitPerTapFromTheWorkingCopy) {
  const BHWishList list{{E::blunt, E::blunt, E::rosin}, 2700};
  BHShoppingCart plenty(list, {{E::blunt, 3}, {E::rosin, 1}});
  EXPECT_EQ(plenty.distinctWanted(), (std::vector<E>{E::blunt, E::rosin}));
  EXPECT_EQ(plenty.add(E::blunt), Tap::Filled);
  EXPECT_EQ(plenty.stock(E::blunt), 2);
  EXPECT_EQ(plenty.add(E::blunt), Tap::Filled);
  EXPECT_EQ(plenty.stock(E::blunt), 1);
  EXPECT_EQ(plenty.filled(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(plenty.add(E::blunt), Tap::Ignored) << "every blunt slot is filled";
  EXPECT_EQ(plenty.stock(E::blunt), 1);
  EXPECT_EQ(plenty.add(E::wax), Tap::OutOfStock) << "never held";
  EXPECT_FALSE(plenty.isComplete());
  EXPECT_EQ(plenty.missing(), std::vector<E>{E::rosin});
  EXPECT_EQ(plenty.add(E::rosin), Tap::Filled);
  EXPECT_TRUE(plenty.isComplete());

  BHShoppingCart one(list, {{E::blunt, 1}, {E::rosin, 0}});
  EXPECT_EQ(one.add(E::rosin), Tap::Ignored) << "an entry of 0";
  EXPECT_EQ(one.add(E::blunt), Tap::Filled);
  EXPECT_EQ(one.add(E::blunt), Tap::OutOfStock) << "the last unit is in the cart";
  EXPECT_EQ(one.missing(), (std::vector<E>{E::blunt, E::rosin}));
  EXPECT_FALSE(BHShoppingCart({}, {}).isComplete()) << "an empty list is never a full cart";
}

TEST_F(BHEdibleOrdersTest, TheSpaCostsThreeHundredPerLevelAndItsLineSaysSo) {
  EXPECT_EQ(spaPrice(BHLevel::Tutorial), 0);
  EXPECT_EQ(spaPrice(*fromRaw<BHLevel>(40)), 12000);
  const auto spa = noCartLine(BHClient::Olivia, *fromRaw<BHLevel>(40));
  ASSERT_EQ(spa.size(), 2u);
  EXPECT_EQ(spa[0], (BHDealLinePart{"pay ", colorFromHexString("A3B8D3")}));
  EXPECT_EQ(spa[1], (BHDealLinePart{"12000 cash", colorFromHexString("FFF580")}));
  const auto nothing = noCartLine(BHClient::Bob, BHLevel::Tutorial);
  ASSERT_EQ(nothing.size(), 4u);
  EXPECT_EQ(nothing[1], (BHDealLinePart{"NOTHING", colorFromHexString("3affce")}));
  EXPECT_EQ(nothing[3], (BHDealLinePart{"NO respect", colorFromHexString("e06e6e")}));
  const auto price = cartPriceLine(3900);
  ASSERT_EQ(price.size(), 2u);
  EXPECT_EQ(price[0].text + price[1].text, "for 3900 cash");
}

TEST_F(BHEdibleOrdersTest, OrderSizeAndExperienceByClient) {
  struct Case {
    BHClient client;
    int64_t amount, xp;
  };
  for (const Case& c : {Case{BHClient::AlienF, 3, 15}, Case{BHClient::FizzCorvo, 2, 10}, Case{BHClient::Lumen8, 1, 5},
                        Case{BHClient::AlienA, 1, 5}}) {
    EXPECT_EQ(spacebarOrderAmount(c.client), c.amount) << rawValue(c.client);
    EXPECT_EQ(spacebarOrderXp(c.client), c.xp) << rawValue(c.client);
  }
  const BHSpaceOrder order = makeSpaceOrder(BHClient::AlienF, {{E::goo, 1}}, lateFarm());
  EXPECT_EQ(order, (BHSpaceOrder{E::goo, 3, 3600}));
  const auto line = spaceOrderLine(order);
  ASSERT_EQ(line.size(), 4u);
  EXPECT_EQ(line[0].text + line[1].text + line[2].text + line[3].text, "takes 3 Goo for 3600 cash");
  EXPECT_EQ(line[1].color, colorFromHexString("e06e6e"));
  EXPECT_EQ(spaceOrderLine({E::goo, 1, 1200})[1].text, "Goo");
}

TEST_F(BHEdibleOrdersTest, ALockedProductStaysInTheDrawByHowFarAheadItLies) {
  // Stardust's crusher and goo's vacuumizer are a level apart.
  const BHLevel stardust = requiredLevel(E::stardust);
  const auto before = [&](int levels) { return *fromRaw<BHLevel>(rawValue(stardust) - levels); };
  struct Case {
    int levelsAhead;
    int64_t chance;
  };
  for (const Case& c : {Case{1, 25}, Case{2, 10}, Case{3, 2}, Case{6, 2}}) {
    EXPECT_EQ(lockedProductChance(c.levelsAhead), c.chance);
    const BHShownFarm farm{.level = before(c.levelsAhead)};
    int kept = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) kept += isOfferableInSpacebar(E::stardust, farm) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(kept) / kDraws, static_cast<double>(c.chance) / 100, 0.01) << c.levelsAhead;
  }
  EXPECT_TRUE(isOfferableInSpacebar(E::stardust, {.level = before(3), .edibles = {{E::stardust, 1}}}));
  EXPECT_TRUE(isOfferableInSpacebar(E::stardust, {.level = before(3), .items = {BHItem::Crusher}}));
  EXPECT_TRUE(isOfferableInSpacebar(E::stardust, {.level = stardust}));
}

TEST_F(BHEdibleOrdersTest, TheOrderIsDrawnByWeightAndFallsBackToJelloshots) {
  int stardust = 0;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i)
    stardust += makeSpaceOrder(BHClient::AlienA, {{E::stardust, 2}, {E::goo, 1}}, lateFarm()).product == E::stardust;
  EXPECT_NEAR(static_cast<double>(stardust) / kDraws, 2.0 / 3, 0.02);
  // Nothing the farm can make and nothing held, with the chance drawn against it every time.
  int jelloshots = 0;
  for (int i = 0; i < 200; ++i)
    jelloshots += makeSpaceOrder(BHClient::AlienF, {{E::bigbangcocktail, 1}}, {.level = BHLevel::Tutorial}) ==
                  BHSpaceOrder{E::jelloshot, 3, 2400};
  EXPECT_GT(jelloshots, 180);
  EXPECT_EQ(makeSpaceOrder(BHClient::AlienA, {}, lateFarm()), (BHSpaceOrder{E::jelloshot, 1, 800}));
}

TEST_F(BHEdibleOrdersTest, JukeboxFactorsOfASale) {
  struct Case {
    std::optional<JukeboxSound> track;
    E product;
    int64_t factor;
  };
  const Case cases[] = {
      {std::nullopt, E::goo, 1},
      {JukeboxSound::dubstep, E::goo, 3},
      {JukeboxSound::rushmode, E::alienblunt, 6},
      {JukeboxSound::rushmode, E::goo, 1},
      {JukeboxSound::sanityInsanity, E::stardust, 2},
      {JukeboxSound::helloJello, E::jelloshot, 5},
      {JukeboxSound::helloJello, E::goo, 1},
      {JukeboxSound::trance, E::goo, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(spacebarJukeboxFactor(c.track, c.product), c.factor)
        << (c.track ? rawValue(*c.track) : "none") << " " << rawValue(c.product);
}

TEST_F(BHEdibleOrdersTest, GlassesLineUpFromTheRightOfTheBar) {
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(glassX(375, 40, i, false), 260 - 40.0 * static_cast<double>(i)) << i;
    EXPECT_EQ(glassX(768, 40, i, true), 472 - 40.0 * static_cast<double>(i)) << i;
  }
}

}  // namespace
