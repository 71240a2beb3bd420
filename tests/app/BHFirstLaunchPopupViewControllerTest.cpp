// The first-launch pop-up: its layout by configuration, and which links it follows: https in the browser
// (the pop-up stays), the game's own scheme inside the game once the pop-up has gone, anything else not at all.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "app/BHFirstLaunchPopupViewController.h"
#include "app/BHShowRoom.h"
#include "platform/view/Window.h"

namespace app_test {
namespace {

class LinkRecorder : public plat::ApplicationDelegate {
 public:
  bool openUrl(const plat::Url& url, std::string_view) override {
    followed.push_back(url.absoluteString());
    return true;
  }
  std::vector<std::string> followed;
};

class FirstLaunchTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    app.launch(recorder);
    app.setRoot(host);
    app.drain();
    showRoom = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomsShown; });
  }
  void present() {
    host->present(popup, false);
    app.drain();
  }
  size_t opened() const {
    size_t n = 0;
    for (auto& entry : plat::Journal::shared().entries("url")) n += entry.name == "open";
    return n;
  }

  std::shared_ptr<LinkRecorder> recorder = std::make_shared<LinkRecorder>();
  std::shared_ptr<plat::ViewController> host = std::make_shared<plat::ViewController>();
  std::shared_ptr<BHFirstLaunchPopupViewController> popup = std::make_shared<BHFirstLaunchPopupViewController>();
  plat::Cancellable showRoom;
  int roomsShown = 0;
};

TEST_F(FirstLaunchTest, TheConfiguredTypeChoosesTheLayout) {
  for (std::optional<int64_t> type : {std::optional<int64_t>{}, std::optional<int64_t>{0}, std::optional<int64_t>{1},
                                      std::optional<int64_t>{2}, std::optional<int64_t>{3}}) {
    BHAdsParameters::shared().firstLaunchPopupType = type;
    auto fresh = std::make_shared<BHFirstLaunchPopupViewController>();
    fresh->loadViewIfNeeded();
    const bool two = type == 2;
    EXPECT_EQ(fresh->oneButtonView->isHidden(), two);
    EXPECT_EQ(fresh->twoButtonsView->isHidden(), !two);
  }
}

TEST_F(FirstLaunchTest, AnHttpsLinkOpensAtOnceAndThePopupStays) {
  auto& config = BHAdsParameters::shared();
  config.firstLaunchPopupButton1URL = "https://example.org/offer";
  config.firstLaunchCampaign = "spring";
  present();
  ASSERT_TRUE(app.tap("firstLaunch.button1"));
  app.advance(1);
  EXPECT_EQ(opened(), 1u);
  EXPECT_EQ(host->presented(), popup);
  auto events = analytics("popUpButton");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].args.at("buttonName"), plat::Value("https://example.org/offer"));
  EXPECT_EQ(events[0].args.at("campaign"), plat::Value("spring"));
  EXPECT_EQ(events[0].args.at("userLevel"), plat::Value(int64_t{0}));
}

TEST_F(FirstLaunchTest, AGameLinkClosesThePopupThenIsFollowedInsideTheGame) {
  BHAdsParameters::shared().firstLaunchPopupType = 2;
  BHAdsParameters::shared().firstLaunchPopupButton2URL = "budhaven2://highstore";
  present();
  ASSERT_TRUE(app.tap("firstLaunch.twoButtons.2"));
  EXPECT_EQ(analytics("popUpButton").size(), 1u);
  EXPECT_TRUE(recorder->followed.empty());
  app.advance(1);
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomsShown, 1);
  EXPECT_EQ(recorder->followed, (std::vector<std::string>{"budhaven2://highstore"}));
  EXPECT_EQ(opened(), 0u);
}

TEST_F(FirstLaunchTest, LinksThatAreMissingMalformedOrNeitherHttpsNorTheGamesAreDropped) {
  present();
  for (std::optional<std::string> link :
       {std::optional<std::string>{}, std::optional<std::string>{"not a link"},
        std::optional<std::string>{"http://example.org/offer"}, std::optional<std::string>{"file:///etc/passwd"},
        std::optional<std::string>{"javascript:alert(1)"}}) {
    BHAdsParameters::shared().firstLaunchPopupButton1URL = link;
    ASSERT_TRUE(app.tap("firstLaunch.button1"));
    app.advance(1);
    EXPECT_EQ(host->presented(), popup) << link.value_or("none");
  }
  EXPECT_EQ(opened(), 0u);
  EXPECT_TRUE(analytics("popUpButton").empty());
  EXPECT_TRUE(recorder->followed.empty());
}

TEST_F(FirstLaunchTest, CloseBringsTheRoomsBackWithoutAnEvent) {
  present();
  ASSERT_TRUE(app.tap("firstLaunch.close"));
  app.advance(1);
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomsShown, 1);
  EXPECT_TRUE(analytics("popUpButton").empty());
}

}  // namespace
}  // namespace app_test
