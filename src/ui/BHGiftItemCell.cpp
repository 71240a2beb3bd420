#include "ui/BHGiftItemCell.h"

#include <algorithm>

#include "audio/BHSoundManager.h"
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

std::shared_ptr<plat::CollectionView> makeItemList(plat::View& parent, const std::string& id, int rows,
                                                   const plat::Rect& frame,
                                                   const std::shared_ptr<BHItemListsDelegate>& delegate) {
  plat::FlowLayout layout;
  layout.horizontal = true;
  auto view = std::make_shared<plat::CollectionView>(frame, layout);
  view->setAccessibilityId(id);
  view->setTag(rows);
  view->setBackgroundColor(plat::Color::black(0.25));
  view->layer().setCornerRadius(8);
  view->registerCell(BHGiftItemCell::kReuseIdentifier, [] { return std::make_shared<BHGiftItemCell>(); });
  view->delegate = delegate;
  parent.addSubview(view);
  return view;
}

void flyItemPicture(plat::View& root, const std::shared_ptr<BHGiftItemCell>& cell, plat::Point target,
                    std::function<void()> landed) {
  auto flying = std::make_shared<plat::ImageView>();
  if (cell) {
    flying->setImage(cell->imageView->image());
    flying->setFrame(cell->imageView->convert(cell->imageView->bounds(), &root));
  }
  flying->setUserInteractionEnabled(false);
  root.addSubview(flying);
  std::weak_ptr<plat::View> weakFlying = flying;
  plat::anim::animate(
      {.duration = 0.25},
      [&] {
        flying->setCenter(target);
        flying->setAlpha(0);
      },
      [weakFlying, landed = std::move(landed)](bool) {
        if (auto view = weakFlying.lock()) view->removeFromSuperview();
        if (landed) landed();
      });
}

plat::Size BHItemListsDelegate::itemSize(const plat::CollectionView& collection) {
  // A collection left at tag 0 counts as one row instead of dividing by zero.
  const int rows = std::max(1, collection.tag());
  const double side = std::max(1.0, collection.bounds().size.height / rows - 12.5);
  return {side, side};
}

void BHItemListsDelegate::didSelect(plat::CollectionView& collection, plat::IndexPath indexPath) {
  collection.deselectItem(indexPath, false);
  if (select_) select_(collection, indexPath);
}

void moveBetweenItemLists(plat::View& root, plat::CollectionView& tapped, plat::IndexPath indexPath,
                          const BHItemLists& lists) {
  if (!lists.stock || !lists.box) return;
  const bool fromStock = &tapped == lists.stock.get();
  auto cell = std::dynamic_pointer_cast<BHGiftItemCell>(tapped.cellForItem(indexPath));
  if (auto source = tapped.dataSource.lock(); source && lists.move) lists.move(indexPath, *source);
  BHSoundManager::shared().play(BHSound::Take);
  tapped.reloadData();
  if (!fromStock && lists.boxShown) lists.boxShown();
  plat::Point target = lists.stock->center();
  if (fromStock) {
    target = lists.boxLanding ? lists.boxLanding(cell.get()) : lists.box->center();
  } else if (auto* parent = lists.stock->superview()) {
    target = parent->convert(target, &root);
  }
  // The landing shows the change in the list the picture reached.
  std::weak_ptr<plat::CollectionView> reached = fromStock ? lists.box : lists.stock;
  flyItemPicture(root, cell, target, [reached, fromStock, boxShown = lists.boxShown, landed = lists.landed] {
    auto list = reached.lock();
    if (!list) return;
    list->reloadData();
    if (fromStock && boxShown) boxShown();
    if (landed) landed();
  });
}
