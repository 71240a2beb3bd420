#pragma once
// The code lock on the basement door: ten digit buttons, each usable once per showing. The three right digits,
// in any order, unlock the basement and hand over to the weed room, which opens the door; any other three
// leave the lock shut until it is shown afresh. Closing it without the code lets the tutorial give a tip.
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Controls.h"
#include "platform/view/ViewController.h"

// The screen that opens the door once the code is right.
class BHSuccessBasementLockDelegate {
 public:
  virtual ~BHSuccessBasementLockDelegate() = default;
  virtual void openBasementDoor() = 0;
};

class BHBasementLockViewController : public plat::ViewController {
 public:
  // How long after a right code the room is told (the lock fades out meanwhile).
  static constexpr double kHandOverDelay = 0.25;
  static std::string digitId(int digit) { return "basementLock.digit" + std::to_string(digit); }
  static constexpr char kCloseId[] = "basementLock.close";

  // The digit buttons; each button's tag is its digit.
  std::vector<std::shared_ptr<plat::Button>> allButtons;
  // Held weakly: a room gone before the hand-over is not told.
  std::weak_ptr<BHSuccessBasementLockDelegate> successLockDelegate;
  // The digits tapped on this showing, in tap order.
  std::vector<std::string> enteredDigits;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void onOneBtnTap(plat::Button& sender);
  void onCloseTap();

 private:
  void checkCode();
  void unlock();
};
