#pragma once
// The cell of the item collections where stock moves between two lists (gifts, the weed machine): an item's
// picture and its count. One entry point dequeues and fills it for every such list.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/view/CollectionView.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"

class BHGiftItemCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "BHGiftItemCell";

  BHGiftItemCell();

  std::shared_ptr<plat::ImageView> imageView;
  std::shared_ptr<plat::Label> countLabel;

  // The picture named by the item id ("icon_" and the case name for a product) and the count in decimal.
  void configure(const std::string& itemId, int64_t count);
  // Half transparent while pressed.
  void setHighlighted(bool) override;
  void layoutSubviews() override;
};

// A "BHGiftItemCell" of the collection filled with the item and count; a plain cell when the collection hands
// out another kind under that identifier.
plat::CellPtr collectionViewCellForItemBridge(plat::CollectionView& collection, plat::IndexPath indexPath,
                                              const std::string& itemId, int64_t count);

// The layout and taps of the item lists: square items, as many rows as the collection's tag says (a tag below 1
// counts as one), 2.5 points between items and 5 around them; a tap deselects at once and goes to `select`.
class BHItemListsDelegate : public plat::CollectionDelegate {
 public:
  using Select = std::function<void(plat::CollectionView&, plat::IndexPath)>;
  explicit BHItemListsDelegate(Select select) : select_(std::move(select)) {}

  // The collection's height over its rows, less 12.5 points.
  static plat::Size itemSize(const plat::CollectionView& collection);

  void didSelect(plat::CollectionView& collection, plat::IndexPath indexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView& collection, plat::IndexPath) override {
    return itemSize(collection);
  }
  std::optional<plat::EdgeInsets> insetForSection(plat::CollectionView&, int) override {
    return plat::EdgeInsets{5, 5, 5, 5};
  }
  std::optional<double> lineSpacing(plat::CollectionView&, int) override { return 2.5; }
  std::optional<double> interitemSpacing(plat::CollectionView&, int) override { return 2.5; }

 private:
  Select select_;
};

// An item list in `parent`: a horizontal collection of "BHGiftItemCell"s on a dark rounded ground, with `rows` rows
// (its tag) and its layout and taps from `delegate`.
std::shared_ptr<plat::CollectionView> makeItemList(plat::View& parent, const std::string& id, int rows,
                                                   const plat::Rect& frame,
                                                   const std::shared_ptr<BHItemListsDelegate>& delegate);

// A copy of the tapped cell's picture flies over `root` from the cell to `target` (in root's coordinates) and
// fades out over 0.25 s; `landed` runs when it arrives. Without a cell nothing shows, but `landed` still runs.
void flyItemPicture(plat::View& root, const std::shared_ptr<BHGiftItemCell>& cell, plat::Point target,
                    std::function<void()> landed);

// The two item lists of a screen, a stock and the box it fills (a gift box, the weed machine), and what a tap on
// an item does there that differs between the screens.
struct BHItemLists {
  std::shared_ptr<plat::CollectionView> stock, box;
  // Moves one step of the item at that place of the tapped list, named by its data source, in the data.
  std::function<void(plat::IndexPath, const plat::CollectionDataSource&)> move;
  // Where a picture from the stock lands, in the root's coordinates, given the tapped cell (if any).
  std::function<plat::Point(const BHGiftItemCell*)> boxLanding;
  // After the box list has shown new content (its buttons follow it), and after every landing.
  std::function<void()> boxShown, landed;
};

// A tap on an item of either list: one step of it moves and "take" plays, the tapped list shows the change at
// once, and the item's picture flies over `root` to the other list (the stock's centre, or the box's landing),
// which shows the change when it lands. Landings after the lists have gone change nothing.
void moveBetweenItemLists(plat::View& root, plat::CollectionView& tapped, plat::IndexPath indexPath,
                          const BHItemLists& lists);
