// The login screen headless: its signed-in and signed-out groups and titles, what each link reply does, the
// Facebook and Apple failures, sign-out, the once-per-installation events, links and activities that wait for
// the privacy terms, the tracking poll and the consent form on the manual clock, and the level carousel.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "backend/BHAccount.h"
#include "backend/BHAppleSignButton.h"
#include "backend/BHLoginCell.h"
#include "backend/BHLoginViewController.h"
#include "backend/BHSerializer.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHAdsTrackingManager.h"
#include "platform/core/Defaults.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/Login.h"
#include "profile/BHKeychainItem.h"
#include "support/ScreenChecks.h"
#include "ui/BHAlertView.h"

namespace {

class LoginScreenTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    auto& settings = plat::Settings::shared();
    settings.set("login.autoEnter", false);
    settings.set("backend.baseUrl", "");  // no backend: every request fails at once, without its alert
    settings.set("services.social.identity.token", "fb-token-1");
    settings.set("services.social.identity.userId", "fb-1");
    settings.set("services.social.identity.name", "Ann");
  }

  // The start screen at the window's root, appeared, with its way into the game counted.
  BHLoginViewController& loginScreen() {
    nav = std::dynamic_pointer_cast<plat::NavigationController>(plat::Storyboard::named("Main")->instantiateInitial());
    app.setRoot(nav);
    BHAppDelegate::shared().window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
    app.advance(0.5);
    auto* login = dynamic_cast<BHLoginViewController*>(nav->top().get());
    EXPECT_NE(login, nullptr);
    login->shell.showMain = [this] { ++entered; };
    login->shell.showLoading = [this] { ++entered; };
    return *login;
  }
  // The privacy terms accepted, so the pop-up stays away.
  static void acceptTerms() {
    BHProfile::user()->setAdoptionAgreementDate(1000);
    plat::Defaults::standard().set("kInOptinShowed", true);
  }
  // The social SDK holds a login, as after a successful Facebook login.
  void socialLogin() {
    plat::SocialLogin::shared().login({"public_profile"}, true, {});
    app.drain();
  }
  // The player's profile as the backend would send it back, with that many coins.
  static plat::Value::Array serverCopy(int64_t coins) {
    auto user = BHProfile::user();
    const int64_t before = user->coins();
    user->setCoins(coins);
    const std::string text = BHSerializer::jsonText(BHSerializer::serialize(*user));
    user->setCoins(before);
    auto value = plat::json::toValue(plat::json::parse(text, false).value());
    return *value.value().getIf<plat::Value::Array>();
  }
  // The message of the alert on screen; none without one.
  std::optional<std::string> alertMessage() const {
    auto* alert = dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId));
    if (!alert || alert->isDismissed()) return std::nullopt;
    return alert->message.value_or("");
  }
  size_t events(std::string_view name) const { return analytics(name).size(); }

  int entered = 0;
};

TEST_F(LoginScreenTest, EitherTokenSignsInAndTheContinueButtonNamesThePlayer) {
  struct Case {
    std::string fbToken, appleToken, name;
    std::optional<std::string> keychainName;
    bool loggedIn;
    std::string title;
  };
  const std::vector<Case> cases{
      {"", "", "", std::nullopt, false, "Continue "},
      {"fb", "", "Ann", std::nullopt, true, "Continue as Ann"},
      {"", "apple", "", "Bea", true, "Continue as Bea"},
      {"fb", "apple", "Ann", "Bea", true, "Continue as Ann"},
  };
  acceptTerms();
  for (const auto& c : cases) {
    auto user = BHProfile::user();
    user->setFbToken(c.fbToken);
    user->setAppleToken(c.appleToken);
    user->setName(c.name);
    if (c.keychainName) {
      ASSERT_TRUE(BHKeychainItem(BHKeychainItem::userFirstName).saveItem(*c.keychainName));
    }
    auto& login = loginScreen();
    const std::string label = c.fbToken + "/" + c.appleToken + "/" + c.name;
    EXPECT_EQ(!login.loggedInView->isHidden(), c.loggedIn) << label;
    EXPECT_EQ(!login.loggedOutView->isHidden(), !c.loggedIn) << label;
    EXPECT_EQ(login.continueButton->title(plat::ControlState::Normal).value_or(""), c.title) << label;
    // A stored token hides the further sign-in of its kind.
    if (c.loggedIn) {
      EXPECT_EQ(login.appleLoginSignInButton->isHidden(), !c.appleToken.empty()) << label;
      EXPECT_EQ(login.newFBLoginButton->isHidden(), !c.fbToken.empty()) << label;
      // Wherever the layout puts the first row, it lies in its group, which takes the tap, and on the dark band.
      const plat::View* shade = app.find("login.shade");
      ASSERT_NE(shade, nullptr);
      const plat::Rect row = login.continueButton->frame();
      EXPECT_GE(row.origin.y, 0) << label;
      EXPECT_LE(shade->frame().origin.y, login.loggedInView->frame().origin.y + row.origin.y) << label;
      entered = 0;
      ASSERT_TRUE(app.tap("login.continue")) << label;
      app.advance(0.5);
      EXPECT_EQ(entered, 1) << label;
    }
    EXPECT_EQ(testing_support::clippedTexts(login.view()), std::vector<std::string>{}) << label;
  }
}

TEST_F(LoginScreenTest, ALinkReplyTakesTheAccountsCopyOnlyWhenItBringsOne) {
  struct Case {
    const char* what;
    plat::Value::Dict reply;
    bool applied, entersGame;
    std::optional<std::string> info;
  };
  acceptTerms();
  BHProfile::user()->setCoins(5);
  const plat::Value::Array copy = serverCopy(777);
  const std::vector<Case> cases{
      {"ok with data", {{"result", std::string("ok")}, {"data", copy}, {"from_fb", true}}, true, true, std::nullopt},
      {"ok without data, with info",
       {{"result", std::string("ok")}, {"info", std::string("Linked")}},
       false,
       true,
       "Linked"},
      {"ok with data that is no entry list",
       {{"result", std::string("ok")}, {"data", std::string("x")}},
       false,
       true,
       std::nullopt},
      {"no result", {{"data", copy}}, false, false, std::nullopt},
      {"refused", {{"result", std::string("err")}, {"data", copy}}, false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    BHProfile::user()->setCoins(5);
    BHProfile::user()->setFbToken("");
    entered = 0;
    auto& login = loginScreen();
    socialLogin();
    login.loadingView->setHidden(false);
    login.handleFacebookLinkReply(c.reply);
    app.advance(0.5);
    EXPECT_TRUE(login.loadingView->isHidden()) << c.what;
    EXPECT_EQ(BHProfile::user()->coins(), c.applied ? 777 : 5) << c.what;
    EXPECT_EQ(!login.loggedInView->isHidden(), c.applied) << c.what;
    EXPECT_EQ(BHProfile::user()->fbToken(), c.applied ? "fb-token-1" : "") << c.what;
    EXPECT_EQ(entered, c.entersGame ? 1 : 0) << c.what;
    EXPECT_EQ(alertMessage(), c.info) << c.what;
    if (auto* alert = dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId))) alert->dismiss();
    app.advance(0.5);
  }
  EXPECT_EQ(events("socialConnect"), 1u);
}

TEST_F(LoginScreenTest, AFailedLinkLeavesThePlayerSignedOutOfFacebook) {
  acceptTerms();
  auto& login = loginScreen();
  ASSERT_TRUE(app.tap("login.facebookLink"));
  app.advance(0.5);
  // The backend never linked the account: neither the profile nor the social SDK keeps the login.
  EXPECT_EQ(BHProfile::user()->fbToken(), "");
  EXPECT_EQ(plat::SocialLogin::shared().currentToken(), std::nullopt);
  EXPECT_FALSE(BHAccount::loggedIn());
  EXPECT_TRUE(login.loggedInView->isHidden());
  EXPECT_TRUE(login.loadingView->isHidden());
  EXPECT_EQ(alertMessage(), plat::Localizer::shared().text("server_error_message"));
  EXPECT_EQ(entered, 0);
}

TEST_F(LoginScreenTest, AFacebookLoginThatDoesNotSucceedShowsWhy) {
  struct Case {
    const char* outcome;
    const char* messageKey;
  };
  acceptTerms();
  for (const Case& c : {Case{"cancelled", "error_fb_cancelled_message"}, Case{"failed", "server_error_message"}}) {
    plat::Settings::shared().set("services.social.outcome", c.outcome);
    auto& login = loginScreen();
    ASSERT_TRUE(app.tap("login.facebookLink"));
    app.advance(0.5);
    EXPECT_TRUE(login.loadingView->isHidden()) << c.outcome;
    EXPECT_EQ(BHProfile::user()->fbToken(), "") << c.outcome;
    EXPECT_EQ(alertMessage(), plat::Localizer::shared().text(c.messageKey)) << c.outcome;
    dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId))->dismiss();
    app.advance(0.5);
  }
}

TEST_F(LoginScreenTest, AnAppleReplyNamesAppleWhereTheBackendWroteFacebook) {
  acceptTerms();
  auto& login = loginScreen();
  login.handleAppleSignReply(
      {{"result", std::string("ok")}, {"info", std::string("Your Facebook game was kept. Facebook friends too.")}});
  app.advance(0.5);
  EXPECT_EQ(alertMessage(), "Your Apple game was kept. Apple friends too.");
  EXPECT_EQ(entered, 1);
}

TEST_F(LoginScreenTest, AnAppleSignInThatTheBackendRefusesSignsOutAndForgetsTheToken) {
  acceptTerms();
  auto& settings = plat::Settings::shared();
  settings.set("services.apple.credential.userId", "apple-1");
  settings.set("services.apple.credential.identityToken", "apple-token-1");
  settings.set("services.apple.credential.givenName", "Bea");
  auto& login = loginScreen();
  ASSERT_TRUE(app.tap("login.apple.apple"));
  // The buttons pause for a second so a second tap cannot start a second sign-in.
  EXPECT_FALSE(login.appleSignInButton->isEnabled());
  app.advance(1.2);
  EXPECT_TRUE(login.appleSignInButton->isEnabled());
  EXPECT_EQ(BHProfile::user()->appleToken(), "");
  EXPECT_TRUE(login.loggedInView->isHidden());
  EXPECT_EQ(alertMessage(), plat::Localizer::shared().text("network_error_message"));
  // The given name outlives the sign-out and still titles the continue button.
  auto firstName = BHKeychainItem(BHKeychainItem::userFirstName).readItem();
  ASSERT_TRUE(firstName);
  EXPECT_EQ(firstName.value(), "Bea");
  EXPECT_EQ(events("appleLogin"), 1u);
}

TEST_F(LoginScreenTest, SignOutStartsAFreshProfileAndTheFirstLoginsAreRecordedOnce) {
  acceptTerms();
  auto user = BHProfile::user();
  user->setFbToken("fb");
  user->setAppleToken("apple");
  user->setCoins(900);
  auto& login = loginScreen();
  BHAccount::logFacebookLoginOnce();
  BHAccount::logAppleLoginOnce();
  ASSERT_TRUE(app.tap("login.signOut"));
  app.advance(0.5);
  auto* question = dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId));
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
  app.advance(0.5);

  auto fresh = BHProfile::user();
  EXPECT_NE(fresh, user);
  EXPECT_EQ(fresh->fbToken(), "");
  EXPECT_EQ(fresh->appleToken(), "");
  EXPECT_NE(fresh->coins(), 900);
  EXPECT_TRUE(login.loggedInView->isHidden());
  EXPECT_FALSE(login.loggedOutView->isHidden());
  ASSERT_EQ(events("gameReset"), 1u);
  EXPECT_TRUE(plat::Defaults::standard().getBool("wasLoginWithFB"));
  EXPECT_TRUE(plat::Defaults::standard().getBool("wasLoginWithApple"));
  // Signing in again after the sign-out records no second first login.
  BHAccount::logFacebookLoginOnce();
  BHAccount::logAppleLoginOnce();
  EXPECT_EQ(events("fbLogin"), 1u);
  EXPECT_EQ(events("appleLogin"), 1u);
}

TEST_F(LoginScreenTest, LinksAndActivitiesWaitForThePrivacyTerms) {
  auto& login = loginScreen();
  app.advance(1);
  // The privacy pop-up is offered once on the first appearance.
  ASSERT_NE(login.presented(), nullptr);
  EXPECT_TRUE(plat::Defaults::standard().getBool("wasPrivacyShowed"));

  BHAppDelegate::shared().openMinigameEvent(BHAppEventType::basketballEvent);
  login.launchActivity(BHActivity::SkatersActivity);
  EXPECT_TRUE(login.needToShowEvent);
  EXPECT_EQ(login.activityFromDeepLink, BHActivity::SkatersActivity);
  EXPECT_EQ(login.presented()->sceneId(), "BHPrivacyPolicyPopUpViewController");

  ASSERT_TRUE(app.tap("privacy.ok"));
  app.advance(2);
  EXPECT_FALSE(login.needToShowEvent);
  EXPECT_EQ(login.activityFromDeepLink, std::nullopt);
  // The activity came last: the skaters' game is what the player sees.
  EXPECT_NE(login.presented(), nullptr);
  EXPECT_EQ(login.presented()->sceneId(), "BHSkatersGameViewController");

  // Accepted, a link is carried out at once.
  login.dismiss(false);
  app.advance(1);
  BHAppDelegate::shared().openMinigameEvent(BHAppEventType::skateEvent);
  app.advance(1);
  EXPECT_FALSE(login.needToShowEvent);
  ASSERT_NE(login.presented(), nullptr);
  EXPECT_EQ(login.presented()->sceneId(), "BHEventViewController");
}

TEST_F(LoginScreenTest, ThePrivacyPopUpIsOfferedOnceEvenWhenLeftUnaccepted) {
  loginScreen();
  app.advance(1);
  ASSERT_NE(nav->top()->presented(), nullptr);
  auto& again = loginScreen();
  app.advance(1);
  EXPECT_EQ(again.presented(), nullptr);
}

TEST_F(LoginScreenTest, TheTrackingPollStopsOnceTheParametersArriveAndConsentIsGatheredOnce) {
  acceptTerms();
  auto& settings = plat::Settings::shared();
  settings.set("services.tracking.status", "authorized");
  settings.set("services.consent.status", "required");
  BHAdsParameters::shared().attParametersLoaded = false;
  auto& login = loginScreen();
  app.advance(1);
  EXPECT_TRUE(login.attTimer && login.attTimer->isValid());
  BHAdsParameters::shared().attParametersLoaded = true;
  app.advance(0.3);
  EXPECT_EQ(login.attTimer, nullptr);

  // Tracking is allowed and consent not gathered yet: the form shows, and the answer is kept.
  ASSERT_NE(app.find("consent.form"), nullptr);
  ASSERT_TRUE(app.tap("consent.accept"));
  app.advance(1);
  EXPECT_TRUE(plat::Defaults::standard().getBool(BHAdsTrackingManager::KeyEEAGathered));
  EXPECT_EQ(app.find("consent.form"), nullptr);
  loginScreen();
  app.advance(1);
  EXPECT_EQ(app.find("consent.form"), nullptr);
}

class LoginCarouselTest : public LoginScreenTest {
 protected:
  void SetUp() override {
    LoginScreenTest::SetUp();
    acceptTerms();
    plat::ImageCatalog::shared().setForTesting(
        {{"film_0_lvl", {550, 550}}, {"film_3_lvl", {550, 550}}, {"film_7_lvl", {550, 550}}});
  }
  static bool grey(const BHLoginViewController& login, size_t index, BHLoginCell& cell) {
    return cell.imageView->image() == login.images[index].grayScaled;
  }
};

TEST_F(LoginCarouselTest, LevelsAboveThePlayersAreGreyAndTheCarouselOpensOnThePlayersLevel) {
  struct Case {
    BHLevel level;
    int index;
    std::vector<bool> greys;
  };
  for (const Case& c :
       {Case{BHLevel::Tutorial, 0, {false, true, true}}, Case{BHLevel::Bong, 2, {false, false, false}}}) {
    BHProfile::user()->setLevel(c.level);
    auto& login = loginScreen();
    ASSERT_EQ(login.images.size(), 3u);
    app.advance(0.5);
    EXPECT_EQ(login.currentIndex, c.index) << rawValue(c.level);
    for (size_t i = 0; i < 3; ++i) {
      auto cell = std::dynamic_pointer_cast<BHLoginCell>(login.cell(*login.collectionView, {0, int(i)}));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(grey(login, i, *cell), c.greys[i]) << rawValue(c.level) << " item " << i;
    }
  }
}

TEST_F(LoginCarouselTest, EveryThreeSecondsTheCarouselMovesOnAndWrapsToTheFirst) {
  BHProfile::user()->setLevel(BHLevel::Bong);
  auto& login = loginScreen();
  app.advance(0.5);
  EXPECT_EQ(login.currentIndex, 2);
  app.advance(3);
  EXPECT_EQ(login.currentIndex, 0);
  app.advance(3);
  EXPECT_EQ(login.currentIndex, 1);
}

TEST_F(LoginCarouselTest, ItemsAreSquareAtTheCarouselsHeightAndTheNumberGrowsWithIt) {
  auto& login = loginScreen();
  login.collectionView->setFrame(plat::Rect{{0, 0}, {375, 550}});
  EXPECT_EQ(login.sizeForItem(*login.collectionView, {0, 0}), (plat::Size{550, 550}));
  EXPECT_EQ(login.headerSize(*login.collectionView, 0), (plat::Size{19, 550}));
  EXPECT_EQ(BHLoginCell::fontSize(550), 23);
  EXPECT_EQ(BHLoginCell::fontSize(667), 27);
}

TEST_F(LoginCarouselTest, WithoutPicturesTheCarouselStandsStill) {
  plat::ImageCatalog::shared().setForTesting({});
  auto& login = loginScreen();
  app.advance(4);
  EXPECT_TRUE(login.images.empty());
  EXPECT_EQ(login.timer, nullptr);
  EXPECT_EQ(login.currentIndex, 0);
}

}  // namespace
