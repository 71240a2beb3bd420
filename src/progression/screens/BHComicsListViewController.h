#pragma once
// The comics the player can replay, one button each, opened from the pause screen. Comics not reached yet
// are greyed and cannot be tapped; tapping a reached one plays it in the comics player as a replay, which
// leaves the game's state untouched. Main thread only.
#include <array>
#include <memory>
#include <vector>

#include "platform/view/Controls.h"
#include "platform/view/ViewController.h"
#include "progression/BHComicsName.h"
#include "progression/BHComicsTransitioningDelegate.h"

class BHComicsListViewController : public plat::ViewController {
 public:
  // The comic of each button position.
  static constexpr std::array<BHComicsName, 13> kListOrder{
      BHComicsName::Intro,        BHComicsName::OpenRoom,
      BHComicsName::Portal,       BHComicsName::Bandits,
      BHComicsName::Police,       BHComicsName::Dae,
      BHComicsName::OpenBackyard, BHComicsName::openRV,
      BHComicsName::rvPolice,     BHComicsName::AlienBanditsAlienWeed,
      BHComicsName::aliencop,     BHComicsName::spaceship,
      BHComicsName::basement};
  // Painted over the grey picture of a locked comic's button.
  static plat::Color lockedColor() { return plat::Color::rgb255(74, 74, 74, 0.57); }

  // The comic buttons; a button's position chooses its comic. Empty: the list draws and enables nothing.
  std::vector<std::shared_ptr<plat::Button>> buttons;
  std::shared_ptr<BHComicsTransitioningDelegate> comicsTransitioningDelegate =
      std::make_shared<BHComicsTransitioningDelegate>();

  void loadView() override;
  // Greys and disables the buttons of comics not reached (and of positions past the list).
  void viewDidLoad() override;
  // An unlocked comic: "ComicsFromListSegue" with its name and a tap haptic; anything else: nothing.
  void showComicsAction(plat::Button& sender);
  void closeAction();
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

 private:
  // The button's position in `buttons`, or -1.
  int position(const plat::Button& button) const;
};
