#pragma once
// Screens that can start a mini-game activity (a Game Center activity link): the root screen and the login
// screen.
enum class BHActivity { BasketballActivity, SkatersActivity };

class BHActivityLauncher {
 public:
  virtual ~BHActivityLauncher() = default;
  virtual void launchActivity(BHActivity activity) = 0;
};
