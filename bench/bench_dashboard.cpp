// Work the dashboard does on every profile, task and bubble event, and on every frame while gains fly to it:
// the redraw from one profile change (counters, experience bar, Ted, badges, then the per-room layout with the
// basement's strip, and the kept picture of the display brought up to date), and one frame of a flight of ten
// copies (the clock moves a frame, the kept picture is brought up to date). The profile change alternates with the
// floor of a bare layout pass whose kept picture is then brought up to date with nothing changed, the flight with
// the bare layout pass.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"

#include <memory>

#include "catalogue/BHRoom.h"
#include "hud/BHDashboardViewController.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "profile/BHProfile.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
using bench_support::kScale;

struct Scene {
  plat::HeadlessApp app;
  std::shared_ptr<BHDashboardViewController> dashboard;

  Scene() {
    auto player = BHProfile::user();
    player->setCurrentRoom(BHRoom::Basement, false, std::nullopt);
    for (BHEdible edible : {BHEdible::ice, BHEdible::hash, BHEdible::bubblehash}) player->addEdible(edible, 12);
    player->addStock("watering_big", 4);
    dashboard = BHDashboardViewController::make();
    app.setRoot(dashboard);
    app.drain();
  }
};

Scene& scene() {
  static Scene made;
  return made;
}

void BM_ProfileChange(benchmark::State& state) {
  Scene& s = scene();
  auto player = BHProfile::user();
  plat::RetainedFrame frame;
  frame.update(s.dashboard->view(), kScale);
  bench_support::alternate(
      state,
      [&] {
        // One more coin every time: the profile's broadcast, and a counter text that really changes.
        player->addCoins(1);
        s.app.drain();
        frame.update(s.dashboard->view(), kScale);
      },
      [&] { bench_support::unchangedFramePass(s.dashboard->view(), frame, kScale); });
  benchmark::DoNotOptimize(s.dashboard->coinLabel->text());
}
BENCHMARK(BM_ProfileChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FlightFrame(benchmark::State& state) {
  Scene& s = scene();
  plat::RetainedFrame frame;
  frame.update(s.dashboard->view(), kScale);
  const auto cone = plat::Image::placeholder("cone", {24, 24});
  auto fly = [&] {
    s.dashboard->flyItems(cone, *s.dashboard->tedView, 10, 50, BHDashboardViewController::kWeedTarget, 1,
                          {{{0.2, 0.3}, {0.8, 0.3}, {0, 0.9}, {1, 0.9}}});
  };
  fly();
  bench_support::alternate(
      state,
      [&] {
        // A new flight as soon as the last copy of the one before has landed, so ten copies are always on the way.
        if (!s.dashboard->conesAnimating) fly();
        s.app.advance(kFrameSeconds);
        frame.update(s.dashboard->view(), kScale);
      },
      [&] { bench_support::layoutPass(s.dashboard->view()); });
  benchmark::DoNotOptimize(frame.data());
}
BENCHMARK(BM_FlightFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv,
                                      {{"profile change and its frame / unchanged frame", "BM_ProfileChange"},
                                       {"flight frame / layout pass", "BM_FlightFrame"}});
}
