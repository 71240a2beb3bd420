// The plant tick runs every 0.15 s for the whole game: one tick over every pot of the four rooms (12 weed-room,
// 20 basement, 5 backyard and 7 alien pots) with nothing due (its own time and writes: target under 2 us, none),
// one that moves a plant to its next stage and so writes its room's pots to the SQLite store (against a bare
// upsert of the same bytes), and a whole day of ticks fast-forwarded under the manual clock.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include "BenchSupport.h"

#include <filesystem>
#include <memory>
#include <string>

#include "app/BHGameWiring.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/BHBackyardWeedManager.h"
#include "plants/BHBasementWeedManager.h"
#include "plants/BHWeedManager.h"
#include "plants/BHWeedTimerManager.h"
#include "platform/core/Defaults.h"
#include "platform/core/RunLoop.h"
#include "platform/testing/Testing.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"

namespace {

namespace fs = std::filesystem;

using bench_support::scratch;

// Where the weed room's pots are stored.
constexpr std::string_view kPotsKey = "kWeedPots";

// A fresh platform over a SQLite store, and a profile whose 44 pots all hold a plant with water for hours. Answers
// the store's file.
fs::path plantEverything() {
  wireGame();
  plat::testing::reset();
  BHProfile::resetShared();
  BHWeedTimerManager::resetShared();
  static int run = 0;
  const fs::path store = scratch() / ("defaults-" + std::to_string(++run) + ".sqlite");
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(store));
  auto profile = BHProfile::user();
  const double now = plat::now().sinceEpoch;
  auto growing = [now](auto& pot, auto strain) {
    pot.weedType = strain;
    pot.water = 10000;
    pot.waterTime = pot.stateTime = now;
  };
  for (auto& pot : profile->weedPots()) {
    pot->bought = true;
    pot->potType = BHWeedPotType::Subirrigation;
    growing(*pot, BHWeedType::AlienStrain);
    pot->weedState = BHWeedState::Weed0;
  }
  for (auto& pot : profile->basementWeedPots()) {
    pot->bought = true;
    pot->potType = BHWeedPotType::Clay;
    growing(*pot, BHBasementWeedType::HashSkunk);
    pot->weedState = BHWeedState::Weed0;
  }
  for (auto& pot : profile->backyardWeedPots()) {
    growing(*pot, BHBackyardWeedType::PurpleGrunge);
    pot->weedState = BHBackyardWeedState::Grow0;
  }
  for (auto& pot : profile->alienWeedContainer->alienWeedPots) {
    pot->garbageBoxes.clear();
    pot->potType = BHAlienPotType::Alien;
    growing(*pot, BHAlienWeedType::Alien);
    pot->weedState = BHAlienWeedState::Grow0;
  }
  BHWeedTimerManager::update();
  return store;
}

// Counts what the ticks wrote to the store, per tick.
void countWrites(benchmark::State& state, uint64_t before) {
  const uint64_t written = plat::Defaults::standard().writeCount() - before;
  state.counters["writes"] = benchmark::Counter(double(written), benchmark::Counter::kAvgIterations);
}

void BM_TickNothingDue(benchmark::State& state) {
  plantEverything();
  const uint64_t before = plat::Defaults::standard().writeCount();
  for (auto _ : state) BHWeedTimerManager::update();
  countWrites(state, before);
}
BENCHMARK(BM_TickNothingDue);

// Each tick finds one weed-room plant at the end of its stage: it moves on, the weed-room pots are written. The
// water left differs at every tick, so every write stores new bytes (SQLite skips a row that is unchanged). It
// alternates with the floor of a bare upsert of the same bytes, committed in the same journal and sync modes.
void BM_TickWithStageChange(benchmark::State& state) {
  const fs::path store = plantEverything();
  auto pot = BHProfile::current()->weedPots()[3];
  const double now = plat::now().sinceEpoch;
  int n = 0;
  auto stageChange = [&] {
    pot->weedState = BHWeedState::Weed0;
    pot->water = 10000 + (n++ % 4096);
    pot->stateTime = pot->waterTime = now - 112.5;  // one whole Alien Strain stage ago
    BHWeedTimerManager::update();
  };
  stageChange();
  plat::Bytes pots = bench_support::BareUpsert::stored(store, kPotsKey);
  if (pots.empty()) {
    state.SkipWithError("the stage change wrote no pots");
    return;
  }
  bench_support::BareUpsert bare(scratch() / ("bare-" + store.filename().string()));
  const uint64_t before = plat::Defaults::standard().writeCount();
  bench_support::alternate(state, stageChange, [&] {
    if (!bare.write(kPotsKey, pots, static_cast<uint64_t>(n))) state.SkipWithError("the bare upsert failed");
  });
  countWrites(state, before);
}
BENCHMARK(BM_TickWithStageChange)->UseManualTime();

// A day of the running tick, every 0.15 s, fast-forwarded: every plant grows to its end on the way.
void BM_DayOfTicksFastForward(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    plantEverything();
    BHWeedTimerManager::shared().start();
    state.ResumeTiming();
    plat::RunLoop::main().advance(86400);
  }
}
BENCHMARK(BM_DayOfTicksFastForward)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(2));

}  // namespace

int main(int argc, char** argv) {
  const int result = bench_support::runWithRatios(
      argc, argv,
      {{"tick with a stage change / bare upsert of its bytes", "BM_TickWithStageChange", " (target: at most 1.3)"}});
  BHWeedTimerManager::resetShared();
  BHProfile::resetShared();
  plat::Defaults::installBackend(nullptr);
  std::error_code ignored;
  fs::remove_all(scratch(), ignored);
  return result;
}
