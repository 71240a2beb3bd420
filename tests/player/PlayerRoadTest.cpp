// A new game played by touch from the intro comic on, with a seeded player, to level 10: every lesson of the
// first levels finishes in order, the weed room's clients are served, the locker room is entered, nothing is
// logged as an error, and nothing leaves the player waiting for good.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppShellFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "player/Player.h"

namespace app_test {
namespace {

class HeadlessTable : public player::Table {
 public:
  explicit HeadlessTable(plat::HeadlessApp& app) : app_(app) {}
  void wait(double seconds) override { app_.advance(seconds); }

 private:
  plat::HeadlessApp& app_;
};

class PlayerRoadTest : public AppShellTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(PlayerRoadTest, ANewGameReachesTheLevel) {
  plat::Random::install(std::make_shared<plat::Pcg32>(GetParam()));
  plat::LogCapture log;
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  HeadlessTable table(app);
  player::Player player(table, {.toLevel = 10});
  const auto state = player.play();
  ASSERT_EQ(state, player::Player::State::Reached) << player.failure();
  // The lessons of the first levels, each finished and in the order of the levels.
  const auto& lessons = player.lessonsDone();
  auto previous = lessons.begin();
  for (const char* lesson : {"welcome", "level_1", "level_2", "level_3"}) {
    const auto found = std::ranges::find(lessons, lesson);
    ASSERT_NE(found, lessons.end()) << lesson << " never finished";
    EXPECT_GE(found, previous) << lesson << " finished before the lesson of the level below";
    previous = found;
  }
  // The key the locker room's client sells by level 5 opens its door: the player goes through and back.
  for (const char* room : {"weed_room", "locker_room"}) EXPECT_TRUE(player.roomsEntered().contains(room)) << room;
  EXPECT_TRUE(player.roomsServed().contains("weed_room"));
  for (const auto& line : log.lines()) EXPECT_NE(line.level, plat::LogLevel::Error) << line.message;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayerRoadTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace app_test
