#pragma once
// The shop cell on a tablet: a card with the title on top, the picture and the button side by side under it,
// the description below (its font shrinking a point at a time until it fits) and the clients a strain brings
// at the bottom. Every card has the base's fixed size.
#include "shop/BHShopCell.h"

class BHShopCelliPad : public BHShopCell {
 public:
  // The description's point size: from 16 s, one point smaller while the text within `width` is taller than
  // `height`; it stops at 1 point, where it is drawn whatever its height.
  static double descriptionFontSize(const std::string& text, double width, double height);

  // The controls are placed here, the picture and texts drawn in draw(); both only while the cell holds an item.
  void layoutSubviews() override;
  void draw(plat::Painter& painter, const plat::Rect& dirty) override;
};
