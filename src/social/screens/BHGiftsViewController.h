#pragma once
// The gift wrapping screen, the first step of sending a friend a gift: the player's giftable stock above, the open
// box below. A tap moves one step of an item between them with a flying picture; the paper button changes the
// box's paper, and wrap (only while the box holds something) closes the screen so that the dashboard opens the
// message step with the friend, the paper and the box. Nothing leaves the player's profile here.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/CollectionView.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"
#include "social/BHBoxType.h"
#include "social/BHGiftsStockDataSource.h"
#include "ui/BHButton.h"
#include "ui/BHGiftItemCell.h"

// The friend a gift goes to, as the dashboard hands it over.
struct BHGiftFriend {
  std::string userId;
  std::string name;
  std::string os;
  std::string receiver;  // the friend's social id
  bool operator==(const BHGiftFriend&) const = default;
};

// The paper's first pick: one of the three plain papers, never Rasta or Flag.
BHBoxType randomStartingPaper();

// A button of the gift screens, added to `parent`, with its test id, type and title.
std::shared_ptr<BHButton> giftsButton(plat::View& parent, const plat::Rect& frame, const char* id, BHButtonType type,
                                      const std::string& title);

class BHGiftsViewController : public plat::ViewController {
 public:
  static constexpr char kBackId[] = "gifts.back";
  static constexpr char kWrapId[] = "gifts.wrap";
  static constexpr char kPaperId[] = "gifts.paper";
  static constexpr char kStockId[] = "gifts.stock";
  static constexpr char kBoxId[] = "gifts.box";

  BHGiftsViewController();

  std::shared_ptr<plat::ImageView> bowImageView;
  std::vector<std::shared_ptr<plat::ImageView>> patternImageViews;
  std::shared_ptr<plat::CollectionView> stockCollectionView;
  std::shared_ptr<plat::CollectionView> giftCollectionView;
  std::shared_ptr<BHButton> wrapGiftButton;
  std::optional<BHGiftFriend> friend_;
  BHBoxType boxType;
  std::shared_ptr<BHGiftsStockDataSource> stockDataSource;

  void loadView() override;
  void viewDidLoad() override;

  void backAction();
  void wrapGiftAction();
  void selectPaperAction();
  // A tap on a cell of either collection.
  void didSelectItem(plat::CollectionView& collection, plat::IndexPath indexPath);

 private:
  void showPaper();
  void updateWrapButton();

  std::shared_ptr<BHItemListsDelegate> delegate_;
  std::shared_ptr<plat::View> boxView_;
};

// Performs the segue on the game's dashboard, when the rooms and their dashboard are up; false otherwise.
bool performOnDashboard(const std::string& segue, const std::any& sender);
