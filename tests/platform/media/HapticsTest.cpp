#include <gtest/gtest.h>

#include "MediaFixture.h"
#include "SoundFiles.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "platform/media/Haptics.h"

namespace {

using plat::HapticEngine;

class HapticsTest : public media_test::MediaTest {
 protected:
  std::string resultOfLast() const {
    auto entries = plat::Journal::shared().entries("haptic");
    if (entries.empty()) return "none";
    const plat::Value* result = &entries.back().args.at("result");
    return *result->getIf<std::string>();
  }
};

TEST_F(HapticsTest, PatternsAreCheckedAndRecorded) {
  media_test::writeBytes(root_ / "tap_pattern.ahap",
                         R"({"Version": 1, "Pattern": [{"Event": {"Time": 0, "EventType": "HapticTransient"}}]})");
  media_test::writeBytes(root_ / "garbled.ahap", "{\"Pattern\": [");
  media_test::writeBytes(root_ / "nopattern.ahap", "{\"Version\": 1}");
  auto engine = HapticEngine::create();
  ASSERT_TRUE(engine.ok());
  ASSERT_TRUE(engine.value()->start().ok());

  struct Case {
    const char* file;
    bool ok;
    const char* result;
  };
  for (const Case& c : {Case{"tap_pattern.ahap", true, "played"}, Case{"garbled.ahap", false, "invalid"},
                        Case{"nopattern.ahap", false, "invalid"}, Case{"absent.ahap", false, "missing"}}) {
    EXPECT_EQ(engine.value()->playPattern(root_ / c.file).ok(), c.ok) << c.file;
    EXPECT_EQ(resultOfLast(), c.result) << c.file;
  }
  EXPECT_TRUE(plat::Journal::shared().has("haptic", "tap_pattern"));
  EXPECT_TRUE(plat::Journal::shared().has("haptic", "absent"));

  engine.value()->stop();
  EXPECT_FALSE(engine.value()->playPattern(root_ / "tap_pattern.ahap").ok());
  EXPECT_EQ(resultOfLast(), "stopped");
}

TEST_F(HapticsTest, PlatformStopsAndResetsReachTheHandlers) {
  auto engine = HapticEngine::create().value();
  std::vector<int> reasons;
  int resets = 0;
  engine->stoppedHandler = [&](int reason) { reasons.push_back(reason); };
  engine->resetHandler = [&] {
    ++resets;
    (void)engine->start();
  };
  ASSERT_TRUE(engine->start().ok());
  engine->simulateStop(3);
  EXPECT_FALSE(engine->isRunning());
  EXPECT_EQ(reasons, std::vector<int>{3});
  engine->simulateReset();
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(engine->isRunning());
}

TEST_F(HapticsTest, SettingsTakeTheFailurePaths) {
  EXPECT_TRUE(HapticEngine::supportsHaptics());
  plat::Settings::shared().set("media.haptics.supported", false);
  EXPECT_FALSE(HapticEngine::supportsHaptics());

  plat::Settings::shared().set("media.haptics.failStart", true);
  auto engine = HapticEngine::create().value();
  EXPECT_FALSE(engine->start().ok());
  EXPECT_FALSE(engine->isRunning());

  plat::Settings::shared().set("media.haptics.failCreate", true);
  EXPECT_FALSE(HapticEngine::create().ok());
}

TEST_F(HapticsTest, ImpactsAreRecordedWithTheirStyle) {
  plat::ImpactFeedback light(plat::ImpactStyle::Light);
  light.prepare();
  EXPECT_TRUE(light.isPrepared());
  light.impactOccurred();
  plat::ImpactFeedback(plat::ImpactStyle::Heavy).impactOccurred();
  auto entries = plat::Journal::shared().entries("haptic");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "impact");
  EXPECT_EQ(entries[0].args.at("style"), plat::Value("light"));
  EXPECT_EQ(entries[1].args.at("style"), plat::Value("heavy"));
}

}  // namespace
