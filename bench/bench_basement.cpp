// The basement's device refresh, as every announced production change sets it off, with all five devices
// working: the ice maker, washing machine and press on their clocks, the bucket and the sieve waiting for
// swipes. The swipe counts change at every iteration so that each progress view really redraws, and the room's kept
// frame is rendered after it. It alternates with the floor of a bare layout pass of the same view tree whose kept
// frame is then brought up to date with nothing changed.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"

#include <memory>

#include "app/BHStoryboards.h"
#include "devices/BHEdiblesManager.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "rooms_home/BHBasementViewController.h"

namespace {

constexpr DeviceType kDevices[] = {DeviceType::icemaker, DeviceType::bubblehash, DeviceType::bubblehashpot,
                                   DeviceType::hash, DeviceType::hashpress};
using bench_support::kScale;

struct Scene {
  plat::HeadlessApp app;
  std::shared_ptr<BHBasementViewController> room;
  plat::RetainedFrame frame;

  Scene() {
    defineStoryboards();
    auto user = BHProfile::user();
    for (BHItem item : {BHItem::Icemaker, BHItem::BubbleHash, BHItem::BubbleHashPot, BHItem::Hash, BHItem::HashPress})
      user->addItem(item);
    auto& manager = BHEdiblesManager::shared();
    for (DeviceType type : kDevices) {
      auto device = user->deviceOfType(type);
      if (!device) continue;
      manager.setState(*device, DeviceState::full);
      manager.startProduction(*device);
    }
    room = std::static_pointer_cast<BHBasementViewController>(
        plat::Storyboard::named("Main")->instantiate(BHBasementViewController::kIdentifier));
    app.setRoot(room);
    app.drain();
    frame.update(room->view(), kScale);
  }
};

Scene& scene() {
  static Scene made;
  return made;
}

void BM_BasementDeviceRefresh(benchmark::State& state) {
  Scene& s = scene();
  auto user = BHProfile::user();
  auto bucket = user->deviceOfType(DeviceType::bubblehashpot);
  auto sieve = user->deviceOfType(DeviceType::hash);
  int64_t working = 0;
  for (DeviceType type : kDevices)
    if (auto device = user->deviceOfType(type); device && device->state == DeviceState::action) ++working;
  if (working != 5 || !bucket || !sieve) {
    state.SkipWithError("not all five devices are working");
    return;
  }
  // The announcement must reach the room and redraw the bucket's progress.
  bucket->swipes = 7;
  BHEdiblesManager::shared().devicesUpdatedSubject.send(true);
  s.app.drain();
  auto progress = s.room->deviceView(DeviceType::bubblehashpot)->deviceProgressView.lock();
  if (!progress || progress->swipes != 7) {
    state.SkipWithError("the refresh did not reach the bucket");
    return;
  }
  int64_t n = 0;
  bench_support::alternate(
      state,
      [&] {
        ++n;
        // Short of each device's last swipe, so that none of them finishes.
        bucket->swipes = n % 49;
        sieve->swipes = n % 14;
        BHEdiblesManager::shared().devicesUpdatedSubject.send(true);
        s.app.drain();
        s.frame.update(s.room->view(), kScale);
      },
      [&] { bench_support::unchangedFramePass(s.room->view(), s.frame, kScale); });
  benchmark::DoNotOptimize(progress->swipes);
}
BENCHMARK(BM_BasementDeviceRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv,
                                      {{"device refresh and its frame / unchanged frame", "BM_BasementDeviceRefresh"}});
}
