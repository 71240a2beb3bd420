#include "platform/core/Subjects.h"

#include "platform/core/Dispatch.h"

namespace plat {

Cancellable& Cancellable::operator=(Cancellable&& other) noexcept {
  if (this != &other) {
    cancel();
    onCancel_ = std::exchange(other.onCancel_, nullptr);
  }
  return *this;
}

void Cancellable::cancel() {
  // Taken out first: the hook may destroy this token (a sink dropping its own subscription).
  auto hook = std::exchange(onCancel_, nullptr);
  if (hook) hook();
}

void Cancellable::storeIn(CancellableSet& set) && { set.insert(std::move(*this)); }

void CancellableSet::insert(Cancellable cancellable) { items_.push_back(std::move(cancellable)); }

void CancellableSet::cancelAll() {
  // Moved out first, so a cancel hook that stores a new subscription here does not disturb the loop.
  auto items = std::move(items_);
  items_.clear();
  items.clear();
}

namespace detail {

void postMain(std::function<void()> task) { dispatch::main(std::move(task)); }

void postMainAfter(double seconds, std::function<void()> task) {
  if (dispatch::isMainThread()) {
    dispatch::mainAfter(seconds, std::move(task));
    return;
  }
  // Timers belong to the main loop: arm it from there.
  dispatch::main([seconds, task = std::move(task)]() mutable { dispatch::mainAfter(seconds, std::move(task)); });
}

}  // namespace detail

}  // namespace plat
