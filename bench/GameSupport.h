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
#include "progression/BHSingleLevelAchievement.h"
#include "tutorial/BHTutorialTaskType.h"

#include <chrono>
#include <functional>
#include <string>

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

// A player who has been here before, so that nothing waits to open over the room he stands in: past every lesson
// (those of the first levels, and those that come when something happens: a client missed, a pot cracked, the
// backyard's back sign), today's bonus taken, and every room whose sticker pops up on a first visit visited.
inline void pastEveryGreeting(BHProfile& player) {
  player.setVip2BonusRecieveDate(plat::now());
  for (const BHTutorialTaskType lesson : allCases<BHTutorialTaskType>()) {
    if (lesson != BHTutorialTaskType::None) player.completeTutorialTask(lesson);
  }
  std::string achieved = player.achievements();
  for (auto sticker : {BHSingleLevelAchievement::OpenBackyard, BHSingleLevelAchievement::OpenRV,
                       BHSingleLevelAchievement::OpenLockerRoom, BHSingleLevelAchievement::OpenHashienda})
    achieved += std::string(achieved.empty() ? "" : ",") + std::string(rawValue(sticker));
  player.setAchievements(achieved);
}

// What covers the room the player looks at: a screen or an alert over the rooms (a view of the window above its root
// screen's own), or a lesson's bubble; each named by its identifier. Empty when he sees the room alone.
inline std::string whatCoversTheRoom(const plat::Window& window) {
  std::string covers;
  const auto add = [&](const plat::View& view) {
    if (view.isHidden() || view.alpha() <= 0) return;
    if (!covers.empty()) covers += ", ";
    covers += view.accessibilityId().empty() ? "a view without an identifier" : view.accessibilityId();
  };
  const plat::View* rooms = window.rootViewController() ? window.rootViewController()->viewPtr().get() : nullptr;
  for (const auto& view : window.subviews()) {
    if (view.get() != rooms) add(*view);
  }
  if (const plat::View* bubble = window.find("tutorial.bubble")) add(*bubble);
  return covers;
}

// A room the player leaves alone, watched: the watch starts once nothing has covered the room for `settle` seconds and
// lasts `seconds`. Whatever covers the room at any look during it is kept, a lesson's bubble or an alert that came and
// went again as much as one there at its ends, so that a benchmark knows it measured the room alone.
class RoomWatch {
 public:
  enum class Phase {
    Settling,  // not started yet
    Started,   // this look started it
    Watching,
    Over,  // this look, or one before, ended it
  };
  // Looks during the watch this far apart at most: whatever comes over the room fades in and out over longer, and
  // each look searches the window's views, work the watch would measure with the room's.
  static constexpr double kLookSeconds = 0.25;

  RoomWatch(double settle, double seconds) : settle_(settle), seconds_(seconds) {}

  // Whether to look at the room at `now` (seconds, on any clock): at every chance until the watch starts, then
  // every kLookSeconds and as it ends.
  bool due(double now) const {
    return phase_ == Phase::Settling ||
           (phase_ != Phase::Over && (now - lookedAt_ >= kLookSeconds || now - startedAt_ >= seconds_));
  }

  // A look at the room at `now`, where `covering` covers it (whatCoversTheRoom).
  Phase look(double now, const std::string& covering) {
    if (phase_ == Phase::Over) return phase_;
    lookedAt_ = now;
    if (phase_ == Phase::Settling) {
      if (!covering.empty()) {
        covered_ = covering;
        quietSince_ = -1;
        return phase_;
      }
      if (quietSince_ < 0) quietSince_ = now;
      if (now - quietSince_ < settle_) return phase_;
      covered_.clear();
      startedAt_ = now;
      return phase_ = Phase::Started;
    }
    // Each one named once, in the order they came.
    if (!covering.empty() && (", " + covered_ + ", ").find(", " + covering + ", ") == std::string::npos)
      covered_ += (covered_.empty() ? "" : ", ") + covering;
    return phase_ = now - startedAt_ < seconds_ ? Phase::Watching : Phase::Over;
  }

  // What covered the room during the watch; before it started, what covered the room last. Empty when nothing did.
  const std::string& covered() const { return covered_; }

 private:
  double settle_, seconds_;
  Phase phase_ = Phase::Settling;
  double quietSince_ = -1, startedAt_ = 0, lookedAt_ = 0;
  std::string covered_;
};

// A second of game time at the display's frame clock, a frame drawn into the window's kept `frame` (at the screens'
// benchmarks' scale) whenever the window would draw one: when something changed, or something animating shows a change
// by now. `afterTick` is told after each tick of the clock whether it drew a frame; what it does is not timed.
struct FrameClockSecond {
  int frames = 0;      // those that changed a pixel, as the window presents them
  double seconds = 0;  // wall time of the game's ticks and the frames
};
inline FrameClockSecond frameClockSecond(plat::HeadlessApp& app, plat::RetainedFrame& frame,
                                         const std::function<void(bool drawn)>& afterTick = {}) {
  using Clock = std::chrono::steady_clock;
  plat::Window& window = app.window();
  FrameClockSecond second;
  for (int tick = 0; tick < 60; ++tick) {
    const auto started = Clock::now();
    app.advance(plat::tuning::kFrameSeconds);
    bool drawn = false;
    if (frame.nextVisibleChange() <= plat::now() || window.layer().needsRender() || window.needsLayout()) {
      frame.update(window, kScale);
      drawn = frame.lastWasFull() || !frame.damage().empty();
      second.frames += drawn;
    }
    second.seconds += std::chrono::duration<double>(Clock::now() - started).count();
    if (afterTick) afterTick(drawn);
  }
  return second;
}

}  // namespace bench_support
