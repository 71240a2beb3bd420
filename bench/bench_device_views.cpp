// The rooms redraw every device view each second from the device models. Nineteen device views are brought up to
// date from their models on one tick, with nothing changed and with one device changed, and the frame is
// composited; each alternates with its floor, the bare composite of the same frame, so the ratio shows what the
// views' updates cost beyond drawing. The update alone (with its layout pass, without the composite) is measured
// against the same floor too, printed as how many updates one composite costs.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <memory>
#include <vector>

#include "app/BHGameWiring.h"
#include "devices/BHDevice.h"
#include "devices/BHDeviceView.h"
#include "platform/testing/Testing.h"
#include "platform/view/Render.h"
#include "profile/BHProfile.h"

namespace {

struct Room {
  std::shared_ptr<plat::View> root = std::make_shared<plat::View>(plat::Rect(0, 0, 1000, 560));
  std::vector<std::shared_ptr<BHDeviceView>> views;
  std::vector<BHDevice> devices;
  plat::RetainedFrame frame;

  Room() {
    int i = 0;
    for (DeviceType type : allCases<DeviceType>()) {
      auto view = std::make_shared<BHDeviceView>(plat::Rect(10 + (i % 7) * 140, 10 + (i / 7) * 180, 120, 160));
      view->setTag(rawValue(type));
      view->addProgressView();
      root->addSubview(view);
      views.push_back(view);
      BHDevice device(type);
      device.state = DeviceState::action;
      devices.push_back(device);
      ++i;
    }
    update();
    frame.update(*root, 1);
  }

  // What a room does for each device view on its tick.
  void update() {
    for (size_t i = 0; i < views.size(); ++i) {
      BHDeviceView& view = *views[i];
      const BHDevice& device = devices[i];
      auto names = device.imageNames();
      view.type = device.type;
      view.setImage(names.empty() ? std::string() : names.back());
      if (!names.empty()) names.pop_back();
      view.setLayerImages(names);
      if (productionTime(device.type) > 0) {
        view.showTimeProgress(device.type, std::nullopt, 100, productionTime(device.type), 1);
      } else if (tapsToProduce(device.type) > 0) {
        view.showTapsProgress(device.taps, tapsToProduce(device.type));
      } else {
        const SwipeTarget target = swipeTarget(device.type);
        view.showSwipesProgress(device.swipes, 0, target.stages, target.swipes);
      }
    }
  }
};

void deviceViewsTick(benchmark::State& state, bool oneChanged, bool composite) {
  wireGame();
  plat::testing::reset();
  BHProfile::resetShared();
  Room room;
  int64_t n = 0;
  bench_support::alternate(
      state,
      [&] {
        // The grinder's taps alternate, so its picture and its progress change on every tick.
        if (oneChanged) room.devices[0].taps = ++n % 2;
        room.update();
        if (composite) {
          room.frame.update(*room.root, 1);
        } else {
          room.root->layoutIfNeeded();
        }
      },
      [&] { room.frame.update(*room.root, 1); });
}
void BM_DeviceViewsUnchanged(benchmark::State& state) { deviceViewsTick(state, false, true); }
void BM_DeviceViewsOneChanged(benchmark::State& state) { deviceViewsTick(state, true, true); }
void BM_DeviceViewsUpdateUnchanged(benchmark::State& state) { deviceViewsTick(state, false, false); }
void BM_DeviceViewsUpdateOneChanged(benchmark::State& state) { deviceViewsTick(state, true, false); }
BENCHMARK(BM_DeviceViewsUnchanged)->UseManualTime();
BENCHMARK(BM_DeviceViewsOneChanged)->UseManualTime();
// The update alone is so much shorter than its floor that a time budget would run the floor for minutes.
BENCHMARK(BM_DeviceViewsUpdateUnchanged)->UseManualTime()->Iterations(bench_support::iterations(60));
BENCHMARK(BM_DeviceViewsUpdateOneChanged)->UseManualTime()->Iterations(bench_support::iterations(60));

}  // namespace

int main(int argc, char** argv) {
  const int result = bench_support::runWithRatios(
      argc, argv,
      {{"19 unchanged device views / bare composite", "BM_DeviceViewsUnchanged"},
       {"19 device views, one changed / bare composite", "BM_DeviceViewsOneChanged"},
       // The update alone is a small share of a frame: printed the other way round, frames per update.
       {"bare composite / updating 19 unchanged device views", "BM_DeviceViewsUpdateUnchanged", "", true},
       {"bare composite / updating 19 device views, one changed", "BM_DeviceViewsUpdateOneChanged", "", true}});
  BHProfile::resetShared();
  return result;
}
