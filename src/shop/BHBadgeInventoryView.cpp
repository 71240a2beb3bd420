#include "shop/BHBadgeInventoryView.h"

#include <string>

#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"

BHBadgeInventoryView::BHBadgeInventoryView(const plat::Rect& frame) : plat::View(frame) {
  itemsCountLabel = std::make_shared<plat::Label>(bounds());
  itemsCountLabel->setBackgroundColor(colorFromHexString("b90001"));
  itemsCountLabel->setTextColor(BHConfig::white());
  itemsCountLabel->setFont(font(BHFont::DinProBlack, 9));
  itemsCountLabel->setAlignment(plat::TextAlignment::Center);
  // Three digits in a badge made for one or two.
  itemsCountLabel->setAdjustsFontSizeToFitWidth(true);
  itemsCountLabel->setMinimumScaleFactor(0.5);
  addSubview(itemsCountLabel);
  setUserInteractionEnabled(false);
  layer().setShadowColor(plat::Color::black());
  layer().setShadowOffset({ShadowSize, ShadowSize});
  layer().setShadowOpacity(0.31);
  layer().setShadowRadius(ShadowSize / 2);
}

void BHBadgeInventoryView::setCount(uint8_t count) {
  plat::dispatch::main([weak = std::weak_ptr<plat::View>(weak_from_this()), count] {
    auto badge = std::static_pointer_cast<BHBadgeInventoryView>(weak.lock());
    if (!badge) return;
    badge->setHidden(count == 0);
    badge->itemsCountLabel->setText(std::to_string(count));
  });
}

void BHBadgeInventoryView::layoutSubviews() {
  plat::View::layoutSubviews();
  // A round label on a square badge, whatever size the host gives it.
  itemsCountLabel->setFrame(bounds());
  itemsCountLabel->layer().setCornerRadius(bounds().size.width / 2);
  itemsCountLabel->setClipsToBounds(true);
}
