#include "profile/BHKeychainItem.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/services/SecretStore.h"
#include "profile/BHUserProfileStorage.h"

namespace {

using Status = plat::SecretStore::Status;

void saveOrRemove(std::string_view account, const std::optional<std::string>& value) {
  const BHKeychainItem item(account);
  if (!value) {
    plat::SecretStore::shared().remove(item.service, item.account);
    return;
  }
  if (!item.saveItem(*value)) plat::logError("Unable to save " + item.account + " to keychain.");
}

}  // namespace

// The same service as the profile's login tokens: the application's bundle identifier, or its fallback.
BHKeychainItem::BHKeychainItem(std::string_view accountName)
    : service(BHUserProfileStorage::credentialService()), account(accountName) {}

plat::Result<std::string, KeychainError> BHKeychainItem::readItem() const {
  auto found = plat::SecretStore::shared().read(service, account, accessGroup);
  if (!found) return found.error() == Status::NotFound ? KeychainError::noPassword : KeychainError::unhandledError;
  if (!plat::text::isValidUtf8(found->data)) return KeychainError::unexpectedPasswordData;
  return found->data;
}

plat::Result<void, KeychainError> BHKeychainItem::saveItem(const std::string& value) const {
  auto present = readItem();
  if (!present && present.error() != KeychainError::noPassword) return present.error();
  if (plat::SecretStore::shared().save({service, account, accessGroup, value}) != Status::Ok)
    return KeychainError::unhandledError;
  return {};
}

void BHKeychainItem::deleteAppleUser() {
  const std::string service = BHUserProfileStorage::credentialService();
  plat::SecretStore::shared().remove(service, userEmail);
  plat::SecretStore::shared().remove(service, userIdentifier);
}

void BHKeychainItem::saveUserLastName(const std::optional<std::string>& lastName) {
  saveOrRemove(userLastName, lastName);
}

void BHKeychainItem::saveUserEmail(const std::optional<std::string>& email) { saveOrRemove(userEmail, email); }
