#pragma once
// Changes handed on once a stretch of wall-clock time has passed since the first of them, so a burst costs one
// hand-on and what a power cut may lose stays bounded in real time. A test or a fast-forwarded game races the run
// loop's clock ahead of the wall clock: the timer then looks again when, at the pace that clock has kept, the
// stretch will have passed. Main thread; the owner keeps its own lock around these calls and in `check`.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/core/Date.h"

namespace plat {

class Timer;

class WallClockDelay {
 public:
  // `check` runs from the timer, on the main run loop; it takes the owner's lock and asks passed().
  WallClockDelay(double seconds, std::function<void()> check);
  ~WallClockDelay();
  WallClockDelay(const WallClockDelay&) = delete;
  WallClockDelay& operator=(const WallClockDelay&) = delete;

  // A change not yet handed on: the stretch starts at the first one, and the timer is armed unless it is.
  void note();
  // Read from any thread: a flush at exit asks it without the owner's lock.
  bool pending() const { return pending_; }
  // True once the stretch has passed since the first pending change; otherwise the timer is armed again for when it
  // will have. The owner hands the changes on and calls clear().
  bool passed();
  // The changes were handed on (here or by other means); a timer still armed then finds nothing pending.
  void clear() { pending_ = false; }
  // Handing on failed: looked at again a whole stretch of wall-clock time later, the changes still pending.
  void retry();
  void stop();

 private:
  void arm(double seconds);
  void start();  // the stretch starts now

  double seconds_;
  std::function<void()> check_;
  std::atomic<bool> pending_ = false;
  std::chrono::steady_clock::time_point first_;  // wall clock
  Date armedAt_{};                               // the run loop's clock, at the same change
  std::shared_ptr<Timer> timer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the timer's action holds it weakly
};

}  // namespace plat
