#include "platform/services/Ads.h"

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "platform/view/Window.h"

namespace {

class AdsTest : public services_test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    plat::testing::resetView();
    window = std::make_shared<plat::Window>();
    root = std::make_shared<plat::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    plat::AdService::shared().setDelegate(
        "bonus_cash", {.didLoad = [this](const std::string&) { calls.push_back("load"); },
                       .didFailToLoad = [this](const std::string&, const plat::Error&) { calls.push_back("loadFail"); },
                       .didDisplay = [this](const std::string&) { calls.push_back("display"); },
                       .didFailToDisplay =
                           [this](const std::string&, const plat::Error&) { calls.push_back("displayFail"); },
                       .didReward = [this](const std::string&) { calls.push_back("reward"); },
                       .didHide = [this](const std::string&) { calls.push_back("hide"); }});
  }
  void TearDown() override {
    window.reset();
    plat::testing::resetView();
    ServicesTest::TearDown();
  }

  void initializeAndLoad() {
    ads().initialize("sdk-key-not-journalled");
    drain();
    ads().load("bonus_cash", plat::AdKind::Rewarded);
    drain();
  }
  static plat::AdService& ads() { return plat::AdService::shared(); }
  plat::View* find(std::string_view id) { return window->find(id); }

  std::shared_ptr<plat::Window> window;
  std::shared_ptr<plat::ViewController> root;
  std::vector<std::string> calls;
};

TEST_F(AdsTest, RewardedAdCountsDownRewardsAndCloses) {
  set("services.ads.seconds", int64_t{3});
  initializeAndLoad();
  ASSERT_TRUE(ads().isReady("bonus_cash"));
  ads().show("bonus_cash", *root, "cash");
  drain();
  EXPECT_TRUE(ads().isShowing());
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
  static_cast<plat::Button*>(find("ad.close"))->sendActions(plat::ControlEvent::TouchUpInside);
  drain();
  EXPECT_FALSE(ads().isShowing());
  EXPECT_EQ(calls, (std::vector<std::string>{"load", "display", "reward", "hide"}));
  for (const auto& entry : plat::Journal::shared().entries("ads")) {
    for (const auto& [key, value] : entry.args) EXPECT_NE(value, plat::Value("sdk-key-not-journalled"));
  }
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

}  // namespace
