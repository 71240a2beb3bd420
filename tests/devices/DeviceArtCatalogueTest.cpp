// Every picture the device views, the rack view, the hashienda, the guest alarm and the weed machine screen draw
// is in the shipped image catalogue. The device pictures are worked out from the model's own naming rules over
// every state, step, tap, swipe and recipe order a device can reach; a missing name is printed as the
// catalogue line to add.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/BHEdible.h"
#include "devices/BHDevice.h"
#include "platform/core/Clock.h"
#include "platform/draw/Image.h"
#include "support/GameTest.h"

namespace {

using testing_support::GameTest;

class DeviceArtCatalogueTest : public GameTest {};

// The ingredients a device can hold, water once per portion (the distiller shows how many it holds).
std::vector<BHIngredient> ingredientPool(DeviceType type) {
  std::vector<BHIngredient> pool;
  for (const auto& element : recipe(type, product(type))) {
    const int64_t copies = element.ingredient == BHIngredient::water ? std::min<int64_t>(element.count, 3) : 1;
    for (int64_t i = 0; i < copies; ++i) pool.push_back(element.ingredient);
  }
  return pool;
}

// The highest state picture step a device of that type reaches in any state (a step may outlive its state).
int64_t lastStep(DeviceType type) {
  int64_t last = 0;
  for (int s = 0; s <= 4; ++s) {
    BHDevice device(type);
    device.state = *fromRaw<DeviceState>(s);
    while (device.hasNextStateImage()) ++device.stateImageIndex;
    last = std::max(last, device.stateImageIndex);
  }
  return last;
}

// Every picture name the device views draw for a device of that type.
std::set<std::string> devicePictures(DeviceType type) {
  std::set<std::string> names;
  auto collect = [&](const BHDevice& device) {
    for (const auto& name : device.imageNames())
      if (!name.empty()) names.insert(name);
  };
  const auto pool = ingredientPool(type);
  std::vector<BHRecipeElement> all;
  for (BHIngredient ingredient : pool) all.push_back({ingredient, 1});
  for (int s = 0; s <= 4; ++s) {
    for (int64_t step = 0; step <= lastStep(type); ++step) {
      BHDevice device(type);
      device.state = *fromRaw<DeviceState>(s);
      device.stateImageIndex = step;
      if (device.state == DeviceState::filled) {
        // Every order of every choice of the ingredients.
        std::vector<bool> used(pool.size(), false);
        std::function<void()> grow = [&] {
          if (!device.addedRecipeElements.empty()) collect(device);
          for (size_t i = 0; i < pool.size(); ++i) {
            if (used[i]) continue;
            used[i] = true;
            device.addedRecipeElements.push_back({pool[i], 1});
            grow();
            device.addedRecipeElements.pop_back();
            used[i] = false;
          }
        };
        grow();
        continue;
      }
      for (const auto& elements : {std::vector<BHRecipeElement>{}, all}) {
        device.addedRecipeElements = elements;
        for (double startedAgo : {0.0, 1e7}) {
          device.isProducing = true;
          device.productionStartDate = plat::now() - startedAgo;
          device.addAsteroidsDate = plat::now();
          for (int64_t taps : {0, 1, 2, 5, 10}) {
            device.taps = taps;
            collect(device);
          }
          device.taps = 0;
          for (SwipeType direction : {SwipeType::left, SwipeType::center, SwipeType::right}) {
            device.swipeType = direction;
            device.swipes = device.swipesCount = 0;
            for (int64_t i = 0; i <= swipeTarget(type).swipes; ++i) {
              collect(device);
              device.addSwipe();
            }
          }
        }
      }
    }
  }
  return names;
}

// Frame sets: the prefix and how many frames it has.
const std::map<std::string, int>& frameSets() {
  static const std::map<std::string, int> sets = [] {
    std::map<std::string, int> made{{"crusher_animation_", 4},
                                    {"bubble_hash_anim_", 6},
                                    {"bubble_hash_produce_anim_", 4},
                                    {"booster_clock_anim_", 4},
                                    {"miner_1_", 4},
                                    {"miner_2_", 4},
                                    {"miner_3_", 4},
                                    {"hashienda_spark_", 5},
                                    {"coin_animation_", 24}};
    for (DeviceType type : {DeviceType::press, DeviceType::waxkit, DeviceType::distiller, DeviceType::chocolator,
                            DeviceType::vacuumizer, DeviceType::shaker, DeviceType::icemaker})
      made[std::string(key(type)) + "_anim_"] = 4;
    return made;
  }();
  return sets;
}

TEST_F(DeviceArtCatalogueTest, EveryPictureTheViewsDrawIsCatalogued) {
  std::map<std::string, std::string> wanted;  // name -> catalogue size
  for (DeviceType type : allCases<DeviceType>())
    for (const auto& name : devicePictures(type)) wanted[name] = "240x240";
  for (const auto& [prefix, count] : frameSets()) {
    const std::string size = prefix == "booster_clock_anim_" ? "40x40"
                             : prefix == "coin_animation_"   ? "200x300"
                                                             : "240x240";
    for (int i = 0; i < count; ++i) wanted[prefix + std::to_string(i)] = size;
  }
  for (const char* name : {"oven_action_1",
                           "jello_freezer_action_1",
                           "crystallizer_animation",
                           "crystallizer_animation2",
                           "crusher_anim",
                           "bubble_hash_glass",
                           "bubble_hash_under_glass",
                           "swipe_spoon",
                           "swipe_scraper",
                           "rec",
                           "rec_complete",
                           "empty_miner",
                           "miner_1",
                           "miner_2",
                           "miner_3",
                           "rack_coin",
                           "rack_ads_button",
                           "hashienda_back",
                           "hashienda_2",
                           "hashienda_3",
                           "hashienda_4",
                           "hashienda_glow",
                           "hashienda_border",
                           "guest_alarm_on",
                           "guest_alarm_off",
                           "no_coin_image",
                           "asteroid_info"})
    wanted.emplace(name, "240x240");
  for (const char* name : {"tap", "bh_clock"}) wanted[name] = "40x40";
  for (BHEdible edible : allCases<BHEdible>()) {
    wanted.emplace(infoKey(edible), "240x240");
    wanted.emplace("icon_" + std::string(key(edible)), "80x80");
  }
  for (const char* name : {"weed", "alien_weed"}) wanted.emplace(name, "80x80");

  std::string missing;
  for (const auto& [name, size] : wanted)
    if (!plat::ImageCatalog::shared().contains(name)) missing += name + " " + size + "\n";
  EXPECT_EQ(missing, "") << "add to resources/images/catalog.txt";

  // A frame set plays exactly the frames chosen for it: loaders stop at the first missing frame.
  for (const auto& [prefix, count] : frameSets())
    EXPECT_EQ(plat::Image::frames(prefix).size(), static_cast<size_t>(count)) << prefix;
}

}  // namespace
