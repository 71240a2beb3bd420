#pragma once
// Deleting the player's backend account, from the pause menu: the screen asks again, sends the deletion and,
// once the backend confirms, wipes the local game as a sign-out does and hands the player back to the start
// screen through the screen that presented it. A failed request changes nothing and leaves the screen open.
#include <memory>

#include "platform/view/Controls.h"
#include "platform/view/ViewController.h"

// The screen that presented the deletion: told once the account is gone and this screen has closed.
class DeleteAccountDelegate {
 public:
  virtual ~DeleteAccountDelegate() = default;
  virtual void accountDeleted() = 0;
};

class BHDeleteAccountViewController : public plat::ViewController {
 public:
  static constexpr char kDeleteButtonId[] = "deleteAccount.delete";
  static constexpr char kCancelButtonId[] = "deleteAccount.cancel";

  BHDeleteAccountViewController();

  std::weak_ptr<plat::View> loaderView;
  std::weak_ptr<plat::ActivityIndicator> indicator;
  std::weak_ptr<DeleteAccountDelegate> deleteAccountDelegate;

  void loadView() override;
  void viewDidLoad() override;

  void onDeleteAccountTap();
  void onCancelTap();
  void confirmDeletion();
  void deleteAccount();
  void handleAccountDeleted();
  void handleDeletionFailure();

 private:
  void showLoader(bool shown);
  void finishDeletion();
};
