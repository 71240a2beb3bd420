#pragma once
// The inventory's bar of three segment buttons (tags 0 holdings, 1 client items, 2 client characters) with the
// unseen counts of the two client segments. The selected button lies over its neighbours and takes no touches;
// the badges lie over every button.
#include <memory>
#include <optional>
#include <vector>

#include "platform/view/Controls.h"
#include "shop/BHBadgeInventoryView.h"

class BHInventorySegmentedView : public plat::View {
 public:
  // The bar across `frame`, its buttons' titles at their point size × BHUIConfig.widthScale.
  explicit BHInventorySegmentedView(const plat::Rect& frame);

  std::shared_ptr<BHBadgeInventoryView> itemsBadgeView;
  std::shared_ptr<BHBadgeInventoryView> charactersBadgeView;
  std::optional<std::vector<std::shared_ptr<plat::Button>>> buttons;
  int selectionIndex = 0;

  void select(int index);
};
