#pragma once
// The received-gift screen, opened from a gift box in the weed room: the box in its paper, the sender's avatar,
// name and level, the note and the items inside. Accept takes the gift; reply takes it and opens the wrapping
// screen addressed to the sender; close leaves the box where it stands.
#include <memory>
#include <optional>
#include <vector>

#include "platform/view/CollectionView.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/TextInput.h"
#include "platform/view/ViewController.h"
#include "social/BHAvatarViews.h"
#include "social/BHGift.h"
#include "social/BHGiftsStockDataSource.h"
#include "ui/BHButton.h"

class BHGiftViewController : public plat::ViewController, public plat::CollectionDataSource {
 public:
  static constexpr char kAcceptId[] = "gift.accept";
  static constexpr char kReplyId[] = "gift.reply";
  static constexpr char kCloseId[] = "gift.close";

  BHGiftViewController();

  std::shared_ptr<plat::ImageView> bowImageView;
  std::shared_ptr<plat::ImageView> patternImageView;
  std::shared_ptr<plat::View> messageContainerView;
  std::shared_ptr<plat::TextView> messageTextView;
  std::shared_ptr<plat::CollectionView> itemsCollectionView;
  std::shared_ptr<BHAvatarImageView> senderImageView;
  std::shared_ptr<plat::Label> senderNameLabel;
  std::shared_ptr<plat::Label> senderLevelLabel;
  std::shared_ptr<plat::View> containerView;
  std::optional<std::vector<BHGiftObject>> giftItems;
  std::shared_ptr<BHGift> gift;

  // The gift's items in the lists' order, and the collection reloaded when it is up.
  void reloadGiftItems();

  void loadView() override;
  void viewDidLoad() override;

  void closeAction();
  void acceptAction();
  void replyAction();

  int numberOfItems(plat::CollectionView&, int) override;
  plat::CellPtr cell(plat::CollectionView& collection, plat::IndexPath indexPath) override;

 private:
  std::shared_ptr<plat::CollectionDelegate> layout_;
};
