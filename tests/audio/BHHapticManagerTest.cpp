#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioFixture.h"
#include "platform/core/Settings.h"

namespace {

using audio_test::AudioTest;
using Type = BHHapticInteractionType;

class HapticManagerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    for (const char* name : kNames) pattern(name);
  }
  static constexpr const char* kNames[] = {"tap_pattern",   "door_knock_boy", "door_knock_aggressive", "alien_cop",
                                           "alien_pirates", "door_open",      "double_tap_pattern"};
};

TEST_F(HapticManagerTest, TheVibrationSettingDecidesWhichPatternsPlay) {
  struct Case {
    Type setting;
    std::vector<std::string> plays;
  };
  const std::vector<Case> cases = {
      {Type::off, {}},
      {Type::NoDoor, {"door_knock_aggressive", "alien_cop", "alien_pirates", "door_open", "double_tap_pattern"}},
      {Type::all,
       {"tap_pattern", "door_knock_boy", "door_knock_aggressive", "alien_cop", "alien_pirates", "door_open",
        "double_tap_pattern"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rawValue(c.setting));
    plat::Journal::shared().clear();
    settings().vibroInteractionType = c.setting;
    for (const char* name : kNames) BHHapticManager::shared().playHaptic(name);
    BHHapticManager::shared().playHaptic("no_such_pattern");
    std::vector<std::string> played;
    for (const auto& entry : plat::Journal::shared().entries("haptic")) played.push_back(entry.name);
    EXPECT_EQ(played, c.plays);
  }
}

TEST_F(HapticManagerTest, AStrangeStoredSettingReadsAsOff) {
  store("kVibroEnabled", "xyz");
  BHHapticManager::shared().playHaptic("door_open");
  EXPECT_FALSE(hapticPlayed("door_open"));
  store("kVibroEnabled", "no_door");
  BHProfile::resetShared();
  BHHapticManager::shared().playHaptic("door_open");
  EXPECT_TRUE(hapticPlayed("door_open"));
}

TEST_F(HapticManagerTest, NothingPlaysWithoutHapticHardwareOrAWorkingEngine) {
  settings().vibroInteractionType = Type::all;
  plat::Settings::shared().set("media.haptics.supported", false);
  BHHapticManager::shared().playHaptic("door_open");
  EXPECT_TRUE(plat::Journal::shared().entries("haptic").empty());

  plat::Settings::shared().set("media.haptics.supported", true);
  plat::Settings::shared().set("media.haptics.failStart", true);
  BHHapticManager::shared().playHaptic("door_open");
  EXPECT_FALSE(hapticPlayed("door_open"));

  plat::Settings::shared().set("media.haptics.failStart", false);
  plat::Settings::shared().set("media.haptics.failCreate", true);
  BHHapticManager::resetShared();
  EXPECT_EQ(BHHapticManager::shared().engine, nullptr);
  BHHapticManager::shared().playHaptic("door_open");
  EXPECT_FALSE(hapticPlayed("door_open"));
}

TEST_F(HapticManagerTest, EveryPatternStartsOnAFreshlyStartedEngine) {
  settings().vibroInteractionType = Type::all;
  auto& manager = BHHapticManager::shared();
  manager.engine->simulateStop(3);
  EXPECT_FALSE(manager.engine->isRunning());
  manager.playHaptic("door_open");
  EXPECT_TRUE(hapticPlayed("door_open"));
  manager.engine->simulateReset();  // the reset handler starts it again
  EXPECT_TRUE(manager.engine->isRunning());
}

TEST_F(HapticManagerTest, DoorSoundsAndButtonImages) {
  for (const char* name : {"hollowell_doorsound_1", "marmalade", "alien9", "dean_alien", "tab_clicked", "tap"}) {
    EXPECT_TRUE(BHHapticManager::isDoorSound(name)) << name;
  }
  for (const char* name : {"door_knock_aggressive", "alien_cop", "Tap", "", "double_tap_pattern"}) {
    EXPECT_FALSE(BHHapticManager::isDoorSound(name)) << name;
  }
  EXPECT_EQ(imageName(Type::off), "vibro_off_active");
  EXPECT_EQ(imageName(Type::NoDoor), "vibro_no_door_active");
  EXPECT_EQ(imageName(Type::all), "vibro_all_active");
}

}  // namespace
