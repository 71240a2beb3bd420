#include "platform/core/Saving.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Dispatch.h"

namespace plat {

namespace {

struct SavingRegistry {
  std::mutex mutex;
  std::map<const void*, std::function<void()>> refusing;  // the writers holding refused writes, with their retry
  std::atomic<bool> anyRefusing = false;                  // read without the lock at every write
  bool retryQueued = false;
  SavingState state;
  std::string place;
  PassthroughSubject<SavingState> changes;

  static SavingRegistry& get() {
    static auto* registry = new SavingRegistry();  // writers report until the process ends
    return *registry;
  }

  // With the mutex held, so the changes reach the main queue in the order they happened.
  void announce(SavingState now) {
    state = now;
    dispatch::main([this, now] { changes.send(now); });
  }
};

}  // namespace

SavingState Saving::state() {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  return registry.state;
}

Publisher<SavingState> Saving::changes() { return SavingRegistry::get().changes.publisher(); }

void Saving::setPlace(std::string place) {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  registry.place = std::move(place);
}

void Saving::refused(const void* writer, const std::string& why, std::function<void()> retry) {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  registry.refusing.insert_or_assign(writer, std::move(retry));
  registry.anyRefusing = true;
  if (registry.state.saving) registry.announce({.saving = false, .failure = why, .place = registry.place});
}

void Saving::written(const void* writer) {
  auto& registry = SavingRegistry::get();
  if (!registry.anyRefusing) return;
  std::lock_guard lock(registry.mutex);
  if (!registry.refusing.erase(writer) || !registry.refusing.empty()) return;
  registry.anyRefusing = false;
  registry.announce({.saving = true, .place = registry.place});
}

void Saving::forget(const void* writer) {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  registry.refusing.erase(writer);
  if (!registry.refusing.empty()) return;
  registry.anyRefusing = false;
  registry.state = {};
}

void Saving::tookWrite() {
  auto& registry = SavingRegistry::get();
  if (!registry.anyRefusing) return;
  std::lock_guard lock(registry.mutex);
  if (registry.retryQueued || registry.refusing.empty()) return;
  registry.retryQueued = true;
  dispatch::main([&registry] {
    std::vector<std::function<void()>> retries;
    {
      std::lock_guard retrying(registry.mutex);
      registry.retryQueued = false;
      for (const auto& [writer, retry] : registry.refusing) retries.push_back(retry);
    }
    for (const auto& retry : retries) retry();
  });
}

}  // namespace plat
