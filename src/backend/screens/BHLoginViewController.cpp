#include "backend/BHLoginViewController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/UIImage.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHAccount.h"
#include "backend/BHAppleSignButton.h"
#include "backend/BHGameCenter.h"
#include "backend/BHLoginCell.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHSegue.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHAdsTrackingManager.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/System.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "profile/BHApplicationState.h"
#include "profile/BHKeychainItem.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialEvents.h"
#include "ui/BHAlertView.h"
#include "ui/BHFadeTransitioningDelegate.h"

namespace {

constexpr int kCarouselLevels = 110;
constexpr double kCarouselReferenceHeight = 550;
constexpr double kCarouselHeaderWidth = 19;
constexpr char kGreenHex[] = "3a861a";
constexpr char kWasPrivacyShowed[] = "wasPrivacyShowed";
constexpr char kInOptinShowed[] = "kInOptinShowed";
constexpr double kReturnGreetingDelay = 1.0;
constexpr double kRecentreDelay = 0.1;

// The button rows of both groups, in points.
constexpr double kLoginRowHeight = 44, kLoginRowGap = 12, kLoginLinkHeight = 30, kLoginSideMargin = 40,
                 kLoginGroupHeight = 220;

plat::AttributedString underlined(const std::string& text, double size, plat::Color color) {
  plat::TextAttributes attributes;
  attributes.font = font(BHFont::DinProRegular, size);
  attributes.foreground = color;
  attributes.underline = true;
  attributes.underlineColor = color;
  return plat::AttributedString(text, attributes);
}

std::shared_ptr<plat::Button> linkButton(const char* id) {
  auto button = std::make_shared<plat::Button>();
  button->setAccessibilityId(id);
  button->setBackgroundColor(plat::Color::clear());
  return button;
}

}  // namespace

BHLoginViewController::BHLoginViewController()
    : fadeTransitioningDelegate(std::make_shared<BHFadeTransitioningDelegate>()) {
  loadCarouselImages();
}

BHLoginViewController::~BHLoginViewController() {
  if (timer) timer->invalidate();
  if (attTimer) attTimer->invalidate();
}

std::shared_ptr<BHLoginViewController> BHLoginViewController::self() {
  return std::static_pointer_cast<BHLoginViewController>(shared_from_this());
}

// ---- views ----------------------------------------------------------------------------------------------------

void BHLoginViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::RootView<plat::View>>(bounds);
  root->setAccessibilityId("login");
  root->setBackgroundColor(plat::Color::black());

  plat::FlowLayout layout;
  layout.horizontal = true;
  layout.minimumLineSpacing = 0;
  layout.minimumInteritemSpacing = 0;
  collectionView = std::make_shared<plat::CollectionView>(bounds, layout);
  collectionView->setAccessibilityId("login.carousel");
  collectionView->setShowsHorizontalIndicator(false);
  collectionView->registerCell(BHLoginCell::kReuseIdentifier, [] { return std::make_shared<BHLoginCell>(); });
  collectionView->registerSupplementary(plat::kSectionHeader, "Header", [] {
    auto header = std::make_shared<plat::View>();
    header->setBackgroundColor(plat::Color::black());
    return header;
  });
  root->addSubview(collectionView);

  // A dark band behind the buttons keeps their white texts readable over any picture.
  auto shade = std::make_shared<plat::View>();
  shade->setAccessibilityId("login.shade");
  shade->setBackgroundColor(plat::Color::black(0.55));
  shade->setUserInteractionEnabled(false);
  root->addSubview(shade);

  loggedOutView = std::make_shared<plat::View>();
  loggedOutView->setAccessibilityId("login.loggedOut");
  appleSignInButton = std::make_shared<BHAppleSignButton>();
  appleSignInButton->setAccessibilityId("login.apple");
  newFBButton = linkButton("login.facebookLink");
  newFBButton->addAction(this, "fb", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { loginWithNewFB(); });
  playAsGuestButton = linkButton("login.guest");
  playAsGuestButton->addAction(this, "guest", plat::ControlEvent::TouchUpInside,
                               [this](plat::Control&) { playAsGuestAction(); });
  for (const plat::ViewPtr& view :
       std::initializer_list<plat::ViewPtr>{appleSignInButton, newFBButton, playAsGuestButton})
    loggedOutView->addSubview(view);

  loggedInView = std::make_shared<plat::View>();
  loggedInView->setAccessibilityId("login.loggedIn");
  continueButton = std::make_shared<plat::Button>();
  continueButton->setAccessibilityId("login.continue");
  continueButton->setTitleColor(plat::Color::white());
  continueButton->addAction(this, "continue", plat::ControlEvent::TouchUpInside,
                            [this](plat::Control&) { playAsGuestAction(); });
  appleLoginSignInButton = std::make_shared<BHAppleSignButton>();
  appleLoginSignInButton->setAccessibilityId("login.appleLoggedIn");
  newFBLoginButton = std::make_shared<plat::Button>();
  newFBLoginButton->setAccessibilityId("login.facebook");
  newFBLoginButton->setTitle("Log in with Facebook");
  newFBLoginButton->setTitleColor(plat::Color::white());
  newFBLoginButton->setBackgroundColor(colorFromHexString("1877f2"));
  newFBLoginButton->layer().setCornerRadius(6);
  newFBLoginButton->addAction(this, "fb", plat::ControlEvent::TouchUpInside,
                              [this](plat::Control&) { loginWithNewFB(); });
  signOutButton = linkButton("login.signOut");
  signOutButton->addAction(this, "signOut", plat::ControlEvent::TouchUpInside,
                           [this](plat::Control&) { signOutAction(); });
  for (const plat::ViewPtr& view :
       std::initializer_list<plat::ViewPtr>{continueButton, appleLoginSignInButton, newFBLoginButton, signOutButton})
    loggedInView->addSubview(view);
  root->addSubview(loggedOutView);
  root->addSubview(loggedInView);

  loadingView = std::make_shared<plat::View>(plat::Rect{{0, 0}, {100, 100}});
  loadingView->setAccessibilityId("login.loading");
  loadingView->setBackgroundColor(plat::Color::black(0.75));
  loadingIndicator = std::make_shared<plat::ActivityIndicator>(plat::ActivityIndicator::Style::Large);
  loadingIndicator->setColor(plat::Color::white());
  loadingIndicator->setHidesWhenStopped(false);
  loadingIndicator->setFrame(plat::Rect{{30, 30}, {40, 40}});
  loadingIndicator->start();
  loadingView->addSubview(loadingIndicator);
  root->addSubview(loadingView);
  setView(root);
}

void BHLoginViewController::viewDidLayoutSubviews() { layOutGroups(); }

void BHLoginViewController::layOutGroups() {
  const plat::Size size = view().bounds().size;
  collectionView->setFrame(plat::Rect{{0, 0}, size});
  const double width = std::max(0.0, size.width - 2 * kLoginSideMargin);
  const plat::Rect group{{kLoginSideMargin, size.height - kLoginGroupHeight - 24}, {width, kLoginGroupHeight}};
  // The compact layout lifts the signed-in group's first row above the group: the group grows upwards to hold it,
  // so the row still takes taps, and the shade reaches above it.
  const double lifted = std::min(0.0, topConstraint);
  const plat::Rect signedIn{{group.origin.x, group.origin.y + lifted}, {width, kLoginGroupHeight - lifted}};
  const double shadeTop = (loggedInView->isHidden() ? group.origin.y : signedIn.origin.y) - 16;
  for (const auto& subview : view().subviews()) {
    if (subview->accessibilityId() == "login.shade")
      subview->setFrame(plat::Rect{{0, shadeTop}, {size.width, size.height - shadeTop}});
  }
  loggedOutView->setFrame(group);
  loggedInView->setFrame(signedIn);
  appleSignInButton->setFrame(plat::Rect{{0, 0}, {width, kLoginRowHeight}});
  newFBButton->setFrame(plat::Rect{{0, kLoginRowHeight + kLoginRowGap}, {width, kLoginLinkHeight}});
  playAsGuestButton->setFrame(plat::Rect{{0, kLoginGroupHeight - kLoginLinkHeight}, {width, kLoginLinkHeight}});

  double y = topConstraint - lifted;
  for (const auto& button :
       std::initializer_list<plat::ViewPtr>{continueButton, appleLoginSignInButton, newFBLoginButton}) {
    button->setFrame(plat::Rect{{0, y}, {width, kLoginRowHeight}});
    if (!button->isHidden()) y += kLoginRowHeight + kLoginRowGap;
  }
  signOutButton->setFrame(
      plat::Rect{{0, kLoginGroupHeight - kLoginLinkHeight - bottomConstraint - lifted}, {width, kLoginLinkHeight}});
  loadingView->setFrame(plat::Rect{{(size.width - 100) / 2, (size.height - 100) / 2}, {100, 100}});
}

void BHLoginViewController::viewDidLoad() {
  BHGameCenter::shared().viewController = weak_from_this();
  collectionView->dataSource = std::shared_ptr<plat::CollectionDataSource>(self(), this);
  collectionView->delegate = std::shared_ptr<plat::CollectionDelegate>(self(), this);
  loadingView->setHidden(true);
  loadingView->layer().setCornerRadius(8);
  showLoggedIn(BHAccount::loggedIn());
  updateAppleButtonLayout();

  continueButton->titleLabel().setFont(plat::Font::named("DINPro-Regular", 20));
  continueButton->layer().setCornerRadius(3);
  continueButton->layer().setMasksToBounds(true);
  continueButton->setBackgroundImage(plat::Image::solid(colorFromHexString(kGreenHex), {1, 1}));
  auto firstName = BHKeychainItem(BHKeychainItem::userFirstName).readItem();
  updateContinueTitle(firstName ? std::optional<std::string>(firstName.value()) : std::nullopt);

  for (auto [button, text] : {std::pair{signOutButton, "Sign Out"}, std::pair{playAsGuestButton, "Play as Guest"}}) {
    button->setTitle(std::nullopt);
    button->setAttributedTitle(underlined(text, 18, plat::Color::white()));
  }
  styleFacebookLinkButton(false);
  checkAppleCredentialState();
  for (const auto& apple : {appleSignInButton, appleLoginSignInButton}) {
    apple->addAction(this, "appleSignIn", plat::ControlEvent::TouchUpInside,
                     [this](plat::Control&) { actionHandleAppleSignin(); });
  }
  attTimer = plat::Timer::schedule(
      kTrackingPollInterval, true,
      plat::weakly(self(), [](BHLoginViewController& vc, plat::Timer&) { vc.trackingPollTick(); }));
  if (BHAdsTrackingManager::shared().shouldGatherConsent()) gatherConsent();

  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self(),
                         [](BHLoginViewController& vc, int64_t state) {
                           if (state == 0) vc.recentreCarousel();
                         }))
      .storeIn(cancellables_);
}

void BHLoginViewController::viewWillAppear(bool) {
  BHSoundManager::shared().playBackgroundMusic(BHSound::ComicsIntroBackground, -1);
  BHProfile::current()->loadCustomizes();
}

void BHLoginViewController::viewDidAppear(bool) {
  if (plat::Settings::shared().get("login.autoEnter", true)) {
    enterGame();
    return;
  }
  // The application became active before the screen was there: the carousel starts with the screen.
  if (!timer || !timer->isValid()) recentreCarousel();
  showPrivacyPopUpIfNeeded();
}

void BHLoginViewController::viewWillDisappear(bool) {
  if (timer) timer->invalidate();
  if (attTimer) attTimer->invalidate();
  attTimer = nullptr;
}

void BHLoginViewController::showLoggedIn(bool loggedIn) {
  loggedInView->setHidden(!loggedIn);
  loggedOutView->setHidden(loggedIn);
  if (isViewLoaded()) layOutGroups();
}

void BHLoginViewController::updateAppleButtonLayout() {
  if (!loggedOutView->isHidden()) return;
  // A further sign-in shows only for the account kind the player is not signed in with yet.
  appleLoginSignInButton->setHidden(!BHProfile::user()->appleToken().empty());
  newFBLoginButton->setHidden(!BHProfile::user()->fbToken().empty());
  // Both further sign-ins hidden: "Continue" and "Sign Out" move together by the shift, once; shown again, they
  // go back (a shift on every call would walk them out of the group).
  const double shift = appleLoginSignInButton->isHidden() && newFBLoginButton->isHidden() ? kCompactShift : 0;
  topConstraint += appliedShift_ - shift;
  bottomConstraint += shift - appliedShift_;
  appliedShift_ = shift;
  if (isViewLoaded()) layOutGroups();
}

void BHLoginViewController::updateContinueTitle(const std::optional<std::string>& firstName) {
  std::string name = BHProfile::user()->name();
  if (name.empty() && firstName) name = *firstName;
  continueButton->setTitle(name.empty() ? std::string("Continue ") : "Continue as " + name);
}

void BHLoginViewController::styleFacebookLinkButton(bool highlighted) {
  newFBButton->setTitle(std::nullopt);
  newFBButton->setAttributedTitle(underlined("Already have an account on Facebook", 14,
                                             highlighted ? colorFromHexString(kGreenHex) : plat::Color::white()));
}

// ---- privacy, tracking, consent -------------------------------------------------------------------------------

void BHLoginViewController::showPrivacyPopUpIfNeeded() {
  auto& defaults = plat::Defaults::standard();
  if (BHProfile::user()->adoptionAgreementDate() > 1 || defaults.getBool(kWasPrivacyShowed)) return;
  defaults.set(kWasPrivacyShowed, true);
  ::performSegue(*this, BHSegue::PrivacyPolicy);
}

void BHLoginViewController::trackingPollTick() {
  auto& parameters = BHAdsParameters::shared();
  if (!parameters.attParametersLoaded) return;
  if (attTimer) attTimer->invalidate();
  attTimer = nullptr;
  if (plat::Tracking::status() != plat::Tracking::Status::NotDetermined) return;
  if (!BHAdsTrackingManager::shared().checkVersionChanged()) return;
  if (!parameters.attPrompt) return;
  const bool phone = plat::Device::current().idiom == plat::Idiom::Phone;
  const plat::Storyboard* board = plat::Storyboard::named(phone ? "Infos_iPhone" : "Infos_iPad");
  auto prompt = board ? board->instantiate("BHATTViewController") : nullptr;
  if (!prompt) return;
  prompt->setModalStyle(plat::ModalStyle::OverFullScreen);
  prompt->setTransitionStyle(plat::TransitionStyle::CrossDissolve);
  present(prompt, true);
}

void BHLoginViewController::gatherConsent() {
  plat::ConsentForm::shared().requestInfoUpdate(
      plat::weakly(self(), [](BHLoginViewController& vc, std::optional<plat::Error> error) {
        if (error) {
          plat::logWarning("Error: " + error->message);
          return;
        }
        plat::ConsentForm::shared().loadAndPresentIfRequired(vc, [](std::optional<plat::Error> failed) {
          if (failed) {
            plat::logWarning("Error: " + failed->message);
            return;
          }
          plat::Defaults::standard().set(BHAdsTrackingManager::KeyEEAGathered, true);
        });
      }));
}

// ---- entering and leaving ------------------------------------------------------------------------------------

void BHLoginViewController::playAsGuestAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  enterGame();
}

void BHLoginViewController::enterGame() {
  // What waits for the privacy terms is dropped with the screen: entered without them (login.autoEnter), the game
  // says so, as it does of every link it does not follow.
  const std::string why = ", which waited for the privacy terms: the game was entered before they were accepted";
  if (needToShowEvent && eventFromDeepLink) {
    plat::logWarning("login: ignored the challenge " + std::string(rawValue(*eventFromDeepLink)) + why);
  }
  if (activityFromDeepLink) {
    plat::logWarning("login: ignored the activity " + std::string(rawValue(*activityFromDeepLink)) + why);
  }
  needToShowEvent = false;
  activityFromDeepLink.reset();
  const bool returning = !BHProfile::user()->newGame();
  const bool loaded = shell.resourcesLoaded && shell.resourcesLoaded();
  if (!loaded && returning) {
    if (shell.showLoading) shell.showLoading();
    return;
  }
  if (shell.showMain) shell.showMain();
  if (returning) {
    runAfterDelay([] { sendTutorialEvent(BHTutorialEvent::Kind::ReturnToGame); }, kReturnGreetingDelay);
  }
}

void BHLoginViewController::signOutAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  auto& strings = plat::Localizer::shared();
  const std::string signOutTitle = strings.text("sign_out_button");
  showWindowAlert(
      {.title = strings.text("sign_out_title"),
       .message = strings.text("sign_out_message"),
       .buttonTitles = std::vector<std::string>{signOutTitle, strings.text("cancel_button")},
       .buttonEventHandler = plat::weakly(self(), [](BHLoginViewController& vc, int64_t index, BHAlertView&) {
         if (index == 0) vc.signOut();
       })});
}

void BHLoginViewController::signOut() {
  BHAccount::signOut();
  showLoggedIn(false);
  if (timer) timer->invalidate();
  collectionView->reloadData();
  collectionView->setContentOffset({0, 0}, true);
  shouldStartTimer = true;
  startCarouselTimer();
}

// ---- Facebook ------------------------------------------------------------------------------------------------

void BHLoginViewController::loginWithNewFB() { startFacebookLogin(); }

void BHLoginViewController::startFacebookLogin() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  loadingView->setHidden(false);
  styleFacebookLinkButton(true);
  plat::SocialLogin::shared().login(
      {"public_profile"}, true,
      plat::weakly(self(),
                   [](BHLoginViewController& vc, plat::LoginOutcome outcome, const std::optional<plat::SocialIdentity>&,
                      const std::optional<plat::Error>&) { vc.handleFacebookLoginResult(outcome); }));
}

void BHLoginViewController::handleFacebookLoginResult(plat::LoginOutcome outcome) {
  auto& social = plat::SocialLogin::shared();
  const auto token = social.currentToken();
  if (outcome == plat::LoginOutcome::Cancelled) {
    social.logout();
    loadingView->setHidden(true);
    styleFacebookLinkButton(false);
    BHAccount::showAlert("error_title", "error_fb_cancelled_message");
    return;
  }
  if (outcome != plat::LoginOutcome::Success || !token) {
    showFacebookLoginError();
    return;
  }
  BHAccount::storeFacebookLogin(*token);
  const bool sent = BHAccount::sendFacebookLink(
      *token,
      plat::weakly(self(),
                   [](BHLoginViewController& vc, const BHNetwork::Reply& reply) { vc.handleFacebookLinkReply(reply); }),
      [weak = std::weak_ptr<BHLoginViewController>(self())](const BHNetwork::FailureInfo&,
                                                            std::shared_ptr<plat::HttpTask>) {
        if (auto vc = weak.lock()) {
          vc->handleFacebookLinkFailure();
        } else {
          BHAccount::forgetFacebookLogin();
        }
      });
  if (!sent) {
    BHAccount::forgetFacebookLogin();
    loadingView->setHidden(true);
    styleFacebookLinkButton(false);
    plat::logError("login: the link request could not be written");
    return;
  }
  sendTutorialEvent(BHTutorialEvent::Kind::ConnectFacebook);
}

void BHLoginViewController::showFacebookLoginError() {
  plat::SocialLogin::shared().logout();
  loadingView->setHidden(true);
  styleFacebookLinkButton(false);
  BHAccount::showAlert("error_title", "server_error_message");
}

void BHLoginViewController::handleFacebookLinkReply(const BHNetwork::Reply& reply) {
  loadingView->setHidden(true);
  styleFacebookLinkButton(false);
  const BHAccount::LinkReply taken = BHAccount::takeLinkReply(reply);
  if (!taken.ok) return;
  if (taken.applied) {
    showLoggedIn(true);
    updateAppleButtonLayout();
    BHAccount::finishFacebookLink();
  }
  if (taken.info) showWindowAlert({.title = plat::Localizer::shared().text("info_title"), .message = *taken.info});
  enterGame();
}

void BHLoginViewController::handleFacebookLinkFailure() {
  BHAccount::forgetFacebookLogin();
  loadingView->setHidden(true);
  styleFacebookLinkButton(false);
  plat::logWarning("login: the backend did not link the Facebook account");
  BHAccount::showAlert("error_title", "server_error_message");
}

// ---- Apple ---------------------------------------------------------------------------------------------------

void BHLoginViewController::checkAppleCredentialState() {
  if (!BHProfile::user()->appleToken().empty() || !appleSignInButton) return;
  auto userId = BHKeychainItem(BHKeychainItem::userIdentifier).readItem();
  plat::AppleSignIn::shared().credentialState(
      userId ? userId.value() : std::string(),
      [weak = std::weak_ptr<BHLoginViewController>(self())](plat::CredentialState state) {
        plat::dispatch::main([weak, state] {
          if (auto vc = weak.lock()) vc->handleAppleCredentialState(state);
        });
      });
}

void BHLoginViewController::handleAppleCredentialState(plat::CredentialState state) {
  switch (state) {
    case plat::CredentialState::Revoked:
    case plat::CredentialState::NotFound: markSignedOutOfApple(); break;
    case plat::CredentialState::Authorized:
      if (!BHProfile::user()->newGame()) markSignedInWithApple();
      break;
    case plat::CredentialState::Transferred: break;
  }
}

void BHLoginViewController::markSignedInWithApple() {
  appleSignInButton->setSignType(1);
  showLoggedIn(true);
  updateAppleButtonLayout();
  auto firstName = BHKeychainItem(BHKeychainItem::userFirstName).readItem();
  updateContinueTitle(firstName ? firstName.value() : BHProfile::user()->name());
}

void BHLoginViewController::markSignedOutOfApple() {
  if (!BHProfile::user()->fbToken().empty()) return;
  appleSignInButton->setSignType(0);
  showLoggedIn(false);
}

void BHLoginViewController::disableAppleButtonsBriefly() {
  for (const auto& apple : {appleSignInButton, appleLoginSignInButton}) apple->setEnabled(false);
  plat::Timer::schedule(kAppleButtonsPause, false, plat::weakly(self(), [](BHLoginViewController& vc, plat::Timer&) {
                          for (const auto& apple : {vc.appleSignInButton, vc.appleLoginSignInButton})
                            apple->setEnabled(true);
                        }));
}

void BHLoginViewController::actionHandleAppleSignin() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  disableAppleButtonsBriefly();
  plat::AppleSignIn::shared().request(
      true, true,
      plat::weakly(self(), [](BHLoginViewController& vc, const plat::Result<plat::AppleCredential>& result) {
        if (result) {
          vc.handleAppleAuthorization(result.value());
        } else {
          BHAccount::showAuthorizationError(result.error());
        }
      }));
}

void BHLoginViewController::handleAppleAuthorization(const plat::AppleCredential& credential) {
  const auto token = BHAccount::takeAppleCredential(credential);
  if (!token) return;
  loadingView->setHidden(false);
  const bool sent = BHAccount::sendAppleSign(
      *token,
      plat::weakly(self(),
                   [](BHLoginViewController& vc, const BHNetwork::Reply& reply) { vc.handleAppleSignReply(reply); }),
      [weak = std::weak_ptr<BHLoginViewController>(self())](const BHNetwork::FailureInfo&,
                                                            std::shared_ptr<plat::HttpTask>) {
        if (auto vc = weak.lock()) {
          vc->handleAppleSignFailure();
        } else {
          BHAccount::forgetAppleSignIn();
        }
      });
  if (!sent) {
    signOut();
    loadingView->setHidden(true);
    plat::logError("login: the Apple sign-in request could not be written");
  }
}

void BHLoginViewController::handleAppleSignReply(const BHNetwork::Reply& reply) {
  loadingView->setHidden(true);
  BHAccount::LinkReply taken = BHAccount::takeLinkReply(reply);
  if (!taken.ok) return;
  if (taken.info) {
    showWindowAlert(
        {.title = plat::Localizer::shared().text("info_title"), .message = BHAccount::namingApple(*taken.info)});
  }
  enterGame();
}

void BHLoginViewController::handleAppleSignFailure() {
  loadingView->setHidden(true);
  signOut();
  BHAccount::showAlert("error_title", "network_error_message");
}

// ---- links and activities ------------------------------------------------------------------------------------

void BHLoginViewController::openMinigameEvent(BHAppEventType event) {
  eventFromDeepLink = event;
  if (plat::Defaults::standard().getBool(kInOptinShowed)) {
    ::performSegue(*this, BHSegue::MinigameEventSegue, event);
  } else {
    needToShowEvent = true;
  }
}

void BHLoginViewController::runPendingActions() {
  const bool showEvent = needToShowEvent && eventFromDeepLink;
  needToShowEvent = false;
  if (!showEvent) {
    if (activityFromDeepLink) launchActivity(*activityFromDeepLink);
    return;
  }
  // The activity follows the challenge, so its own dismissal closes the challenge and its game comes last.
  dismiss(false, plat::weakly(self(), [](BHLoginViewController& vc) {
            if (vc.eventFromDeepLink) ::performSegue(vc, BHSegue::MinigameEventSegue, *vc.eventFromDeepLink);
            if (vc.activityFromDeepLink) vc.launchActivity(*vc.activityFromDeepLink);
          }));
}

void BHLoginViewController::launchActivity(BHActivity activity) {
  if (!plat::Defaults::standard().getBool(kInOptinShowed)) {
    activityFromDeepLink = activity;
    return;
  }
  activityFromDeepLink.reset();
  const bool skaters = activity == BHActivity::SkatersActivity;
  dismiss(false, plat::weakly(self(), [skaters](BHLoginViewController& vc) {
            ::performSegue(vc, skaters ? BHSegue::OpenSkatersGame : BHSegue::OpenBasketballGame);
          }));
}

void BHLoginViewController::prepareForSegue(plat::Segue& segue, const std::any&) {
  auto id = fromRaw<BHSegue>(segue.identifier());
  if (!id) return;
  auto destination = segue.destination();
  if (*id == BHSegue::WeedOfFortuneSegue || *id == BHSegue::PrivacyPolicy) {
    destination->transitioningDelegate = fadeTransitioningDelegate;
    destination->setModalStyle(plat::ModalStyle::Custom);
  }
  if (*id == BHSegue::MinigameEventSegue && shell.prepareEvent) shell.prepareEvent(*destination, eventFromDeepLink);
}

// ---- carousel ------------------------------------------------------------------------------------------------

void BHLoginViewController::loadCarouselImages() {
  images.clear();
  for (int n = 0; n < kCarouselLevels; ++n) {
    // Only the levels that have a picture: asking for the others would report them missing.
    const std::string name = "film_" + std::to_string(n) + "_lvl";
    if (!plat::ImageCatalog::shared().contains(name)) continue;
    // The pictures are drawn, and greyed above the player's level, only when a cell first shows them: doing it
    // for every level up front would cost the start more than everything else it does.
    images.push_back({n, std::to_string(n), name, nullptr, nullptr});
  }
}

int BHLoginViewController::carouselIndexForLevel(int level) const {
  int index = 0;
  for (size_t i = 0; i < images.size(); ++i) {
    if (images[i].level <= level) index = int(i);
  }
  return index;
}

void BHLoginViewController::recentreCarousel() {
  currentIndex = carouselIndexForLevel(rawValue(BHProfile::user()->level()));
  if (!images.empty() && isViewLoaded()) {
    collectionView->layoutIfNeeded();
    collectionView->scrollToItem({0, currentIndex}, plat::ScrollPosition::CenteredHorizontally, false);
  }
  runAfterDelay(
      [weak = weak_from_this()] {
        auto vc = std::static_pointer_cast<BHLoginViewController>(weak.lock());
        if (!vc) return;
        vc->shouldStartTimer = true;
        vc->startCarouselTimer();
      },
      kRecentreDelay);
}

void BHLoginViewController::startCarouselTimer() {
  if (images.empty() || !shouldStartTimer) return;
  shouldStartTimer = false;
  const double width = collectionView ? collectionView->contentSize().width : 0;
  if (width > 0) {
    const double itemWidth = width / double(images.size());
    currentIndex = std::clamp(int(collectionView->contentOffset().x / itemWidth), 0, int(images.size()) - 1);
  }
  if (timer) timer->invalidate();
  timer = plat::Timer::schedule(
      kCarouselInterval, true,
      plat::weakly(self(), [](BHLoginViewController& vc, plat::Timer&) { vc.advanceCarousel(); }));
}

void BHLoginViewController::advanceCarousel() {
  if (images.empty()) return;
  currentIndex = (currentIndex + 1) % int(images.size());
  collectionView->scrollToItem({0, currentIndex}, plat::ScrollPosition::CenteredHorizontally, true);
}

plat::Size BHLoginViewController::carouselItemSize() const {
  const double h = collectionView ? collectionView->frame().size.height : 0;
  return {std::ceil(h / kCarouselReferenceHeight * kCarouselReferenceHeight), h};
}

int BHLoginViewController::numberOfItems(plat::CollectionView&, int) { return int(images.size()); }

plat::CellPtr BHLoginViewController::cell(plat::CollectionView& collection, plat::IndexPath path) {
  auto dequeued = collection.dequeueCell(BHLoginCell::kReuseIdentifier, path);
  auto* cell = dynamic_cast<BHLoginCell*>(dequeued.get());
  if (!cell || path.item < 0 || size_t(path.item) >= images.size()) return std::make_shared<plat::CollectionViewCell>();
  CarouselItem& item = images[size_t(path.item)];
  const bool above = rawValue(BHProfile::user()->level()) < item.level;
  if (!item.original) item.original = plat::Image::named(item.pictureName);
  if (above && !item.grayScaled) item.grayScaled = UIImage::withSaturation(item.original);
  cell->imageView->setImage(above && item.grayScaled ? item.grayScaled : item.original);
  cell->setFrame(plat::Rect{cell->frame().origin, carouselItemSize()});
  cell->configure(item.title);
  return dequeued;
}

plat::ViewPtr BHLoginViewController::supplementary(plat::CollectionView& collection, std::string_view kind,
                                                   plat::IndexPath path) {
  return collection.dequeueSupplementary(kind, "Header", path);
}

std::optional<plat::Size> BHLoginViewController::sizeForItem(plat::CollectionView&, plat::IndexPath) {
  return carouselItemSize();
}

std::optional<plat::Size> BHLoginViewController::headerSize(plat::CollectionView&, int) {
  const double h = collectionView ? collectionView->frame().size.height : 0;
  return plat::Size{std::ceil(h / kCarouselReferenceHeight * kCarouselHeaderWidth), h};
}

void BHLoginViewController::willBeginDragging(plat::ScrollView&) { shouldStartTimer = true; }

void BHLoginViewController::didEndDragging(plat::ScrollView&, bool) { startCarouselTimer(); }

void BHLoginViewController::didEndDecelerating(plat::ScrollView&) {
  shouldStartTimer = true;
  startCarouselTimer();
}
