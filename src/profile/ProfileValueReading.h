#pragma once
// How a profile and its containers read stored values that may be missing, of another kind, or written by an
// older build or a hostile server: each reader gives what it can read and leaves out the rest, never fails.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/BHProfileStorage.h"

namespace profile_values {

// The text elements of a list (other elements are left out); none when the value is not a list.
std::optional<std::vector<std::string>> stringList(const std::optional<ProfileValue>& value);

// The dictionary elements of a list, in order; none when the value is not a list. An element that is not a
// dictionary gives an empty one, so the positions of the others stay where they were.
std::optional<std::vector<ProfileValue::Dict>> dictionaryList(const std::optional<ProfileValue>& value);

// A dictionary's entries whose values read as integers (or as reals); none when the value is not a dictionary.
std::optional<std::vector<std::pair<std::string, int64_t>>> integerEntries(const std::optional<ProfileValue>& value);
std::optional<std::vector<std::pair<std::string, double>>> realEntries(const std::optional<ProfileValue>& value);
// A dictionary's text entries.
std::optional<std::vector<std::pair<std::string, std::string>>> stringEntries(const std::optional<ProfileValue>& value);

// A decimal integer: an optional "+" or "-", then digits only, within 64 bits.
std::optional<int64_t> parseDecimal(std::string_view text);

// Lists stored as one joined text ("kAchievements", the viewed lists, the best-client log) never hold empty
// elements: splitting skips empty pieces (so "" is the empty list) and joining leaves empty elements out.
std::vector<std::string> splitList(std::string_view text, char separator);
std::string joinList(const std::vector<std::string>& pieces, char separator);

// A map keyed by a catalogue enum, stored as a dictionary keyed by the enum's raw value.
template <class E, class V>
ProfileValue dictionaryByIdentifier(const std::map<E, V>& map) {
  ProfileValue::Dict out;
  for (const auto& [key, value] : map) out.insert_or_assign(std::string(rawValue(key)), value);
  return ProfileValue(std::move(out));
}

// Writes `map` under `key` as dictionaryByIdentifier has it, changing in the stored value only the entries of
// `changed` while it is the one the last edit of `owner` left: a dictionary that grows with every client met is not
// built again for one entry.
template <class E, class V>
void editByIdentifier(BHProfileStorage& storage, std::string_view key, const void* owner, const std::map<E, V>& map,
                      std::initializer_list<E> changed) {
  storage.editObject(key, owner, [&](ProfileValue& value, bool intact, plat::Defaults::ElementChanges&) {
    auto* entries = intact ? value.getIf<ProfileValue::Dict>() : nullptr;
    if (!entries) {
      value = dictionaryByIdentifier(map);
      return;
    }
    for (E entry : changed) entries->insert_or_assign(std::string(rawValue(entry)), map.at(entry));
  });
}

}  // namespace profile_values
