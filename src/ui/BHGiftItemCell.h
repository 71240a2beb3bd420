#pragma once
// The cell of the item collections where stock moves between two lists (gifts, the weed machine): an item's
// picture and its count. One entry point dequeues and fills it for every such list.
#include <memory>
#include <string>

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
