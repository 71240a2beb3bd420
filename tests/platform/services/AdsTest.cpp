#include "platform/services/Ads.h"

#include <string>
#include <vector>

#include "AdsWindowFixture.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"

namespace {

class AdsTest : public services_test::WindowedServicesTest {
 protected:
  void SetUp() override {
    WindowedServicesTest::SetUp();
    plat::AdService::shared().setDelegate(
        "bonus_cash",
        {.didLoad = [this](const plat::AdInfo&) { calls.push_back("load"); },
         .didFailToLoad = [this](const std::string&, const plat::Error&) { calls.push_back("loadFail"); },
         .didDisplay =
             [this](const plat::AdInfo& ad) {
               calls.push_back("display");
               shown = ad;
             },
         .didFailToDisplay = [this](const plat::AdInfo&, const plat::Error&) { calls.push_back("displayFail"); },
         .didClick = [this](const plat::AdInfo&) { calls.push_back("click"); },
         .didReward = [this](const plat::AdInfo&) { calls.push_back("reward"); },
         .didHide = [this](const plat::AdInfo&) { calls.push_back("hide"); }});
  }

  void initializeAndLoad() {
    ads().initialize("sdk-key-not-journalled", plat::AdService::kOwnMediationProvider);
    drain();
    ads().load("bonus_cash", plat::AdKind::Rewarded);
    drain();
  }
  static plat::AdService& ads() { return plat::AdService::shared(); }

  std::vector<std::string> calls;
  plat::AdInfo shown;
};

TEST_F(AdsTest, RewardedAdCountsDownRewardsAndCloses) {
  set("services.ads.seconds", int64_t{3});
  initializeAndLoad();
  ASSERT_TRUE(ads().isReady("bonus_cash"));
  ads().show("bonus_cash", *root, "cash");
  drain();
  EXPECT_TRUE(ads().isShowing());
  EXPECT_EQ(shown.adUnitId, "bonus_cash");
  EXPECT_EQ(shown.placement, "cash");
  EXPECT_EQ(shown.networkName, "local");
  EXPECT_FALSE(ads().isReady("bonus_cash"));  // used up
  auto* countdown = dynamic_cast<plat::Label*>(find("ad.countdown"));
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->text(), "3");
  ASSERT_NE(find("ad.close"), nullptr);
  EXPECT_TRUE(find("ad.close")->isHidden());
  advance(2);
  EXPECT_EQ(countdown->text(), "1");
  advance(1);
  EXPECT_FALSE(find("ad.close")->isHidden());
  static_cast<plat::Button*>(find("ad.learnMore"))->sendActions(plat::ControlEvent::TouchUpInside);
  static_cast<plat::Button*>(find("ad.close"))->sendActions(plat::ControlEvent::TouchUpInside);
  drain();
  EXPECT_FALSE(ads().isShowing());
  EXPECT_EQ(calls, (std::vector<std::string>{"load", "display", "reward", "click", "hide"}));
  for (const auto& entry : plat::Journal::shared().entries("ads")) {
    for (const auto& [key, value] : entry.args) EXPECT_NE(value, plat::Value("sdk-key-not-journalled"));
  }
}

TEST_F(AdsTest, ASkippableAdClosedBeforeItsEndEarnsNoReward) {
  set("services.ads.skippable", true);
  initializeAndLoad();
  ads().show("bonus_cash", *root, "cash");
  drain();
  ASSERT_FALSE(find("ad.close")->isHidden());
  static_cast<plat::Button*>(find("ad.close"))->sendActions(plat::ControlEvent::TouchUpInside);
  advance(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"load", "display", "hide"}));
}

TEST_F(AdsTest, FailuresAreReportedToTheDelegate) {
  ads().load("bonus_cash", plat::AdKind::Rewarded);  // before initialisation: only recorded
  drain();
  EXPECT_TRUE(calls.empty());
  set("services.ads.noFill", true);
  initializeAndLoad();
  EXPECT_FALSE(ads().isReady("bonus_cash"));
  ads().show("bonus_cash", *root);
  drain();
  EXPECT_EQ(calls, (std::vector<std::string>{"loadFail", "displayFail"}));
  EXPECT_FALSE(ads().isShowing());
}

TEST_F(AdsTest, AReadyAdThatCannotBePresentedFailsInsteadOfStayingOnScreen) {
  initializeAndLoad();
  root->present(std::make_shared<plat::ViewController>(), false);
  drain();
  ads().show("bonus_cash", *root, "cash");
  drain();
  EXPECT_EQ(calls, (std::vector<std::string>{"load", "displayFail"}));
  EXPECT_FALSE(ads().isShowing());
  EXPECT_TRUE(ads().isReady("bonus_cash"));  // not used up
}

TEST_F(AdsTest, TheRewardedAdObjectOfAUnitIsSharedAndDrivesItsUnit) {
  auto ad = ads().rewarded("bonus_high");
  EXPECT_EQ(ads().rewarded("bonus_high"), ad);
  std::vector<std::string> events;
  ad->setDelegate({.didLoad = [&](const plat::AdInfo& info) { events.push_back("load " + info.adUnitId); }});
  ads().initialize("", plat::AdService::kOwnMediationProvider);
  drain();
  ad->load();
  drain();
  EXPECT_TRUE(ad->isReady());
  EXPECT_EQ(events, (std::vector<std::string>{"load bonus_high"}));
}

}  // namespace
