#include "shop/BHShopTabButton.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Painter.h"

BHShopTabButton::BHShopTabButton(const plat::Rect& frame) : plat::Control() { setFrame(frame); }

void BHShopTabButton::setSelected(bool selected) {
  plat::Control::setSelected(selected);
  setNeedsDisplay();
}

void BHShopTabButton::draw(plat::Painter& painter, const plat::Rect& dirty) {
  const double w = bounds().size.width, h = bounds().size.height;
  const double v = volumeHeight;
  const double d = std::floor(v * 0.7071067811865476);
  if (v > 0) {
    plat::Path side;
    side.moveTo({0, std::floor(v * 0.7071067811865475)});
    side.lineTo({d, 0});
    side.lineTo({d, h});
    side.lineTo({0, h});
    side.close();
    painter.fill(side, bottomColor);
  }
  const plat::Rect face{{d, 0}, {w - d, h}};
  const plat::Gradient gradient = plat::Gradient::of({topColor, isSelected() ? topColor : bottomColor}, {0, 1});
  painter.save();
  painter.clipRect(face);
  painter.fillLinearGradient(plat::Path::rect(face), gradient, {face.midX(), face.minY()}, {face.midX(), face.maxY()},
                             true, false);
  painter.restore();
  if (image) {
    const double side = std::floor(w - d);
    painter.drawImage(*image, {{d, 0}, {side, side}});
  }
  plat::Control::draw(painter, dirty);
}

BHShopTabBarLayout BHShopTabBarLayout::make(int count, int bottomTabsCount, double viewWidth, double s) {
  BHShopTabBarLayout layout;
  layout.count = count;
  layout.lower = std::min(count, bottomTabsCount);
  const int n = layout.lower;
  // With a second row the buttons are narrower; a single row has room for wider ones, moved right a little.
  double e = 0, offset = 0;
  if (bottomTabsCount < count) {
    layout.width = std::ceil(55 * s);
    e = 111 * s;
  } else {
    layout.width = std::ceil(75 * s);
    e = layout.width * 2.018181818181818;
    offset = 20 * s;
  }
  const double c = layout.width;
  layout.height = std::ceil(e);
  layout.gap = std::ceil(0.09 * c);
  layout.lowerX = std::floor(offset + (viewWidth - c * n - layout.gap * (n - 1)) * 0.5);
  layout.upperX = std::floor(0.2 * c + (viewWidth - layout.lowerX) - (c + layout.gap) * (count - n));
  return layout;
}

plat::Rect BHShopTabBarLayout::frame(int index, double headerHeight) const {
  const double step = width + gap;
  if (index >= lower) {
    return {{upperX + step * (index - lower), headerHeight - height + 5}, {width, height}};
  }
  return {{lowerX + step * index, headerHeight - (height - 5) * 0.5}, {width, height}};
}

double BHShopTabBarLayout::badgeFontSize() const { return std::ceil(width / 55 * 8); }
double BHShopTabBarLayout::badgeMinSize() const { return std::ceil(width / 55 * 16); }

int newItemsCount(const BHShopTab& tab, const std::set<std::string>& newShopItems) {
  return static_cast<int>(
      std::ranges::count_if(tab.items, [&](const BHShopItemRef& item) { return newShopItems.contains(item->iapId); }));
}
