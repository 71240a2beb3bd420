// The production ticks over a SQLite store: the edibles tick over nineteen producing devices (each tick saves the
// device list and tells the device views), the rack tick over three producing racks, and the weed machine's
// tick. Each alternates with its floor, a bare committed write of the bytes the tick writes, so the ratio shows
// what the tick costs beyond its one unavoidable write.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <filesystem>
#include <memory>
#include <string>

#include "app/BHGameWiring.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHRackManager.h"
#include "devices/BHWeedMachine.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/testing/Testing.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHRacksContainer.h"

namespace {

namespace fs = std::filesystem;

using bench_support::scratch;

// A fresh platform over a SQLite store and a new player's profile.
std::shared_ptr<BHProfile> freshGame() {
  wireGame();
  plat::testing::reset();
  BHProfile::resetShared();
  BHEdiblesManager::resetShared();
  BHRackManager::resetShared();
  BHWeedMachine::resetShared();
  static int run = 0;
  plat::Defaults::installBackend(
      std::make_shared<plat::SqliteDefaultsBackend>(scratch() / ("defaults-" + std::to_string(++run) + ".sqlite")));
  return BHProfile::user();
}

// The floor: the bytes the tick just wrote under `key`, written again under a key of their own, as the profile
// writes (a committed set, then a synchronize).
void writeAgain(std::string_view key) {
  auto& defaults = plat::Defaults::standard();
  if (auto value = defaults.getObject(key)) defaults.set("bench_floor", std::move(*value));
  defaults.synchronize();
}

// Every device produces, none finishes: the clock stands still, taps and swipes stay short of their target.
// The grinder's taps change at every tick, so every save writes new bytes.
void BM_EdiblesTick(benchmark::State& state) {
  auto profile = freshGame();
  auto& devices = profile->ediblesContainer->devices;
  for (DeviceType type : allCases<DeviceType>()) {
    auto device = std::make_shared<BHDevice>(type);
    device->state = DeviceState::action;
    device->beginProduction();
    devices.push_back(device);
  }
  profile->saveDevices();
  int64_t redraws = 0;
  auto subscription = BHEdiblesManager::shared().devicesUpdatedSubject.publisher().sink([&](bool) { ++redraws; });
  auto grinder = profile->deviceOfType(DeviceType::grinder);
  int n = 0;
  bench_support::alternate(
      state,
      [&] {
        grinder->taps = n++ % 9;
        BHEdiblesManager::shared().updateDeviceStates();
      },
      [] { writeAgain("kDevices"); });
  state.counters["redraws"] = benchmark::Counter(double(redraws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EdiblesTick)->UseManualTime();

// Three racks with miners produce; the miners of the last change at every tick, so every save writes new bytes.
void BM_RackTick(benchmark::State& state) {
  auto profile = freshGame();
  auto& racks = profile->racksContainer->racks;
  racks.clear();
  for (RackType type : allCases<RackType>()) {
    auto rack = std::make_shared<BHRack>(type);
    rack->minersCount = 3;
    racks.push_back(rack);
    BHRackManager::shared().startProduction(type);
  }
  int n = 0;
  bench_support::alternate(
      state,
      [&] {
        racks.back()->minersCount = 1 + n++ % 3;
        BHRackManager::shared().update();
      },
      [] { writeAgain("kRacks"); });
}
BENCHMARK(BM_RackTick)->UseManualTime();

// The running machine's 5-second tick; its time to complete flips sign at every tick, so the state it writes
// alternates between running and idle. The clock stands still, as in the other ticks here, so the store's
// durability checkpoint (a run-loop timer) falls on neither side.
void BM_WeedMachineTick(benchmark::State& state) {
  auto profile = freshGame();
  profile->setWeedMachineDate(plat::now() + 86'400.0);
  auto& machine = BHWeedMachine::shared();
  machine.reload();
  int n = 0;
  uint64_t writes = 0;
  bench_support::alternate(
      state,
      [&] {
        machine.timeToComplete = n++ % 2 == 0 ? -1 : 86'400;
        const uint64_t before = plat::Defaults::standard().writeCount();
        machine.updateTick();
        writes += plat::Defaults::standard().writeCount() - before;
      },
      [] { writeAgain("weedMachineState"); });
  state.counters["writes"] = benchmark::Counter(double(writes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WeedMachineTick)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  const int result = bench_support::runWithRatios(argc, argv,
                                                  {{"edibles tick / committed write", "BM_EdiblesTick"},
                                                   {"rack tick / committed write", "BM_RackTick"},
                                                   {"weed machine tick / committed write", "BM_WeedMachineTick"}});
  BHEdiblesManager::resetShared();
  BHRackManager::resetShared();
  BHWeedMachine::resetShared();
  BHProfile::resetShared();
  plat::Defaults::installBackend(nullptr);
  std::error_code ignored;
  fs::remove_all(scratch(), ignored);
  return result;
}
