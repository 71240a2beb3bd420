#pragma once
// The screen in front of the game. Behind its buttons a carousel of level pictures turns every 3 seconds (grey
// above the player's level); in front, two groups: signed out ("Sign in with Apple", "Already have an account on
// Facebook", "Play as Guest") and signed in ("Continue as <name>", the further sign-ins, "Sign Out"). Signing in
// links the game to a backend account whose copy replaces the local profile. Here the privacy pop-up, the
// tracking pre-prompt and the consent form are offered, and links and Game Center activities that arrive before
// the privacy terms are accepted wait until they are.
//
// With the setting login.autoEnter (on unless the window turns it off) the screen enters the game at once, as
// "Continue" or "Play as Guest" would: headless runs and tests play without a player to tap. What waited for the
// privacy terms then goes unused, with a line of the log.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BHActivityLauncher.h"
#include "backend/BHNetwork.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"
#include "platform/draw/Image.h"
#include "platform/services/Login.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/ViewController.h"
#include "progression/BHAppEventType.h"

class BHAppleSignButton;
class BHLoginCell;

class BHLoginViewController : public plat::ViewController,
                              public BHActivityLauncher,
                              public plat::CollectionDataSource,
                              public plat::CollectionDelegate {
 public:
  // What the screen asks of the application around it, set by whoever makes it.
  struct Shell {
    std::function<bool()> resourcesLoaded;
    std::function<void()> showLoading, showMain;
    // The challenge screen a link asked for is about to show.
    std::function<void(plat::ViewController& destination, std::optional<BHAppEventType> event)> prepareEvent;
  };

  struct CarouselItem {
    int level = 0;
    std::string title;
    std::string pictureName;
    plat::ImagePtr original, grayScaled;  // made when a cell first shows them
  };

  static constexpr double kCarouselInterval = 3.0;
  static constexpr double kTrackingPollInterval = 0.25;
  static constexpr double kAppleButtonsPause = 1.0;
  // The vertical shift of the signed-in group's buttons when both further sign-ins are hidden.
  static constexpr double kCompactShift = 31;

  BHLoginViewController();
  ~BHLoginViewController() override;

  Shell shell;

  // ---- views ------------------------------------------------------------------------------------------------
  std::shared_ptr<plat::CollectionView> collectionView;
  std::shared_ptr<plat::View> loadingView;
  std::shared_ptr<plat::ActivityIndicator> loadingIndicator;
  std::shared_ptr<plat::View> loggedInView, loggedOutView;
  std::shared_ptr<plat::Button> continueButton, newFBLoginButton, signOutButton, playAsGuestButton, newFBButton;
  std::shared_ptr<BHAppleSignButton> appleSignInButton, appleLoginSignInButton;
  // The offsets of the signed-in group's first and last rows from its edges.
  double topConstraint = 0, bottomConstraint = 0;

  // ---- state ------------------------------------------------------------------------------------------------
  std::shared_ptr<plat::Timer> attTimer;
  std::shared_ptr<plat::Timer> timer;
  int currentIndex = 0;
  bool shouldStartTimer = true;
  std::vector<CarouselItem> images;
  std::shared_ptr<plat::TransitioningDelegate> fadeTransitioningDelegate;
  bool needToShowEvent = false;
  std::optional<BHAppEventType> eventFromDeepLink;
  std::optional<BHActivity> activityFromDeepLink;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  // ---- actions ----------------------------------------------------------------------------------------------
  void loginWithNewFB();
  void playAsGuestAction();
  void signOutAction();
  void actionHandleAppleSignin();

  // ---- the app shell's calls ---------------------------------------------------------------------------------
  // Offers the privacy pop-up once per installation, unless the terms were accepted.
  void showPrivacyPopUpIfNeeded();
  // The privacy pop-up has closed: the challenge and the activity that waited for it.
  void runPendingActions();
  // A challenge link: shown now when the privacy terms are accepted, else kept for runPendingActions.
  void openMinigameEvent(BHAppEventType event);
  void launchActivity(BHActivity activity) override;

  // ---- steps ------------------------------------------------------------------------------------------------
  void enterGame();
  void signOut();
  void updateAppleButtonLayout();
  void updateContinueTitle(const std::optional<std::string>& firstName);
  void styleFacebookLinkButton(bool highlighted);
  void showLoggedIn(bool loggedIn);

  void startFacebookLogin();
  void handleFacebookLoginResult(plat::LoginOutcome outcome);
  void showFacebookLoginError();
  void handleFacebookLinkReply(const BHNetwork::Reply& reply);
  void handleFacebookLinkFailure();

  void checkAppleCredentialState();
  void handleAppleCredentialState(plat::CredentialState state);
  void markSignedInWithApple();
  void markSignedOutOfApple();
  void handleAppleAuthorization(const plat::AppleCredential& credential);
  void handleAppleSignReply(const BHNetwork::Reply& reply);
  void handleAppleSignFailure();

  void trackingPollTick();
  void gatherConsent();

  // ---- carousel -----------------------------------------------------------------------------------------------
  void loadCarouselImages();
  int carouselIndexForLevel(int level) const;
  void recentreCarousel();
  void startCarouselTimer();
  void advanceCarousel();
  plat::Size carouselItemSize() const;

  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath path) override;
  plat::ViewPtr supplementary(plat::CollectionView&, std::string_view kind, plat::IndexPath path) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView&, plat::IndexPath) override;
  std::optional<plat::Size> headerSize(plat::CollectionView&, int) override;
  void willBeginDragging(plat::ScrollView&) override;
  void didEndDragging(plat::ScrollView&, bool decelerate) override;
  void didEndDecelerating(plat::ScrollView&) override;

 private:
  std::shared_ptr<BHLoginViewController> self();
  void disableAppleButtonsBriefly();
  void layOutGroups();

  plat::CancellableSet cancellables_;
  double appliedShift_ = 0;
};
