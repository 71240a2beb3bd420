#include <gtest/gtest.h>

#include "devices/BHEdiblesManager.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHEdiblesContainer.h"

namespace {

using namespace profile_test;

class EdiblesContainerTest : public ProfileFixture {
 protected:
  std::vector<DeviceType> deviceTypes(const BHProfile& profile) const {
    std::vector<DeviceType> types;
    for (const auto& device : profile.ediblesContainer->devices) types.push_back(device->type);
    std::sort(types.begin(), types.end());
    return types;
  }
  std::vector<int64_t> storedDeviceTypes() const {
    std::vector<int64_t> types;
    const Array devices = *storedValue("kDevices")->getIf<Array>();
    for (const auto& device : devices) types.push_back(*device.getIf<Dict>()->at("device_type").getIf<int64_t>());
    return types;
  }
};

TEST_F(EdiblesContainerTest, StockChangesKeepOnlyPositiveCounts) {
  struct Case {
    std::vector<int64_t> changes;
    std::optional<int64_t> left;
  };
  const Case cases[] = {
      {{3, -3}, std::nullopt}, {{3, -5}, std::nullopt}, {{3, 4}, 7}, {{-2}, std::nullopt}, {{5, -4}, 1},
  };
  for (const auto& c : cases) {
    store("kEdibles", Dict{});
    auto profile = BHProfile::create();
    Recorder<std::shared_ptr<BHProfile>> announced(BHProfile::profileSubject());
    for (int64_t change : c.changes) profile->addEdible(BHEdible::hash, change);

    const auto& edibles = profile->ediblesContainer->edibles;
    const Dict stored = *storedValue("kEdibles")->getIf<Dict>();
    if (c.left) {
      EXPECT_EQ(edibles.at(BHEdible::hash), *c.left);
      EXPECT_EQ(stored.at("chash"), ProfileValue(*c.left)) << "stored by the raw value";
      EXPECT_TRUE(profile->hasEdible(BHEdible::hash, *c.left));
      EXPECT_FALSE(profile->hasEdible(BHEdible::hash, *c.left + 1));
    } else {
      EXPECT_FALSE(edibles.contains(BHEdible::hash));
      EXPECT_FALSE(stored.contains("chash"));
      EXPECT_FALSE(profile->hasEdible(BHEdible::hash, 1));
    }
    EXPECT_EQ(announced.values.size(), c.changes.size());
    EXPECT_EQ(announced.values.back(), profile);
  }
}

TEST_F(EdiblesContainerTest, OneCrystallizerItemBringsBothCrystallizersAndTakesThemAway) {
  store("kItems", Array{"crystallizer"});
  auto profile = BHProfile::create();
  EXPECT_EQ(deviceTypes(*profile), (std::vector<DeviceType>{DeviceType::crystallizer, DeviceType::spacecrystallizer}));
  EXPECT_EQ(storedDeviceTypes().size(), 2u);
  EXPECT_EQ(profile->deviceOfType(DeviceType::spacecrystallizer)->state, DeviceState::empty);
  EXPECT_EQ(profile->deviceOfType(DeviceType::press), nullptr);

  Recorder<bool> redraws(BHEdiblesManager::shared().devicesUpdatedSubject);
  profile->setItems({});
  profile->syncDevices();
  EXPECT_TRUE(profile->ediblesContainer->devices.empty());
  EXPECT_TRUE(storedDeviceTypes().empty());
  EXPECT_EQ(redraws.values, std::vector<bool>{true});
}

TEST_F(EdiblesContainerTest, StoredDevicesLoadInStepWithTheItemsAndKeepTheirState) {
  BHDevice grinder(DeviceType::grinder);
  grinder.state = DeviceState::action;
  grinder.isProducing = true;
  grinder.booster = BHBoosterType::x3;
  grinder.addedRecipeElements = {{BHIngredient::weed, 2}, {BHIngredient::bluntwrap, 1}};
  grinder.productionStartDate = plat::now() + -30;
  BHDevice hash(DeviceType::hash);
  hash.swipes = 12;
  store("kDevices", Array{BHDevice(DeviceType::press).dictionary(), grinder.dictionary(), hash.dictionary(),
                          Dict{{"device_type", 99}}, "not a device"});
  store("kItems", Array{"grinder", "hash"});

  auto profile = BHProfile::create();
  EXPECT_EQ(deviceTypes(*profile), (std::vector<DeviceType>{DeviceType::grinder, DeviceType::hash}))
      << "the press is not owned, the unknown device cannot be rebuilt";
  EXPECT_EQ(storedDeviceTypes(), (std::vector<int64_t>{0, 17})) << "rewritten during construction";

  auto loaded = profile->deviceOfType(DeviceType::grinder);
  EXPECT_EQ(loaded->state, DeviceState::action);
  EXPECT_TRUE(loaded->isProducing);
  EXPECT_EQ(loaded->booster, BHBoosterType::x3);
  EXPECT_EQ(loaded->addedRecipeElements, grinder.addedRecipeElements);
  EXPECT_EQ(loaded->productionStartDate, grinder.productionStartDate);
  EXPECT_EQ(profile->deviceOfType(DeviceType::hash)->swipesCount, 2);
}

TEST_F(EdiblesContainerTest, ADeviceDictionaryWritesDatesAndElementsOnlyWhenThereAreAny) {
  const Dict fresh = BHDevice(DeviceType::oven).dictionary();
  EXPECT_FALSE(fresh.contains("production_start_date"));
  EXPECT_FALSE(fresh.contains("add_asteroid_date"));
  EXPECT_FALSE(fresh.contains("recipe_elements"));
  EXPECT_EQ(fresh.at("booster"), ProfileValue(""));

  // A start in the future (a clock set back) starts now; producing without a start also starts now.
  auto future = BHDevice::fromDictionary(
      Dict{{"device_type", 2}, {"device_state", 9}, {"production_start_date", plat::now().sinceEpoch + 600}});
  EXPECT_EQ(future->productionStartDate, plat::now());
  EXPECT_EQ(future->state, DeviceState::empty);
  auto producing = BHDevice::fromDictionary(Dict{{"device_type", 2}, {"is_producing", true}});
  EXPECT_EQ(producing->productionStartDate, plat::now());
}

TEST_F(EdiblesContainerTest, ConfiscationTakesSmallStocksWholeAndHalfOfLargerOnes) {
  auto profile = BHProfile::create();
  profile->addEdible(BHEdible::blunt, 3);
  profile->addEdible(BHEdible::rosin, 9);
  profile->addEdible(BHEdible::wax, 4);
  profile->addEdible(BHEdible::goo, 10);

  EXPECT_EQ(profile->confiscateEdibles(), 3 + 4 + 2);
  EXPECT_EQ(profile->ediblesContainer->edibles,
            (std::map<BHEdible, int64_t>{{BHEdible::rosin, 5}, {BHEdible::wax, 2}, {BHEdible::goo, 10}}));
  EXPECT_EQ(*storedValue("kEdibles"), (ProfileValue(Dict{{"rosin", 5}, {"wax", 2}, {"goo", 10}})));
}

}  // namespace
