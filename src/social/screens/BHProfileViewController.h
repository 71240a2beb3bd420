#pragma once
// The profile screen: what other players see of the player. The avatar in its frame, the name, the level, six
// records and the social id friends find the player by. The player renames in place (a tap on the name), picks
// another avatar from a grid of three rows, copies the id, and saves; only saving writes the profile, whose
// cloud save takes the name and avatar to the backend. A name holding the refused word (the setting
// "friends.refusedNameWord") is not saved. The friends screen opens it ("ProfileSegue") and is told to refresh
// its header whenever it closes. A player without a name starts in the name editor.
#include <memory>
#include <optional>
#include <string>

#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/TextInput.h"
#include "platform/view/ViewController.h"
#include "profile/BHProfileViewModel.h"
#include "social/BHAvatarViews.h"
#include "social/BHFriendsScreenDelegate.h"
#include "social/BHUserRecrordsView.h"
#include "ui/BHOutlineLabel.h"

// One avatar of the grid.
class BHAvatarSelectionCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseId[] = "BHAvatarSelectionCell";
  BHAvatarSelectionCell();

  std::shared_ptr<BHAvatarImageView> userImage;

  void prepareForReuse() override;
  void layoutSubviews() override;
};

class BHProfileViewController : public plat::ViewController,
                                public plat::CollectionDataSource,
                                public plat::CollectionDelegate {
 public:
  static constexpr char kIdentifier[] = "BHProfileViewController";
  static constexpr char kRefusedWordSetting[] = "friends.refusedNameWord";
  static constexpr double kFadeSeconds = 0.29;

  // Accessibility ids of the screen's buttons.
  static constexpr char kBackId[] = "profile.back";
  static constexpr char kSaveId[] = "profile.save";
  static constexpr char kChangeAvatarId[] = "profile.changeAvatar";
  static constexpr char kHideSelectionId[] = "profile.hideSelection";
  static constexpr char kCopyId[] = "profile.copy";

  BHProfileViewController();

  std::shared_ptr<BHUserRecrordsView> recordsView;
  std::shared_ptr<BHFriendImage> userImage;
  std::shared_ptr<BHOutlineLabel> nameLabel;
  std::shared_ptr<BHOutlineLabel> levelLabel;
  std::shared_ptr<plat::TextField> nameTextField;
  std::shared_ptr<plat::View> backgroundTextFieldView;
  std::shared_ptr<plat::View> avatarSelectionView;
  std::shared_ptr<plat::View> linkView;
  std::shared_ptr<plat::View> innerAvatarView;
  std::shared_ptr<plat::CollectionView> collectionView;
  std::shared_ptr<BHOutlineLabel> idLabel;
  std::weak_ptr<BHFriendsScreenDelegate> mainDelegate;
  BHProfileViewModel viewModel;
  int cellSize = 100;
  int cellSpace = 10;
  bool needToFocusOnTextField = false;

  // Whether a name may not be saved: it holds the refused word, in any case. No word set refuses nothing.
  static bool isRefusedName(const std::string& name);

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void onBackTap();
  void onSaveProfileTap();
  void onChangeAvatarTap();
  void onChangeNameTap();
  void onHideSelectionTap();
  void onCopyTap();
  void onNameEditChange();
  void onEndEditingEvent();

  // Shows the name (false) or its editor (true).
  void setNameEditing(bool editing);
  void showAvatarSelection();
  // Fades the grid out, only when it is fully shown.
  void hideAvatarSelection();

  // ---- the avatar grid
  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath) override;
  void didSelect(plat::CollectionView&, plat::IndexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView&, plat::IndexPath) override;
  std::optional<plat::EdgeInsets> insetForSection(plat::CollectionView&, int) override;
  std::optional<double> lineSpacing(plat::CollectionView&, int) override;
  std::optional<double> interitemSpacing(plat::CollectionView&, int) override;

 private:
  void fillRecords();
  void styleAvatarFrame();
  void styleNameField();
  void saveProfile();
  void copySocialId();
  void close();
};
