// A runner frame in Space with a full road: every layer stepped, the objects and the scenery moving, the skater
// meeting what comes, and the blocks the frame posted drained. Its floor is a second runner, warmed up alike, whose
// frames step the same kind of node tree (actions, physics, contacts) with the game's logic left out.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "platform/core/Defaults.h"
#include "platform/core/RunLoop.h"
#include "platform/scene/Scene.h"
#include "runner/BHSGameScene.h"
#include "runner/BHSObjectsLayer.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A runner whose game logic can be switched off.
class Runner : public BHSGameScene {
 public:
  using BHSGameScene::BHSGameScene;
  bool logic = true;
  void update(double t) override {
    if (logic) BHSGameScene::update(t);
  }
};

struct Road {
  std::shared_ptr<plat::SceneView> view = std::make_shared<plat::SceneView>(plat::Rect(0, 0, 375, 667));
  std::shared_ptr<Runner> scene = std::make_shared<Runner>(plat::Size{375, 667});
  double time = 1;

  explicit Road(bool logic) {
    plat::Defaults::standard().set(BHSObjectsLayer::kTutorialDoneKey, plat::Value(true));
    view->present(scene);
    view->setPaused(true);  // frames come from the benchmark
    scene->enableSpace();
    for (int i = 0; i < 60 * 20; ++i) frame();  // twenty seconds fill the road and its sides
    scene->logic = logic;
  }
  void frame() {
    time += kFrame;
    scene->frame(time, kFrame);
    plat::RunLoop::main().drain();
    scene->currentLives.set(BHSLives::kMax);  // the run goes on whatever the skater meets
  }
};

void BM_RunnerFrame(benchmark::State& state) {
  Road road(true), bare(false);
  bench_support::alternate(
      state, [&] { road.frame(); }, [&] { bare.frame(); });
  const auto& objects = *road.scene->objectsLayer;
  state.counters["objects"] = static_cast<double>(objects.prises.size() + objects.obstacles.size());
}
BENCHMARK(BM_RunnerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(
      argc, argv, {{"runner frame in Space / the same tree stepped without the game", "BM_RunnerFrame"}});
}
