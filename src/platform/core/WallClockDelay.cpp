#include "platform/core/WallClockDelay.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

namespace plat {

WallClockDelay::WallClockDelay(double seconds, std::function<void()> check)
    : seconds_(seconds), check_(std::move(check)) {}

WallClockDelay::~WallClockDelay() { stop(); }

void WallClockDelay::note() {
  if (!pending_) {
    pending_ = true;
    start();
  }
  // A run loop that was reset dropped the timer: armed again.
  if (!timer_ || !timer_->isValid()) arm(seconds_);
}

bool WallClockDelay::passed() {
  if (!pending_) return false;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - first_).count();
  if (wall >= seconds_) return true;
  // A day of game time then costs a few looks.
  const double pace = std::max(1.0, (now() - armedAt_) / std::max(wall, 1e-6));
  arm((seconds_ - wall) * pace);
  return false;
}

void WallClockDelay::retry() {
  start();
  arm(seconds_);
}

void WallClockDelay::start() {
  first_ = std::chrono::steady_clock::now();
  armedAt_ = now();
}

void WallClockDelay::stop() {
  if (timer_) timer_->invalidate();
}

void WallClockDelay::arm(double seconds) {
  std::weak_ptr<int> alive = alive_;
  timer_ = Timer::schedule(
      seconds, false,
      [this, alive](Timer&) {
        if (alive.lock()) check_();
      },
      Mode::Common);
}

}  // namespace plat
