// The refreshes one sale sets off in a weed room that owns every item: the value, items and stock messages of
// the profile, each redrawing heaps, gifts, labels, doors, timers, the evacuation plan, speakers and turntable.
// The amounts change at every iteration so that every heap and label really changes. Also the two refreshes of the
// room's production that run every second: the three producing racks, and the gold grinder's view on a production
// tick. Each renders the room's kept frame after its update, and alternates with the floor of a bare layout pass of
// the same view tree whose kept frame is then brought up to date with nothing changed.
// And a scroll of the plants of the weed room a player of level 55 has (a game started there as --start-level
// starts one, by the game's own delegate), by a new offset every frame of game time as a drag moves them, its
// whole window drawn as the window draws it, against the same floor on that window. The kept frame's own timer
// times its frames too (the window's frame timer: target under 3 ms, median, at 2 pixels a point).
#include <benchmark/benchmark.h>
#include "BenchSupport.h"
#include "GameSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/BHStoryboards.h"
#include "app/NewGameAtLevel.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHRack.h"
#include "plants/BHPlantsViewController.h"
#include "platform/core/Clock.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHGiftsContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"

namespace {

using bench_support::kScale;

struct Scene {
  plat::HeadlessApp app;
  std::shared_ptr<BHWeedRoomViewController> room;
  plat::RetainedFrame frame;

  Scene() {
    bench_support::resetGame();
    defineStoryboards();
    auto user = BHProfile::user();
    for (BHItem item : allCases<BHItem>())
      if (item != BHItem::None) user->addItem(item);
    for (int i = 0; i < 8; ++i) {
      auto gift = std::make_shared<BHGift>();
      gift->id = "gift-" + std::to_string(i);
      gift->position = {0.1 * i, 0.1 * (8 - i)};
      gift->items = {{"seed_kush", i}};
      user->giftsContainer->gifts[gift->id] = gift;
    }
    user->addStock("vinyl_neverfeeling", 2);
    user->syncDevices();
    user->racksContainer->racks.clear();
    for (RackType type : allCases<RackType>()) {
      auto rack = std::make_shared<BHRack>(type);
      rack->minersCount = 3;
      rack->startProduction();
      rack->state = RackState::produce;
      user->racksContainer->racks.push_back(rack);
    }
    room = std::static_pointer_cast<BHWeedRoomViewController>(
        plat::Storyboard::named("Main")->instantiate(BHWeedRoomViewController::kIdentifier));
    app.setRoot(room);
    app.drain();
    frame.update(room->view(), kScale);
  }

  void render() { frame.update(room->view(), kScale); }
  void floor() { bench_support::unchangedFramePass(room->view(), frame, kScale); }
};

// The game a player of level 55 has, at its root screen in the weed room.
struct StartedGame {
  static constexpr int kLevel = 55;
  static constexpr double kSettleSeconds = 3;
  std::optional<plat::HeadlessApp> app;
  std::shared_ptr<BHWeedRoomViewController> room;
  plat::RetainedFrame frame;

  StartedGame() {
    bench_support::resetGame();
    app.emplace(plat::HostOptions{.mainStoryboard = "Main"});
    startNewGameAtLevel(kLevel);
    if (auto* root = bench_support::startToRootScreen(*app))
      room = std::dynamic_pointer_cast<BHWeedRoomViewController>(root->locationViewController.lock());
    // The room's fade-in and the first bubbles are over before a player's drag.
    app->advance(kSettleSeconds);
    frame.update(app->window(), kScale);
  }

  void render() { frame.update(app->window(), kScale); }
  void floor() { bench_support::unchangedFramePass(app->window(), frame, kScale); }
};

// One game at a time in the process: making one puts the other away.
std::optional<Scene> everyItem;
std::optional<StartedGame> started;

Scene& scene() {
  started.reset();
  if (!everyItem) everyItem.emplace();
  return *everyItem;
}

StartedGame& startedGame() {
  everyItem.reset();
  if (!started) started.emplace();
  return *started;
}

void BM_SaleRefreshes(benchmark::State& state) {
  Scene& s = scene();
  auto user = BHProfile::user();
  int64_t n = 0;
  bench_support::alternate(
      state,
      [&] {
        ++n;
        user->setFreeCash((n * 7919) % 60000);
        user->setFreeWeed((n * 31) % 400);
        BHProfile::profileSubject().send(user);
        BHProfile::itemsSubject().send(true);
        BHProfile::stockSubject().send(true);
        s.app.drain();
        s.render();
      },
      [&] { s.floor(); });
  benchmark::DoNotOptimize(s.room->cashHeapView->image());
}
BENCHMARK(BM_SaleRefreshes)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every second while the racks produce: three producing racks, their start moved so each tick shows a new time.
void BM_RefreshProducingRacks(benchmark::State& state) {
  Scene& s = scene();
  const auto& racks = BHProfile::user()->racksContainer->racks;
  int64_t n = 0;
  bench_support::alternate(
      state,
      [&] {
        ++n;
        for (const auto& rack : racks) {
          rack->state = RackState::produce;
          rack->startDate = plat::now() - static_cast<double>((n * 37) % 80'000);
        }
        s.room->refreshRacks();
        s.render();
      },
      [&] { s.floor(); });
  benchmark::DoNotOptimize(s.room->racksViews.front()->progressView->timeLeft);
}
BENCHMARK(BM_RefreshProducingRacks)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A production tick of the gold grinder while it is tapped: the taps change at every tick, so the view redraws.
void BM_DeviceViewOnTick(benchmark::State& state) {
  Scene& s = scene();
  auto device = BHProfile::user()->deviceOfType(DeviceType::goldgrinder);
  int64_t n = 0;
  bench_support::alternate(
      state,
      [&] {
        ++n;
        device->state = DeviceState::action;
        device->taps = n % 10;
        s.room->devicesUpdated();
        s.render();
      },
      [&] { s.floor(); });
  benchmark::DoNotOptimize(s.room->deviceView->deviceProgressView.lock());
}
BENCHMARK(BM_DeviceViewOnTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ScrollFrame(benchmark::State& state) {
  StartedGame& game = startedGame();
  auto plants = game.room ? game.room->plantsViewController.lock() : nullptr;
  if (!plants || !plants->collectionView) {
    state.SkipWithError("the started game shows no weed room with plants to scroll");
    return;
  }
  auto& view = *plants->collectionView;
  const double travel = view.contentSize().width - view.frame().size.width;
  std::vector<double> frameSeconds;
  int n = 0;
  bench_support::alternate(
      state,
      [&] {
        view.setContentOffset({std::fmod(23.0 * ++n, std::max(travel, 1.0)), 0});
        game.app->advance(1.0 / 60);
        game.render();
        frameSeconds.push_back(game.frame.lastStats().seconds);
      },
      [&] { game.floor(); });
  bench_support::setMedianFrameMs(state, frameSeconds);
}
BENCHMARK(BM_ScrollFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(
      argc, argv,
      {{"sale refreshes and their frame / unchanged frame", "BM_SaleRefreshes"},
       {"producing racks refresh and its frame / unchanged frame", "BM_RefreshProducingRacks"},
       {"device view tick and its frame / unchanged frame", "BM_DeviceViewOnTick"},
       {"level 55: plants scrolled and their window's frame / unchanged frame", "BM_ScrollFrame"},
       {"level 55: the window's scroll frame by its own timer, median ms", "BM_ScrollFrame", " (target: under 3)",
        false, "frame_ms_median"}});
}
