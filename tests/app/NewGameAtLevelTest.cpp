// A game started at a level holds what a player who came up to it would: what opened the rooms of the levels
// below, and the savings for what opens the room of its own level, whose seller comes at once, so each room can be
// tried at its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/AppShellFixture.h"
#include "app/NewGameAtLevel.h"
#include "catalogue/BHClientDeals.h"
#include "catalogue/BHRoom.h"
#include "platform/core/Random.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"

namespace app_test {
namespace {

struct StartCase {
  int level;
  std::set<BHItem> held;
  // What opens the room of this level, which the savings pay for.
  std::set<BHItem> saved;
  // The locker room cleared of its boxes by the barrow, its portal open.
  bool portalOpen;
  // The crystals that fuel the spaceship, handed out at the level where it is sold.
  int64_t crystals;
};

class NewGameAtLevelTest : public AppShellTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(NewGameAtLevelTest, HoldsTheRoomsBelowAndTheSavingsForTheNext) {
  const StartCase& start = GetParam();
  const int64_t newGameCash = BHProfile::user()->totalCash();
  startNewGameAtLevel(start.level);
  auto player = BHProfile::user();
  EXPECT_EQ(player->items(), start.held);
  int64_t savings = 0;
  for (const BHItem item : start.saved) savings += itemSeller(item)->second.price;
  EXPECT_EQ(player->totalCash(), newGameCash + savings);
  for (const BHRoom room : allCases<BHRoom>()) {
    const auto key = unlockItem(room);
    EXPECT_EQ(isUnlocked(room, player->items()), !key || rawValue(itemSeller(*key)->second.level) < start.level)
        << rawValue(room);
  }
  EXPECT_EQ(player->portalState() == BHPortalState::Opened, start.portalOpen);
  size_t boxes = 0;
  for (const auto& pot : player->alienWeedContainer->alienWeedPots) {
    boxes += pot->garbageBoxes.size();
    if (start.portalOpen) {
      EXPECT_EQ(pot->potType, BHAlienPotType::Alien) << "a cleared pot takes seeds";
    }
  }
  EXPECT_EQ(boxes == 0, start.portalOpen);
  const auto& edibles = player->ediblesContainer->edibles;
  const auto crystals = edibles.find(BHEdible::crystal);
  EXPECT_EQ(crystals == edibles.end() ? 0 : crystals->second, start.crystals);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, NewGameAtLevelTest,
    ::testing::Values(
        StartCase{5, {}, {BHItem::Key, BHItem::Barrow}, false, 0}, StartCase{6, {BHItem::Key}, {}, true, 0},
        StartCase{12, {BHItem::Key}, {BHItem::Cutters}, true, 0},
        StartCase{25, {BHItem::Key, BHItem::Cutters}, {BHItem::Rv}, true, 0},
        StartCase{40, {BHItem::Key, BHItem::Cutters, BHItem::Rv}, {BHItem::Spaceship}, true, 10},
        StartCase{41, {BHItem::Key, BHItem::Cutters, BHItem::Rv, BHItem::Spaceship}, {}, true, 10},
        StartCase{
            52, {BHItem::Key, BHItem::Cutters, BHItem::Rv, BHItem::Spaceship}, {BHItem::BasementLevelLock}, true, 10}),
    [](const ::testing::TestParamInfo<StartCase>& start) { return "Level" + std::to_string(start.param.level); });

// A level without a room of its own adds nothing to a new game's cash.
TEST_F(AppShellTest, AGameStartedAtALevelWithoutARoomOfItsOwnHasANewGamesCash) {
  const int64_t newGameCash = BHProfile::user()->totalCash();
  startNewGameAtLevel(30);
  EXPECT_EQ(BHProfile::user()->totalCash(), newGameCash);
  EXPECT_TRUE(isUnlocked(BHRoom::RV, BHProfile::user()->items()));
  EXPECT_FALSE(isUnlocked(BHRoom::Spacebar, BHProfile::user()->items()));
}

struct SellerCase {
  int level;
  // Where the seller comes, and who.
  BHRoom room;
  BHClient seller;
};

class RoomSellerTest : public AppShellTest, public ::testing::WithParamInterface<SellerCase> {};

// The game played on from the start: the player goes to the room where the seller comes and waits there. The
// seller comes first and stays at his door, far beyond the minute a client stands there, while other clients come
// and go; once the player opens him he is a client like any other.
TEST_P(RoomSellerTest, TheSellerOfTheLevelsRoomComesFirstAndWaitsUntilOpened) {
  const SellerCase& road = GetParam();
  plat::Random::install(std::make_shared<plat::Pcg32>(1));
  startNewGameAtLevel(road.level);
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  BHProfile::current()->setCurrentRoom(road.room, false, std::nullopt);
  auto& clients = *BHProfile::user()->clientsContainer;
  const auto& doors = road.room == BHRoom::Locker ? clients.lockerClients : clients.weedClients;
  const auto standing = [&] {
    return std::ranges::any_of(doors, [&](const auto& door) { return door.second == road.seller; });
  };
  double waited = 0;
  for (; waited < 120 && !standing(); ++waited) app.advance(1);
  ASSERT_TRUE(standing()) << rawValue(road.seller) << " did not come in " << waited << " s";

  const int64_t visits = clients.clientVisitsOf(BHClient::None);
  for (int minute = 0; minute < 10; ++minute) {
    app.advance(60);
    EXPECT_TRUE(standing()) << rawValue(road.seller) << " left after " << minute << " min";
  }
  // The weed room's other doors take clients meanwhile; the locker room's clients come to one door, his.
  EXPECT_EQ(clients.clientVisitsOf(BHClient::None) > visits + 5, road.room == BHRoom::Weed);

  auto& manager = road.room == BHRoom::Locker ? static_cast<BHClientsManager&>(BHLockerClientsManager::shared())
                                              : BHWeedClientsManager::shared();
  manager.serve(road.seller);
  EXPECT_FALSE(standing());
  EXPECT_EQ(std::ranges::count(clients.awaitedSellers, road.seller), 0) << "no longer awaited";
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomSellerTest,
                         ::testing::Values(SellerCase{5, BHRoom::Weed, BHClient::Dean},
                                           SellerCase{12, BHRoom::Weed, BHClient::RickyBarrel},
                                           SellerCase{25, BHRoom::Weed, BHClient::MrMalone},
                                           SellerCase{40, BHRoom::Locker, BHClient::FizzCorvo},
                                           SellerCase{52, BHRoom::Weed, BHClient::Dean}),
                         [](const ::testing::TestParamInfo<SellerCase>& road) {
                           return "Level" + std::to_string(road.param.level);
                         });

}  // namespace
}  // namespace app_test
