// The analytics campaigns' image messages as the player meets them: over the rooms, with their action going
// through the push actions' table.
#include <gtest/gtest.h>

#include <string>

#include "liveops/BHDDNAEventSender.h"
#include "liveops/LiveopsScreensFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"

namespace {

class BHImageMessageTest : public liveops_test::LiveopsScreensTest {
 protected:
  void SetUp() override {
    LiveopsScreensTest::SetUp();
    root = &mainScreen();
    sender().startSDK();
  }
  static BHDDNAEventSender& sender() { return BHDDNAEventSender::shared(); }
  void arrive(std::string name, std::string image, std::string action = "gift_cash=250") {
    plat::AnalyticsService::shared().presentImageMessage({{"name", std::move(name)},
                                                          {"campaign", "summer_sale"},
                                                          {"image", std::move(image)},
                                                          {"actionTitle", "Grab it"},
                                                          {"actionType", "action"},
                                                          {"actionValue", std::move(action)}});
    app.drain();
    app.advance(1);
  }
  bool shown() const { return app.find("imageMessage.screen") != nullptr; }

  BHMainViewController* root = nullptr;
};

TEST_F(BHImageMessageTest, AMessageShowsOverTheRoomsOnceRecordedAndItsActionIsAPushAction) {
  EXPECT_EQ(sender().popupViewController.lock().get(), root) << "the root screen shows the messages";
  auto user = BHProfile::user();
  const int64_t cash = user->freeCash();
  arrive("summer", "promo_summer");
  ASSERT_TRUE(shown());
  EXPECT_EQ(sender().lastCampaignName, "summer_sale");
  const auto displayed = analytics("popUpDisplayed");
  ASSERT_EQ(displayed.size(), 1u);
  EXPECT_EQ(displayed[0].args, (plat::Value::Dict{{"campaign", "summer_sale"},
                                                  {"userLevel", int64_t{rawValue(user->level())}},
                                                  {"userXP", user->xp()},
                                                  {"userScore", user->totalCash()}}));
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "budhaven-image-message.png").ok());

  ASSERT_TRUE(app.tap("imageMessage.action"));
  app.advance(1);
  EXPECT_FALSE(shown());
  EXPECT_EQ(user->freeCash(), cash + 250) << "the action went through the push actions' table";
  EXPECT_EQ(analytics("popUpDisplayed").size(), 1u);
  app.advance(1);
}

// A campaign's action is text from outside: what the push actions refuse, it refuses too.
TEST_F(BHImageMessageTest, AnActionBeyondThePushBoundsPaysNothingAndAClosedMessageIsLogged) {
  plat::Settings::shared().set("push.maxGiftAmount", int64_t{1000});
  auto user = BHProfile::user();
  const int64_t cash = user->freeCash();
  plat::LogCapture log;
  arrive("greedy", "promo_summer", "gift_cash=5000");
  ASSERT_TRUE(app.tap("imageMessage.action"));
  app.advance(1);
  EXPECT_EQ(user->freeCash(), cash);

  arrive("closed", "promo_summer");
  ASSERT_TRUE(app.tap("imageMessage.close"));
  app.advance(1);
  EXPECT_FALSE(shown());
  EXPECT_EQ(user->freeCash(), cash);
  EXPECT_TRUE(log.contains("[DDNAPopup] Dismiss image message: closed"));

  arrive("local", "file:///etc/passwd");
  EXPECT_FALSE(shown());
  EXPECT_TRUE(log.contains("[DDNAPopup] Fail to receive image message: "));
  EXPECT_EQ(analytics("popUpDisplayed").size(), 2u) << "the refused picture's message was never displayed";
}

TEST_F(BHImageMessageTest, WithoutAScreenToShowItFromAMessageLeavesNoTrace) {
  sender().popupViewController.reset();
  arrive("summer", "promo_summer");
  EXPECT_FALSE(shown());
  EXPECT_TRUE(analytics("popUpDisplayed").empty());
}

}  // namespace
