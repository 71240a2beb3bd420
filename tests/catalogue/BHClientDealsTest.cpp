#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "catalogue/BHClientDeals.h"

namespace {

using A = BHClientAction;
using C = BHClient;

TEST(BHClientDealsTest, OffersNameTheItemItsLevelAndPrice) {
  EXPECT_EQ(itemOffer(C::Dean), (BHItemOffer{BHItem::Key, BHLevel::Locker, 10'000}));
  EXPECT_EQ(secondItemOffer(C::Dean), (BHItemOffer{BHItem::BasementLevelLock, BHLevel::basement, 300'000}));
  EXPECT_EQ(itemOffer(C::Skaters), (BHItemOffer{BHItem::SkatersGame, BHLevel::skatersGame, 1'000'000}));
  for (C client : {C::Cupidon, C::Santa, C::DeanAlien, C::Pebble77, C::None}) {
    EXPECT_FALSE(itemOffer(client)) << rawValue(client);
    EXPECT_FALSE(secondItemOffer(client)) << rawValue(client);
  }
  for (C client : allClients()) {
    EXPECT_EQ(itemOffers().contains(client), itemOffer(client).has_value()) << rawValue(client);
  }
  int seconds = 0;
  for (C client : allClients()) seconds += secondItemOffer(client).has_value();
  EXPECT_EQ(seconds, 7);
  EXPECT_EQ(promoAppItem(C::Ian), (std::pair{BHItem::Marrowby, BHLevel::Vinyl}));
  EXPECT_EQ(promoAppItem(C::Brickbeat), (std::pair{BHItem::BrickbeatApp, BHLevel::Vinyl}));
  EXPECT_FALSE(promoAppItem(C::Bob));
}

TEST(BHClientDealsTest, BaseDealsGiveAmountAndPrice) {
  EXPECT_EQ(baseDeal(C::Android), (BHBaseDeal{2, 45}));
  EXPECT_EQ(baseDeal(C::Dean), (BHBaseDeal{50, 0}));
  EXPECT_EQ(baseDeal(C::Smuggler), (BHBaseDeal{9, 850}));
  EXPECT_EQ(baseDeal(C::None), (BHBaseDeal{0, 0}));
}

TEST(BHClientDealsTest, RespectMovesByTheClientsOwnListOrTheCommonOne) {
  EXPECT_EQ(respectChanges(C::Lee).at(A::Bong), -5);
  for (A action : {A::Joint, A::Bong, A::Vape}) EXPECT_EQ(respectChanges(C::Dean).at(action), 0);
  EXPECT_EQ(respectChanges(C::Dean).at(A::Pissoff), -7);
  EXPECT_EQ(respectChanges(C::Skaters), respectChanges(C::Dae)) << "both use the common list";
  EXPECT_EQ(respectChanges(C::Skaters).at(A::Pissoff), -30);
  for (A action : {A::Joint, A::Pipe, A::Bong, A::DabShot, A::Vape, A::AlienVape, A::GoldJoint}) {
    EXPECT_FALSE(respectChanges(C::Smuggler).count(action)) << rawValue(action);
  }
  EXPECT_EQ(respectChanges(C::Smuggler).at(A::Sell), 20);
  EXPECT_EQ(respectChanges(C::AlienG).at(A::GoldJoint), 50);
}

TEST(BHClientDealsTest, ProductAmountsKeepTheirOrderAndZeroEntries) {
  using E = BHEdible;
  const std::vector<std::pair<E, int64_t>> zombie{{E::blunt, 10},    {E::spacecake, 5}, {E::rosin, 7},
                                                  {E::chocolate, 0}, {E::tincture, 1},  {E::wax, 5},
                                                  {E::crystal, 0}};
  EXPECT_EQ(edibles(C::Zombie), zombie);
  EXPECT_EQ(edibles(C::Bob), edibles(C::Skaters)) << "the common list";
  EXPECT_EQ(edibles(C::Bob).front(), (std::pair{E::blunt, int64_t{2}}));
  EXPECT_EQ(alienEdibles(C::Metronom), alienEdibles(C::AlienE));
  const std::vector<std::pair<E, int64_t>> common{
      {E::alienblunt, 1}, {E::goo, 1}, {E::stardust, 1}, {E::bigbangcocktail, 1}, {E::jelloshot, 1}};
  EXPECT_EQ(alienEdibles(C::Lucy), common) << "a client without a list of its own";
  const auto buys = [](C client) { return std::ranges::count(edibleBuyers(), client) == 1; };
  for (C client : {C::AlienA, C::AlienWheel, C::Lucy, C::Zombie, C::Deshawn}) {
    EXPECT_TRUE(buys(client)) << rawValue(client);
  }
  for (C client : {C::Bob, C::Dean, C::Smuggler, C::None}) EXPECT_FALSE(buys(client)) << rawValue(client);
}

TEST(BHClientDealsTest, SmokingActionsAreBoostedByRecords) {
  EXPECT_EQ(vinylActions(A::Joint), (std::vector{BHVinylAction::AllSmoking, BHVinylAction::Joints}));
  EXPECT_EQ(vinylActions(A::DabShot), (std::vector{BHVinylAction::AllSmoking}));
  EXPECT_FALSE(vinylActions(A::Sell));
  EXPECT_EQ(actionAmounts().at(A::GoldJoint), 10);
  EXPECT_FALSE(actionAmounts().count(A::Buy));
  EXPECT_EQ(smokeAmounts().at(A::AlienVape), 7);
  EXPECT_FALSE(smokeAmounts().count(A::Sell));
}

}  // namespace
