#pragma once
// Reading one entry of a saved object dictionary (a device, a rack, a gift): the value when the entry exists
// with exactly that kind, else none, so a caller can fall back to its default.
#include <optional>
#include <string_view>

#include "platform/core/Value.h"

namespace saved_dictionary {

template <class T>
std::optional<T> entry(const plat::Value::Dict& dictionary, std::string_view key) {
  auto it = dictionary.find(key);
  if (it == dictionary.end()) return std::nullopt;
  if (const T* value = it->second.getIf<T>()) return *value;
  return std::nullopt;
}

}  // namespace saved_dictionary
