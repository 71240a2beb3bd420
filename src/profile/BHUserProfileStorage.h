#pragma once
// The player's own profile storage: every value lives in the standard user-defaults store and every write is
// flushed before the setter returns. It also owns the identity of a game ("kGameId", "kCreateDate"), the
// registered values of a fresh game, the merge of a server copy into the local store, and the new-game reset
// that keeps the device's own keys.
//
// Login tokens (BHProfileStorage::credentialKeys) never reach the defaults store: their getters and setters go
// to plat::SecretStore::shared() (service: the bundle identifier, account: the key), a server copy never
// writes them, and reset() forgets them with the rest of the game.
#include <functional>
#include <span>

#include "profile/BHProfileStorage.h"

class BHUserProfileStorage : public BHProfileStorage {
 public:
  // How a kept key is read before a merge or reset and written back after it.
  enum class KeptAs {
    OptionalString,  // absent removes the key
    Value,           // as stored; absent removes the key
    Bool,            // false when absent; always written
    Double,          // 0.0 when absent; always written
  };
  struct KeptKey {
    std::string_view key;
    KeptAs as;
    bool keptByMerge;  // every kept key is kept by reset()
  };

  // Values a fresh game reads for keys that hold nothing; registered, never stored.
  static const ProfileValue::Dict& registeredDefaults();
  // Keys of the device rather than of a game: a server merge (those marked) and reset() keep them.
  static std::span<const KeptKey> keptKeys();

  // Registers the defaults, gives a first run its game id and creation date, and merges a server copy of the
  // profile when one is given; the device's kept keys survive the merge.
  explicit BHUserProfileStorage(std::optional<ProfileValue::Dict> server = std::nullopt);

  // A new game: every stored value goes but the kept keys, and a new game id and creation date are made.
  void reset() override;
  void setObject(std::optional<ProfileValue> value, std::string_view key) override;
  void editObject(std::string_view key, const void* owner, const plat::Defaults::Change& change) override;
  void setBool(bool value, std::string_view key) override;
  void setInteger(int64_t value, std::string_view key) override;
  void setDouble(double value, std::string_view key) override;
  void setString(std::optional<std::string> value, std::string_view key) override;
  // Stored value, else registered value, else absent; the scalar getters convert as the defaults store does.
  std::optional<ProfileValue> objectForKey(std::string_view key) const override;
  bool boolForKey(std::string_view key) const override;
  int64_t integerForKey(std::string_view key) const override;
  double doubleForKey(std::string_view key) const override;
  std::optional<std::string> stringForKey(std::string_view key) const override;

  // The secret-store service credentials are kept under.
  static std::string credentialService();
};
