#include "shop/BHShopCell.h"

#include <cmath>

#include "catalogue/BHConfig.h"

BHShopCell::BHShopCell()
    : buyButton(std::make_shared<plat::Button>()),
      newBadgeView(std::make_shared<BHNewBadgeView>()),
      starterPackImage(std::make_shared<plat::ImageView>()) {
  addSubview(buyButton);
  addSubview(newBadgeView);
  addSubview(starterPackImage);
}

plat::Size BHShopCell::cellSize(const BHShopItem&, std::string_view, std::string_view, double) const {
  const double s = BHUIConfig::widthScale();
  return {std::ceil(341 * s), std::ceil(310 * s)};
}
