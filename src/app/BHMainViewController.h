#pragma once
// The root screen: it stays underneath everything while the game runs. It holds the screen of the room the
// shown profile is in (inside `roomView`) and the dashboard, swaps the room screen with a fade when the room
// changes, turns the game's notifications into screens (at once, or at the next appear flow when something is
// presented), prepares the screens it opens and pauses the game while they are up, and runs the appear flow
// each time the rooms come back.
//
// Escape on the desktop opens the pause screen through the dashboard, and closes it again.
#include <any>
#include <memory>
#include <optional>

#include "backend/BHActivityLauncher.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "catalogue/DeviceType.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Subjects.h"
#include "platform/view/Transition.h"
#include "platform/view/ViewController.h"
#include "progression/BHShowComics.h"
#include "tasks/BHTaskController.h"
#include "ui/BHRoomsScreen.h"

class BHMainViewController : public plat::ViewController, public BHActivityLauncher, public BHRoomsScreen {
 public:
  BHMainViewController();
  ~BHMainViewController() override;

  // The gate re-arms this long after a pass.
  static constexpr double kAppearGateSeconds = 0.97;
  // A pass that opened nothing asks for an interstitial this long after it.
  static constexpr double kInterstitialDelaySeconds = 0.11;
  static constexpr double kRoomFadeSeconds = 0.5;

  std::weak_ptr<plat::ViewController> locationViewController;
  std::weak_ptr<plat::ViewController> dashboardViewController;
  std::weak_ptr<plat::View> roomView;
  std::shared_ptr<plat::TransitioningDelegate> fadeTransitioningDelegate;
  std::shared_ptr<plat::TransitioningDelegate> comicsTransitioningDelegate;
  std::optional<BHRoom> room;
  bool shouldLoadResources = false;
  bool shouldShowLevelComplete = false;
  bool shouldShowTaskComplete = false;
  // The board a completion was announced with, kept while another screen is shown.
  BHTaskList tasks;
  bool shouldShowComics = false;
  bool shouldShowDailyBonus = false;
  // What the waiting level-complete screen and comic show.
  BHLevel nextLevel = BHLevel::Tutorial;
  BHNotificationShowComics comics;
  bool needsAppearAction = true;

  // Loads the room's screen into roomView with a fade-out and fade-in (0.5 s each when animated, else 0 s),
  // keeping the root screen non-interactive meanwhile, and plays the room's music.
  void loadRoom(BHRoom room, bool animated, bool scrollToCenter, std::optional<DeviceType> scrollToDevice);
  // One pass of the appear flow: opens at most one waiting screen or pop-up, then pays share rewards and lets
  // the game run again unless something is still shown.
  void performAppearAction();
  // Pays the player's pending share rewards with a thank-you alert for each kind.
  void grantShareRewards();
  void showTrackingPrePrompt();
  // Dismisses what the root screen presents, then opens that activity's mini-game.
  void launchActivity(BHActivity activity) override;
  plat::ViewControllerPtr dashboard() const override { return dashboardViewController.lock(); }
  // A gift push: on the player's own farm in the weed room, a save fetches the gift and the plants scroll to
  // where gifts lie.
  void handleGiftPush();

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void awakeFromBuild() override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  // The pop-ups that never come over a lesson's bubble, nor under one, nor two at a time, in their order.
  enum class Popup : uint8_t {
    TaskComplete,
    LevelComplete,
    LevelUpPromotion,
    TaskCompletePromotion,
    Tracking,
    FirstLaunch,
    DailyBonus
  };

 private:
  bool presentsSomething() const;
  void handleApplicationState(int64_t state);
  void handleNewLevel(BHLevel level);
  void handleTaskComplete(const BHTaskList& completedBoard);
  // At home in the weed room, with no completion waiting: a completed purchase from a client still on the board
  // (bought on the client's card, over the room) opens the task-complete screen with the board.
  void showCompletedPurchaseTask();
  void handleShowComics(const BHNotificationShowComics& comic);
  void handleBackRequested();
  // Opens the first waiting screen or pop-up of the appear flow, only that one. False when nothing was due, the
  // one case that asks for an interstitial.
  bool openFirstWaiting();
  bool isDue(Popup popup) const;
  // Whether a pop-up is due.
  bool popupDue() const;
  void openPopup(Popup popup);
  // Asks the lessons for a turn to open the first pop-up due, unless one was asked for already.
  void askForPopup();
  // No lesson's bubble shows and no other pop-up is open: the first pop-up due opens now, the lesson's next bubble
  // after it.
  void openPopupInPause();
  // Asks for the on-demand resources; its button opens the loading screen.
  void showAssetsRequiredAlert();

  // A turn for a pop-up is asked for and has not come yet.
  bool popupAsked_ = false;
  // The pop-up opened in a turn is up; the pass its closing runs ends the turn.
  bool popupOpen_ = false;
  plat::ObserverToken backObserver_;
  plat::CancellableSet cancellables_;
};
