#pragma once
// The spacebar's jukebox: the five tracks as shop items, one cell each. The player selects a track and
// presses play, pays its cash price, and the track starts in the spacebar while the screen closes. Closing,
// either way, sends BHNotificationShowRoom so the room underneath refreshes.
#include <memory>
#include <optional>
#include <string>

#include "catalogue/BHShopItem.h"
#include "catalogue/JukeboxSound.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"
#include "shop/BHShopCell.h"
#include "ui/BHButton.h"
#include "ui/BHOutlineLabel.h"

class BHJukeboxCell : public BHShopCell {
 public:
  BHJukeboxCell();

  std::shared_ptr<plat::ImageView> jukeboxVinylImage;
  // The price; made at the first layout with an item and reused after.
  std::shared_ptr<BHOutlineLabel> cashLabel;
  std::shared_ptr<plat::ImageView> cashImage;

  double titleFontSize() const override { return 10.0; }
  plat::Size cellSize(const BHShopItem& item, std::string_view unavailableText, std::string_view lockedText,
                      double width) const override;
  // The entry's size for the list's width: room for the title and description, at least the minimum height.
  static plat::Size cellSize(double width, const BHShopItem& item);

  // The subviews are placed here, the picture and texts drawn in draw(); both only while the cell holds an item.
  void layoutSubviews() override;
  void draw(plat::Painter& painter, const plat::Rect& dirty) override;
};

class BHJukeboxViewController : public plat::ViewController,
                                public plat::CollectionDataSource,
                                public plat::CollectionDelegate {
 public:
  static constexpr char kCellIdentifier[] = "BHJukeboxCell";

  std::weak_ptr<plat::CollectionView> collectionView;
  // The type name of the cell class whose size sizes the entries.
  std::string cellClass = "BHJukeboxCell";
  std::weak_ptr<plat::Button> playButton;
  std::optional<JukeboxSound> sound;
  BHShopItemRef item;

  void loadView() override;
  void viewDidLoad() override;

  void playSoundAction();
  void backAction();
  void selectItem(plat::IndexPath indexPath);
  void showSelected(BHJukeboxCell& cell);
  void showUnselected(BHJukeboxCell& cell, plat::IndexPath indexPath);

  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath indexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView&, plat::IndexPath indexPath) override;
  std::optional<plat::Size> headerSize(plat::CollectionView&, int) override { return plat::Size{0, 0}; }
  void didSelect(plat::CollectionView&, plat::IndexPath indexPath) override { selectItem(indexPath); }
  void didDeselect(plat::CollectionView&, plat::IndexPath indexPath) override;
  void willDisplay(plat::CollectionView&, plat::CollectionViewCell& cell, plat::IndexPath indexPath) override;
  void didEndDisplaying(plat::CollectionView&, plat::CollectionViewCell& cell, plat::IndexPath indexPath) override;

 private:
  // Closes the screen; the room underneath refreshes once it has gone.
  void close();
  std::shared_ptr<BHButton> backButton_;
};
