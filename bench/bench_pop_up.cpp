// A room that moves, under a pop-up, as a player meets it: a started game opened in a room it has never stood in, so
// that the room's sticker ("NEW STICKER!") pops up over it, and a second of game time at the display's frame clock,
// each frame the window would draw drawn into the window's kept frame as the window draws it, against the floor of the
// same second in the same room with the sticker put out of sight, one after the other in the same run: the spacebar of
// a game started at 41, its objects drifting, and the locker room of one started at 6, its portal turning. Also the
// frames a second each draws under its sticker.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"
#include "GameSupport.h"

#include <memory>
#include <optional>

#include "app/NewGameAtLevel.h"
#include "catalogue/BHRoom.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "ui/BHAlertView.h"

namespace {

using bench_support::kScale;

struct RoomUnderSticker {
  static constexpr double kSettleSeconds = 3;
  std::optional<plat::HeadlessApp> app;
  std::shared_ptr<BHAlertView> sticker;
  plat::RetainedFrame frame;

  RoomUnderSticker(int level, BHRoom room) {
    bench_support::resetGame();
    app.emplace(plat::HostOptions{.mainStoryboard = "Main"});
    startNewGameAtLevel(level);
    BHProfile::user()->setCurrentRoom(room, false, std::nullopt);
    bench_support::startToRootScreen(*app);
    // The room's fade-in and the sticker's are over.
    app->advance(kSettleSeconds);
    for (const auto& view : app->window().subviews()) {
      if (auto alert = std::dynamic_pointer_cast<BHAlertView>(view)) sticker = alert;
    }
    frame.update(app->window(), kScale);
  }
};

void underSticker(benchmark::State& state, int level, BHRoom room) {
  RoomUnderSticker game(level, room);
  if (!game.sticker) {
    state.SkipWithError("the started game shows no sticker over its room");
    return;
  }
  double shown = 0;
  int seconds = 0;
  bench_support::alternate(
      state,
      [&] {
        game.sticker->setHidden(false);
        shown += bench_support::frameClockSecond(*game.app, game.frame);
      },
      [&] {
        game.sticker->setHidden(true);
        bench_support::frameClockSecond(*game.app, game.frame);
        ++seconds;
      });
  state.counters["frames"] = seconds ? shown / seconds : 0;
}

void BM_SpacebarUnderStickerSecond(benchmark::State& state) { underSticker(state, 41, BHRoom::Spacebar); }
BENCHMARK(BM_SpacebarUnderStickerSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LockerRoomPortalUnderStickerSecond(benchmark::State& state) { underSticker(state, 6, BHRoom::Locker); }
BENCHMARK(BM_LockerRoomPortalUnderStickerSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(
      argc, argv,
      {{"spacebar: a second under its sticker / without it", "BM_SpacebarUnderStickerSecond", " (target: at most 1.5)"},
       {"spacebar: frames a second under its sticker", "BM_SpacebarUnderStickerSecond", "", false, "frames"},
       {"locker room with its portal open: a second under its sticker / without it",
        "BM_LockerRoomPortalUnderStickerSecond", " (target: at most 1.5)"},
       {"locker room with its portal open: frames a second under its sticker", "BM_LockerRoomPortalUnderStickerSecond",
        "", false, "frames"}});
}
