// A room that moves, under a pop-up, as a player meets it: a started game opened in a room, what greets the player
// before the pop-up answered as the player would (a lesson's bubble closed, the room's sticker taken), and a second of
// game time at the display's frame clock with the pop-up up, each frame the window would draw drawn into the window's
// kept frame as the window draws it, against the floor of the same second in the same room with the pop-up put out of
// sight, one after the other in the same run. Under the room's sticker ("NEW STICKER!"): the spacebar of a game started
// at 41, its objects drifting, and the locker room of one started at 6, its portal turning. Under the day's gift, its
// rays turning: the weed room of a game started at 6, that locker room and that spacebar. Also the frames a second each
// draws under its pop-up.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"
#include "GameSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/NewGameAtLevel.h"
#include "catalogue/BHRoom.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "support/ScreenChecks.h"
#include "ui/BHAlertView.h"

namespace {

using bench_support::kScale;

enum class PopUp { Sticker, Gift };

// The pop-up's view over the room, when it is up and done fading in.
std::shared_ptr<plat::View> shown(plat::HeadlessApp& app, PopUp popUp) {
  std::shared_ptr<plat::View> found;
  if (popUp == PopUp::Sticker) {
    for (const auto& view : app.window().subviews()) {
      if (auto alert = std::dynamic_pointer_cast<BHAlertView>(view)) found = alert;
    }
  } else if (auto* gift = app.find("dailyBonus")) {
    found = gift->shared_from_this();
  }
  return found && found->alpha() >= 1 ? found : nullptr;
}

// Answers what greets the player before `popUp`, as the player would: a lesson's bubble closed, and the room's sticker
// taken before the gift. False when nothing was there to answer.
bool answerGreeting(plat::HeadlessApp& app, PopUp popUp) {
  return testing_support::closeLessonBubble(app) || (popUp == PopUp::Gift && app.tap(BHAlertView::buttonId(0)));
}

struct RoomUnderPopUp {
  // Game time for the room, and each greeting, to come up and fade in.
  static constexpr double kStepSeconds = 0.5;
  static constexpr int kMaxSteps = 60;
  std::optional<plat::HeadlessApp> app;
  std::shared_ptr<plat::View> popUp;
  plat::RetainedFrame frame;

  RoomUnderPopUp(int level, BHRoom room, PopUp wanted) {
    bench_support::resetGame();
    app.emplace(plat::HostOptions{.mainStoryboard = "Main"});
    startNewGameAtLevel(level);
    BHProfile::user()->setCurrentRoom(room, false, std::nullopt);
    if (!bench_support::startToRootScreen(*app)) return;
    for (int step = 0; step < kMaxSteps && !popUp; ++step) {
      app->advance(kStepSeconds);
      popUp = shown(*app, wanted);
      if (!popUp) answerGreeting(*app, wanted);
    }
    frame.update(app->window(), kScale);
  }
};

// Untimed seconds after the pop-up comes up or goes, before the timed one.
constexpr int kSettleSeconds = 2;

void underPopUp(benchmark::State& state, int level, BHRoom room, PopUp wanted) {
  RoomUnderPopUp game(level, room, wanted);
  if (!game.popUp) {
    state.SkipWithError(wanted == PopUp::Sticker ? "the started game shows no sticker over its room"
                                                 : "the started game shows no daily gift over its room");
    return;
  }
  // The pop-up shown or put out of sight, the frame that shows it so and the seconds a player looks at it before he
  // taps, untimed (a turning picture's looks are kept once it has turned a while): then the second, timed.
  const auto second = [&](bool up, int& frames) {
    game.popUp->setHidden(!up);
    game.frame.update(game.app->window(), kScale);
    for (int settle = 0; settle < kSettleSeconds; ++settle) bench_support::frameClockSecond(*game.app, game.frame);
    const auto timed = bench_support::frameClockSecond(*game.app, game.frame);
    frames += timed.frames;
    return timed.seconds;
  };
  int shown = 0, hidden = 0, seconds = 0;
  bench_support::alternate(
      state, [&] { return second(true, shown); },
      [&] {
        ++seconds;
        return second(false, hidden);
      });
  state.counters["frames"] = seconds ? double(shown) / seconds : 0;
}

void BM_SpacebarUnderStickerSecond(benchmark::State& state) { underPopUp(state, 41, BHRoom::Spacebar, PopUp::Sticker); }
BENCHMARK(BM_SpacebarUnderStickerSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LockerRoomPortalUnderStickerSecond(benchmark::State& state) {
  underPopUp(state, 6, BHRoom::Locker, PopUp::Sticker);
}
BENCHMARK(BM_LockerRoomPortalUnderStickerSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WeedRoomUnderGiftSecond(benchmark::State& state) { underPopUp(state, 6, BHRoom::Weed, PopUp::Gift); }
BENCHMARK(BM_WeedRoomUnderGiftSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LockerRoomPortalUnderGiftSecond(benchmark::State& state) { underPopUp(state, 6, BHRoom::Locker, PopUp::Gift); }
BENCHMARK(BM_LockerRoomPortalUnderGiftSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SpacebarUnderGiftSecond(benchmark::State& state) { underPopUp(state, 41, BHRoom::Spacebar, PopUp::Gift); }
BENCHMARK(BM_SpacebarUnderGiftSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_support::Ratio> ratios;
  // A second here is the game's timers and the kept frame's drawing alone, without the window's work at each frame and
  // the process's own, which tools/room-cpu counts too: the target, at most 1.5 times the room without the pop-up, is
  // the whole process's and tools/room-cpu's to measure. Over a room that draws little, the ratio here runs higher. The
  // weed room hardly draws a frame of its own: under the gift the ratio is the gift's own cost over next to nothing.
  constexpr char kTarget[] = " (the game's timers and frames alone: the target, at most 1.5, is tools/room-cpu's)";
  constexpr char kStill[] = " (a still room: no target)";
  for (const auto& [room, popUp, benchmark, target] :
       {std::tuple{"spacebar", "its sticker", "BM_SpacebarUnderStickerSecond", kTarget},
        {"locker room with its portal open", "its sticker", "BM_LockerRoomPortalUnderStickerSecond", kTarget},
        {"weed room", "the daily gift", "BM_WeedRoomUnderGiftSecond", kStill},
        {"locker room with its portal open", "the daily gift", "BM_LockerRoomPortalUnderGiftSecond", kTarget},
        {"spacebar", "the daily gift", "BM_SpacebarUnderGiftSecond", kTarget}}) {
    ratios.push_back({std::string(room) + ": a second under " + popUp + " / without it", benchmark, target});
    ratios.push_back({std::string(room) + ": frames a second under " + popUp, benchmark, "", false, "frames"});
  }
  return bench_support::runWithRatios(argc, argv, ratios);
}
