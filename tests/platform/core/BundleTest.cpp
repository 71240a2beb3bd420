#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* kSmallPlist =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>count</key><integer>3</integer></dict></plist>\n";

// A bundle rooted in a temp folder, the previous root restored afterwards.
class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = plat::Bundle::main().root();
    root_ = dir_ / "resources";
    fs::create_directories(root_ / "strings");
    plat::Bundle::setRoot(root_);
  }
  void TearDown() override { plat::Bundle::setRoot(savedRoot_); }

  void write(const fs::path& file, std::string_view text) { std::ofstream(file) << text; }

  testing_support::TempDir dir_;
  fs::path root_;
  fs::path savedRoot_;
};

}  // namespace

TEST(ResourceName, OnlyPlainNamesAreSafe) {
  struct Case {
    std::string name;
    bool safe;
  };
  for (const auto& c : std::vector<Case>{{"ok_name-1.2", true},
                                         {"Config", true},
                                         {std::string(255, 'a'), true},
                                         {std::string(256, 'a'), false},
                                         {"", false},
                                         {"..", false},
                                         {"../x", false},
                                         {"a..b", false},
                                         {"a/b", false},
                                         {"/etc/passwd", false},
                                         {".hidden", false},
                                         {std::string("a\0b", 3), false},
                                         {"a b", false},
                                         {"a\\b", false},
                                         {"caf\xC3\xA9", false}}) {
    EXPECT_EQ(plat::isSafeResourceName(c.name), c.safe) << '"' << c.name << '"';
  }
}

TEST_F(BundleTest, FindsFilesAndRefusesHostileNamesOnce) {
  write(root_ / "Clients.plist", kSmallPlist);
  write(root_ / "strings/config.strings", "\"a\" = \"b\";");
  write(dir_ / "secret.plist", kSmallPlist);  // beside the root: never reachable
  auto& bundle = plat::Bundle::main();
  EXPECT_EQ(bundle.path("Clients", "plist"), root_ / "Clients.plist");
  EXPECT_EQ(bundle.path("config", "strings", "strings"), root_ / "strings/config.strings");
  EXPECT_FALSE(bundle.path("Absent", "plist"));

  plat::LogCapture capture;
  EXPECT_FALSE(bundle.path("../secret", "plist"));
  EXPECT_FALSE(bundle.path("../secret", "plist"));
  EXPECT_FALSE(bundle.path("secret", "plist", ".."));
  EXPECT_FALSE(bundle.path("config", "strings", "strings/../strings"));
  EXPECT_FALSE(bundle.path("config", "strings", "/strings"));
  EXPECT_FALSE(bundle.path("Clients", "../plist"));
  EXPECT_FALSE(bundle.plist("../secret"));
  size_t warnings = 0;
  for (const auto& line : capture.lines()) warnings += line.message.find("../secret") != std::string::npos;
  EXPECT_EQ(warnings, 1u);  // once per name, however often it is asked for
}

TEST_F(BundleTest, SymlinkLeavingTheRootIsRefused) {
  write(dir_ / "outside.plist", kSmallPlist);
  write(root_ / "inside.plist", kSmallPlist);
  fs::create_symlink(dir_ / "outside.plist", root_ / "escape.plist");
  fs::create_symlink(dir_.path(), root_ / "up");
  fs::create_symlink(root_ / "inside.plist", root_ / "alias.plist");
  plat::LogCapture capture;
  auto& bundle = plat::Bundle::main();
  EXPECT_FALSE(bundle.path("escape", "plist"));
  EXPECT_FALSE(bundle.path("outside", "plist", "up"));
  EXPECT_FALSE(bundle.plist("escape"));
  EXPECT_TRUE(capture.contains("outside the resources"));
  EXPECT_TRUE(bundle.path("alias", "plist"));  // a link that stays inside is fine
}

TEST_F(BundleTest, LookupsAreRememberedUntilTheRootChanges) {
  write(root_ / "Clip.wav", "a");
  auto& bundle = plat::Bundle::main();
  ASSERT_EQ(bundle.path("Clip", "wav"), root_ / "Clip.wav");
  ASSERT_FALSE(bundle.path("Late", "wav"));
  // The disk is asked once per name: what changes there later is not seen.
  fs::remove(root_ / "Clip.wav");
  write(root_ / "Late.wav", "b");
  EXPECT_EQ(bundle.path("Clip", "wav"), root_ / "Clip.wav");
  EXPECT_FALSE(bundle.path("Late", "wav"));
  // Another root is looked up afresh, and so is the first one again.
  const fs::path other = dir_ / "other";
  fs::create_directories(other);
  write(other / "Clip.wav", "c");
  plat::Bundle::setRoot(other);
  EXPECT_EQ(bundle.path("Clip", "wav"), other / "Clip.wav");
  EXPECT_FALSE(bundle.path("Late", "wav"));
  plat::Bundle::setRoot(root_);
  EXPECT_FALSE(bundle.path("Clip", "wav"));
  EXPECT_EQ(bundle.path("Late", "wav"), root_ / "Late.wav");
}

TEST_F(BundleTest, PlistsAreCachedAndBrokenOnesLogged) {
  write(root_ / "Small.plist", kSmallPlist);
  write(root_ / "Broken.plist", "<?xml version=\"1.0\"?><plist><dict><key>a</key>");
  auto& bundle = plat::Bundle::main();
  auto small = bundle.plist("Small");
  ASSERT_TRUE(small);
  EXPECT_EQ(*small->find("count"), plat::Value(3));
  write(root_ / "Small.plist", "changed on disk");
  EXPECT_EQ(bundle.plist("Small"), small);  // parsed once

  plat::LogCapture capture;
  EXPECT_FALSE(bundle.plist("Broken"));
  EXPECT_TRUE(capture.contains("Broken.plist"));
  EXPECT_FALSE(bundle.plist("Missing"));
  EXPECT_TRUE(capture.contains("Missing.plist"));
}

TEST_F(BundleTest, BrokenInfoPlistLeavesAnEmptyIdentifier) {
  write(root_ / "Info.plist", "not a plist");
  plat::LogCapture capture;
  EXPECT_EQ(plat::Bundle::main().identifier(), "");
  EXPECT_FALSE(plat::Bundle::main().info("CFBundleVersion"));
  EXPECT_TRUE(capture.contains("Info.plist"));
}

// Only a text that is exactly a build setting is replaced; any other text stays as written.
TEST_F(BundleTest, InfoTextsNamingBuildSettingsReadAsTheBuildsValues) {
  write(root_ / "Info.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>v</key><string>$(MARKETING_VERSION)</string>"
        "<key>b</key><string>$(CURRENT_PROJECT_VERSION)</string>"
        "<key>inside</key><string>v$(MARKETING_VERSION)</string>"
        "<key>unknown</key><string>$(PRODUCT_NAME)</string>"
        "<key>number</key><integer>7</integer></dict></plist>");
  auto& bundle = plat::Bundle::main();
  EXPECT_EQ(bundle.info("v"), plat::Value(BUDHAVEN_VERSION));
  EXPECT_EQ(bundle.info("b"), plat::Value(BUDHAVEN_BUILD_NUMBER));
  EXPECT_EQ(bundle.info("inside"), plat::Value("v$(MARKETING_VERSION)"));
  EXPECT_EQ(bundle.info("unknown"), plat::Value("$(PRODUCT_NAME)"));
  EXPECT_EQ(bundle.info("number"), plat::Value(7));
}

TEST(Bundle, ShippedInfoPlistNamesTheGameAndTheBuildsVersion) {
  fs::path saved = plat::Bundle::main().root();
  plat::Bundle::setRoot(fs::path(__FILE__).parent_path() / "../../../resources");
  auto& bundle = plat::Bundle::main();
  EXPECT_EQ(bundle.identifier(), "com.budhaven.game");
  EXPECT_EQ(bundle.info("CFBundleShortVersionString"), plat::Value(BUDHAVEN_VERSION));
  EXPECT_EQ(bundle.info("CFBundleVersion"), plat::Value(BUDHAVEN_BUILD_NUMBER));
  EXPECT_EQ(bundle.info("CFBundleName"), plat::Value("Budhaven"));
  EXPECT_FALSE(bundle.info("NoSuchKey"));
  plat::Bundle::setRoot(saved);
}
