// A new game played by touch from the intro comic on, with a seeded player, until the level the road leads to:
// every lesson of the first levels finishes in order, the rooms open and are entered, and nothing leaves the
// player waiting for good.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppShellFixture.h"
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
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  HeadlessTable table(app);
  player::Player player(table, {.toLevel = 2});
  const auto state = player.play();
  ASSERT_EQ(state, player::Player::State::Reached) << player.failure();
  const auto& lessons = player.lessonsDone();
  EXPECT_NE(std::ranges::find(lessons, "welcome"), lessons.end());
  EXPECT_TRUE(player.roomsEntered().contains("weed_room"));
  EXPECT_TRUE(player.roomsServed().contains("weed_room"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayerRoadTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace app_test
