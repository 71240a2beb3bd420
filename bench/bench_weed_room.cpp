// The refreshes one sale sets off in a weed room that owns every item: the value, items and stock messages of
// the profile, each redrawing heaps, gifts, labels, doors, timers, the evacuation plan, speakers and turntable.
// The amounts change at every iteration so that every heap and label really changes. It alternates with the
// floor of a bare layout pass of the same view tree.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"

#include <memory>

#include "app/BHStoryboards.h"
#include "platform/host/Headless.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHGiftsContainer.h"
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

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(
      argc, argv, {{"sale refreshes / layout pass", "BM_SaleRefreshes:work", "BM_SaleRefreshes:floor"}});
}
