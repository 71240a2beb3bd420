#pragma once
// The game's own page before the system asks for permission to track the player across apps. When the remote
// configuration turns the custom page off, the page stays hidden and the system request follows at once. A granted
// permission switches on the social SDK's advertiser flags.
#include <functional>
#include <memory>

#include "platform/services/System.h"
#include "platform/view/Controls.h"
#include "platform/view/ViewController.h"

class BHATTViewController : public plat::ViewController {
 public:
  // Runs once the screen has been dismissed.
  std::function<void()> onAttComplete;
  // Send BHNotificationShowRoom when the dismissal completes.
  bool needToNotify = false;

  void loadView() override;
  void viewDidLoad() override;

  void onProceedTap(plat::Control& sender);
  void requestSystemPrompt();
  // The platform's answer; any thread. A screen released meanwhile is not closed again.
  void handleAuthorization(plat::Tracking::Status status);
  void close();

 private:
  // A granted permission records "attOptedIn" and switches on the advertiser flags; other answers change nothing.
  static void applyAuthorization(plat::Tracking::Status status);
};
