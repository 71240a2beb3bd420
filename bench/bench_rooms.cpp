// Work a plant room does on every scroll event and every touch over its plants: the scroll pass (layout, the
// dashboard's buttons, the parallax layers and the tutorial's events) with a dashboard attached, then the room's
// kept frame drawn, against the floor of a bare layout pass whose kept frame is then brought up to date with
// nothing changed; and the hit test that offers a touch to twenty pan and swipe views and then to a screen of plant
// cells, against the floor of a bare layout pass of the same view tree.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"

#include <cmath>
#include <memory>
#include <vector>

#include "plants/BHWeedViewController.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Storyboard.h"
#include "rooms_home/BHPlantsLocationViewController.h"

namespace {

using bench_support::kScale;
using bench_support::kScreen;

// A dashboard that takes the room's requests and does nothing with them.
class QuietDashboard : public BHLocationDelegate {
 public:
  void reloadClientButtons() override {}
  void addSideView(plat::ViewPtr, double, double) override {}
  void closeVinylSelector() override {}
  void hideEdiblesStrip() override {}
  void pulseScrollButton() override {}
  void flyProductIcons(const BHHarvestCones&, plat::View&, int64_t, bool) override {}
  void beginCloneDrag(plat::ImageView&, plat::Point) override {}
  void moveCloneDrag(plat::Point) override {}
  void endCloneDrag(plat::View*) override {}
  void updateForRoom() override {}
  void lessonsThingInSight(bool) override {}
};

// A plant room with three parallax layers over the weed room's plants, ten pan views and ten swipe views.
class BenchRoom : public BHPlantsLocationViewController {
 public:
  void loadView() override {
    auto root = std::make_shared<plat::RootView<plat::View>>(plat::Rect{{0, 0}, kScreen});
    for (double width : {900.0, 1200.0, 1500.0}) {
      auto layer = std::make_shared<plat::ScrollView>(root->bounds());
      auto wall = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kScreen.height}});
      layer->addSubview(wall);
      root->addSubview(layer);
      backgroundScrollViews.push_back(layer);
      backgroundViews.push_back(wall);
    }
    auto plants = std::make_shared<plat::View>(root->bounds());
    plants->setAccessibilityId("room.plants");
    root->addSubview(plants);
    setView(root);
  }
  void viewDidLoad() override {
    BHPlantsLocationViewController::viewDidLoad();
    for (int i = 0; i < 20; ++i) {
      auto touchable = std::make_shared<plat::View>(plat::Rect{{15.0 * i, 30.0 * i}, {40, 40}});
      view().addSubview(touchable);
      (i % 2 ? swipeViews : panViews).insert(touchable);
    }
  }
};

struct Scene {
  plat::HeadlessApp app;
  std::shared_ptr<QuietDashboard> dashboard = std::make_shared<QuietDashboard>();
  std::shared_ptr<BenchRoom> room;

  Scene() {
    plat::Storyboard::define(
        "BenchRooms",
        {plat::SceneTemplate(
             "Room", [] { return std::make_shared<BenchRoom>(); },
             {plat::SegueTemplate("PlantsSegue", plat::SegueKind::Embed, "Plants").inContainer("room.plants")}),
         plat::SceneTemplate("Plants", [] { return std::make_shared<BHWeedViewController>(); })});
    room = std::static_pointer_cast<BenchRoom>(plat::Storyboard::named("BenchRooms")->instantiate("Room"));
    room->delegate = dashboard;
    app.setRoot(room);
    app.drain();
  }
  BHCollectionView& plants() { return *room->plantsViewController.lock()->collectionView; }
};

Scene& scene() {
  static Scene made;
  return made;
}

void BM_PlantsDidScroll(benchmark::State& state) {
  Scene& s = scene();
  auto& plants = s.plants();
  const double travel = plants.contentSize().width - plants.frame().size.width;
  plat::RetainedFrame frame;
  frame.update(s.room->view(), kScale);
  int n = 0;
  bench_support::alternate(
      state,
      [&] {
        // A new offset every time, so the layers really move.
        plants.setContentOffset({std::fmod(37.0 * ++n, travel), 0});
        s.app.drain();
        frame.update(s.room->view(), kScale);
      },
      [&] { bench_support::unchangedFramePass(s.room->view(), frame, kScale); });
  benchmark::DoNotOptimize(s.room->backgroundScrollViews.front()->contentOffset());
}
BENCHMARK(BM_PlantsDidScroll)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HitView(benchmark::State& state) {
  Scene& s = scene();
  auto& plants = s.plants();
  std::vector<plat::Point> points;
  for (int i = 0; i < 256; ++i)
    points.push_back({std::fmod(i * 37.0, kScreen.width), std::fmod(i * 91.0, kScreen.height)});
  size_t i = 0;
  bench_support::alternate(
      state, [&] { benchmark::DoNotOptimize(s.room->hitView(plants, nullptr, points[i++ & 255])); },
      [&] { bench_support::layoutPass(s.room->view()); });
}
BENCHMARK(BM_HitView)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv,
                                      {{"scroll pass and its frame / unchanged frame", "BM_PlantsDidScroll"},
                                       {"hit test / layout pass", "BM_HitView"}});
}
