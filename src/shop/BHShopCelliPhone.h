#pragma once
// The shop cell on a phone: a row with the item's picture at the left, title, description and the clients a
// strain brings in the middle, and the buy, coin, watch-ad or select button (or what is missing, in red) at the
// right. The row's height follows its texts.
#include <string_view>

#include "shop/BHShopCell.h"

class BHShopCelliPhone : public BHShopCell {
 public:
  double titleFontSize() const override { return 10.0; }
  // Width ceil(320 s); height the tallest of the texts (3.5 title lines, the description and the customers
  // row; a record's picture and music buttons), the requirement text, the locked part and ceil(85 s). Sizes
  // are kept per item texts and width, so a list measures each entry once.
  plat::Size cellSize(const BHShopItem& item, std::string_view unavailableText, std::string_view lockedText,
                      double width) const override;
  // Forgets the kept sizes.
  static void clearSizeCache();

  // The controls are placed here, the picture and texts drawn in draw(); both only while the cell holds an item.
  void layoutSubviews() override;
  void draw(plat::Painter& painter, const plat::Rect& dirty) override;
};
