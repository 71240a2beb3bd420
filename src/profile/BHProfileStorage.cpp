#include "profile/BHProfileStorage.h"

const std::vector<std::string_view>& BHProfileStorage::credentialKeys() {
  static const std::vector<std::string_view> keys{"kFBToken", "kAppleToken"};
  return keys;
}

bool BHProfileStorage::isCredentialKey(std::string_view key) {
  for (std::string_view credential : credentialKeys()) {
    if (key == credential) return true;
  }
  return false;
}

void BHProfileStorage::editObject(std::string_view key, const void*, const plat::Defaults::Change& change) {
  ProfileValue value;
  plat::Defaults::ElementChanges changes;
  change(value, false, changes);
  setObject(std::move(value), key);
}
