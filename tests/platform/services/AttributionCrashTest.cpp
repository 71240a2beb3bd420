#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Json.h"
#include "platform/services/Attribution.h"
#include "platform/services/CrashReporter.h"

using plat::AttributionService;
using plat::CrashReporter;

namespace {

// ---- install attribution --------------------------------------------------------------------------------

class AttributionTest : public services_test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    AttributionService::shared().onConversion([this](const plat::Value::Dict& d) { conversions.push_back(d); },
                                              [this](const plat::Error& e) { failures.push_back(e); });
  }

  std::vector<plat::Value::Dict> conversions;
  std::vector<plat::Error> failures;
};

struct ConversionCase {
  const char* name;
  std::optional<const char*> conversionSetting;
  plat::Value::Dict expected;
};

class AttributionConversion : public AttributionTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(AttributionConversion, IsDeliveredOnceAfterTheFirstStart) {
  const auto& c = GetParam();
  if (c.conversionSetting) set("services.attribution.conversion", *c.conversionSetting);
  auto& attribution = AttributionService::shared();
  attribution.configure("AbCdEfGhIjKlMnOpQrStUv", "1234567890");
  attribution.start();
  EXPECT_TRUE(conversions.empty());  // on a later turn
  drain();
  attribution.start();  // every activation starts it again
  drain();
  ASSERT_EQ(conversions.size(), 1u);
  EXPECT_EQ(conversions[0], c.expected);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(plat::Journal::shared().count("attribution", "start"), 2u);
  EXPECT_EQ(journalText().find("AbCdEfGhIjKlMnOpQrStUv"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributionConversion,
    ::testing::Values(ConversionCase{"Organic", std::nullopt, {{"af_status", "Organic"}}},
                      ConversionCase{"FromSettings",
                                     R"({"af_status":"Non-organic","media_source":"ads","is_fb":true})",
                                     {{"af_status", "Non-organic"}, {"media_source", "ads"}, {"is_fb", true}}},
                      ConversionCase{"MalformedSettingFallsBack", "[1,2]", {{"af_status", "Organic"}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AttributionTest, AConfiguredErrorReachesTheFailureCallback) {
  set("services.attribution.error", "conversion unavailable");
  AttributionService::shared().configure("key", "1");
  AttributionService::shared().start();
  drain();
  EXPECT_TRUE(conversions.empty());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].message, "conversion unavailable");
}

TEST_F(AttributionTest, NothingIsDeliveredBeforeConfigureAndEventsAreRecorded) {
  AttributionService::shared().start();
  AttributionService::shared().logEvent("tutorialComplete");
  drain();
  EXPECT_TRUE(conversions.empty());
  EXPECT_TRUE(plat::Journal::shared().has("attribution", "tutorialComplete"));
}

// ---- crash reporting ------------------------------------------------------------------------------------

class CrashReporterTest : public services_test::ServicesTest {
 protected:
  std::vector<plat::Json> crashLines() const {
    std::vector<plat::Json> out;
    for (const auto& line : lines("crash.jsonl")) {
      auto parsed = plat::json::parse(line, false);
      EXPECT_TRUE(parsed && parsed->is_object()) << line;
      if (parsed) out.push_back(*parsed);
    }
    return out;
  }
};

TEST_F(CrashReporterTest, LogLinesCarryTheUserAndAreWrittenAtOnce) {
  auto& crash = CrashReporter::shared();
  crash.log("launch");
  crash.setUserId("game-42");
  crash.log("memory_pressure", {{"state", "2"}, {"model", "desktop"}});
  auto written = crashLines();  // no turn needed
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0]["userId"], "");
  EXPECT_EQ(written[1]["event"], "memory_pressure");
  EXPECT_EQ(written[1]["userId"], "game-42");
  EXPECT_EQ(written[1]["params"], (plat::Json{{"state", "2"}, {"model", "desktop"}}));
  EXPECT_TRUE(plat::Journal::shared().has("crash", "memory_pressure"));
}

using CrashReporterDeathTest = CrashReporterTest;

TEST_F(CrashReporterDeathTest, AnUncaughtExceptionLeavesALastLine) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must write into this test's folder
  EXPECT_DEATH(
      {
        CrashReporter::shared().configure();
        CrashReporter::shared().setUserId("game-42");
        try {
          throw std::runtime_error("the store is gone");
        } catch (...) {
          std::terminate();
        }
      },
      "");
  auto written = crashLines();
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back()["event"], "terminate");
  EXPECT_EQ(written.back()["reason"], "the store is gone");
  EXPECT_EQ(written.back()["userId"], "game-42");
}

}  // namespace
