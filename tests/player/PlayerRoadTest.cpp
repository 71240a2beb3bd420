// A new game played by touch from the intro comic on, with a seeded player (on one road pausing after each move as
// a person does, so the plants drink between its taps), to level 10: every lesson of the
// first levels finishes in order, the weed room's clients are served, the locker room is entered and its clients
// served, the game started again half way from its store a day later goes on and its racks and gold grinder are
// collected, the shop gives what the tasks name, nothing is logged as an error, every picture met shows its card or
// dresses one, and nothing leaves the player waiting for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "app/AppShellFixture.h"
#include "backend/BHSaveLoadManager.h"
#include "common/Shared.h"
#include "devices/BHRack.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "player/HeadlessTable.h"
#include "player/Player.h"
#include "support/ScreenChecks.h"
#include "tutorial/BHTutorialManager.h"

namespace app_test {
namespace {

struct Road {
  uint64_t seed;
  // A person's pause of 1 to 3 s of game time after each move, drawn from the seed: the plants drink between the
  // player's taps.
  bool paced = false;
};

void PrintTo(const Road& road, std::ostream* out) { *out << "seed " << road.seed << (road.paced ? ", paced" : ""); }

class PlayerRoadTest : public AppShellTest, public ::testing::WithParamInterface<Road> {};

TEST_P(PlayerRoadTest, ANewGameReachesTheLevel) {
  const Road road = GetParam();
  plat::Random::install(std::make_shared<plat::Pcg32>(road.seed));
  std::optional<player::PlayOptions::Pause> pause;
  if (road.paced) pause = player::PlayOptions::Pause{.seed = road.seed};
  plat::LogCapture log;
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  player::HeadlessTable table(app);
  player::Player first(table, {.toLevel = 5, .pause = pause});
  ASSERT_EQ(first.play(), player::Player::State::Reached) << first.failure();
  // Half way the game starts again from its store the next day, wherever the player stood: a new profile read
  // from what was stored, a new save manager and lesson manager over it, at the root screen. The road goes on
  // from there, and the racks started on the first day have their coins ready.
  const auto levelBefore = BHProfile::user()->level();
  const auto cashBefore = BHProfile::user()->freeCash();
  const auto coinsBefore = BHProfile::user()->coins();
  auto& clock = dynamic_cast<plat::ManualClock&>(plat::Clock::shared());
  clock.set(clock.now() + BHRack::kProductionSeconds);
  plat::Defaults::installBackend(backend);  // what the store holds, not what the old profile kept in memory
  BHProfile::resetShared();
  BHSaveLoadManager::resetShared();
  game::Shared<BHTutorialManager>::reset();
  mainScreen();
  EXPECT_EQ(BHProfile::user()->level(), levelBefore);
  EXPECT_EQ(BHProfile::user()->freeCash(), cashBefore);
  player::Player player(table, {.toLevel = 10, .pause = pause});
  ASSERT_EQ(player.play(), player::Player::State::Reached) << player.failure();
  // The lessons of the first levels, each finished and in the order of the levels.
  auto lessons = first.lessonsDone();
  lessons.insert(lessons.end(), player.lessonsDone().begin(), player.lessonsDone().end());
  auto previous = lessons.begin();
  for (const char* lesson : {"welcome", "level_1", "level_2", "level_3"}) {
    const auto found = std::ranges::find(lessons, lesson);
    ASSERT_NE(found, lessons.end()) << lesson << " never finished";
    EXPECT_GE(found, previous) << lesson << " finished before the lesson of the level below";
    previous = found;
  }
  // The key the locker room's client sells by level 5 opens its door: the player goes through and back.
  for (const char* room : {"weed_room", "locker_room"})
    EXPECT_TRUE(first.roomsEntered().contains(room) || player.roomsEntered().contains(room)) << room;
  // A client is served in each room whose clients come: the locker room's through the portal, for the alien weed
  // the player grew there.
  for (const char* room : {"weed_room", "locker_room"})
    EXPECT_TRUE(first.roomsServed().contains(room) || player.roomsServed().contains(room)) << room << " served";
  // The rack the rack lesson started pays its coins the next day.
  EXPECT_TRUE(player.collected().contains("rack right")) << "racks collected: " << player.collected().size();
  EXPECT_GT(BHProfile::user()->coins(), coinsBefore);
  // The gold grinder a client sells from level 6 is filled with the golden paper the shop sells and the weed of
  // the pots, turned and collected.
  EXPECT_TRUE(player.collected().contains("gold grinder"));
  // The shop sold what the tasks of the board named besides the seeds for the pots.
  std::set<std::string> bought = first.bought();
  bought.insert(player.bought().begin(), player.bought().end());
  EXPECT_TRUE(std::ranges::any_of(bought, [](const std::string& key) { return !key.starts_with("weed_"); }))
      << "only seeds bought";
  for (const auto& line : log.lines()) EXPECT_NE(line.level, plat::LogLevel::Error) << line.message;
  // No art ships: every picture met on the way shows as its named card, or dresses one.
  EXPECT_EQ(testing_support::blankPictures(log), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayerRoadTest, ::testing::Values(Road{1}, Road{2}, Road{3}, Road{5, true}),
                         [](const ::testing::TestParamInfo<Road>& road) {
                           return "seed" + std::to_string(road.param.seed) + (road.param.paced ? "paced" : "");
                         });

}  // namespace
}  // namespace app_test
