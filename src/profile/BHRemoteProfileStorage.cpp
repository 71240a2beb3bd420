#include "profile/BHRemoteProfileStorage.h"

#include <utility>

BHRemoteProfileStorage::BHRemoteProfileStorage(ProfileValue::Dict dictionary) : dictionary_(std::move(dictionary)) {
  for (std::string_view key : credentialKeys()) {
    if (auto it = dictionary_.find(key); it != dictionary_.end()) dictionary_.erase(it);
  }
}

void BHRemoteProfileStorage::reset() { dictionary_.clear(); }

void BHRemoteProfileStorage::setObject(std::optional<ProfileValue> value, std::string_view key) {
  if (!value) {
    if (auto it = dictionary_.find(key); it != dictionary_.end()) dictionary_.erase(it);
    return;
  }
  dictionary_.insert_or_assign(std::string(key), std::move(*value));
}

void BHRemoteProfileStorage::setBool(bool value, std::string_view key) { setObject(ProfileValue(value), key); }

void BHRemoteProfileStorage::setInteger(int64_t value, std::string_view key) {
  setObject(ProfileValue(static_cast<long long>(value)), key);
}

void BHRemoteProfileStorage::setDouble(double value, std::string_view key) { setObject(ProfileValue(value), key); }

void BHRemoteProfileStorage::setString(std::optional<std::string> value, std::string_view key) {
  if (!value) return setObject(std::nullopt, key);
  setObject(ProfileValue(std::move(*value)), key);
}

template <class T>
const T* BHRemoteProfileStorage::find(std::string_view key) const {
  auto it = dictionary_.find(key);
  return it == dictionary_.end() ? nullptr : it->second.getIf<T>();
}

std::optional<ProfileValue> BHRemoteProfileStorage::objectForKey(std::string_view key) const {
  auto it = dictionary_.find(key);
  if (it == dictionary_.end()) return std::nullopt;
  return it->second;
}

bool BHRemoteProfileStorage::boolForKey(std::string_view key) const {
  const bool* value = find<bool>(key);
  return value && *value;
}

int64_t BHRemoteProfileStorage::integerForKey(std::string_view key) const {
  const int64_t* value = find<int64_t>(key);
  return value ? *value : 0;
}

double BHRemoteProfileStorage::doubleForKey(std::string_view key) const {
  const double* value = find<double>(key);
  return value ? *value : 0.0;
}

std::optional<std::string> BHRemoteProfileStorage::stringForKey(std::string_view key) const {
  const std::string* value = find<std::string>(key);
  if (!value) return std::nullopt;
  return *value;
}
