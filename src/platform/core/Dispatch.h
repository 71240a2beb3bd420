#pragma once
// Dispatch queues: the main queue (a later turn of the main run loop), a background pool and serial queues.
// In deterministic mode (tests) background work runs on the main thread at the start of the next turn, in order.
#include <functional>
#include <memory>
#include <string>

namespace plat {

using Task = std::function<void()>;

namespace dispatch {

// Any thread; runs on a later main turn, FIFO, in every run-loop mode.
void main(Task task);
// By the clock, in every mode.
void mainAfter(double seconds, Task task);

enum class Qos { UserInitiated, Utility, Background };
void background(Task task, Qos qos = Qos::Background);
// The process's orderly end, before static destruction, so that no worker runs on into exit: the background
// pool's running tasks finish and its workers end (its queued tasks, and any handed to background() later, are
// dropped), then every serial queue runs what it holds and its worker ends (later tasks are dropped).
void stopBackground();

class SerialQueue {
 public:
  explicit SerialQueue(std::string label);
  ~SerialQueue();  // waits for queued work to finish
  void async(Task task);
  void asyncAfter(double seconds, Task task);
  const std::string& label() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

bool isMainThread();
// Debug builds abort when called off the main thread.
void assertMainThread();

enum class BackgroundMode { Threaded, Deterministic };
void setBackgroundMode(BackgroundMode mode);
BackgroundMode backgroundMode();

}  // namespace dispatch

// Wraps fn so that it runs fn(T&) only while the object lives.
template <class T, class F>
auto weakly(const std::shared_ptr<T>& object, F fn) {
  return [weak = std::weak_ptr<T>(object), fn = std::move(fn)](auto&&... args) {
    if (auto strong = weak.lock()) fn(*strong, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace plat
