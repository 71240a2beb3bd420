#pragma once
// The shop's collection cell as other subsystems use it: the record it shows, its buy button, new-item ribbon
// and starter-pack picture, and the two class-level members subclasses override. The shop's own layouts draw
// the item; this base draws nothing of it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/BHShopItem.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "ui/BHNewBadgeView.h"

// What the shop hands a cell for one item.
struct BHShopCellItem {
  BHShopItemRef shopItem;
  bool locked = false;
  bool available = true;
  std::string lockedText;
  std::string unavailableText;
  bool buyCoin = false;
};

class BHShopCell : public plat::CollectionViewCell {
 public:
  BHShopCell();

  std::shared_ptr<plat::Button> buyButton;
  std::shared_ptr<BHNewBadgeView> newBadgeView;
  std::shared_ptr<plat::ImageView> starterPackImage;
  // Nothing is drawn while it is absent.
  std::optional<BHShopCellItem> item;

  // Class-level members: the same for every cell of a class, so one made only to ask them answers for all.
  virtual double titleFontSize() const { return 17.0; }
  // The size of an item's entry for the width the list offers; the base ignores the item.
  virtual plat::Size cellSize(const BHShopItem& item, std::string_view unavailableText, std::string_view lockedText,
                              double width) const;
};
