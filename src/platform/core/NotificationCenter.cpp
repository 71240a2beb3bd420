#include "platform/core/NotificationCenter.h"

#include <atomic>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Dispatch.h"

namespace plat {

// Not in the anonymous namespace: NotificationCenter::State, which the header declares, holds it.
struct NotificationObserver {
  NotificationObserver(std::function<void(const Notification&)> h, Delivery d) : handler(std::move(h)), delivery(d) {}
  std::atomic<bool> active{true};
  std::function<void(const Notification&)> handler;
  Delivery delivery;
};

using ObserverList = std::vector<std::shared_ptr<NotificationObserver>>;

struct NotificationNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct NotificationCenter::State {
  std::mutex mutex;
  // Each name's list is copied on write, so a post only copies a pointer under the lock.
  std::unordered_map<std::string, std::shared_ptr<const ObserverList>, NotificationNameHash, std::equal_to<>> observers;

  void remove(const std::string& name, const NotificationObserver* observer) {
    std::lock_guard lock(mutex);
    auto it = observers.find(name);
    if (it == observers.end()) return;
    auto next = std::make_shared<ObserverList>();
    next->reserve(it->second->size());
    for (const auto& o : *it->second)
      if (o.get() != observer) next->push_back(o);
    if (next->size() == it->second->size()) return;
    if (next->empty())
      observers.erase(it);
    else
      it->second = std::move(next);
  }
};

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::shared() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::post(std::string name, std::any object, Value::Dict userInfo) {
  std::shared_ptr<const ObserverList> list;
  {
    std::lock_guard lock(state_->mutex);
    auto it = state_->observers.find(name);
    if (it == state_->observers.end()) return;
    list = it->second;
  }
  auto note =
      std::make_shared<const Notification>(Notification{std::move(name), std::move(object), std::move(userInfo)});
  const bool onMain = dispatch::isMainThread();
  for (const auto& observer : *list) {
    if (!observer->active.load(std::memory_order_acquire)) continue;
    if (observer->delivery == Delivery::Main && !onMain) {
      dispatch::main([observer, note] {
        if (observer->active.load(std::memory_order_acquire)) observer->handler(*note);
      });
    } else {
      observer->handler(*note);
    }
  }
}

ObserverToken NotificationCenter::observe(std::string name, std::function<void(const Notification&)> handler,
                                          Delivery delivery) {
  if (!handler) return {};
  auto observer = std::make_shared<NotificationObserver>(std::move(handler), delivery);
  {
    std::lock_guard lock(state_->mutex);
    auto& slot = state_->observers[name];
    auto next = std::make_shared<ObserverList>();
    if (slot) {
      next->reserve(slot->size() + 1);
      *next = *slot;
    }
    next->push_back(observer);
    slot = std::move(next);
  }
  return ObserverToken([weakState = std::weak_ptr<State>(state_),
                        weakObserver = std::weak_ptr<NotificationObserver>(observer), name = std::move(name)] {
    auto o = weakObserver.lock();
    if (!o) return;
    o->active.store(false, std::memory_order_release);
    if (auto state = weakState.lock()) state->remove(name, o.get());
  });
}

void NotificationCenter::reset() {
  std::unordered_map<std::string, std::shared_ptr<const ObserverList>, NotificationNameHash, std::equal_to<>> dropped;
  {
    std::lock_guard lock(state_->mutex);
    dropped.swap(state_->observers);
  }
  for (const auto& [name, list] : dropped)
    for (const auto& o : *list) o->active.store(false, std::memory_order_release);
  // The handlers are released here, outside the lock: their captures may own tokens of this centre.
}

}  // namespace plat
