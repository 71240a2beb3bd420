// Work the shop does on every profile change and tab change, and the price of measuring its phone rows: the
// Customizes tab's list reloaded and laid out again (every entry's record and size, the visible cells configured),
// against the floor of a bare layout pass of the screen; and the heights of all of the tab's rows measured afresh
// (title, description and requirement text of each), against reading them from the kept sizes.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"

#include <memory>

#include "app/BHStoryboards.h"
#include "platform/host/Headless.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "shop/BHShopCelliPhone.h"
#include "shop/BHShopViewController.h"

namespace {

struct Scene {
  plat::HeadlessApp app;
  std::shared_ptr<plat::ViewController> root = std::make_shared<plat::ViewController>();
  std::shared_ptr<BHShopViewController> shop;

  Scene() {
    defineStoryboards();
    BHProfile::user()->setLevel(BHLevel::High);
    app.setRoot(root);
    shop = std::dynamic_pointer_cast<BHShopViewController>(
        plat::Storyboard::named("Main")->instantiate("BHShopViewController"));
    shop->targetSection = BHShopSection::Customizes;
    root->present(shop, false);
    app.drain();
    app.advance(0.5);
  }
};

Scene& scene() {
  static Scene made;
  return made;
}

void BM_CustomizesReload(benchmark::State& state) {
  Scene& s = scene();
  auto list = s.shop->collectionView.lock();
  bench_support::alternate(
      state,
      [&] {
        list->reloadData();
        list->layoutIfNeeded();
      },
      [&] { bench_support::layoutPass(s.shop->view()); });
  benchmark::DoNotOptimize(list->visibleCells().size());
}
BENCHMARK(BM_CustomizesReload)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhoneRowHeights(benchmark::State& state) {
  Scene& s = scene();
  const BHShopCelliPhone cell;
  std::vector<std::pair<BHShopItemRef, BHShopCellItem>> rows;
  for (const auto& section : s.shop->tabSections()) {
    for (const auto& item : section) rows.emplace_back(item, s.shop->cellItem(item));
  }
  double total = 0;
  const auto heights = [&] {
    for (const auto& [item, record] : rows) total += cell.cellSize(*item, record.unavailableText, "", 375).height;
  };
  bench_support::alternate(
      state,
      [&] {
        BHShopCelliPhone::clearSizeCache();
        heights();
      },
      heights);
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_PhoneRowHeights)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv,
                                      {{"Customizes tab reload / layout pass", "BM_CustomizesReload"},
                                       {"measured row heights / kept row heights", "BM_PhoneRowHeights"}});
}
