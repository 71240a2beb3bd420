#include "platform/core/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace plat {

// Every field is guarded by the loop's mutex, except `action` while `firing` > 0 (it is only released once no
// call is running) and the fields that never change after scheduling (interval, repeats, mode, userInfo).
struct Timer::State {
  RunLoop::Impl* loop = nullptr;
  Action action;
  double interval = 0;
  bool repeats = false;
  Mode mode = Mode::Default;
  std::any userInfo;

  // The fire date is anchor + count * interval, so a long run of a repeating timer does not accumulate rounding.
  Date anchor;
  uint64_t count = 0;
  Date fireDate;

  bool valid = true;
  bool paused = false;      // off the timetable, kept in the loop's paused set
  bool scheduled = false;   // present in the loop's timetable under (fireDate, seq)
  uint64_t seq = 0;         // scheduling order: breaks ties and keeps fresh timers out of the running turn
  uint64_t generation = 0;  // bumped by setFireDate
  int firing = 0;           // calls of the action in progress
};

namespace {

constexpr double kMinRepeatInterval = 1e-4;
constexpr auto kRunLoopMaxIdleWait = std::chrono::seconds(1);  // wall-clock jumps are noticed within this
constexpr auto kPollWait = std::chrono::milliseconds(10);

using Key = std::pair<double, uint64_t>;

bool runsIn(Mode timerMode, Mode current) {
  return (static_cast<uint8_t>(timerMode) & static_cast<uint8_t>(current)) != 0;
}

template <class F>
void guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    logError(std::string("run loop: a ") + what + " threw: " + e.what());
  } catch (...) {
    logError(std::string("run loop: a ") + what + " threw");
  }
}

double fireDateOf(const Timer::State& s) {
  if (s.count == 0) return s.anchor.sinceEpoch;  // avoids 0 * infinity
  return s.anchor.sinceEpoch + static_cast<double>(s.count) * s.interval;
}

// Moves a repeating timer to its first instant after `now` on its grid (a late timer skips what it missed).
void scheduleNext(Timer::State& s, Date now) {
  if (std::isinf(s.interval)) {
    s.count = 1;
    s.fireDate = Date{std::numeric_limits<double>::infinity()};
    return;
  }
  uint64_t k = s.count + 1;
  double behind = (now.sinceEpoch - s.anchor.sinceEpoch) / s.interval;
  if (behind > 1e15) {
    s.anchor = now;  // so far behind that the grid means nothing any more
    k = 1;
  } else if (behind >= static_cast<double>(k)) {
    k = static_cast<uint64_t>(std::floor(behind)) + 1;
  }
  s.count = k;
  double next = fireDateOf(s);
  for (int i = 0; i < 3 && !(next > now.sinceEpoch); ++i) {
    ++s.count;
    next = fireDateOf(s);
  }
  if (!(next > now.sinceEpoch)) {  // the interval is below the resolution of dates this large
    s.anchor = now;
    s.count = 1;
    next = now.sinceEpoch + s.interval;
    if (!(next > now.sinceEpoch)) next = std::nextafter(now.sinceEpoch, std::numeric_limits<double>::infinity());
  }
  s.fireDate = Date{next};
}

using Tasks = std::vector<std::function<void()>>;

}  // namespace

struct RunLoop::Impl {
  struct Entry {
    std::shared_ptr<Timer> timer;
    Timer::State* state;
  };

  mutable std::mutex m;
  std::condition_variable cv;
  std::map<Key, Entry> timers;
  std::map<Timer::State*, std::shared_ptr<Timer>> paused;
  // Vectors, not deques: a turn swaps them out into empty ones, which a vector makes without allocating.
  Tasks queue;
  Tasks background;
  uint64_t nextSeq = 1;
  int tracking = 0;
  bool stopRequested = false;
  bool woken = false;
  std::function<void()> wakeHandler;

  Mode modeLocked() const { return tracking > 0 ? Mode::Tracking : Mode::Default; }

  // The key of a timer's next place in `timers`, which it is about to take.
  Key placeLocked(Timer::State& s) {
    s.seq = nextSeq++;
    s.scheduled = true;
    return Key{s.fireDate.sinceEpoch, s.seq};
  }
  void insertLocked(std::shared_ptr<Timer> timer, Timer::State& s) {
    timers.emplace(placeLocked(s), Entry{std::move(timer), &s});
  }

  // The caller releases the returned reference after unlocking: it may be the last one.
  std::shared_ptr<Timer> removeLocked(Timer::State& s) {
    if (s.paused) {
      s.paused = false;
      auto node = paused.extract(&s);
      return node ? std::move(node.mapped()) : nullptr;
    }
    if (!s.scheduled) return nullptr;
    s.scheduled = false;
    auto it = timers.find(Key{s.fireDate.sinceEpoch, s.seq});
    if (it == timers.end()) return nullptr;
    auto timer = std::move(it->second.timer);
    timers.erase(it);
    return timer;
  }

  std::optional<double> nextFireLocked() const {
    Mode mode = modeLocked();
    for (const auto& [key, entry] : timers) {
      if (runsIn(entry.state->mode, mode)) return key.first;
    }
    return std::nullopt;
  }

  bool dueLocked(Date now) const {
    if (!queue.empty() || !background.empty()) return true;
    auto next = nextFireLocked();
    return next && *next <= now.sinceEpoch;
  }

  bool postedLocked() const { return woken || !queue.empty() || !background.empty(); }

  // Something was posted or rescheduled: a front end waiting for its own events must look again.
  void wakeLocked() const {
    if (wakeHandler) wakeHandler();
  }

  void notify() {
    {
      std::lock_guard lock(m);
      woken = true;
      wakeLocked();
    }
    cv.notify_all();
  }

  // The main thread's turns enter and leave these with the lock held, so a day of turns takes it once per turn
  // and once after each timer's action, not again to ask what is due.
  void turn(std::unique_lock<std::mutex>& lock, Date now);
  bool drain(std::unique_lock<std::mutex>& lock, size_t maxTurns);
};

void RunLoop::Impl::turn(std::unique_lock<std::mutex>& lock, Date now) {
  Tasks posted;
  Tasks tasks;
  posted.swap(background);
  tasks.swap(queue);
  const uint64_t turnSeq = nextSeq;
  woken = false;
  if (!posted.empty()) {
    lock.unlock();
    for (auto& task : posted) guarded("background task", task);
    posted.clear();
    lock.lock();
  }

  // The lock is held at the top of each round; a timer's action runs without it.
  for (;;) {
    Mode mode = modeLocked();
    auto it = timers.begin();
    for (; it != timers.end() && it->first.first <= now.sinceEpoch; ++it) {
      // Timers scheduled or rescheduled during this turn wait for the next one.
      if (it->first.second < turnSeq && runsIn(it->second.state->mode, mode)) break;
    }
    if (it == timers.end() || it->first.first > now.sinceEpoch) break;
    std::shared_ptr<Timer> timer;
    auto entry = timers.extract(it);
    Timer::State* s = entry.mapped().state;
    s->scheduled = false;
    if (s->repeats) {
      // A repeating timer goes back in its own node: a fire allocates nothing.
      timer = entry.mapped().timer;
      scheduleNext(*s, now);
      entry.key() = placeLocked(*s);
      timers.insert(std::move(entry));
    } else {
      timer = std::move(entry.mapped().timer);
    }
    const uint64_t generation = s->generation;
    ++s->firing;
    lock.unlock();
    guarded("timer action", [&] { s->action(*timer); });
    std::function<void(Timer&)> released;
    lock.lock();
    --s->firing;
    if (!s->repeats && s->valid && s->generation == generation) s->valid = false;
    if (!s->valid && s->firing == 0) released = std::move(s->action);
    if (released || timer.use_count() == 1) {
      // What the release destroys runs without the lock, before the next timer is chosen.
      lock.unlock();
      released = nullptr;
      timer.reset();
      lock.lock();
    }
  }

  if (!tasks.empty()) {
    lock.unlock();
    for (auto& task : tasks) guarded("main-queue task", task);
    tasks.clear();  // their captures are released without the lock too
    lock.lock();
  }
}

bool RunLoop::Impl::drain(std::unique_lock<std::mutex>& lock, size_t maxTurns) {
  for (size_t turns = 0;; ++turns) {
    const Date now = plat::now();
    if (!dueLocked(now)) return true;
    if (turns >= maxTurns) {
      lock.unlock();
      logError("RunLoop::drain: still busy after " + std::to_string(maxTurns) +
               " turns; something reschedules itself forever");
      lock.lock();
      return false;
    }
    turn(lock, now);
  }
}

RunLoop::RunLoop() : impl_(std::make_unique<Impl>()) {}

RunLoop& RunLoop::main() {
  // Never destroyed: worker threads may still post to it while the process exits.
  static RunLoop* loop = new RunLoop();
  return *loop;
}

Mode RunLoop::currentMode() const {
  std::lock_guard lock(impl_->m);
  return impl_->modeLocked();
}

void RunLoop::enterTracking() {
  std::lock_guard lock(impl_->m);
  ++impl_->tracking;
}

void RunLoop::leaveTracking() {
  bool unbalanced = false;
  {
    std::lock_guard lock(impl_->m);
    if (impl_->tracking > 0) {
      --impl_->tracking;
    } else {
      unbalanced = true;
    }
  }
  if (unbalanced) {
    logWarning("RunLoop::leaveTracking without enterTracking");
    return;
  }
  impl_->notify();  // Default-mode timers may be due now
}

void RunLoop::runTurn() {
  const Date now = plat::now();
  std::unique_lock lock(impl_->m);
  impl_->turn(lock, now);
}

void RunLoop::advance(double seconds) {
  auto* clock = dynamic_cast<ManualClock*>(&Clock::shared());
  if (!clock) {
    logError("RunLoop::advance needs the manual clock; nothing was run");
    return;
  }
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    logError("RunLoop::advance: the step must be a finite number of seconds >= 0, got " + std::to_string(seconds));
    return;
  }
  const Date end = clock->now() + seconds;
  std::unique_lock lock(impl_->m);
  for (;;) {
    if (!impl_->drain(lock, kMaxDrainTurns)) return;
    std::optional<double> next = impl_->nextFireLocked();
    if (!next || !(*next <= end.sinceEpoch)) break;
    double step = *next - clock->now().sinceEpoch;
    if (step > 0) clock->advance(step);
  }
  double rest = end - clock->now();
  if (rest > 0) clock->advance(rest);
  impl_->drain(lock, kMaxDrainTurns);
}

bool RunLoop::drain(size_t maxTurns) {
  std::unique_lock lock(impl_->m);
  return impl_->drain(lock, maxTurns);
}

bool RunLoop::waitUntil(const std::function<bool()>& pred, double realSeconds) {
  using namespace std::chrono;
  if (!pred) {
    logError("RunLoop::waitUntil without a condition");
    return false;
  }
  if (!(realSeconds > 0)) realSeconds = 0;
  realSeconds = std::min(realSeconds, 1e6);
  const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(realSeconds));
  for (;;) {
    if (pred()) return true;
    runTurn();
    if (pred()) return true;
    std::unique_lock lock(impl_->m);
    Date now = plat::now();
    if (impl_->dueLocked(now)) continue;
    auto wallNow = steady_clock::now();
    if (wallNow >= deadline) {
      lock.unlock();
      return pred();
    }
    // Short waits: the condition may turn true on another thread without anything being posted here.
    auto until = std::min(deadline, wallNow + kPollWait);
    if (auto next = impl_->nextFireLocked()) {
      double s = std::max(0.0, *next - now.sinceEpoch);
      if (s < duration<double>(kPollWait).count()) {
        until = std::min(until, wallNow + duration_cast<steady_clock::duration>(duration<double>(s)));
      }
    }
    impl_->cv.wait_until(lock, until, [&] { return impl_->postedLocked(); });
    impl_->woken = false;
  }
}

double RunLoop::secondsUntilNextEvent() const {
  std::lock_guard lock(impl_->m);
  if (!impl_->queue.empty() || !impl_->background.empty()) return 0;
  auto next = impl_->nextFireLocked();
  if (!next) return std::numeric_limits<double>::infinity();
  return std::max(0.0, *next - plat::now().sinceEpoch);
}

void RunLoop::run() {
  using namespace std::chrono;
  for (;;) {
    runTurn();
    std::unique_lock lock(impl_->m);
    if (impl_->stopRequested) {
      impl_->stopRequested = false;
      return;
    }
    Date now = plat::now();
    if (impl_->dueLocked(now)) continue;
    auto wait = duration_cast<steady_clock::duration>(kRunLoopMaxIdleWait);
    if (auto next = impl_->nextFireLocked()) {
      double s = std::max(0.0, *next - now.sinceEpoch);
      if (s < duration<double>(kRunLoopMaxIdleWait).count())
        wait = duration_cast<steady_clock::duration>(duration<double>(s));
    }
    impl_->cv.wait_for(lock, wait, [&] { return impl_->stopRequested || impl_->postedLocked(); });
    impl_->woken = false;
  }
}

void RunLoop::stop() {
  {
    std::lock_guard lock(impl_->m);
    impl_->stopRequested = true;
  }
  impl_->cv.notify_all();
}

void RunLoop::wake() { impl_->notify(); }

void RunLoop::setWakeHandler(std::function<void()> handler) {
  std::lock_guard lock(impl_->m);
  impl_->wakeHandler = std::move(handler);
}

void RunLoop::post(std::function<void()> task) {
  if (!task) {
    logError("RunLoop::post: empty task ignored");
    return;
  }
  {
    std::lock_guard lock(impl_->m);
    impl_->queue.push_back(std::move(task));
    impl_->wakeLocked();
  }
  impl_->cv.notify_all();
}

void RunLoop::postBackground(std::function<void()> task) {
  if (!task) {
    logError("RunLoop::postBackground: empty task ignored");
    return;
  }
  {
    std::lock_guard lock(impl_->m);
    impl_->background.push_back(std::move(task));
    impl_->wakeLocked();
  }
  impl_->cv.notify_all();
}

void RunLoop::reset() {
  std::map<Key, Impl::Entry> timers;
  std::map<Timer::State*, std::shared_ptr<Timer>> paused;
  Tasks queue;
  Tasks background;
  std::vector<std::function<void(Timer&)>> actions;
  {
    std::lock_guard lock(impl_->m);
    timers.swap(impl_->timers);
    paused.swap(impl_->paused);
    for (auto& [state, timer] : paused)
      timers.emplace(Key{state->fireDate.sinceEpoch, state->seq}, Impl::Entry{timer, state});
    queue.swap(impl_->queue);
    background.swap(impl_->background);
    impl_->tracking = 0;
    impl_->stopRequested = false;
    impl_->woken = false;
    for (auto& [key, entry] : timers) {
      entry.state->valid = false;
      entry.state->scheduled = false;
      entry.state->paused = false;
      if (entry.state->firing == 0) actions.push_back(std::move(entry.state->action));
    }
  }
  // Everything is released here, unlocked: the actions' captures may schedule or cancel in their destructors.
}

// ---- Timer ----

Timer::Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}

std::shared_ptr<Timer> Timer::schedule(double interval, bool repeats, Action action, Mode mode, std::any userInfo) {
  auto s = std::make_shared<State>();
  RunLoop::Impl& im = *RunLoop::main().impl_;
  s->loop = &im;
  if (!(interval >= 0)) interval = 0;
  if (repeats && interval < kMinRepeatInterval) interval = kMinRepeatInterval;
  s->interval = interval;
  s->repeats = repeats;
  s->mode = (static_cast<uint8_t>(mode) & 3) ? static_cast<Mode>(static_cast<uint8_t>(mode) & 3) : Mode::Default;
  s->userInfo = std::move(userInfo);
  s->anchor = plat::now();
  s->count = interval > 0 ? 1 : 0;
  s->fireDate = Date{fireDateOf(*s)};
  auto timer = std::make_shared<Timer>(s);
  if (!action) {
    logError("Timer::schedule: empty action; the timer is invalid");
    s->valid = false;
    return timer;
  }
  s->action = std::move(action);
  {
    std::lock_guard lock(im.m);
    im.insertLocked(timer, *s);
    im.wakeLocked();
  }
  im.cv.notify_all();  // a blocking run() may need to wake earlier
  return timer;
}

void Timer::invalidate() {
  if (!state_ || !state_->loop) return;
  RunLoop::Impl& im = *state_->loop;
  std::shared_ptr<Timer> held;  // released last: it may be the last owner of *this
  Action released;
  {
    std::lock_guard lock(im.m);
    if (!state_->valid) return;
    state_->valid = false;
    held = im.removeLocked(*state_);
    if (state_->firing == 0) released = std::move(state_->action);
  }
}

bool Timer::isValid() const {
  if (!state_ || !state_->loop) return false;
  std::lock_guard lock(state_->loop->m);
  return state_->valid;
}

void Timer::fire() {
  if (!state_ || !state_->loop) return;
  RunLoop::Impl& im = *state_->loop;
  std::shared_ptr<Timer> keep = weak_from_this().lock();
  std::shared_ptr<State> state = state_;
  uint64_t generation = 0;
  {
    std::lock_guard lock(im.m);
    if (!state->valid) return;
    ++state->firing;
    generation = state->generation;
  }
  guarded("timer action", [&] { state->action(*this); });
  std::shared_ptr<Timer> held;
  Action released;
  {
    std::lock_guard lock(im.m);
    --state->firing;
    if (!state->repeats && state->valid && state->generation == generation) {
      state->valid = false;
      held = im.removeLocked(*state);
    }
    if (!state->valid && state->firing == 0) released = std::move(state->action);
  }
}

Date Timer::fireDate() const {
  if (!state_ || !state_->loop) return Date{};
  std::lock_guard lock(state_->loop->m);
  return state_->fireDate;
}

void Timer::setFireDate(Date date) {
  if (!state_ || !state_->loop) return;
  if (std::isnan(date.sinceEpoch)) {
    logError("Timer::setFireDate: not a date; the timer keeps its schedule");
    return;
  }
  RunLoop::Impl& im = *state_->loop;
  std::shared_ptr<Timer> self = weak_from_this().lock();
  if (!self) {
    logError("Timer::setFireDate: a timer not made by Timer::schedule cannot be scheduled");
    return;
  }
  std::shared_ptr<Timer> held;
  {
    std::lock_guard lock(im.m);
    if (!state_->valid) return;
    state_->anchor = date;
    state_->count = 0;
    ++state_->generation;
    if (state_->paused) {
      state_->fireDate = date;
      return;
    }
    held = im.removeLocked(*state_);
    state_->fireDate = date;
    im.insertLocked(std::move(self), *state_);
    im.wakeLocked();
  }
  im.cv.notify_all();
}

void Timer::pause() {
  if (!state_ || !state_->loop) return;
  RunLoop::Impl& im = *state_->loop;
  std::lock_guard lock(im.m);
  if (!state_->valid || state_->paused) return;
  // Not in the timetable: a one-shot timer inside its own last call, which has nothing left to wait for.
  std::shared_ptr<Timer> timer = im.removeLocked(*state_);
  if (!timer) return;
  state_->paused = true;
  im.paused.emplace(state_.get(), std::move(timer));
}

void Timer::resume() {
  if (!state_ || !state_->loop) return;
  RunLoop::Impl& im = *state_->loop;
  {
    std::lock_guard lock(im.m);
    if (!state_->paused) return;
    auto node = im.paused.extract(state_.get());
    state_->paused = false;
    // Under a new sequence number: due now, it waits for the next turn.
    im.insertLocked(std::move(node.mapped()), *state_);
    im.wakeLocked();
  }
  im.cv.notify_all();
}

bool Timer::isPaused() const {
  if (!state_ || !state_->loop) return false;
  std::lock_guard lock(state_->loop->m);
  return state_->paused;
}

double Timer::interval() const { return state_ ? state_->interval : 0; }

const std::any& Timer::userInfo() const {
  static const std::any kNone;
  return state_ ? state_->userInfo : kNone;
}

}  // namespace plat
