#pragma once
// The pause and settings menu, shown over the room from the dashboard: the version, the sound, music and
// vibration switches, the leaderboards, the intro comics, the inventory (with its badge), the current timed
// event, the hat change, the web links, a new game and the feedback mail. Closing it brings the rooms back.
//
// The web addresses are settings (section "links": privacyPolicy, terms, faq) and the feedback address too
// ("support.feedbackAddress"); their defaults are https pages and a mailbox of the game's own.
#include <memory>
#include <string>

#include "backend/BHDeleteAccountViewController.h"
#include "platform/core/Subjects.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/Transition.h"
#include "platform/view/ViewController.h"
#include "shop/BHBadgeInventoryView.h"
#include "ui/BHButton.h"
#include "ui/BHStrechableButton.h"

class BHPauseViewController : public plat::ViewController, public DeleteAccountDelegate {
 public:
  BHPauseViewController();

  std::shared_ptr<plat::View> contentView;
  std::shared_ptr<plat::Label> versionLabel, mainTitleLabel;
  std::shared_ptr<plat::Button> soundsButton, musicButton, vibroButton;
  std::shared_ptr<plat::Button> privacyPolicyButton, faqButton, deleteAccountButton, termsOfServiceButton;
  std::shared_ptr<plat::ImageView> popupBackground;
  std::shared_ptr<plat::Button> vipIconBtn;
  std::shared_ptr<plat::Label> vipCustomizeTitle;
  std::shared_ptr<BHButton> leaderboardsBtn;
  std::shared_ptr<BHStrechableButton> leaderboardsStretchableBtn;
  std::shared_ptr<BHBadgeInventoryView> inventoryBadge;
  std::shared_ptr<plat::View> appEventView;
  std::shared_ptr<plat::Label> eventGoalLabel, eventTimeLabel;
  std::shared_ptr<plat::Button> eventButton;
  std::shared_ptr<plat::TransitioningDelegate> fadeTransitioningDelegate;

  // "v. " + app version + " (" + build number + ")".
  static std::string versionText();
  // The settings' addresses.
  static std::string privacyPolicyAddress();
  static std::string termsAddress();
  static std::string faqAddress();
  static std::string feedbackAddress();

  void loadView() override;
  void viewDidLoad() override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  void closeAction();
  void soundAction();
  void musicAction();
  void vibroAction();
  void leaderboardsAction();
  void onAppEventTap();
  void onVipIconTap();
  void introComicsAction();
  void inventoryAction();
  void privacyPolicyAction();
  void termsAction();
  void faqAction();
  void onDeleteAccountTap();
  // The account is gone: the pause screen closes and the game starts again at the start screen.
  void accountDeleted() override;
  // New game and feedback mail.
  void newGameAction();
  void feedbackAction();
  void confirmNewGame();
  void startNewGame();
  void sendFeedback();
  // The feedback mail's subject and body.
  static std::string feedbackSubject();
  static std::string feedbackBody();
  // "mailto:?to=…&subject=…&body=…", every field encoded strictly (unreserved characters only).
  static std::string feedbackMailLink();

 private:
  void layOutLinks();
  void updateInventoryBadge();
  void updateSwitchImages();
  void updateAppEventView();
  void updateLeaderboardsIcon();
  // Opens the link in the desktop's program; when none can (no browser or mail program), the window's alert
  // shows `address` so the player can read and copy it.
  static void openLink(const std::string& link, const std::string& address);

  plat::CancellableSet cancellables_;
};
