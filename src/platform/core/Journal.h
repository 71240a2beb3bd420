#pragma once
// What was asked of the outside world (sounds, images, notifications, requests...), one entry per request,
// so tests can assert on it. Never holds bodies, keys or tokens. Thread-safe; capped.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace plat {

struct JournalEntry {
  Date time;
  std::string channel;
  std::string name;
  Value::Dict args;
};

class Journal {
 public:
  static Journal& shared();
  static constexpr size_t kCapacity = 10'000;  // oldest entries drop first

  void record(std::string_view channel, std::string name, Value::Dict args = {});
  // All entries, or those of one channel, oldest first.
  std::vector<JournalEntry> entries(std::string_view channel = {}) const;
  bool has(std::string_view channel, std::string_view name) const;
  size_t count(std::string_view channel, std::string_view name) const;
  void clear();
};

}  // namespace plat
