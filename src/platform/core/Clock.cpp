#include "platform/core/Clock.h"

#include <atomic>
#include <chrono>

namespace plat {

namespace {
std::shared_ptr<Clock>& clockInstalled() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

Clock& Clock::shared() { return *std::atomic_load(&clockInstalled()); }

void Clock::install(std::shared_ptr<Clock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  std::atomic_store(&clockInstalled(), std::move(clock));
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
