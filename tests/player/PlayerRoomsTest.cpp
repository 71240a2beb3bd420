// A game started at the level where a further room opens, the way the --start-level option starts one, played by
// touch until the player holds what opens the room, has gone through the doors on the way into it, and has served
// a client there where clients come to that room.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AppShellFixture.h"
#include "app/NewGameAtLevel.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "player/HeadlessTable.h"
#include "player/Player.h"
#include "support/ScreenChecks.h"

namespace app_test {
namespace {

struct RoomRoad {
  const char* room;
  int level;
  // Whether clients come to the room: one is served there.
  bool clients;
};

// Seeds for the one pot a new game has, while the player waits for the client who sells the key: the game started
// at the level holds the savings for the key, not for the seeds bought meanwhile.
constexpr int64_t kSeedMoney = 5000;

class PlayerRoomsTest : public AppShellTest, public ::testing::WithParamInterface<RoomRoad> {};

TEST_P(PlayerRoomsTest, AGameStartedWhereTheRoomOpensGetsIntoIt) {
  const RoomRoad& road = GetParam();
  plat::Random::install(std::make_shared<plat::Pcg32>(1));
  plat::LogCapture log;
  startNewGameAtLevel(road.level);
  BHProfile::user()->addCash(kSeedMoney);
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  player::HeadlessTable table(app);
  player::Player player(table, {.toRoom = road.room});
  ASSERT_EQ(player.play(), player::Player::State::Reached) << player.failure();
  EXPECT_TRUE(player.roomsWalkedInto().contains(road.room));
  EXPECT_EQ(player.roomsServed().contains(road.room), road.clients);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, plat::LogLevel::Error) << line.message;
  // No art ships: every picture met on the way shows as its named card, or dresses one.
  EXPECT_EQ(testing_support::blankPictures(log), std::set<std::string>{});
}

// The backyard's cutters come from Ricky Barrel at level 12; the basement's lock from Dean at level 52, and its
// door's keypad then asks for the code, which the player reads where the game tells it.
INSTANTIATE_TEST_SUITE_P(Rooms, PlayerRoomsTest,
                         ::testing::Values(RoomRoad{"backyard_room", 12, false}, RoomRoad{"basement", 52, false}),
                         [](const ::testing::TestParamInfo<RoomRoad>& road) { return std::string(road.param.room); });

}  // namespace
}  // namespace app_test
