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

  // One turn: deterministic background work posted before it, the due timers of the current mode by fire date,
  // then a snapshot of the main queue (FIFO). Work added during the turn waits for the next one. Main thread.
  void runTurn();
  // Manual clock only: moves time forward by `seconds`, stopping at each due event to run it at its instant.
  void advance(double seconds);
  // Runs turns until nothing is due now. Reaching maxTurns means something reschedules itself forever:
  // that is logged as an error and the call returns false.
  static constexpr size_t kMaxDrainTurns = 10'000;
  bool drain(size_t maxTurns = kMaxDrainTurns);
  // Runs turns until pred() holds or `realSeconds` of wall time pass (for work on real threads).
  bool waitUntil(const std::function<bool()>& pred, double realSeconds);

  // Seconds until the earliest timer of the current mode, 0 when main-queue work is waiting,
  // infinity when nothing is scheduled.
  double secondsUntilNextEvent() const;
  // Blocking loop for the real clock: sleeps until the next event or a wake(), until stop().
  void run();
  // Any thread or a callback. A stop() while run() is not running is remembered: the next run() returns after one
  // turn. reset() forgets it.
  void stop();
  // Wakes a blocking run() from any thread.
  void wake();
  // For a front end that sleeps in its own event wait instead of run(): called, from whichever thread does it,
  // whenever work is posted, a timer is scheduled or wake() is called. It runs with the loop's lock held, so it
  // must only signal (never call back into the loop). Empty: none.
  void setWakeHandler(std::function<void()> handler);

  // Any thread: queues work for a later turn (FIFO, every mode) and wakes a blocking run(). dispatch::main uses it.
  void post(std::function<void()> task);
  // Any thread: work that runs at the start of the next turn, before the timers, FIFO. Deterministic background
  // work (dispatch::background, serial queues) goes here.
  void postBackground(std::function<void()> task);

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
  // Repeating intervals below 0.1 ms become 0.1 ms; a negative or NaN interval counts as 0; an empty action
  // gives a timer that is already invalid.
  // The loop keeps the timer alive while it is valid; its action should hold its owner weakly.
  // Dropping the returned handle does NOT cancel the timer: keep it and call invalidate() to stop it.
  static std::shared_ptr<Timer> schedule(double interval, bool repeats, Action action, Mode mode = Mode::Default,
                                         std::any userInfo = {});

  // Stops the timer for good and releases its action (after the current call when invoked from inside it).
  void invalidate();
  // True until invalidated; a one-shot timer stays valid while its action runs and turns invalid after.
  bool isValid() const;
  // Runs the action now; a one-shot timer is then invalidated, a repeating one keeps its schedule.
  void fire();
  Date fireDate() const;
  // Reschedules a valid timer (a repeating one continues every interval from there). A one-shot timer that
  // calls this from its own action stays scheduled. A paused timer takes the date and stays paused.
  void setFireDate(Date date);
  // Takes a scheduled timer off the timetable without ending it (the loop still keeps it alive). resume() puts
  // it back: what fell due meanwhile fires once on the next turn and a repeating timer then re-aligns to its
  // interval, as a late timer does; what is not due yet keeps its fire date. A one-shot timer inside its own
  // call is not paused: it is spent when the call returns.
  void pause();
  void resume();
  bool isPaused() const;
  double interval() const;
  const std::any& userInfo() const;

  struct State;
  explicit Timer(std::shared_ptr<State> state);

 private:
  std::shared_ptr<State> state_;
};

}  // namespace plat
