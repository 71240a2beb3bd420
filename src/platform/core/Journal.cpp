#include "platform/core/Journal.h"

#include <deque>
#include <mutex>

#include "platform/core/Clock.h"

namespace plat {

namespace {
struct Store {
  mutable std::mutex mutex;
  std::deque<JournalEntry> entries;
};
Store& journalStore() {
  static Store* s = new Store();  // logging may happen during static destruction
  return *s;
}
}  // namespace

Journal& Journal::shared() {
  static Journal journal;
  return journal;
}

void Journal::record(std::string_view channel, std::string name, Value::Dict args) {
  JournalEntry entry{now(), std::string(channel), std::move(name), std::move(args)};
  Store& s = journalStore();
  std::lock_guard lock(s.mutex);
  if (s.entries.size() >= kCapacity) s.entries.pop_front();
  s.entries.push_back(std::move(entry));
}

std::vector<JournalEntry> Journal::entries(std::string_view channel) const {
  Store& s = journalStore();
  std::lock_guard lock(s.mutex);
  std::vector<JournalEntry> out;
  for (const auto& e : s.entries) {
    if (channel.empty() || e.channel == channel) out.push_back(e);
  }
  return out;
}

size_t Journal::count(std::string_view channel, std::string_view name) const {
  Store& s = journalStore();
  std::lock_guard lock(s.mutex);
  size_t n = 0;
  for (const auto& e : s.entries) {
    if (e.channel == channel && e.name == name) ++n;
  }
  return n;
}

bool Journal::has(std::string_view channel, std::string_view name) const { return count(channel, name) > 0; }

void Journal::clear() {
  Store& s = journalStore();
  std::lock_guard lock(s.mutex);
  s.entries.clear();
}

}  // namespace plat
