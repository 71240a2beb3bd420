#include "catalogue/BHConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Bundle.h"
#include "platform/core/Geometry.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/core/Settings.h"
#include "platform/draw/Font.h"
#include "platform/draw/Text.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace {

using Dict = plat::Value::Dict;

// A bundle of our own making; the real one comes back afterwards.
class BundleFilesTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    plat::Bundle::setRoot(dir.path());
  }
  void TearDown() override {
    plat::Bundle::setRoot(savedRoot);
    GameTest::TearDown();
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    plat::Bundle::setRoot(dir.path());  // forgets what was cached
  }

  std::filesystem::path savedRoot = plat::Bundle::main().root();
  testing_support::TempDir dir;
};

TEST_F(BundleFilesTest, ConfigIsTheFilesDictionaryOrEmpty) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
    Dict expected;
    bool logged;
  };
  const std::vector<Case> cases{
      {"missing", std::nullopt, {}, true},
      {"malformed", "<plist><dict><key>tasks", {}, true},
      {"not a dictionary", plat::plist::toXml(plat::Value(plat::Value::Array{"a"})), {}, true},
      {"a dictionary", plat::plist::toXml(plat::Value(Dict{{"tasks", Dict{{"harvest", "Harvest %d"}}}})),
       Dict{{"tasks", Dict{{"harvest", "Harvest %d"}}}}, false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "Config.plist");
    if (c.file) write("Config.plist", *c.file);
    plat::Bundle::setRoot(dir.path());
    plat::LogCapture log;
    EXPECT_EQ(BHConfig::loadConfig(), c.expected) << c.what;
    EXPECT_EQ(log.contains("config"), c.logged) << c.what;
  }
}

TEST(BHConfig, ThePackagedConfigurationLoads) {
  plat::LogCapture log;
  BHConfig::loadConfig();
  EXPECT_FALSE(log.contains("config:"));
}

TEST(BHConfig, EntriesThatMustBeDictionariesReadEmptyOtherwise) {
  Dict config{{"tasks", "not a dictionary"}, {"comics", Dict{{"a", 1}}}};
  EXPECT_EQ(BHConfig::dictionaryFor("tasks", config), Dict{});
  EXPECT_EQ(BHConfig::dictionaryFor("shop_items", config), Dict{});
  EXPECT_EQ(BHConfig::dictionaryFor("comics", config), (Dict{{"a", 1}}));
  EXPECT_EQ(BHConfig::dictionaryFor("tasks", Dict{}), Dict{});
}

TEST_F(BundleFilesTest, VersionTextsComeFromTheInformationDictionaryWithDefaults) {
  struct Case {
    const char* what;
    std::optional<Dict> info;
    const char* versionText;
  };
  const std::vector<Case> cases{
      {"both keys", Dict{{"CFBundleShortVersionString", "2.3.1"}, {"CFBundleVersion", "417"}}, "v2.3.1.417"},
      {"neither key", Dict{{"CFBundleName", "Budhaven"}}, "v2.0.0.0"},
      {"not texts", Dict{{"CFBundleShortVersionString", 2}, {"CFBundleVersion", 1.5}}, "v2.0.0.0"},
      {"only the build", Dict{{"CFBundleVersion", "9"}}, "v2.0.0.9"},
      {"no information dictionary", std::nullopt, "v2.0.0.0"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "Info.plist");
    if (c.info) write("Info.plist", plat::plist::toXml(plat::Value(*c.info)));
    plat::Bundle::setRoot(dir.path());
    plat::LogCapture quiet;
    auto versions = BHConfig::readVersions();
    EXPECT_EQ(versions.versionText, c.versionText) << c.what;
    EXPECT_EQ(versions.userAgent, std::string("BH2 iOS ") + c.versionText) << c.what;
  }
}

TEST(BHConfig, ThePackagedVersionIsRead) {
  EXPECT_EQ(BHConfig::versionText(), "v" + BHConfig::appVersion() + "." + BHConfig::buildNumber());
  EXPECT_EQ(BHConfig::userAgent(), "BH2 iOS " + BHConfig::versionText());
}

TEST(BHConfig, ColoursAreTheirHexadecimalComponents) {
  EXPECT_EQ(BHConfig::textBlue(), plat::Color::rgb255(0xA3, 0xB8, 0xD3));
  EXPECT_EQ(BHConfig::shopTextBlue(), BHConfig::textBlue());
  EXPECT_EQ(BHConfig::hashOrange(), plat::Color::rgb255(0xfd, 0x7a, 0x08));
  EXPECT_EQ(BHConfig::white(), plat::Color::white());
  EXPECT_EQ(BHUIConfig::glowColor(), plat::Color::rgb255(0xfd, 0xff, 0xd6));
  EXPECT_EQ(BHConfig::paragraphStyle().alignment, plat::TextAlignment::Center);
  EXPECT_EQ(BHConfig::paragraphStyle().lineHeightMultiple, 0.8);
}

// ---- durations -----------------------------------------------------------------------------------------

TEST(Durations, ShortTexts) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (const auto& c : std::vector<Case>{{0, "0 sec"},
                                         {59.9, "59 sec"},
                                         {60, "1 min"},
                                         {89, "1 min"},
                                         {90, "2 min"},
                                         {3600, "60 min"},
                                         {-0.5, "0 sec"}}) {
    EXPECT_EQ(durationText(c.seconds), c.text) << c.seconds;
  }
}

TEST(Durations, LongTexts) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (const auto& c : std::vector<Case>{{30.7, "30 sec"},
                                         {60, "60 sec"},
                                         {61, "1 min"},
                                         {90, "2 min"},
                                         {3600, "60 min"},
                                         {3601, "1h 1m"},
                                         {7199, "1h 59m"},
                                         {86400, "24h 0m"},
                                         {86401, "1d 1h"},
                                         {90061, "1d 2h"},
                                         {2 * 86400 - 1, "1d 23h"},
                                         {3e9, "34722d 6h"},
                                         {1e300 * 1e300, "0 sec"}}) {
    EXPECT_EQ(longDurationText(c.seconds), c.text) << c.seconds;
  }
}

// ---- screen factors ------------------------------------------------------------------------------------

TEST(BHUIConfig, FactorsFollowTheScreen) {
  using Idiom = BHUIConfig::Idiom;
  struct Case {
    BHUIConfig::Screen screen;
    double width, height, pad;
  };
  for (const auto& c : std::vector<Case>{{{375, 667, Idiom::Phone}, 1.171875, 1.3895833333333334, 1.0},
                                         {{375, 812, Idiom::Phone}, 1.171875, 1.41875, 1.0},
                                         {{414, 896, Idiom::Phone}, 1.29375, 1.5645833333333334, 1.0},
                                         {{320, 480, Idiom::Phone}, 1.0, 1.0, 1.0},
                                         {{768, 1024, Idiom::Pad}, 1.0, 1.0, 1.2}}) {
    auto f = BHUIConfig::factorsFor(c.screen);
    EXPECT_DOUBLE_EQ(f.widthScale, c.width) << c.screen.width << "x" << c.screen.height;
    EXPECT_DOUBLE_EQ(f.heightScale, c.height) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(f.iPadFactor, c.pad);
  }
}

class ScreenSettingsTest : public testing_support::GameTest {};

// A process that plays on a phone, then (after the game is reset, as between tests) on a tablet lays the tablet
// out at the tablet's factors, not at those the phone left behind.
TEST_F(ScreenSettingsTest, EachGameScalesForItsOwnScreen) {
  EXPECT_DOUBLE_EQ(BHUIConfig::widthScale(), 375.0 / 320);
  EXPECT_EQ(BHUIConfig::iPadFactor(), 1.0);
  game::testing::reset();
  plat::Settings::shared().set("screen.width", 768);
  plat::Settings::shared().set("screen.height", 1024);
  plat::Settings::shared().set("screen.idiom", "pad");
  EXPECT_EQ(BHUIConfig::widthScale(), 1.0);
  EXPECT_EQ(BHUIConfig::iPadFactor(), 1.2);
}

TEST_F(ScreenSettingsTest, TheScreenIsASettingWithSaneDefaults) {
  auto screen = BHUIConfig::screenFromSettings();
  EXPECT_EQ(screen.width, 375);
  EXPECT_EQ(screen.height, 667);
  EXPECT_EQ(screen.idiom, BHUIConfig::Idiom::Phone);

  plat::Settings::shared().set("screen.width", 1024);
  plat::Settings::shared().set("screen.height", 768.5);
  plat::Settings::shared().set("screen.idiom", "pad");
  screen = BHUIConfig::screenFromSettings();
  EXPECT_EQ(screen.width, 1024);
  EXPECT_EQ(screen.height, 768.5);
  EXPECT_EQ(screen.idiom, BHUIConfig::Idiom::Pad);

  plat::Settings::shared().set("screen.width", -3);
  plat::Settings::shared().set("screen.height", "tall");
  plat::Settings::shared().set("screen.idiom", "watch");
  plat::LogCapture log;
  screen = BHUIConfig::screenFromSettings();
  EXPECT_EQ(screen.width, 375);
  EXPECT_EQ(screen.height, 667);
  EXPECT_EQ(screen.idiom, BHUIConfig::Idiom::Phone);
  EXPECT_TRUE(log.contains("screen.width"));
  EXPECT_TRUE(log.contains("screen.idiom"));
}

// ---- fonts ---------------------------------------------------------------------------------------------

TEST(BHFont, RawValuesMatchExactly) {
  for (BHFont f : allCases<BHFont>()) EXPECT_EQ(fromRaw<BHFont>(rawValue(f)), f);
  EXPECT_EQ(allCases<BHFont>().size(), 10u);
  EXPECT_EQ(rawValue(BHFont::HometownHero), "HometownHero LC BB");
  EXPECT_EQ(fromRaw<BHFont>("dinpro-bold"), std::nullopt);
  EXPECT_EQ(fromRaw<BHFont>("DINPro-Bold "), std::nullopt);
}

TEST(BHFont, EachFontAndSizeIsMadeOnce) {
  plat::LogCapture quiet;  // the typefaces may be missing here: the system font stands in
  const plat::Font& first = font(BHFont::DinProMedium, 13);
  EXPECT_EQ(font(BHFont::DinProMedium, 13), first);
  EXPECT_EQ(first.pointSize(), 13);
  font(BHFont::DinProMedium, 13.5);
  const size_t sizes = fontCache().at(BHFont::DinProMedium).size();
  font(BHFont::DinProMedium, 13.5);
  EXPECT_EQ(fontCache().at(BHFont::DinProMedium).size(), sizes);
  EXPECT_EQ(fontCache().at(BHFont::DinProMedium).count(13.5), 1u);
}

}  // namespace
