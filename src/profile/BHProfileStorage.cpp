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

void BHProfileStorage::editObject(std::string_view key, const void*,
                                  const std::function<void(ProfileValue& value, bool intact)>& change) {
  ProfileValue value;
  change(value, false);
  setObject(std::move(value), key);
}
