#pragma once
// The shop's tabs: folder-like buttons drawn in code, standing in two rows on the shop's header bar (the lower
// row in front), each a vertical gradient of its tab's two colours with a bevelled left edge, the tab's icon at
// the top and a red count of its new items. The selected tab is drawn in its top colour alone and stands 5
// points higher.
#include <optional>
#include <set>
#include <string>

#include "catalogue/BHShopConfig.h"
#include "platform/draw/Image.h"
#include "platform/view/Controls.h"

class BHShopTabButton : public plat::Control {
 public:
  // Made in code only, with its frame.
  explicit BHShopTabButton(const plat::Rect& frame);

  std::optional<BHShopTab> passableSection;
  plat::Color topColor = plat::Color::white();
  plat::Color bottomColor = plat::Color::black();  // also the bevel's colour
  double volumeHeight = 3.0;                       // the bevel's depth at the left edge
  plat::ImagePtr image;

  // Also redraws.
  void setSelected(bool selected) override;
  void draw(plat::Painter& painter, const plat::Rect& dirty) override;
};

// How the tab bar stands in a view `viewWidth` wide under an interface width scale `s`: up to `bottomTabsCount`
// tabs in the lower row, the rest in an upper row behind them.
struct BHShopTabBarLayout {
  int count = 0, lower = 0;  // all tabs; those in the lower row
  double width = 0;          // of a button
  double height = 0;         // drawn height, whole points
  double gap = 0;
  double lowerX = 0, upperX = 0;  // where each row starts

  static BHShopTabBarLayout make(int count, int bottomTabsCount, double viewWidth, double s);
  // The frame of the tab at `index` (0 is the first tab) in a header `headerHeight` high.
  plat::Rect frame(int index, double headerHeight) const;
  // The red count badge's font size and smallest size for buttons of this width.
  double badgeFontSize() const;
  double badgeMinSize() const;
};

// The items of the tab's own list (not its further sections) that carry a new-item mark.
int newItemsCount(const BHShopTab& tab, const std::set<std::string>& newShopItems);
