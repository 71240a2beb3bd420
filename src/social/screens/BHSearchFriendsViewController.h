#pragma once
// The friend search: the player types a name or an id, the view model searches once the typing has been still
// for a moment, and the hits show three to a row, each with its avatar, name, level and invitation status and an
// invite button while an invitation can be sent. The button at the bottom shares the player's own invite link.
// The friends screen opens it ("SearchFriensSegue") and asks for its friends list again when it closes.
#include <memory>
#include <optional>
#include <string>

#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/TextInput.h"
#include "platform/view/ViewController.h"
#include "social/BHAvatarViews.h"
#include "social/BHFriendsScreenDelegate.h"
#include "social/BHFriendsViewModels.h"

class BHSearchFriendsViewController;

// One hit: the player's avatar, name, level and status, and the invite button or the invited mark.
class BHInviteFriendCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseId[] = "BHInviteFriendCell";
  BHInviteFriendCell();

  std::shared_ptr<BHFriendImage> userImage;
  std::shared_ptr<plat::Label> userNameLabel;
  std::shared_ptr<plat::Label> userLevelLabel;
  std::shared_ptr<plat::View> invitedView;
  std::shared_ptr<plat::Button> inviteBtn;
  std::shared_ptr<plat::ActivityIndicator> activityView;
  std::shared_ptr<plat::Label> statusLabel;
  std::optional<std::string> socialId;
  bool isAvailable = true;
  size_t index = 0;
  std::weak_ptr<BHSearchFriendsViewController> searchDelegate;

  // The invited mark exactly when no invitation can be sent; the button when one can, to a known player.
  void updateInviteState();
  // Sends the invitation to the player shown; the spinner turns while it is on its way.
  void sendInvite();
  void onIviteTap() { sendInvite(); }

  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  void inviteFinished(const std::string& invited, bool sent);
  std::shared_ptr<plat::ImageView> invitedMark_;
};

class BHSearchFriendsViewController : public plat::ViewController,
                                      public plat::CollectionDataSource,
                                      public plat::CollectionDelegate {
 public:
  static constexpr char kIdentifier[] = "BHSearchFriendsViewController";
  static constexpr double kCellHeightFactor = 1.81;

  static constexpr char kBackId[] = "search.back";
  static constexpr char kInviteLinkId[] = "search.inviteLink";

  BHSearchFriendsViewController();
  explicit BHSearchFriendsViewController(std::shared_ptr<BHSearchFriendsViewModelProtocol> model);

  const int CellSpacing = 10;
  const int CellsInRow = 3;
  std::shared_ptr<plat::View> textfieldView;
  std::shared_ptr<plat::TextField> searchTextField;
  std::shared_ptr<plat::CollectionView> collectionView;
  std::shared_ptr<plat::Label> noResultsLabel;
  std::shared_ptr<plat::Button> inviteBtn;
  std::shared_ptr<plat::ActivityIndicator> activityIndicator;
  std::weak_ptr<BHFriendsScreenDelegate> mainDelegate;
  std::shared_ptr<BHSearchFriendsViewModelProtocol> viewModel;
  int cellSize = 0;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void onBackTap();
  void onSendInviteTap();
  void onTextEditChange();
  void onEndEditingEvent();

  // The player's invite link in the share sheet; nothing without a social id.
  void shareInviteLink();
  // Every cell's size for that collection width: a third of the width less the gaps, and 1.81 times as high.
  plat::Size cellSizeForItem() const;
  void configureCell(const BHSearchNewFriendModel& hit, size_t row, BHInviteFriendCell& cell);

  // ---- the hits' grid
  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView&, plat::IndexPath) override { return cellSizeForItem(); }

 private:
  void setupViews();
  void bindViewModel();
  void reloadResults();
  void showError(const BHFriendsFailure& failure);
};
