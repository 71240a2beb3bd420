#pragma once
// The main run loop: timers, the main queue and (later) display frames, all on one thread and one clock.
// Under a ManualClock, advance() moves time and fires every event at its own instant, in time order.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Date.h"

namespace plat {

// Common covers both Default and Tracking: a Common timer also fires while a scroll view is being dragged.
enum class Mode : uint8_t { Default = 1, Tracking = 2, Common = 3 };

class Timer;

class RunLoop {
 public:
  static RunLoop& main();

  Mode currentMode() const;
  // Scroll views enter tracking while dragging or decelerating; nested calls are counted.
  void enterTracking();
  void leaveTracking();

  // One turn: the due timers of the current mode by fire date, then a snapshot of the main queue (FIFO).
  // Work added during the turn waits for the next one.
  void runTurn();
  // Manual clock only: moves time forward by `seconds`, stopping at each due event to run it at its instant.
  void advance(double seconds);
  // Runs turns until nothing is due now. Reaching maxTurns means something reschedules itself forever:
  // that is logged as an error and the call returns false.
  bool drain(size_t maxTurns = 10'000);
  // Runs turns until pred() holds or `realSeconds` of wall time pass (for work on real threads).
  bool waitUntil(const std::function<bool()>& pred, double realSeconds);

  // Seconds until the earliest timer of the current mode, 0 when main-queue work is waiting,
  // infinity when nothing is scheduled.
  double secondsUntilNextEvent() const;
  // Blocking loop for the real clock: sleeps until the next event or a wake(), until stop().
  void run();
  void stop();
  // Wakes a blocking run() from any thread.
  void wake();

  // Tests: drop every timer and queued task and leave tracking mode.
  void reset();

  struct Impl;

 private:
  RunLoop();
  friend class Timer;
  std::unique_ptr<Impl> impl_;
};

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Action = std::function<void(Timer&)>;
  // Scheduled on the main run loop at now + interval. A repeating timer that fires late fires once and
  // re-aligns to its interval. A 0-second timer fires on the next turn, never inside the current one.
  // The loop keeps the timer alive while it is valid; its action should hold its owner weakly.
  static std::shared_ptr<Timer> schedule(double interval, bool repeats, Action action, Mode mode = Mode::Default,
                                         std::any userInfo = {});

  void invalidate();
  bool isValid() const;
  // Runs the action now; a one-shot timer is then invalidated, a repeating one keeps its schedule.
  void fire();
  Date fireDate() const;
  void setFireDate(Date date);
  double interval() const;
  const std::any& userInfo() const;

  struct State;
  explicit Timer(std::shared_ptr<State> state);

 private:
  std::shared_ptr<State> state_;
};

}  // namespace plat
