#include "shop/BHInventorySegmentedView.h"

#include <cmath>
#include <string>

#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Strings.h"

namespace {

constexpr const char* kTitleKeys[] = {"inventory_segment_stash", "inventory_segment_items",
                                      "inventory_segment_characters"};
// The buttons overlap by this much, as tabs do: the selected one covers its neighbours' edges.
constexpr double kOverlap = 6;
constexpr double kSegmentBadgeSize = 20;
constexpr double kTitleSize = 15;

}  // namespace

BHInventorySegmentedView::BHInventorySegmentedView(const plat::Rect& frame) : plat::View(frame) {
  const double width = (frame.size.width + 2 * kOverlap) / 3;
  buttons.emplace();
  for (int tag = 0; tag < 3; ++tag) {
    auto button = std::make_shared<plat::Button>(plat::Rect({tag * (width - kOverlap), kSegmentBadgeSize / 2},
                                                            {width, frame.size.height - kSegmentBadgeSize / 2}));
    button->setTag(tag);
    button->setAccessibilityId("inventory.segment." + std::to_string(tag));
    button->setTitle(plat::Localizer::shared().text(kTitleKeys[tag]));
    button->setTitleColor(BHConfig::white());
    button->layer().setCornerRadius(8);
    // The title's size follows the screen's width, in whole points.
    button->titleLabel().setFont(font(BHFont::DinProBold, std::round(kTitleSize * BHUIConfig::widthScale())));
    addSubview(button);
    buttons->push_back(button);
  }
  const auto badge = [&](int over, const char* id) {
    const plat::Rect target = (*buttons)[over]->frame();
    auto view = std::make_shared<BHBadgeInventoryView>(
        plat::Rect({target.origin.x + target.size.width - kSegmentBadgeSize - kOverlap, 0},
                   {kSegmentBadgeSize, kSegmentBadgeSize}));
    view->setAccessibilityId(id);
    view->setHidden(true);
    addSubview(view);
    return view;
  };
  itemsBadgeView = badge(1, "inventory.itemsBadge");
  charactersBadgeView = badge(2, "inventory.charactersBadge");
  select(0);
}

void BHInventorySegmentedView::select(int index) {
  std::shared_ptr<plat::Button> chosen;
  for (const auto& button : buttons.value_or(std::vector<std::shared_ptr<plat::Button>>{})) {
    const bool selected = button->tag() == index;
    button->setSelected(selected);
    button->setUserInteractionEnabled(!selected);
    button->setBackgroundColor(colorFromHexString(selected ? "3f8f3a" : "2b4d6b"));
    bringSubviewToFront(*button);
    if (selected) chosen = button;
  }
  if (chosen) bringSubviewToFront(*chosen);
  if (itemsBadgeView && charactersBadgeView) {
    bringSubviewToFront(*itemsBadgeView);
    bringSubviewToFront(*charactersBadgeView);
  }
  selectionIndex = index;
}
