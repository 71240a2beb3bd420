#pragma once
// The cells of the inventory's three lists: a holding with its count, a client item with its seller, and a
// client character. Rows the player does not have yet show greyed at half opacity; client rows not looked at
// carry a badge. Each configure sets everything the row decides, so a reused cell keeps nothing of its last row.
#include <memory>

#include "platform/view/CollectionView.h"
#include "platform/view/ImageView.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "shop/BHBadgeInventoryView.h"
#include "shop/BHInventoryShopItems.h"
#include "ui/BHOutlineLabel.h"

class BHInventoryShopItemCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "inventoryShopItemCell";
  BHInventoryShopItemCell();

  std::shared_ptr<plat::ImageView> shopItemImage;
  std::shared_ptr<BHOutlineLabel> countLabel;

  // The row's picture (faded and greyed below 1) and its count ("1.50M" from a million on; none below 1).
  void configure(const BHInventoryShopItem& item);
  void layoutSubviews() override;
};

class BHInvenrotyClientItemCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "inventoryClienItemCell";
  BHInvenrotyClientItemCell();

  std::shared_ptr<BHBadgeInventoryView> viewedBadge;
  std::shared_ptr<plat::View> clientView;
  std::shared_ptr<plat::ImageView> itemImage;
  std::shared_ptr<plat::ImageView> clientImage;
  std::shared_ptr<BHOutlineLabel> text;

  // "btn_" + the item's picture, greyed with its seller until the player has it, the progress text, the badge.
  void configure(const BHInventoryClientItem& item);
  void layoutSubviews() override;
};

class BHClientDescriptionCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "BHClientDescriptionCell";
  BHClientDescriptionCell();

  std::shared_ptr<BHBadgeInventoryView> viewedBadge;
  std::shared_ptr<plat::ImageView> clientImage;

  // The client's round picture, at half opacity while it cannot visit yet, and the badge.
  void configure(const BHInventoryClientDescription& client);
  void layoutSubviews() override;
};
