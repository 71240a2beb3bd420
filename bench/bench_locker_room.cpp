// A player standing in the locker room of a started game with its portal open: a second of game time at the display's
// frame clock, each frame the window would draw drawn into the window's kept frame as the window draws it (only when
// something changed or an animation shows a change by now), against the floor of the same second in the same room
// with the portal closed, one after the other in the same run. Also the frames a second the open portal asks for, and
// their own render time (the window's frame timer, median, at 2 pixels a point).
#include <benchmark/benchmark.h>
#include "BenchSupport.h"
#include "GameSupport.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BHMainViewController.h"
#include "app/NewGameAtLevel.h"
#include "catalogue/BHRoom.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "profile/BHProfile.h"
#include "progression/BHSingleLevelAchievement.h"
#include "rooms_outer/BHLockerRoomViewController.h"

namespace {

using bench_support::kScale;

// A level whose locker room stands cleared, its portal open.
constexpr int kLevel = 6;

struct StartedGame {
  static constexpr double kSettleSeconds = 3;
  std::optional<plat::HeadlessApp> app;
  std::shared_ptr<BHLockerRoomViewController> room;
  plat::RetainedFrame frame;

  StartedGame() {
    bench_support::resetGame();
    app.emplace(plat::HostOptions{.mainStoryboard = "Main"});
    startNewGameAtLevel(kLevel);
    // A player who has stood in the room before: its sticker does not pop up over the portal.
    auto player = BHProfile::user();
    const std::string earned = player->achievements();
    player->setAchievements(earned + (earned.empty() ? "" : ",") +
                            std::string(rawValue(BHSingleLevelAchievement::OpenLockerRoom)));
    player->setCurrentRoom(BHRoom::Locker, false, std::nullopt);
    if (auto* root = bench_support::startToRootScreen(*app))
      room = std::dynamic_pointer_cast<BHLockerRoomViewController>(root->locationViewController.lock());
    app->advance(kSettleSeconds);
    frame.update(app->window(), kScale);
  }

  // The portal opened or closed, as the room shows it once the profile says so.
  void setPortal(BHPortalState state) {
    auto user = BHProfile::user();
    user->setPortalState(state);
    BHProfile::profileSubject().send(user);
    app->drain();
  }
};

void BM_LockerRoomPortalSecond(benchmark::State& state) {
  StartedGame game;
  if (!game.room || !game.room->portalView) {
    state.SkipWithError("the started game shows no locker room with its portal");
    return;
  }
  double open = 0, closed = 0;
  int seconds = 0;
  std::vector<double> frameSeconds;
  bench_support::alternate(
      state,
      [&] {
        game.setPortal(BHPortalState::Opened);
        open += bench_support::frameClockSecond(*game.app, game.frame, &frameSeconds);
      },
      [&] {
        game.setPortal(BHPortalState::Closed);
        closed += bench_support::frameClockSecond(*game.app, game.frame);
        ++seconds;
      });
  state.counters["frames_open"] = seconds ? open / seconds : 0;
  state.counters["frames_closed"] = seconds ? closed / seconds : 0;
  bench_support::setMedianFrameMs(state, frameSeconds);
}
BENCHMARK(BM_LockerRoomPortalSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(
      argc, argv,
      {{"locker room: a second with the portal open / with it closed", "BM_LockerRoomPortalSecond"},
       {"locker room: frames a second with the portal open", "BM_LockerRoomPortalSecond",
        " (target: 8, the swirl's steps)", false, "frames_open"},
       {"locker room: the open portal's frame by its own timer, median ms", "BM_LockerRoomPortalSecond",
        " (target: under 1)", false, "frame_ms_median"}});
}
