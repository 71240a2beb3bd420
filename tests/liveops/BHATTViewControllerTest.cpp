// The tracking pre-prompt: custom page or straight to the system request, what a granted or refused permission
// switches, the closing, and the stored checks around the prompt.
#include <gtest/gtest.h>

#include "catalogue/BHConfig.h"
#include "liveops/BHATTViewController.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHAdsTrackingManager.h"
#include "liveops/LiveopsScreensFixture.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "platform/services/Login.h"

namespace liveops_test {
namespace {

class BHATTViewControllerTest : public LiveopsScreensTest {
 protected:
  std::shared_ptr<BHATTViewController> present(bool needToNotify) {
    auto screen = std::dynamic_pointer_cast<BHATTViewController>(
        plat::Storyboard::named("Infos_iPhone")->instantiate("BHATTViewController"));
    EXPECT_NE(screen, nullptr);
    screen->needToNotify = needToNotify;
    screen->onAttComplete = [this] { ++completed; };
    host->present(screen, false);
    return screen;
  }
  static void playerAnswers(const char* answer) { plat::Settings::shared().set("services.tracking.answer", answer); }
  static bool anyAdvertiserFlag() {
    const auto& social = plat::SocialLogin::shared().settings();
    return social.advertiserTrackingEnabled() || social.advertiserIdCollectionEnabled() ||
           social.autoLogAppEventsEnabled();
  }

  void SetUp() override {
    LiveopsScreensTest::SetUp();
    app.setRoot(host);
    app.drain();
  }

  std::shared_ptr<plat::ViewController> host = std::make_shared<plat::ViewController>();
  int completed = 0;
};

TEST_F(BHATTViewControllerTest, TheCustomPageWaitsForThePlayerAndARefusalSwitchesNothing) {
  playerAnswers("denied");
  auto screen = present(true);
  app.drain();
  EXPECT_EQ(analytics("attCustomPopUpShown").size(), 1u);
  EXPECT_TRUE(analytics("attSystemPopUpShown").empty());
  EXPECT_EQ(journalCount("tracking", "request"), 0u);
  EXPECT_TRUE(analytics("attCustomPopUpShown")[0].args.contains("thumbUserCurrentCashBalance"));

  ASSERT_TRUE(app.tap("att.proceed"));
  app.advance(1);
  EXPECT_EQ(analytics("attSystemPopUpShown").size(), 1u);
  EXPECT_EQ(plat::Tracking::status(), plat::Tracking::Status::Denied);
  EXPECT_TRUE(analytics("attOptedIn").empty());
  EXPECT_FALSE(anyAdvertiserFlag());
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomsShown, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(BHATTViewControllerTest, WithoutTheCustomPageTheSystemAsksAtOnceAndConsentSwitchesTheFlags) {
  BHAdsParameters::shared().attCustom = false;
  playerAnswers("authorized");
  auto screen = present(false);
  app.drain();
  EXPECT_TRUE(screen->view().isHidden());
  EXPECT_TRUE(analytics("attCustomPopUpShown").empty());
  EXPECT_EQ(analytics("attSystemPopUpShown").size(), 1u);
  app.advance(1);
  EXPECT_EQ(analytics("attOptedIn").size(), 1u);
  const auto& social = plat::SocialLogin::shared().settings();
  EXPECT_TRUE(social.advertiserTrackingEnabled() && social.advertiserIdCollectionEnabled() &&
              social.autoLogAppEventsEnabled());
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomsShown, 0) << "not asked to bring back the rooms";
  EXPECT_EQ(completed, 1);
}

TEST_F(BHATTViewControllerTest, AnAnswerAfterTheScreenHasGoneStillCounts) {
  BHAdsParameters::shared().attCustom = false;
  playerAnswers("authorized");
  {
    auto screen = std::make_shared<BHATTViewController>();
    screen->loadViewIfNeeded();
  }
  app.advance(1);
  EXPECT_EQ(analytics("attOptedIn").size(), 1u);
  EXPECT_TRUE(anyAdvertiserFlag());
  EXPECT_EQ(completed, 0);
}

TEST_F(BHATTViewControllerTest, TheVersionCheckAnswersOncePerVersion) {
  auto& tracking = BHAdsTrackingManager::shared();
  auto& defaults = plat::Defaults::standard();
  EXPECT_FALSE(tracking.checkVersionChanged()) << "a first installation";
  EXPECT_EQ(defaults.getString(BHAdsTrackingManager::KeyFullVersion), BHConfig::versionText());
  EXPECT_FALSE(tracking.checkVersionChanged()) << "the same version again";

  defaults.setString(BHAdsTrackingManager::KeyFullVersion, "v0.9.0.0");
  EXPECT_TRUE(tracking.checkVersionChanged()) << "an update";
  EXPECT_FALSE(tracking.checkVersionChanged());

  for (auto [step, expected] : {std::pair{plat::Value(int64_t{2}), true}, std::pair{plat::Value("2"), false}}) {
    defaults.setObject(BHAdsTrackingManager::KeyFullVersion, std::nullopt);
    defaults.set("WelcomeStepIndex", step);
    EXPECT_EQ(tracking.checkVersionChanged(), expected) << "no stored version, a welcome step " << expected;
  }
}

TEST_F(BHATTViewControllerTest, ConsentIsGatheredOnlyWhileTrackingIsAuthorisedAndNotYetDone) {
  auto& tracking = BHAdsTrackingManager::shared();
  EXPECT_FALSE(tracking.shouldGatherConsent()) << "not determined";
  playerAnswers("authorized");
  plat::Tracking::request({});
  app.drain();
  EXPECT_TRUE(tracking.shouldGatherConsent());
  plat::Defaults::standard().set(BHAdsTrackingManager::KeyEEAGathered, true);
  EXPECT_FALSE(tracking.shouldGatherConsent());
}

}  // namespace
}  // namespace liveops_test
