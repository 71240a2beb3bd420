#pragma once
// Publish/subscribe. A subject keeps a list of subscribers and sends values to them; a Publisher is a cheap
// value that subscribes to a subject through a chain of operators; sink() ends the chain and hands back a
// Cancellable that unsubscribes when it is dropped.
//
// Delivery rules every subject follows:
//  - send() delivers synchronously on the sending thread, in subscription order, to a snapshot of the
//    subscribers taken when the send starts. A subscriber cancelled meanwhile (by an earlier sink) is skipped;
//    one added meanwhile waits for the next send. A send from inside a sink is delivered at once, depth first.
//  - The subscriber list is guarded by a mutex that is never held while a sink runs, so sinks may subscribe,
//    cancel and send freely, and any thread may send.
//  - Destroying a subject ends its subscriptions silently (no `finished`); their Cancellables stay valid and
//    cancelling them later does nothing.
//
// Operators that move values in time (receiveOnMain, delay, debounce) deliver on the main run loop. Once a
// subscription is cancelled its sink is never called again, even for deliveries already queued.
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

// The value type of a pure signal: PassthroughSubject<Void>, sent with send() and received with sink([] {...}).
using Void = std::monostate;

class CancellableSet;

// Ends a subscription (or an observation) when cancelled or destroyed. Move-only; cancel() is idempotent and
// safe after the subject, centre or owner on the other side is gone.
class Cancellable {
 public:
  Cancellable() = default;
  // For platform code that hands out its own tokens: onCancel runs at most once.
  explicit Cancellable(std::function<void()> onCancel) : onCancel_(std::move(onCancel)) {}
  Cancellable(Cancellable&& other) noexcept : onCancel_(std::exchange(other.onCancel_, nullptr)) {}
  // Cancels what this held, then takes over other's subscription.
  Cancellable& operator=(Cancellable&& other) noexcept;
  Cancellable(const Cancellable&) = delete;
  Cancellable& operator=(const Cancellable&) = delete;
  ~Cancellable() { cancel(); }

  void cancel();
  // Moves the subscription into set; it lives until the set is cancelled or destroyed.
  void storeIn(CancellableSet& set) &&;

 private:
  std::function<void()> onCancel_;
};

// The subscriptions of one owner (a screen, a manager): all cancelled together when it goes away.
class CancellableSet {
 public:
  CancellableSet() = default;
  CancellableSet(CancellableSet&&) noexcept = default;
  // Cancels what this held.
  CancellableSet& operator=(CancellableSet&&) noexcept = default;
  ~CancellableSet() { cancelAll(); }

  void insert(Cancellable cancellable);
  void cancelAll();
  bool empty() const { return items_.empty(); }

 private:
  std::vector<Cancellable> items_;
};

namespace detail {

// Thin wrappers over dispatch, so this header need not include the run loop.
void postMain(std::function<void()> task);
void postMainAfter(double seconds, std::function<void()> task);

// One stage of a subscription chain. Both functions are always set.
template <class T>
struct Receiver {
  std::function<void(const T&)> value;
  std::function<void()> finished;
};

template <class T>
class SubjectCore {
 public:
  struct Entry {
    explicit Entry(Receiver<T> r) : receiver(std::move(r)) {}
    std::atomic<bool> active{true};
    Receiver<T> receiver;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  SubjectCore() = default;
  explicit SubjectCore(T initial) : current_(std::move(initial)) {}

  // Adds r at the end of the list; a subject with a current value sends it to r at once. A finished subject
  // tells r so at once and keeps nothing.
  static Cancellable subscribe(const std::shared_ptr<SubjectCore>& self, Receiver<T> r) {
    auto entry = std::make_shared<Entry>(std::move(r));
    std::optional<T> initial;
    bool finished;
    {
      std::lock_guard lock(self->mutex_);
      finished = self->finished_;
      if (!finished) {
        auto next = std::make_shared<List>();
        if (self->list_) {
          next->reserve(self->list_->size() + 1);
          *next = *self->list_;
        }
        next->push_back(entry);
        self->list_ = std::move(next);
        if (self->current_) initial = *self->current_;
      }
    }
    if (finished) {
      entry->receiver.finished();
      return {};
    }
    if (initial && entry->active.load(std::memory_order_acquire)) entry->receiver.value(*initial);
    return Cancellable([core = std::weak_ptr<SubjectCore>(self), weakEntry = std::weak_ptr<Entry>(entry)] {
      auto e = weakEntry.lock();
      if (!e) return;
      e->active.store(false, std::memory_order_release);
      if (auto c = core.lock()) c->remove(e.get());
    });
  }

  // Snapshot of the subscribers, or nullptr when there are none or the subject has finished.
  std::shared_ptr<const List> snapshot() {
    std::lock_guard lock(mutex_);
    return finished_ ? nullptr : list_;
  }

  // Stores the value and takes the snapshot under one lock, so a concurrent subscriber sees either the old
  // value and this send, or the new value.
  std::shared_ptr<const List> store(T value) {
    std::lock_guard lock(mutex_);
    if (finished_) return nullptr;
    current_ = std::move(value);
    return list_;
  }

  // Published sends first and stores afterwards.
  void storeOnly(T value) {
    std::lock_guard lock(mutex_);
    current_ = std::move(value);
  }

  static void deliver(const List& list, const T& value) {
    for (const auto& entry : list)
      if (entry->active.load(std::memory_order_acquire)) entry->receiver.value(value);
  }

  void finish() {
    std::shared_ptr<const List> list;
    {
      std::lock_guard lock(mutex_);
      if (finished_) return;
      finished_ = true;
      list = std::move(list_);
      list_ = nullptr;
    }
    if (!list) return;
    for (const auto& entry : *list)
      if (entry->active.exchange(false, std::memory_order_acq_rel)) entry->receiver.finished();
  }

  // The value of a CurrentValueSubject or Published; read on the thread that writes it.
  const T& current() const { return *current_; }

 private:
  static bool contains(const std::shared_ptr<const List>& list, const Entry* entry) {
    if (!list) return false;
    for (const auto& e : *list)
      if (e.get() == entry) return true;
    return false;
  }

  void remove(const Entry* entry) {
    std::lock_guard lock(mutex_);
    if (!contains(list_, entry)) return;
    if (list_->size() == 1) {
      list_ = nullptr;
      return;
    }
    auto next = std::make_shared<List>();
    next->reserve(list_->size() - 1);
    for (const auto& e : *list_)
      if (e.get() != entry) next->push_back(e);
    list_ = std::move(next);
  }

  std::mutex mutex_;
  std::shared_ptr<const List> list_;  // copied on write: a send only copies the pointer
  bool finished_ = false;
  std::optional<T> current_;
};

}  // namespace detail

template <class T>
class Publisher {
 public:
  using Output = T;
  using Subscribe = std::function<Cancellable(detail::Receiver<T>)>;

  // A publisher that never sends anything.
  Publisher() = default;
  explicit Publisher(Subscribe subscribe) : subscribe_(std::make_shared<const Subscribe>(std::move(subscribe))) {}

  // Ends the chain. onFinished runs once when the subject finishes; neither runs after the Cancellable is
  // cancelled or destroyed.
  [[nodiscard]] Cancellable sink(std::function<void(const T&)> onValue, std::function<void()> onFinished = {}) const {
    if (!subscribe_) return {};
    struct State {
      std::atomic<bool> live{true};
      std::function<void(const T&)> onValue;
      std::function<void()> onFinished;
    };
    auto state = std::make_shared<State>();
    state->onValue = std::move(onValue);
    state->onFinished = std::move(onFinished);
    detail::Receiver<T> receiver{[state](const T& v) {
                                   if (state->live.load(std::memory_order_acquire) && state->onValue) state->onValue(v);
                                 },
                                 [state] {
                                   if (state->live.exchange(false, std::memory_order_acq_rel) && state->onFinished)
                                     state->onFinished();
                                 }};
    auto upstream = std::make_shared<Cancellable>((*subscribe_)(std::move(receiver)));
    return Cancellable([state, upstream] {
      state->live.store(false, std::memory_order_release);
      upstream->cancel();
    });
  }

  // Signals: a sink that takes no argument.
  [[nodiscard]] Cancellable sink(std::function<void()> onSignal,
                                 std::function<void()> onFinished = {}) const requires std::same_as<T, Void> {
    return sink(
        [f = std::move(onSignal)](const Void&) {
          if (f) f();
        },
        std::move(onFinished));
  }

  // Every value (and the end) on a later turn of the main run loop, in order, even when sent on the main thread.
  Publisher receiveOnMain() const {
    return lift<T>([](detail::Receiver<T> down) {
      auto d = std::make_shared<const detail::Receiver<T>>(std::move(down));
      return detail::Receiver<T>{[d](const T& v) { detail::postMain([d, v] { d->value(v); }); },
                                 [d] { detail::postMain([d] { d->finished(); }); }};
    });
  }

  // Skips the first n values of each subscription (a current value given on subscribe counts).
  Publisher dropFirst(size_t n = 1) const {
    return lift<T>([n](detail::Receiver<T> down) {
      auto left = std::make_shared<std::atomic<size_t>>(n);
      return detail::Receiver<T>{[left, next = std::move(down.value)](const T& v) {
                                   size_t count = left->load(std::memory_order_relaxed);
                                   while (count > 0)
                                     if (left->compare_exchange_weak(count, count - 1)) return;
                                   next(v);
                                 },
                                 std::move(down.finished)};
    });
  }

  template <class F>
  requires std::predicate<const F&, const T&> Publisher filter(F pred)
  const {
    return lift<T>([pred = std::move(pred)](detail::Receiver<T> down) {
      return detail::Receiver<T>{[pred, next = std::move(down.value)](const T& v) {
                                   if (std::invoke(pred, v)) next(v);
                                 },
                                 std::move(down.finished)};
    });
  }

  template <class F>
  requires std::invocable<const F&, const T&>
  auto map(F f) const {
    using U = std::decay_t<std::invoke_result_t<const F&, const T&>>;
    return lift<U>([f = std::move(f)](detail::Receiver<U> down) {
      return detail::Receiver<T>{[f, next = std::move(down.value)](const T& v) { next(std::invoke(f, v)); },
                                 std::move(down.finished)};
    });
  }

  // Drops a value equal to the one this subscription passed on last.
  Publisher removeDuplicates() const requires std::equality_comparable<T> {
    return lift<T>([](detail::Receiver<T> down) {
      struct Last {
        std::mutex mutex;
        std::optional<T> value;
      };
      auto last = std::make_shared<Last>();
      return detail::Receiver<T>{[last, next = std::move(down.value)](const T& v) {
                                   {
                                     std::lock_guard lock(last->mutex);
                                     if (last->value && *last->value == v) return;
                                     last->value = v;
                                   }
                                   next(v);
                                 },
                                 std::move(down.finished)};
    });
  }

  // Each value `seconds` later on the main run loop's clock; the end too, after the values before it.
  Publisher delay(double seconds) const {
    return lift<T>([seconds](detail::Receiver<T> down) {
      auto d = std::make_shared<const detail::Receiver<T>>(std::move(down));
      return detail::Receiver<T>{[d, seconds](const T& v) { detail::postMainAfter(seconds, [d, v] { d->value(v); }); },
                                 [d, seconds] { detail::postMainAfter(seconds, [d] { d->finished(); }); }};
    });
  }

  // The latest value, once the source has been quiet for `seconds` (main run loop clock). When the source
  // finishes, a value still waiting is delivered on the next main turn, then the end.
  Publisher debounce(double seconds) const {
    return lift<T>([seconds](detail::Receiver<T> down) {
      struct State {
        std::mutex mutex;
        std::optional<T> pending;
        uint64_t generation = 0;
      };
      auto state = std::make_shared<State>();
      auto d = std::make_shared<const detail::Receiver<T>>(std::move(down));
      return detail::Receiver<T>{[state, d, seconds](const T& v) {
                                   uint64_t generation;
                                   {
                                     std::lock_guard lock(state->mutex);
                                     state->pending = v;
                                     generation = ++state->generation;
                                   }
                                   // Each value arms its own timer; only the one of the latest value still finds its
                                   // generation.
                                   detail::postMainAfter(seconds, [state, d, generation] {
                                     std::optional<T> out;
                                     {
                                       std::lock_guard lock(state->mutex);
                                       if (state->generation != generation) return;
                                       out.swap(state->pending);
                                     }
                                     if (out) d->value(*out);
                                   });
                                 },
                                 [state, d] {
                                   detail::postMain([state, d] {
                                     std::optional<T> out;
                                     {
                                       std::lock_guard lock(state->mutex);
                                       ++state->generation;
                                       out.swap(state->pending);
                                     }
                                     if (out) d->value(*out);
                                     d->finished();
                                   });
                                 }};
    });
  }

 private:
  // A publisher whose subscriptions put the stage made by `make` (Receiver<U> -> Receiver<T>) in front of
  // the downstream receiver. Each subscription gets its own stage, so operator state is never shared.
  template <class U, class Make>
  Publisher<U> lift(Make make) const {
    if (!subscribe_) return {};
    return Publisher<U>(
        [up = subscribe_, make = std::move(make)](detail::Receiver<U> down) { return (*up)(make(std::move(down))); });
  }

  std::shared_ptr<const Subscribe> subscribe_;
};

namespace detail {

// Publishers hold their subject weakly: a publisher kept after its subject is gone subscribes to nothing.
template <class T>
Publisher<T> publisherOf(const std::shared_ptr<SubjectCore<T>>& core) {
  return Publisher<T>([weak = std::weak_ptr<SubjectCore<T>>(core)](Receiver<T> r) -> Cancellable {
    if (auto c = weak.lock()) return SubjectCore<T>::subscribe(c, std::move(r));
    return {};
  });
}

}  // namespace detail

// Sends each value to the current subscribers and keeps nothing.
template <class T>
class PassthroughSubject {
 public:
  PassthroughSubject() = default;
  PassthroughSubject(const PassthroughSubject&) = delete;
  PassthroughSubject& operator=(const PassthroughSubject&) = delete;

  void send(const T& value) {
    // Only the snapshot is touched after this line: a sink may destroy the subject.
    if (auto list = core_->snapshot()) detail::SubjectCore<T>::deliver(*list, value);
  }
  void send() requires std::same_as<T, Void> { send(Void{}); }
  // Tells every subscriber once; later sends do nothing and later subscribers are told at once.
  void finish() {
    auto core = core_;  // a `finished` handler may destroy the subject
    core->finish();
  }
  Publisher<T> publisher() const { return publisher_; }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core_ = std::make_shared<detail::SubjectCore<T>>();
  Publisher<T> publisher_ = detail::publisherOf(core_);
};

// Holds a value; a new subscriber receives it at once. send() stores, then delivers.
template <class T>
class CurrentValueSubject {
 public:
  explicit CurrentValueSubject(T initial) : core_(std::make_shared<detail::SubjectCore<T>>(std::move(initial))) {}
  CurrentValueSubject(const CurrentValueSubject&) = delete;
  CurrentValueSubject& operator=(const CurrentValueSubject&) = delete;

  // Read it on the thread that sends.
  const T& value() const { return core_->current(); }
  void send(T value) {
    auto list = core_->store(value);
    if (list) detail::SubjectCore<T>::deliver(*list, value);
  }
  void finish() {
    auto core = core_;  // a `finished` handler may destroy the subject
    core->finish();
  }
  Publisher<T> publisher() const { return publisher_; }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core_;
  Publisher<T> publisher_ = detail::publisherOf(core_);
};

// A property whose changes can be observed. A subscriber receives the current value at once. On set(), the
// subscribers are told BEFORE the new value is stored: inside a sink, get() still answers the old value.
template <class T>
class Published {
 public:
  Published() requires std::default_initializable<T> : Published(T{}) {}
  explicit Published(T initial) : core_(std::make_shared<detail::SubjectCore<T>>(std::move(initial))) {}
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;

  // Read it on the thread that sets.
  const T& get() const { return core_->current(); }
  void set(T value) {
    auto core = core_;  // a sink may destroy this property; the store below then lands in the orphan core
    if (auto list = core->snapshot()) detail::SubjectCore<T>::deliver(*list, value);
    core->storeOnly(std::move(value));
  }
  Publisher<T> publisher() const { return publisher_; }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core_;
  Publisher<T> publisher_ = detail::publisherOf(core_);
};

}  // namespace plat
