// A game started at a level holds what a player who came up to it would: the items that opened the rooms of the
// levels below, and the savings for what opens the room of its own level, so each room can be tried at its level.
#include <gtest/gtest.h>

#include <set>

#include "app/AppShellFixture.h"
#include "app/NewGameAtLevel.h"
#include "catalogue/BHClientDeals.h"
#include "catalogue/BHRoom.h"

namespace app_test {
namespace {

struct StartCase {
  int level;
  std::set<BHItem> held;
  // What opens the room of this level, which the savings pay for.
  std::set<BHItem> saved;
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
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, NewGameAtLevelTest,
    ::testing::Values(StartCase{5, {}, {BHItem::Key, BHItem::Barrow}},
                      StartCase{12, {BHItem::Key, BHItem::Barrow}, {BHItem::Cutters}},
                      StartCase{25, {BHItem::Key, BHItem::Barrow, BHItem::Cutters}, {BHItem::Rv}},
                      StartCase{40, {BHItem::Key, BHItem::Barrow, BHItem::Cutters, BHItem::Rv}, {BHItem::Spaceship}},
                      StartCase{52,
                                {BHItem::Key, BHItem::Barrow, BHItem::Cutters, BHItem::Rv, BHItem::Spaceship},
                                {BHItem::BasementLevelLock}}),
    [](const ::testing::TestParamInfo<StartCase>& start) { return "Level" + std::to_string(start.param.level); });

// A level without a room of its own adds nothing to a new game's cash.
TEST_F(AppShellTest, AGameStartedAtALevelWithoutARoomOfItsOwnHasANewGamesCash) {
  const int64_t newGameCash = BHProfile::user()->totalCash();
  startNewGameAtLevel(30);
  EXPECT_EQ(BHProfile::user()->totalCash(), newGameCash);
  EXPECT_TRUE(isUnlocked(BHRoom::RV, BHProfile::user()->items()));
  EXPECT_FALSE(isUnlocked(BHRoom::Spacebar, BHProfile::user()->items()));
}

}  // namespace
}  // namespace app_test
