// The refreshes one sale sets off in a weed room that owns every item: the value, items and stock messages of
// the profile, each redrawing heaps, gifts, labels, doors, timers, the evacuation plan, speakers and turntable.
// The amounts change at every iteration so that every heap and label really changes. It alternates with the
// floor of a bare layout pass of the same view tree. Also the two refreshes of the room's production that run
// every second: the three producing racks, and the gold grinder's view on a production tick.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"

#include <memory>

#include "app/BHStoryboards.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHRack.h"
#include "platform/core/Clock.h"
#include "platform/host/Headless.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHGiftsContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"

namespace {

struct Scene {
  plat::HeadlessApp app;
  std::shared_ptr<BHWeedRoomViewController> room;

  Scene() {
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
  }
};

Scene& scene() {
  static Scene made;
  return made;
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
      },
      [&] { bench_support::layoutPass(s.room->view()); });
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
      },
      [&] { bench_support::layoutPass(*s.room->racksContainers.front()); });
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
      },
      [&] { bench_support::layoutPass(*s.room->goldGrinderView); });
  benchmark::DoNotOptimize(s.room->deviceView->deviceProgressView.lock());
}
BENCHMARK(BM_DeviceViewOnTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(
      argc, argv,
      {{"sale refreshes / layout pass", "BM_SaleRefreshes:work", "BM_SaleRefreshes:floor"},
       {"producing racks refresh / racks layout pass", "BM_RefreshProducingRacks:work",
        "BM_RefreshProducingRacks:floor"},
       {"device view tick / device layout pass", "BM_DeviceViewOnTick:work", "BM_DeviceViewOnTick:floor"}});
}
