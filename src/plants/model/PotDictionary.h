#pragma once
// Reading and writing the saved dictionary of one pot. A pot dictionary comes from the player's store, from an
// older build or from a friend's server data, so every entry may be missing or of another kind: each reader
// answers its fallback then, and a pot is always made.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "platform/core/Value.h"

namespace pot_dictionary {

using Dict = plat::Value::Dict;

inline const plat::Value* entry(const Dict& dict, std::string_view key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

// A string identifier of a catalogue enum; an unknown identifier or a non-text entry gives the fallback.
template <class E>
E identifier(const Dict& dict, std::string_view key, E fallback) {
  const plat::Value* value = entry(dict, key);
  const auto* text = value ? value->getIf<std::string>() : nullptr;
  if (!text) return fallback;
  return fromRaw<E>(*text).value_or(fallback);
}

// A numbered state; a number that is no state gives the fallback.
template <class E>
E state(const Dict& dict, std::string_view key, E fallback) {
  const plat::Value* value = entry(dict, key);
  auto number = value ? value->bridged<int64_t>() : std::nullopt;
  if (!number) return fallback;
  return fromRaw<E>(*number).value_or(fallback);
}

inline int64_t integer(const Dict& dict, std::string_view key) {
  const plat::Value* value = entry(dict, key);
  return value ? value->bridged<int64_t>().value_or(0) : 0;
}

inline double real(const Dict& dict, std::string_view key) {
  const plat::Value* value = entry(dict, key);
  return value ? value->bridged<double>().value_or(0.0) : 0.0;
}

inline std::optional<bool> optionalFlag(const Dict& dict, std::string_view key) {
  const plat::Value* value = entry(dict, key);
  return value ? value->bridged<bool>() : std::nullopt;
}

inline bool flag(const Dict& dict, std::string_view key) { return optionalFlag(dict, key).value_or(false); }

// The text entries of a list; other elements are skipped.
inline std::vector<std::string> texts(const Dict& dict, std::string_view key) {
  std::vector<std::string> out;
  const plat::Value* value = entry(dict, key);
  const auto* list = value ? value->getIf<plat::Value::Array>() : nullptr;
  if (!list) return out;
  for (const auto& element : *list) {
    if (const auto* text = element.getIf<std::string>()) out.push_back(*text);
  }
  return out;
}

}  // namespace pot_dictionary
