#pragma once
// The runner opened from the root screen, as the game opens it. On a paused view with a quiet road step() plays
// frames by hand, so a test decides what the skater meets; an unpaused view runs its own frames and spawner.
#include <functional>
#include <memory>
#include <string>

#include "app/AppShellFixture.h"
#include "app/ViewHelpers.h"
#include "platform/core/Defaults.h"
#include "platform/scene/Scene.h"
#include "runner/BHSGameScene.h"
#include "runner/BHSGuiLayer.h"
#include "runner/BHSObjectsLayer.h"
#include "runner/BHSPlayer.h"
#include "runner/BHSkatersGameViewController.h"

namespace runner_test {

class RunnerTest : public app_test::AppShellTest {
 protected:
  void open(bool tutorialDone = true, bool paused = true) {
    plat::Defaults::standard().set(BHSObjectsLayer::kTutorialDoneKey, plat::Value(tutorialDone));
    if (!main) main = &mainScreen();
    ::performSegue(*main, BHSegue::OpenSkatersGame);
    app.advance(0.5);
    vc = std::dynamic_pointer_cast<BHSkatersGameViewController>(
        app.topController<BHSkatersGameViewController>()->shared_from_this());
    ASSERT_TRUE(vc);
    scene = vc->scene;
    ASSERT_TRUE(scene);
    view().setPaused(paused);
    if (!paused) return;
    quietRoad();
    step(1);  // the skater lands on the road
  }
  plat::SceneView& view() const { return static_cast<plat::SceneView&>(*vc->viewIfLoaded()); }
  BHSPlayer& player() const { return *scene->playerLayer->player; }

  // Frames of 1/60 s by hand, the clock and its timers moving along.
  void step(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
  }
  // Frames until `done` holds right after one (before the work it posted), at most `seconds` of them.
  bool stepUntil(const std::function<bool()>& done, double seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      time_ += 1.0 / 60;
      scene->frame(time_, 1.0 / 60);
      if (done()) return true;
      app.advance(1.0 / 60);
    }
    return false;
  }
  void frame() {
    time_ += 1.0 / 60;
    scene->frame(time_, 1.0 / 60);
    app.advance(1.0 / 60);
  }
  // The spawner places nothing more, and what it placed is gone.
  void quietRoad() {
    auto& objects = *scene->objectsLayer;
    objects.spawner->currentPattern.assign(10000, ". . .");
    for (auto& prize : objects.prises) prize->removeFromParent();
    for (auto& obstacle : objects.obstacles) obstacle->removeFromParent();
    objects.prises.clear();
    objects.obstacles.clear();
  }
  // A pick-up or hit in the skater's lane, reported as the object does.
  void meet(BHSRoadObjectType type) {
    scene->handleRoadObject(type, player().position().x, 150, 40, 40);
    app.drain();
  }
  // Sprites of the HUD showing that picture.
  int guiSprites(const std::string& picture) const {
    int n = 0;
    for (const auto& child : scene->guiLayer->children()) {
      auto* sprite = dynamic_cast<plat::SpriteNode*>(child.get());
      if (sprite && sprite->texture() && sprite->texture()->name() == picture) ++n;
    }
    return n;
  }

  BHMainViewController* main = nullptr;
  std::shared_ptr<BHSkatersGameViewController> vc;
  std::shared_ptr<BHSGameScene> scene;
  double time_ = 100;
};

}  // namespace runner_test
