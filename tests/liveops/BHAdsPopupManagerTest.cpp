// The promo pop-up manager over the root screen: the first-launch pop-up (picture fetched ahead, cool-down in whole
// hours, shown only over a bare root screen) and the rate-us pop-up with its screen.
#include <gtest/gtest.h>

#include "app/BHFirstLaunchPopupViewController.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHAdsPopupViewController.h"
#include "liveops/LiveopsScreensFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Json.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "support/ScriptedNetwork.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "tutorial/BHTutorialManager.h"

namespace liveops_test {
namespace {

constexpr double kHour = 3600;

class BHAdsPopupManagerTest : public LiveopsScreensTest {
 protected:
  void SetUp() override {
    LiveopsScreensTest::SetUp();
    // No lesson talks: the pop-up waits for its bubble.
    BHProfile::user()->disableTutorial = true;
    network = testing_support::scriptNetwork();
    network->respond("https://promo.example/", testing_support::pictureReply());
  }
  static BHAdsPopupManager& manager() { return static_cast<BHAdsPopupManager&>(BHAdsPopupManager::shared()); }

  // The engagement reply's campaign arrives; its picture comes on a later turn of the main loop.
  void campaignArrives(const std::string& picture, int64_t cooldownHours = 0) {
    std::string json = R"({"launchPopUp": {"popUpImage": ")" + picture + R"(", "campaign": "spring", "cooldown": )" +
                       std::to_string(cooldownHours) + "}}";
    BHAdsParameters::shared().update(*BHDDNAConfigModel::decode(*plat::json::parse(json)),
                                     playerEventParameters(*BHProfile::user()));
  }
  static void lastShownHoursAgo(double hours) {
    plat::Defaults::standard().set(BHAdsPopupManager::kFirstLaunchShowDate, plat::now().sinceEpoch - hours * kHour);
  }

  std::shared_ptr<plat::ScriptedTransport> network;
};

TEST_F(BHAdsPopupManagerTest, TheCooldownCountsWholeHoursSinceTheLastShow) {
  BHAdsParameters::shared().firstLaunchCooldown = 24;
  EXPECT_FALSE(manager().isInFirstLaunchCooldown()) << "never shown: the cool-down has long passed";
  lastShownHoursAgo(23 + 59.0 / 60);
  EXPECT_TRUE(manager().isInFirstLaunchCooldown());
  lastShownHoursAgo(24);
  EXPECT_FALSE(manager().isInFirstLaunchCooldown());
}

TEST_F(BHAdsPopupManagerTest, TheFirstLaunchPopupShowsOnceItsPictureArrives) {
  auto& main = mainScreen();
  campaignArrives("https://promo.example/spring.png");
  EXPECT_EQ(main.presented(), nullptr) << "the picture is not there yet";
  app.drain();
  auto* popup = top<BHFirstLaunchPopupViewController>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->backImage, nullptr);
  EXPECT_EQ(popup->backImage->pixelWidth(), 8) << "the downloaded picture";
  EXPECT_EQ(popup->modalStyle(), plat::ModalStyle::OverFullScreen);
  EXPECT_FALSE(manager().needToShowFirstLaunch());
  EXPECT_EQ(plat::Defaults::standard().getDouble(BHAdsPopupManager::kFirstLaunchShowDate), plat::now().sinceEpoch);
  auto shown = analytics("popUpDisplayed");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].args.at("campaign"), plat::Value("spring"));
  EXPECT_EQ(shown[0].args.size(), 4u) << "the player's three values and the campaign";

  manager().showFirstLaunchPopupIfNeeded();
  EXPECT_EQ(analytics("popUpDisplayed").size(), 1u) << "once per process";
  app.advance(1);  // lets the fade-in finish: the platform holds a transition until its animator ends it
}

// What stands in the picture's way when it arrives, and how it goes again.
struct InTheWay {
  const char* name;
  void (*come)(plat::ViewController& main);
  void (*go)(plat::ViewController& main);
  // Whether the pop-up's turn comes as that goes (else the room's next pass of pop-ups opens it).
  bool turnComes;
};

std::shared_ptr<BHTutorialBubbleText> aBubble() {
  static const auto bubble = std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{.closeable = true});
  return bubble;
}

class BHAdsPopupManagerInTheWayTest : public BHAdsPopupManagerTest, public ::testing::WithParamInterface<InTheWay> {};

// A picture that arrives over a lesson's bubble or another pop-up's turn opens once that has gone, in its turn among
// the pop-ups; over another screen it opens nothing then, and the room's next pass of pop-ups opens it.
TEST_P(BHAdsPopupManagerInTheWayTest, APictureThatArrivesWaitsForItsTurn) {
  auto& main = mainScreen();
  GetParam().come(main);
  app.drain();
  const auto before = main.presented();
  campaignArrives("https://promo.example/spring.png");
  app.drain();
  EXPECT_EQ(main.presented(), before);
  EXPECT_TRUE(manager().needToShowFirstLaunch());
  GetParam().go(main);
  app.drain();
  if (!GetParam().turnComes) manager().showFirstLaunchPopupIfNeeded();
  app.drain();
  EXPECT_NE(top<BHFirstLaunchPopupViewController>(), nullptr);
  app.advance(1);  // lets the fade-in finish
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BHAdsPopupManagerInTheWayTest,
    ::testing::Values(
        InTheWay{"AnotherScreen",
                 [](plat::ViewController& main) { main.present(std::make_shared<plat::ViewController>(), false); },
                 [](plat::ViewController& main) { main.presented()->dismiss(false); }, false},
        InTheWay{"ALessonsBubble", [](plat::ViewController&) { BHTutorialManager::shared().showBubble(aBubble()); },
                 [](plat::ViewController&) { BHTutorialManager::shared().showBubble(nullptr); }, true},
        InTheWay{"APopUpsTurn", [](plat::ViewController&) { BHTutorialManager::shared().pauseNow(); },
                 [](plat::ViewController&) { BHTutorialManager::shared().endPause(); }, true}),
    [](const auto& each) { return std::string(each.param.name); });

// A picture that arrives with nothing in its way opens at once in its turn: a lesson's bubble that comes meanwhile
// waits for the pop-up to close instead of coming up under it.
TEST_F(BHAdsPopupManagerTest, ABubbleThatComesWhileThePopupIsUpWaitsForIt) {
  mainScreen();
  std::vector<std::shared_ptr<BHTutorialBubbleText>> screensTold;
  auto& lessons = BHTutorialManager::shared();
  auto told = lessons.showBubbleEvents.publisher().sink(
      [&screensTold](const std::shared_ptr<BHTutorialBubbleText>& bubble) { screensTold.push_back(bubble); });
  campaignArrives("https://promo.example/spring.png");
  app.drain();
  app.advance(1);
  ASSERT_NE(top<BHFirstLaunchPopupViewController>(), nullptr);
  lessons.showBubble(aBubble());
  EXPECT_EQ(screensTold, std::vector<std::shared_ptr<BHTutorialBubbleText>>{}) << "no bubble under the pop-up";
  ASSERT_TRUE(app.tap("firstLaunch.close"));
  app.advance(1);
  EXPECT_EQ(top<BHFirstLaunchPopupViewController>(), nullptr);
  EXPECT_EQ(screensTold, std::vector<std::shared_ptr<BHTutorialBubbleText>>{aBubble()}) << "then the bubble comes";
  EXPECT_FALSE(lessons.paused());
}

TEST_F(BHAdsPopupManagerTest, TheFirstLaunchPopupIsRuledOutWhenItCannotShow) {
  mainScreen();
  struct Case {
    const char* picture;
    double lastShownHoursAgo;
    const char* why;
  };
  network->respond("https://promo.example/gone.png", plat::HttpResponse{.status = 404});
  for (const Case& c :
       {Case{"", -1, "no picture"}, Case{"file:///etc/passwd", -1, "not a web address"},
        Case{"http://promo.example/p.png", -1, "not https"}, Case{"https://promo.example/a b.png", -1, "no valid URL"},
        Case{"https://promo.example/gone.png", -1, "the download fails"},
        Case{"https://promo.example/p.png", 2, "in cool-down"}}) {
    BHAdsPopupManager::resetShared();
    plat::Defaults::standard().setObject(BHAdsPopupManager::kFirstLaunchShowDate, std::nullopt);
    if (c.lastShownHoursAgo >= 0) lastShownHoursAgo(c.lastShownHoursAgo);
    campaignArrives(c.picture, 3);
    app.drain();
    EXPECT_FALSE(manager().needToShowFirstLaunch()) << c.why;
    EXPECT_EQ(top<BHFirstLaunchPopupViewController>(), nullptr) << c.why;
  }
  BHAdsParameters::resetShared();
  BHAdsPopupManager::resetShared();
  manager().showFirstLaunchPopupIfNeeded();
  EXPECT_FALSE(manager().needToShowFirstLaunch()) << "parameters not loaded";
}

TEST_F(BHAdsPopupManagerTest, ThePictureComesOverHttpsFromTheLoopbackBackendAndNothingShowsWithoutIt) {
  testing_support::TempDir folder;
  auto started = testing_support::TestBackend::start({.folder = folder.path(), .timeLimit = 60});
  ASSERT_TRUE(started) << started.error().message;
  auto& loopback = **started;
  loopback.installAsGameBackend();
  const auto picture = testing_support::pictureReply(30, 20).body;
  loopback.registerFile("/pictures/spring.png", picture, "image/png");
  mainScreen();
  campaignArrives(loopback.baseUrl() + "/pictures/spring.png");
  ASSERT_TRUE(app.waitUntil([&] { return top<BHFirstLaunchPopupViewController>() != nullptr; }, 20));
  EXPECT_EQ(top<BHFirstLaunchPopupViewController>()->backImage->pixelWidth(), 30);
  app.advance(1);
  top<BHFirstLaunchPopupViewController>()->dismiss(false);
  app.drain();

  loopback.stop();
  BHAdsPopupManager::resetShared();
  campaignArrives(loopback.baseUrl() + "/pictures/summer.png");
  ASSERT_TRUE(app.waitUntil([&] { return !manager().needToShowFirstLaunch(); }, 20)) << "the download fails";
  EXPECT_EQ(top<BHFirstLaunchPopupViewController>(), nullptr);
}

TEST_F(BHAdsPopupManagerTest, RateUsShowsOverABareRootScreenAndNotifiesIt) {
  auto& main = mainScreen();
  manager().showPopup(BHAdsPopupType::rateUs);
  app.advance(1);
  auto* popup = top<BHAdsPopupViewController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->needToNotify);
  EXPECT_EQ(popup->titleLabel->text(), "HELP US, VORE!");
  EXPECT_EQ(popup->buttonLabel->text(), "RATE NOW");
  EXPECT_FALSE(popup->rateUsImageView->isHidden());
  EXPECT_NE(popup->rateUsImageView->image(), nullptr) << "the artwork shows (a card while no art ships)";
  auto shown = analytics("popUpDisplayed");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].args.at("campaign"), plat::Value("rateUs"));

  manager().showPopup(BHAdsPopupType::rateUs);
  app.advance(1);
  EXPECT_EQ(analytics("popUpDisplayed").size(), 1u) << "dropped while something is presented";
  EXPECT_EQ(main.presented().get(), popup);
}

TEST_F(BHAdsPopupManagerTest, ClosingTheRateUsPopupDoesNothingButBringBackTheRooms) {
  mainScreen();
  manager().showPopup(BHAdsPopupType::rateUs);
  app.advance(1);
  ASSERT_TRUE(app.tap("adsPopup.close"));
  app.advance(1);
  EXPECT_EQ(top<BHAdsPopupViewController>(), nullptr);
  EXPECT_EQ(roomsShown, 1);
  EXPECT_TRUE(analytics("popUpButton").empty());
  EXPECT_EQ(journalCount("review", "request"), 0u);
}

TEST_F(BHAdsPopupManagerTest, RatingAsksForAReviewOnlyOnceThePopupIsReleased) {
  mainScreen();
  manager().showPopup(BHAdsPopupType::rateUs);
  app.advance(1);
  auto held = std::static_pointer_cast<BHAdsPopupViewController>(top<BHAdsPopupViewController>()->shared_from_this());
  ASSERT_TRUE(app.tap("adsPopup.action"));
  app.advance(1);
  auto pressed = analytics("popUpButton");
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0].args.at("campaign"), plat::Value("rateUs"));
  EXPECT_EQ(pressed[0].args.at("buttonName"), plat::Value("rateUs"));
  EXPECT_EQ(top<BHAdsPopupViewController>(), nullptr);
  EXPECT_EQ(journalCount("review", "request"), 0u) << "the screen still exists";
  held.reset();
  EXPECT_EQ(journalCount("review", "request"), 1u);
}

TEST_F(BHAdsPopupManagerTest, OverAnotherRootThePopupDoesNotBringBackTheRooms) {
  auto host = std::make_shared<plat::ViewController>();
  app.setRoot(host);
  app.drain();
  manager().showPopup(BHAdsPopupType::rateUs);
  app.advance(1);
  auto* popup = top<BHAdsPopupViewController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->needToNotify);
  ASSERT_TRUE(app.tap("adsPopup.close"));
  app.advance(1);
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomsShown, 0);
}

}  // namespace
}  // namespace liveops_test
