#include "profile/containers/BHEdiblesContainer.h"

#include <algorithm>

#include "devices/BHDeviceEffects.h"
#include "platform/core/Saturating.h"
#include "profile/ProfileValueReading.h"

namespace {

// The products a client who leaves unserved takes with him.
constexpr BHEdible kRoomProducts[] = {BHEdible::blunt,    BHEdible::rosin,     BHEdible::spacecake, BHEdible::wax,
                                      BHEdible::tincture, BHEdible::chocolate, BHEdible::crystal};

ProfileValue storedEdibles(const std::map<BHEdible, int64_t>& edibles) {
  return profile_values::dictionaryByIdentifier(edibles);
}

}  // namespace

void BHProfile::loadDevices() {
  auto stored = profile_values::dictionaryList(storage().objectForKey("kDevices"));
  if (!stored) return;
  std::vector<std::shared_ptr<BHDevice>> devices;
  for (const auto& dictionary : *stored) {
    if (auto device = BHDevice::fromDictionary(dictionary)) devices.push_back(std::move(device));
  }
  ediblesContainer->devices = std::move(devices);
  deviceEffects().send(device_effect::DevicesTimer{1});
}

void BHProfile::syncDevices() {
  auto& devices = ediblesContainer->devices;
  for (DeviceType type : allCases<DeviceType>()) {
    auto item = fromRaw<BHItem>(::name(type));
    if (item && _items.contains(*item)) {
      if (!deviceOfType(type)) devices.push_back(std::make_shared<BHDevice>(type));
    } else {
      std::erase_if(devices, [type](const auto& device) { return device->type == type; });
    }
  }
  saveDevices();
}

void BHProfile::saveDevices() {
  ProfileValue::Array list;
  for (const auto& device : ediblesContainer->devices) list.emplace_back(device->dictionary());
  storage().setObject(ProfileValue(std::move(list)), "kDevices");
  deviceEffects().send(device_effect::DevicesChanged{});
}

std::shared_ptr<BHDevice> BHProfile::deviceOfType(DeviceType type) const {
  const auto& devices = ediblesContainer->devices;
  auto it = std::find_if(devices.begin(), devices.end(), [type](const auto& device) { return device->type == type; });
  return it == devices.end() ? nullptr : *it;
}

void BHProfile::loadEdibles() {
  auto entries = profile_values::integerEntries(storage().objectForKey("kEdibles"));
  if (!entries) return;
  std::map<BHEdible, int64_t> edibles;
  for (const auto& [key, count] : *entries) {
    if (auto edible = fromRaw<BHEdible>(key)) edibles.insert_or_assign(*edible, count);
  }
  ediblesContainer->edibles = std::move(edibles);
}

void BHProfile::addEdible(BHEdible edible, int64_t count) {
  auto& edibles = ediblesContainer->edibles;
  auto it = edibles.find(edible);
  const int64_t sum = plat::saturatingSum(it == edibles.end() ? 0 : it->second, count);
  if (sum < 1) {
    edibles.erase(edible);
  } else {
    edibles.insert_or_assign(edible, sum);
  }
  storage().setObject(storedEdibles(edibles), "kEdibles");
  profileSubject().send(shared_from_this());
}

bool BHProfile::hasEdible(BHEdible edible, int64_t count) const {
  auto it = ediblesContainer->edibles.find(edible);
  return it != ediblesContainer->edibles.end() && it->second >= count;
}

int64_t BHProfile::confiscateEdibles() {
  int64_t taken = 0;
  for (BHEdible edible : kRoomProducts) {
    auto it = ediblesContainer->edibles.find(edible);
    if (it == ediblesContainer->edibles.end()) continue;
    const int64_t count = it->second;
    const int64_t lost = count < 4 ? count : count / 2;
    addEdible(edible, -lost);
    taken = plat::saturatingSum(taken, lost);
  }
  storage().setObject(storedEdibles(ediblesContainer->edibles), "kEdibles");
  profileSubject().send(shared_from_this());
  return taken;
}

// Only a stored Bool says anything; the backyard writes it when the spaceship is fuelled or has flown.
void BHProfile::loadSpaceshipReady() {
  auto stored = storage().objectForKey("kSpaceship");
  if (const bool* ready = stored ? stored->getIf<bool>() : nullptr) ediblesContainer->spaceshipReady = *ready;
}
