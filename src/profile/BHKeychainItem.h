#pragma once
// The details Sign in with Apple hands the game (user identifier, first and last name, e-mail), one secret-
// store item each, kept outside the profile: they survive new games and never reach the defaults store, a log
// or the backend through this type.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

enum class [[nodiscard]] KeychainError{
    noPassword,              // no item matches
    unexpectedPasswordData,  // an item was found but its data is not UTF-8 text
    unexpectedItemData,
    unhandledError,  // the store failed
};

struct BHKeychainItem {
  static constexpr std::string_view userIdentifier = "userIdentifier";
  static constexpr std::string_view userFirstName = "userFirstName";
  static constexpr std::string_view userLastName = "userLastName";
  static constexpr std::string_view userEmail = "userEmail";

  // The item of an account under the application's service, in no access group.
  explicit BHKeychainItem(std::string_view account);

  std::string service;
  std::optional<std::string> accessGroup;
  std::string account;

  plat::Result<std::string, KeychainError> readItem() const;
  // Replaces the data of an existing item, else adds one. An item whose present data is unreadable is left as
  // it is and its error returned.
  plat::Result<void, KeychainError> saveItem(const std::string& value) const;

  // Sign-out, account deletion and a new game forget the e-mail and the identifier; the names stay.
  static void deleteAppleUser();
  // Saves the value, or removes the item when there is none; a failure is logged (never the value) and
  // otherwise ignored.
  static void saveUserLastName(const std::optional<std::string>& lastName);
  static void saveUserEmail(const std::optional<std::string>& email);
};
