#include "platform/core/Dispatch.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace plat::dispatch {

namespace {

// Static initialisation runs on the thread that starts the process: that is the main thread.
const std::thread::id gMainThread = std::this_thread::get_id();

std::atomic<BackgroundMode> gMode{BackgroundMode::Threaded};

void runGuarded(const Task& task, std::string_view where) {
  try {
    task();
  } catch (const std::exception& e) {
    logError("dispatch: a task on " + std::string(where) + " threw: " + e.what());
  } catch (...) {
    logError("dispatch: a task on " + std::string(where) + " threw");
  }
}

// Two workers for background work. Qos is accepted for the shape of the calls; the pool is FIFO.
class Pool {
 public:
  static Pool& shared() {
    static Pool pool;
    return pool;
  }

  // False (and the task left with the caller) when no worker could be started, or the pool has stopped.
  bool push(Task& task) {
    {
      std::lock_guard lock(m_);
      if (stopping_ || (workers_.empty() && !start())) return false;
      queue_.push_back(std::move(task));
    }
    cv_.notify_one();
    return true;
  }

  // The tasks running finish; those still queued are dropped.
  void stop() {
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(m_);
      stopping_ = true;
      workers.swap(workers_);
    }
    cv_.notify_all();
    for (auto& worker : workers) worker.join();
  }

  ~Pool() { stop(); }

 private:
  static constexpr int kWorkers = 2;

  bool start() {
    try {
      for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error& e) {
      logError(std::string("dispatch: cannot start background threads: ") + e.what());
    }
    return !workers_.empty();
  }

  void work() {
    for (;;) {
      Task task;
      {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;  // work still queued at exit is dropped
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      runGuarded(task, "the background pool");
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Task> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace

void main(Task task) { RunLoop::main().post(std::move(task)); }

void mainAfter(double seconds, Task task) {
  if (!task) {
    logError("dispatch::mainAfter: empty task ignored");
    return;
  }
  Timer::schedule(
      seconds, false, [task = std::move(task)](Timer&) { task(); }, Mode::Common);
}

void background(Task task, Qos) {
  if (!task) {
    logError("dispatch::background: empty task ignored");
    return;
  }
  if (backgroundMode() == BackgroundMode::Deterministic || !Pool::shared().push(task)) {
    RunLoop::main().postBackground(std::move(task));
  }
}

struct SerialQueue::Impl : std::enable_shared_from_this<SerialQueue::Impl> {
  std::string label;
  std::mutex m;
  std::condition_variable cv;
  std::deque<Task> queue;
  std::thread worker;
  bool stopping = false;

  // The worker holds the Impl, so a queue destroyed from its own thread can let it finish detached.
  bool startLocked() {
    if (worker.joinable()) return true;
    try {
      worker = std::thread([self = shared_from_this()] { self->work(); });
      return true;
    } catch (const std::system_error& e) {
      logError("dispatch: cannot start the thread of queue " + label + ": " + e.what());
      return false;
    }
  }

  void work() {
    for (;;) {
      Task task;
      {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return stopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, and everything queued has run
        task = std::move(queue.front());
        queue.pop_front();
      }
      runGuarded(task, label);
    }
  }

  // The worker runs what is queued and ends; waited for, unless this is the worker itself (destroyed by one of
  // its own tasks), which then finishes the queue on its own.
  void finish() {
    std::thread finishing;
    {
      std::lock_guard lock(m);
      stopping = true;
      finishing = std::move(worker);
    }
    cv.notify_all();
    if (!finishing.joinable()) return;
    if (finishing.get_id() == std::this_thread::get_id()) {
      finishing.detach();
    } else {
      finishing.join();
    }
  }

  void async(Task task) {
    if (!task) {
      logError("dispatch: empty task ignored on queue " + label);
      return;
    }
    if (backgroundMode() == BackgroundMode::Threaded) {
      std::unique_lock lock(m);
      // While the queue is being destroyed its worker is still draining: it takes this one too.
      if (stopping || startLocked()) {
        queue.push_back(std::move(task));
        lock.unlock();
        cv.notify_one();
        return;
      }
    }
    RunLoop::main().postBackground(std::move(task));
  }
};

namespace {

// Every serial queue made, for the process's orderly end: some live for the whole process.
struct LiveQueues {
  std::mutex mutex;
  std::vector<std::weak_ptr<SerialQueue::Impl>> queues;

  static LiveQueues& shared() {
    static auto* live = new LiveQueues();
    return *live;
  }
};

}  // namespace

SerialQueue::SerialQueue(std::string label) : impl_(std::make_shared<Impl>()) {
  impl_->label = std::move(label);
  auto& live = LiveQueues::shared();
  std::lock_guard lock(live.mutex);
  std::erase_if(live.queues, [](const auto& queue) { return queue.expired(); });
  live.queues.push_back(impl_);
}

SerialQueue::~SerialQueue() { impl_->finish(); }

void stopBackground() {
  Pool::shared().stop();
  std::vector<std::weak_ptr<SerialQueue::Impl>> queues;
  {
    auto& live = LiveQueues::shared();
    std::lock_guard lock(live.mutex);
    queues = live.queues;
  }
  for (const auto& queue : queues) {
    if (auto impl = queue.lock()) impl->finish();
  }
}

void SerialQueue::async(Task task) { impl_->async(std::move(task)); }

void SerialQueue::asyncAfter(double seconds, Task task) {
  if (!task) {
    logError("dispatch: empty task ignored on queue " + impl_->label);
    return;
  }
  // Timed by the run loop's clock; a queue that is gone by then drops the task.
  mainAfter(seconds, [weak = std::weak_ptr<Impl>(impl_), task = std::move(task)] {
    if (auto impl = weak.lock()) impl->async(task);
  });
}

const std::string& SerialQueue::label() const { return impl_->label; }

bool isMainThread() { return std::this_thread::get_id() == gMainThread; }

void assertMainThread() {
#ifndef NDEBUG
  if (!isMainThread()) {
    logError("main-thread-only code called from another thread");
    std::abort();
  }
#endif
}

void setBackgroundMode(BackgroundMode mode) { gMode.store(mode); }

BackgroundMode backgroundMode() { return gMode.load(); }

}  // namespace plat::dispatch
