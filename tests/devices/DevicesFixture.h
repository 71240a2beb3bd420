#pragma once
// A fresh profile that owns the devices a test names, with helpers to read what the journal recorded.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/BHItem.h"
#include "catalogue/BHSound.h"
#include "devices/BHEdiblesManager.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "support/SoundChecks.h"

namespace devices_test {

class DevicesFixture : public profile_test::ProfileFixture {
 protected:
  static BHEdiblesManager& manager() { return BHEdiblesManager::shared(); }
  // The player owns the items that bring these devices (and only those), as a rebuilt profile finds them.
  static void own(std::initializer_list<DeviceType> types) {
    auto player = BHProfile::user();
    player->setItems(itemsOf(types));
    player->syncDevices();
  }
  // The player visits a friend's farm whose items bring these devices.
  static void visitFarmWith(std::initializer_list<DeviceType> types) {
    auto farm = BHProfile::create(profile_test::Dict{{"kGameId", "friend-1"}}, true);
    farm->setItems(itemsOf(types));
    farm->syncDevices();
    BHProfile::setCurrent(farm);
  }
  static std::set<BHItem> itemsOf(std::initializer_list<DeviceType> types) {
    std::set<BHItem> items;
    for (DeviceType type : types) items.insert(*fromRaw<BHItem>(name(type)));
    return items;
  }
  // The shown profile's device: after a rebuild of the profile it is another object.
  static BHDevice& device(DeviceType type) { return *BHProfile::current()->deviceOfType(type); }
  static int64_t stock(BHEdible edible) {
    const auto& edibles = BHProfile::current()->ediblesContainer->edibles;
    auto it = edibles.find(edible);
    return it == edibles.end() ? 0 : it->second;
  }
  // The player's profile as the next start of the game reads it from the store.
  void rebuildProfile() {
    BHProfile::resetShared();
    BHProfile::user();
    drain();
  }
  static size_t events(std::string_view channel, std::string_view name) { return journal(channel, name).size(); }
  static bool played(BHSound sound) { return testing_support::soundAsked(name(sound)); }
};

}  // namespace devices_test
