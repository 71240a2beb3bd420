#pragma once
// The typed key-value store behind a profile. The player's own profile keeps its values in the user-defaults
// store (BHUserProfileStorage); a visited friend's lives in memory (BHRemoteProfileStorage). A profile reads
// and writes every key through one of these, so the same profile code serves both.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Defaults.h"
#include "platform/core/Value.h"

// A property-list value: what storages hold and what server profile dictionaries carry.
using ProfileValue = plat::Value;

class BHProfileStorage {
 public:
  virtual ~BHProfileStorage() = default;

  virtual void reset() = 0;
  // The absent value removes the key.
  virtual void setObject(std::optional<ProfileValue> value, std::string_view key) = 0;
  // Writes the key as setObject does, changing the kept value in place where the storage can (see
  // plat::Defaults::edit: `intact` tells `change` that the value is as the last edit by `owner` left it, and
  // `change` may say which elements of the list it changed). Otherwise `change` gets an empty value and builds it
  // whole.
  virtual void editObject(std::string_view key, const void* owner, const plat::Defaults::Change& change);
  virtual void setBool(bool value, std::string_view key) = 0;
  virtual void setInteger(int64_t value, std::string_view key) = 0;
  virtual void setDouble(double value, std::string_view key) = 0;
  // The absent value removes the key.
  virtual void setString(std::optional<std::string> value, std::string_view key) = 0;
  virtual std::optional<ProfileValue> objectForKey(std::string_view key) const = 0;
  virtual bool boolForKey(std::string_view key) const = 0;
  virtual int64_t integerForKey(std::string_view key) const = 0;
  virtual double doubleForKey(std::string_view key) const = 0;
  virtual std::optional<std::string> stringForKey(std::string_view key) const = 0;

  // Login tokens: the player's storage keeps them in the secret store, never in the defaults store or a log,
  // and a friend's storage never takes them from server data.
  static const std::vector<std::string_view>& credentialKeys();
  static bool isCredentialKey(std::string_view key);
};

// Maps each element together with its position (0, 1, ...) and gives the results in order.
template <class T, class F>
auto mapWithIndex(const std::vector<T>& elements, F&& transform) {
  using Out = std::decay_t<std::invoke_result_t<F&, const T&, size_t>>;
  std::vector<Out> out;
  out.reserve(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) out.push_back(transform(elements[i], i));
  return out;
}
