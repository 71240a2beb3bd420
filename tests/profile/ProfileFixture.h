#pragma once
// A fresh platform with an in-memory defaults store the test can inspect, and no process-wide profile or shop
// lists before or after the test.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/BHShopConfig.h"
#include "platform/core/Defaults.h"
#include "platform/core/Subjects.h"
#include "profile/BHProfile.h"
#include "profile/BHUserProfileStorage.h"
#include "support/PlatformTest.h"

namespace profile_test {

using Dict = ProfileValue::Dict;
using Array = ProfileValue::Array;

class ProfileFixture : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    plat::Defaults::installBackend(backend);
    BHProfile::resetShared();
    BHUserProfileStorage::ownProfileLevel = nullptr;
    BHShopConfig::resetForTesting();
  }
  void TearDown() override {
    BHShopConfig::resetForTesting();
    BHProfile::resetShared();
    BHUserProfileStorage::ownProfileLevel = nullptr;
    PlatformTest::TearDown();
  }

  // What is really stored in the standard domain, registered values aside.
  Dict stored() const { return backend->load(plat::Defaults::standard().domain()); }
  std::optional<ProfileValue> storedValue(std::string_view key) const {
    Dict all = stored();
    auto it = all.find(key);
    if (it == all.end()) return std::nullopt;
    return it->second;
  }
  void store(std::string_view key, ProfileValue value) { plat::Defaults::standard().set(key, std::move(value)); }

  std::shared_ptr<plat::MemoryDefaultsBackend> backend = std::make_shared<plat::MemoryDefaultsBackend>();
};

// Everything a subject sends while the recorder lives.
template <class T>
class Recorder {
 public:
  explicit Recorder(plat::PassthroughSubject<T>& subject)
      : subscription_(subject.publisher().sink([this](const T& value) { values.push_back(value); })) {}
  std::vector<T> values;

 private:
  plat::Cancellable subscription_;
};

}  // namespace profile_test
