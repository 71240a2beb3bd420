#include "ui/BHGiftItemCell.h"

#include "catalogue/BHConfig.h"
#include "catalogue/BHEdible.h"
#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"

BHGiftItemCell::BHGiftItemCell() {
  imageView = std::make_shared<plat::ImageView>();
  imageView->setAccessibilityId("giftItem.picture");
  imageView->setContentMode(plat::ContentMode::AspectFit);
  countLabel = std::make_shared<plat::Label>();
  countLabel->setAccessibilityId("giftItem.count");
  countLabel->setFont(BHConfig::blackFont12());
  countLabel->setTextColor(plat::Color::white());
  countLabel->setAlignment(plat::TextAlignment::Right);
  countLabel->setShadowColor(plat::Color::black());
  countLabel->setShadowOffset({1, 1});
  contentView().addSubview(imageView);
  contentView().addSubview(countLabel);
}

void BHGiftItemCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Rect box = contentView().bounds();
  imageView->setFrame(box);
  countLabel->setFrame(plat::Rect(0, box.size.height * 0.7, box.size.width - 3, box.size.height * 0.3));
}

void BHGiftItemCell::configure(const std::string& itemId, int64_t count) {
  const auto edible = fromRaw<BHEdible>(itemId);
  const std::string picture = edible ? "icon_" + std::string(key(*edible)) : itemId;
  imageView->setImage(plat::Image::named(picture));
  countLabel->setText(std::to_string(count));
}

void BHGiftItemCell::setHighlighted(bool highlighted) {
  plat::CollectionViewCell::setHighlighted(highlighted);
  plat::anim::animate({.duration = 0.2, .beginFromCurrentState = true}, [&] { setAlpha(highlighted ? 0.5 : 1.0); });
}

plat::CellPtr collectionViewCellForItemBridge(plat::CollectionView& collection, plat::IndexPath indexPath,
                                              const std::string& itemId, int64_t count) {
  auto cell = collection.dequeueCell(BHGiftItemCell::kReuseIdentifier, indexPath);
  auto item = std::dynamic_pointer_cast<BHGiftItemCell>(cell);
  if (!item) return std::make_shared<plat::CollectionViewCell>();
  item->configure(itemId, count);
  return item;
}
