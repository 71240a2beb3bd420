#pragma once
// The one clock all game code reads. Tests install a ManualClock and advance it through the run loop.
#include <memory>

#include "platform/core/Date.h"

namespace plat {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date now() const = 0;
  // Seconds on a monotonic scale (since the clock started); never goes back.
  virtual double uptime() const = 0;

  static Clock& shared();
  // nullptr restores the system clock.
  static void install(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
 public:
  Date now() const override;
  double uptime() const override;
};

// Real time as from a chosen instant: a run in real time that starts at another date (uptime is the system's).
class ShiftedClock : public SystemClock {
 public:
  explicit ShiftedClock(Date start);
  Date now() const override;

 private:
  double offset_;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(Date start = Date{1'800'000'000});  // a fixed instant in 2027
  Date now() const override;
  double uptime() const override;
  // Moves wall time; uptime is unaffected (like a user changing the device's clock).
  void set(Date date);
  // Moves both wall time and uptime forward. Fires nothing by itself: RunLoop::advance does that.
  void advance(double seconds);

 private:
  Date now_;
  double uptime_ = 0;
};

inline Date now() { return Clock::shared().now(); }

}  // namespace plat
