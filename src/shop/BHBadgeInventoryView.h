#pragma once
// The round count of rows not yet looked at, over the inventory's segments, on the pause screen's inventory
// button and on the weed room's backpack; in the client cells it only marks an unseen row. A square view with a
// round red label inside and a soft shadow; it never takes touches, so taps reach the button under it.
#include <cstdint>
#include <memory>

#include "platform/view/Label.h"
#include "platform/view/View.h"

class BHBadgeInventoryView : public plat::View {
 public:
  explicit BHBadgeInventoryView(const plat::Rect& frame = {});

  const double ShadowSize = 1.2;
  std::shared_ptr<plat::Label> itemsCountLabel;

  // Shows the count in digits, or hides the badge at 0. From any thread: it takes effect on a later turn of the
  // main run loop, and not at all once the badge is gone.
  void setCount(uint8_t count);

  void layoutSubviews() override;
};
