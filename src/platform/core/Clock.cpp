#include "platform/core/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

namespace plat {

namespace {
// Reading the clock is a plain atomic load of a pointer: it happens many times in every turn of the run loop, and
// a shared_ptr's atomic load takes a lock and two reference-count changes each time. Ownership is kept beside it;
// an installed clock outlives the next install by one, so that a reader on another thread that loaded it just
// before the change does not see it destroyed under it.
struct ClockInstalled {
  std::mutex mutex;
  std::shared_ptr<Clock> current = std::make_shared<SystemClock>();
  std::shared_ptr<Clock> previous;
  std::atomic<Clock*> read{current.get()};
};

// Never destroyed: code that runs while the process exits may still read the time.
ClockInstalled& clockInstalled() {
  static auto* installed = new ClockInstalled;
  return *installed;
}
}  // namespace

Clock& Clock::shared() { return *clockInstalled().read.load(std::memory_order_acquire); }

void Clock::install(std::shared_ptr<Clock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  auto& installed = clockInstalled();
  std::lock_guard lock(installed.mutex);
  installed.read.store(clock.get(), std::memory_order_release);
  installed.previous = std::exchange(installed.current, std::move(clock));
}

Date SystemClock::now() const {
  using namespace std::chrono;
  return Date{duration<double>(system_clock::now().time_since_epoch()).count()};
}

double SystemClock::uptime() const {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

ShiftedClock::ShiftedClock(Date start) : offset_(start - SystemClock::now()) {}
Date ShiftedClock::now() const { return SystemClock::now() + offset_; }

ManualClock::ManualClock(Date start) : now_(start) {}
Date ManualClock::now() const { return now_; }
double ManualClock::uptime() const { return uptime_; }
void ManualClock::set(Date date) { now_ = date; }
void ManualClock::advance(double seconds) {
  if (seconds <= 0) return;
  now_ = now_ + seconds;
  uptime_ += seconds;
}

}  // namespace plat
