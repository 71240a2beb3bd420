#pragma once
// The whole game in a benchmark's process: started by its own delegate as the executable starts it, and put away
// so that the next start is a new one.
#include "BenchSupport.h"
#include "app/BHAppDelegate.h"
#include "app/BHAppWindow.h"
#include "app/BHMainViewController.h"
#include "app/BHResourcesManager.h"
#include "app/BHStoryboards.h"
#include "app/GamePause.h"
#include "common/Testing.h"
#include "platform/core/Clock.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Tuning.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"

namespace bench_support {

// The game's shared state of the last start (the player, the managers and the lessons among them, sounds, pictures,
// ads settings, the delegate, the pause flags) put away, as a new process finds it.
inline void resetGame() { game::testing::reset(); }

// Launches the game in `app` and moves its time on until the root screen has appeared (a new player sees the
// intro comic over it); nullptr when it never came.
inline BHMainViewController* startToRootScreen(plat::HeadlessApp& app) {
  constexpr double kStepSeconds = 0.1;  // the start screen's hand-over and the replace-root fade take a few
  constexpr int kMaxSteps = 100;
  defineStoryboards();
  app.launch(BHAppDelegate::sharedPtr());
  for (int step = 0; step < kMaxSteps; ++step) {
    auto* root = dynamic_cast<BHMainViewController*>(BHAppWindow::shared().rootController().get());
    if (root && root->appearance() == plat::Appearance::Appeared) return root;
    app.advance(kStepSeconds);
  }
  return nullptr;
}

// A second of game time at the display's frame clock, a frame drawn into the window's kept `frame` (at the screens'
// benchmarks' scale) whenever the window would draw one: when something changed, or something animating shows a change
// by now. The frames drawn, and each one's own render time in `frameSeconds`.
inline int frameClockSecond(plat::HeadlessApp& app, plat::RetainedFrame& frame,
                            std::vector<double>* frameSeconds = nullptr) {
  plat::Window& window = app.window();
  int frames = 0;
  for (int tick = 0; tick < 60; ++tick) {
    app.advance(plat::tuning::kFrameSeconds);
    if (frame.nextVisibleChange() <= plat::now() || window.layer().needsRender() || window.needsLayout()) {
      frame.update(window, kScale);
      ++frames;
      if (frameSeconds) frameSeconds->push_back(frame.lastStats().seconds);
    }
  }
  return frames;
}

}  // namespace bench_support
