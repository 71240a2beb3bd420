// The rooms' benchmarks measure a room the player leaves alone: their watch names whatever covers the room at any
// moment of it, an alert that comes and goes again while the room is clear as the watch starts and ends, and never
// starts while a lesson's bubble stays over the room. Looked at as bench_process looks, when a look is due, in a
// started game's locker room.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameSupport.h"
#include "app/NewGameAtLevel.h"
#include "catalogue/BHRoom.h"
#include "support/GameTest.h"
#include "support/ScreenChecks.h"
#include "ui/BHAlertView.h"

namespace {

using Phase = bench_support::RoomWatch::Phase;

class RoomWatchTest : public testing_support::GameTest {
 protected:
  // A game started at level 6 in its locker room, by a player past every greeting or by a new one, whom a lesson's
  // bubble greets.
  void start(bool returning) {
    startNewGameAtLevel(6);
    auto player = BHProfile::user();
    if (returning) bench_support::pastEveryGreeting(*player);
    player->setCurrentRoom(BHRoom::Locker, false, std::nullopt);
    ASSERT_NE(bench_support::startToRootScreen(app), nullptr);
  }

  // Watches the room for up to `seconds` of game time at the display's frame clock, looking whenever a look is due and
  // answering a lesson's bubble by its close button while the watch waits to start, as the benchmarks do; `during`
  // runs at each tick with the seconds since the watch started (none before). The phase the watch ended in.
  Phase watch(bench_support::RoomWatch& watch, double seconds, const std::function<void(double)>& during = {}) {
    Phase phase = Phase::Settling;
    std::optional<double> startedAt;
    for (double t = 0; t < seconds && phase != Phase::Over; t += plat::tuning::kFrameSeconds) {
      app.advance(plat::tuning::kFrameSeconds);
      const double now = plat::now().sinceEpoch;
      if (startedAt && during) during(now - *startedAt);
      if (!watch.due(now)) continue;
      const std::string covering = bench_support::whatCoversTheRoom(app.window());
      phase = watch.look(now, covering);
      if (phase == Phase::Started) startedAt = now;
      if (phase == Phase::Settling && !covering.empty() && answer) testing_support::closeLessonBubble(app);
    }
    return phase;
  }

  plat::HeadlessApp app{plat::HostOptions{.mainStoryboard = "Main"}};
  bool answer = true;
};

TEST_F(RoomWatchTest, AnAlertThatComesAndGoesDuringTheWatchIsNamedThoughTheRoomIsClearAtItsEnds) {
  start(true);
  bench_support::RoomWatch watching(1, 3);
  std::shared_ptr<BHAlertView> alert;
  // A second into the watch an alert fades in, and it fades out again as soon as it has come (a quarter of a second).
  const Phase ended = watch(watching, 10, [&](double watched) {
    if (watched >= 1 && !alert) {
      alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{.title = "Hello", .frame = app.window().bounds()});
      alert->show();
    }
    if (watched >= 1.3) alert->dismiss();
  });
  ASSERT_NE(alert, nullptr) << "the watch never started: " << watching.covered();
  EXPECT_EQ(ended, Phase::Over);
  EXPECT_EQ(bench_support::whatCoversTheRoom(app.window()), "");
  EXPECT_EQ(watching.covered(), BHAlertView::kAlertId);
}

TEST_F(RoomWatchTest, ABubbleThatStaysOverTheRoomKeepsTheWatchFromStartingAndIsNamed) {
  start(false);
  answer = false;
  bench_support::RoomWatch watching(1, 3);
  EXPECT_EQ(watch(watching, 10), Phase::Settling);
  EXPECT_EQ(watching.covered(), "tutorial.bubble");
}

}  // namespace
