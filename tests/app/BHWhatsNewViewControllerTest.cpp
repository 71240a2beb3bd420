// The what's-new screen: when the dashboard's check opens it, its rows, the speakers tip, and closing.
#include <gtest/gtest.h>

#include <fstream>

#include "app/AppShellFixture.h"
#include "app/BHShowRoom.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "support/TempDir.h"

namespace app_test {
namespace {

class WhatsNewTest : public AppShellTest {
 protected:
  void TearDown() override {
    plat::Bundle::setRoot(savedRoot_);
    AppShellTest::TearDown();
  }
  // A resources folder whose Whatsnew.plist holds `body` (the inside of the top dictionary).
  void useWhatsNew(const std::string& body) {
    auto root = dir_.path() / ("resources " + std::to_string(++folders_));
    std::filesystem::create_directories(root);
    std::ofstream(root / "Whatsnew.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" << body << "</dict></plist>";
    plat::Bundle::setRoot(root);
    BHWhatsNewViewController::resetContent();
  }
  // The dashboard at the window's root, after its check.
  bool check() {
    dashboard = plat::Storyboard::named("Main")->instantiate(BHScreens::Dashboard);
    app.setRoot(dashboard);
    app.drain();
    const bool asked = BHWhatsNewViewController::showWhatsNewIfNeeded(*dashboard);
    app.advance(1);
    return asked;
  }
  void store(std::optional<std::string> version) {
    plat::Defaults::standard().setString("version", std::move(version));
  }

  plat::ViewControllerPtr dashboard;

 private:
  std::filesystem::path savedRoot_ = plat::Bundle::main().root();
  testing_support::TempDir dir_;
  int folders_ = 0;
};

TEST_F(WhatsNewTest, OpensOnceAfterABuildChangeWithContentAndAlwaysStoresTheBuild) {
  const std::string build = BHConfig::buildNumber();
  const std::string rows = "<key>whatsnew_content</key><array><string>One</string><string>Two</string></array>";
  struct Case {
    std::optional<std::string> stored;
    std::string content;
    bool shows;
  };
  for (const Case& c : std::vector<Case>{
           {std::nullopt, rows, false},
           {build + "1", rows, true},
           {build, rows, false},
           {"", rows, false},
           {build + "1", "<key>whatsnew_content</key><array><string></string><string>Two</string></array>", false},
           {build + "1", "<key>whatsnew_content</key><array><string>One</string><integer>2</integer></array>", false},
           {build + "1", "<key>other</key><string>x</string>", false},
       }) {
    useWhatsNew(c.content);
    store(c.stored);
    EXPECT_EQ(check(), c.shows) << c.stored.value_or("none") << " " << c.content;
    EXPECT_EQ(dynamic_cast<BHWhatsNewViewController*>(dashboard->presented().get()) != nullptr, c.shows);
    EXPECT_EQ(plat::Defaults::standard().getString("version"), build);
    EXPECT_FALSE(check());
  }
}

TEST_F(WhatsNewTest, ListsTheShippedRowsAndClosingBringsTheRoomsBack) {
  int shown = 0;
  auto watch = showRoomSubject().publisher().sink([&](const BHNotificationShowRoom&) { ++shown; });
  store("an older build");
  ASSERT_TRUE(check());
  auto* screen = dynamic_cast<BHWhatsNewViewController*>(dashboard->presented().get());
  ASSERT_NE(screen, nullptr);
  const auto& content = BHWhatsNewViewController::whatsNewContent();
  ASSERT_TRUE(content);
  EXPECT_GE(content->size(), 1u);
  EXPECT_EQ(screen->dataSource, *content);
  EXPECT_EQ(screen->tableView->numberOfItems(0), static_cast<int>(content->size()));
  EXPECT_EQ(screen->version->text(), "v. " + BHConfig::appVersion() + " (" + BHConfig::buildNumber() + ")");
  ASSERT_TRUE(app.tap("whatsnew.close"));
  app.advance(1);
  EXPECT_EQ(dashboard->presented(), nullptr);
  EXPECT_EQ(shown, 1);
}

TEST_F(WhatsNewTest, TheSpeakersTipStartsOnceForAPlayerWhoOwnsThem) {
  auto screen = std::make_shared<BHWhatsNewViewController>();
  screen->showSpeakersTipIfNeeded();
  EXPECT_FALSE(plat::Journal::shared().has("tutorial", "SpeakersWhatsNewTip"));
  EXPECT_FALSE(plat::Defaults::standard().getBool("was_speakers_bubble_shown"));

  auto items = BHProfile::user()->items();
  items.insert(BHItem::Speakers);
  BHProfile::user()->setItems(items);
  plat::Journal::shared().clear();
  screen->showSpeakersTipIfNeeded();
  screen->showSpeakersTipIfNeeded();
  std::vector<std::string> events;
  for (auto& entry : plat::Journal::shared().entries("tutorial")) events.push_back(entry.name);
  EXPECT_EQ(events, (std::vector<std::string>{"SpeakersWhatsNewTip"}));
  EXPECT_TRUE(plat::Defaults::standard().getBool("was_speakers_bubble_shown"));
}

}  // namespace
}  // namespace app_test
