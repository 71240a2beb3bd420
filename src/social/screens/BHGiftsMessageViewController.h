#pragma once
// The gift message screen, the second step of sending: the wrapped box with a note card that starts with a greeting
// to the friend. Send builds the gift and sends it behind a sending alert; once the backend has kept it, the items
// leave the player's profile (and, during a visit, the box shows on the friend's farm at once) and the screen
// closes. A failed send leaves the screen open with sending disabled.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/NotificationCenter.h"
#include "platform/net/Http.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/TextInput.h"
#include "platform/view/ViewController.h"
#include "social/BHGift.h"
#include "social/BHGiftsStockDataSource.h"
#include "social/BHGiftsViewController.h"
#include "ui/BHButton.h"

class BHGiftsMessageViewController : public plat::ViewController, public plat::TextViewDelegate {
 public:
  static constexpr char kSendId[] = "giftMessage.send";
  static constexpr char kCloseId[] = "giftMessage.close";
  static constexpr char kMessageId[] = "giftMessage.text";

  BHGiftsMessageViewController();

  std::shared_ptr<plat::ImageView> bowImageView;
  std::shared_ptr<plat::ImageView> patternImageView;
  std::shared_ptr<plat::View> messageContainerView;
  std::shared_ptr<plat::View> containerView;
  std::shared_ptr<BHButton> sendButton;
  std::shared_ptr<plat::TextView> messageTextView;
  // How far the box panel is moved up for the keyboard.
  double containerOffset = 0;
  std::optional<BHGiftFriend> friend_;
  std::optional<std::map<std::string, BHGiftsStockDataSource::BHGiftDataSource::Entry>> items;
  BHBoxType boxType;
  std::shared_ptr<plat::HttpTask> operation;

  void loadView() override;
  void viewDidLoad() override;

  void tapAction();
  void closeAction();
  void sendGiftAction();
  void didBeginEditing(plat::TextView& textView) override;
  void keyboardWillShow(const plat::Notification& notification);
  void keyboardWillHide(const plat::Notification& notification);

  // The gift the send button would send now: a new id, the player as sender, the note, paper and items.
  std::shared_ptr<BHGift> makeGift() const;

 private:
  void logSendGift();
  void moveContainer(double offset, double duration);

  plat::ObserverToken keyboardShow_, keyboardHide_;
  plat::Rect containerFrame_;
};

// The note card and the box panel of both gift screens: the card turned a little anticlockwise, both with a flat
// shadow.
void styleGiftCard(plat::View& messageContainer, plat::View& container);
