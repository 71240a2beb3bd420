#include "platform/core/Saving.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "platform/core/Dispatch.h"

namespace plat {

namespace {

struct SavingRegistry {
  struct Refusing {
    std::vector<std::filesystem::path> files;
    std::function<void()> retry;
  };

  std::mutex mutex;
  std::map<const void*, Refusing> refusing;            // the writers holding refused writes
  std::vector<std::filesystem::path> lost;             // the files of refused writes whose writer started over
  std::map<std::filesystem::path, std::string> holds;  // what the files described hold
  std::atomic<bool> anyRefusing = false;               // read without the lock at every write
  // The writers that refused, and that held everything again, since the game last held everything.
  std::set<const void*> refusedSinceSaved, writtenSinceSaved;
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

std::vector<Saving::Unwritten> Saving::unwritten() {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  std::vector<std::filesystem::path> files = registry.lost;
  for (const auto& [writer, refusing] : registry.refusing) {
    files.insert(files.end(), refusing.files.begin(), refusing.files.end());
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  std::vector<Unwritten> described;
  for (auto& file : files) {
    auto holds = registry.holds.find(file);
    described.push_back({std::move(file), holds == registry.holds.end() ? std::string() : holds->second});
  }
  return described;
}

void Saving::setPlace(std::string place) {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  registry.place = std::move(place);
}

void Saving::describe(const std::filesystem::path& file, std::string holds) {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  registry.holds.insert_or_assign(file, std::move(holds));
}

bool Saving::refused(const void* writer, std::vector<std::filesystem::path> files, const std::string& why,
                     std::function<void()> retry) {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  registry.refusing.insert_or_assign(writer, SavingRegistry::Refusing{std::move(files), std::move(retry)});
  registry.anyRefusing = true;
  if (registry.state.saving) registry.announce({.saving = false, .failure = why, .place = registry.place});
  return registry.refusedSinceSaved.insert(writer).second;
}

bool Saving::written(const void* writer) {
  auto& registry = SavingRegistry::get();
  if (!registry.anyRefusing) return false;
  std::lock_guard lock(registry.mutex);
  if (!registry.refusing.erase(writer)) return false;
  const bool first = registry.writtenSinceSaved.insert(writer).second;
  if (!registry.refusing.empty()) return first;
  registry.anyRefusing = false;
  if (!registry.lost.empty()) return first;
  registry.refusedSinceSaved.clear();
  registry.writtenSinceSaved.clear();
  registry.announce({.saving = true, .place = registry.place});
  return first;
}

void Saving::forget(const void* writer) {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  auto held = registry.refusing.find(writer);
  if (held == registry.refusing.end()) return;
  registry.lost.insert(registry.lost.end(), held->second.files.begin(), held->second.files.end());
  registry.refusing.erase(held);
  registry.anyRefusing = !registry.refusing.empty();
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
      for (const auto& [writer, refusing] : registry.refusing) retries.push_back(refusing.retry);
    }
    for (const auto& retry : retries) retry();
  });
}

namespace detail {

void forgetRefusedWrites() {
  auto& registry = SavingRegistry::get();
  std::lock_guard lock(registry.mutex);
  registry.refusing.clear();
  registry.lost.clear();
  registry.refusedSinceSaved.clear();
  registry.writtenSinceSaved.clear();
  registry.anyRefusing = false;
  registry.retryQueued = false;
  registry.state = {};
}

}  // namespace detail

}  // namespace plat
