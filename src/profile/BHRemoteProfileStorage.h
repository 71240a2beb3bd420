#pragma once
// A visited friend's profile: an in-memory dictionary built from the friend's server data, never persisted.
// Getters are strict: a value answers only a getter of its own type (an integer read as a double gives 0.0).
#include "profile/BHProfileStorage.h"

class BHRemoteProfileStorage : public BHProfileStorage {
 public:
  // Credential keys in the server data are dropped: another player's login never enters this process's
  // profiles.
  explicit BHRemoteProfileStorage(ProfileValue::Dict dictionary = {});

  const ProfileValue::Dict& dictionary() const { return dictionary_; }

  void reset() override;
  void setObject(std::optional<ProfileValue> value, std::string_view key) override;
  void setBool(bool value, std::string_view key) override;
  void setInteger(int64_t value, std::string_view key) override;
  void setDouble(double value, std::string_view key) override;
  void setString(std::optional<std::string> value, std::string_view key) override;
  std::optional<ProfileValue> objectForKey(std::string_view key) const override;
  bool boolForKey(std::string_view key) const override;
  int64_t integerForKey(std::string_view key) const override;
  double doubleForKey(std::string_view key) const override;
  std::optional<std::string> stringForKey(std::string_view key) const override;

 private:
  template <class T>
  const T* find(std::string_view key) const;

  ProfileValue::Dict dictionary_;
};
