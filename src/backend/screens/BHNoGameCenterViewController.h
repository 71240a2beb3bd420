#pragma once
// The prompt shown instead of the leaderboards when the player is not signed in to Game Center: it sends the
// player to the system settings to sign in, or just closes.
#include "platform/view/ViewController.h"

class BHNoGameCenterViewController : public plat::ViewController {
 public:
  // Accessibility ids of the two buttons.
  static constexpr char kLoginButtonId[] = "noGameCenter.login";
  static constexpr char kCancelButtonId[] = "noGameCenter.cancel";

  BHNoGameCenterViewController();
  void loadView() override;

  // Closes the prompt, then opens the settings.
  void onLoginTap();
  void onCancelTap();
  // The system settings, or this application's own settings page when those cannot be opened.
  static void openSettings();
};
