// A player standing in the locker room of a started game with its portal open, nothing over the room (he has been
// there before, is past every lesson and has answered the welcome back): a second of game time at the display's frame
// clock, each frame the window would draw drawn into the window's kept frame as the window draws it (only when
// something changed or an animation shows a change by now), against the floor of the same second in the same room with
// the portal closed, one after the other in the same run; each second follows the frame that shows the portal opened
// or closed, untimed, so that it measures the portal standing open, not its opening. Something over the room at any
// tick of a second fails the benchmark, naming it.
//
// Also the frames a second that draw the open portal's steps, and their own render time (the window's frame timer,
// median, at 2 pixels a point). The room draws other frames too, the portal open or closed (frames_open and
// frames_closed in the table): a client's coming and going, as he slides in, his words pop up, the door button pulses
// while he waits out of sight and a note fades as he leaves. A player sees each of those moves, and each needs its
// frames: they have no target here.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"
#include "GameSupport.h"

#include <array>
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
#include "rooms_outer/BHLockerRoomViewController.h"
#include "support/ScreenChecks.h"

namespace {

using bench_support::kScale;

// A level whose locker room stands cleared, its portal open.
constexpr int kLevel = 6;

struct StartedGame {
  // Game time for the room to settle once nothing covers it, looked at in steps.
  static constexpr double kSettleSeconds = 3;
  static constexpr double kStepSeconds = 0.1;
  static constexpr int kMaxSteps = 300;
  std::optional<plat::HeadlessApp> app;
  std::shared_ptr<BHLockerRoomViewController> room;
  plat::RetainedFrame frame;
  // What covered the room last while it settled; empty once it settled.
  std::string covered;

  StartedGame() {
    bench_support::resetGame();
    app.emplace(plat::HostOptions{.mainStoryboard = "Main"});
    startNewGameAtLevel(kLevel);
    auto player = BHProfile::user();
    bench_support::pastEveryGreeting(*player);
    player->setCurrentRoom(BHRoom::Locker, false, std::nullopt);
    if (auto* root = bench_support::startToRootScreen(*app))
      room = std::dynamic_pointer_cast<BHLockerRoomViewController>(root->locationViewController.lock());
    // The welcome back answered as he answers it, by its close button.
    bench_support::RoomWatch settling(kSettleSeconds, 0);
    for (int step = 0; step < kMaxSteps; ++step) {
      app->advance(kStepSeconds);
      const std::string over = bench_support::whatCoversTheRoom(app->window());
      if (settling.look(plat::now().sinceEpoch, over) != bench_support::RoomWatch::Phase::Settling) break;
      if (!over.empty()) testing_support::closeLessonBubble(*app);
    }
    covered = settling.covered();
    frame.update(app->window(), kScale);
  }

  // The portal opened or closed, as the room shows it once the profile says so, and the frame that shows it so.
  void setPortal(BHPortalState state) {
    auto user = BHProfile::user();
    user->setPortalState(state);
    BHProfile::profileSubject().send(user);
    app->drain();
    frame.update(app->window(), kScale);
  }

  // How the portal's pictures stand turned now.
  std::array<plat::AffineTransform, 3> portalTurns() const {
    std::array<plat::AffineTransform, 3> turns;
    size_t i = 0;
    for (const auto& picture : {room->portalView->innerView, room->portalView->glowView, room->portalView->starsView})
      if (auto view = picture.lock()) turns[i++] = view->layer().presentation().transform;
    return turns;
  }
};

void BM_LockerRoomPortalSecond(benchmark::State& state) {
  StartedGame game;
  if (!game.room || !game.room->portalView) {
    state.SkipWithError("the started game shows no locker room with its portal");
    return;
  }
  if (!game.covered.empty()) {
    state.SkipWithError(("the room never came clear: " + game.covered + " covered it").c_str());
    return;
  }
  int open = 0, closed = 0, stepped = 0, seconds = 0;
  std::vector<double> frameSeconds;
  std::string covered;
  // Every tick of a second: nothing may stand over the room.
  const auto watched = [&](bool) {
    if (std::string over = bench_support::whatCoversTheRoom(game.app->window()); !over.empty()) covered = over;
  };
  bench_support::alternate(
      state,
      [&] {
        game.setPortal(BHPortalState::Opened);
        auto turns = game.portalTurns();
        const auto second = bench_support::frameClockSecond(*game.app, game.frame, [&](bool drawn) {
          watched(drawn);
          if (!drawn) return;
          // A frame drawing a step of the portal: one of its pictures stands turned otherwise than at the last.
          const auto now = game.portalTurns();
          if (now == turns) return;
          turns = now;
          ++stepped;
          frameSeconds.push_back(game.frame.lastStats().seconds);
        });
        open += second.frames;
        return second.seconds;
      },
      [&] {
        game.setPortal(BHPortalState::Closed);
        const auto second = bench_support::frameClockSecond(*game.app, game.frame, watched);
        closed += second.frames;
        ++seconds;
        return second.seconds;
      });
  if (!covered.empty()) {
    state.SkipWithError(("the room was not left alone: " + covered + " covered it").c_str());
    return;
  }
  if (seconds == 0) return;
  if (stepped == 0) {
    state.SkipWithError("the open portal never turned");
    return;
  }
  state.counters["frames_open"] = double(open) / seconds;
  state.counters["frames_stepped"] = double(stepped) / seconds;
  state.counters["frames_closed"] = double(closed) / seconds;
  bench_support::setMedianFrameMs(state, frameSeconds);
}
BENCHMARK(BM_LockerRoomPortalSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(
      argc, argv,
      {{"locker room: a second with the portal open / with it closed", "BM_LockerRoomPortalSecond",
        " (the room hardly draws a frame of its own: the portal's cost over next to nothing, no target)"},
       {"locker room: frames a second that draw the open portal's steps", "BM_LockerRoomPortalSecond",
        "the swirl's steps, the star field's among them", false, "frames_stepped", 8},
       {"locker room: the open portal's frame by its own timer, median ms", "BM_LockerRoomPortalSecond",
        " (target: under 1)", false, "frame_ms_median"}});
}
