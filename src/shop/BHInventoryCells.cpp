#include "shop/BHInventoryCells.h"

#include <cmath>

#include "app/UIImage.h"
#include "catalogue/BHClient.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "platform/draw/Image.h"

namespace {

constexpr double kMarkSize = 18;
constexpr double kCountHeight = 18;
constexpr double kTextInset = 6;

// Rows the player does not have yet: a faded picture at half opacity.
void showPicture(plat::ImageView& view, plat::ImagePtr image, bool had) {
  view.setImage(had || !image ? std::move(image) : UIImage::withSaturation(image));
  view.setAlpha(had ? 1 : 0.5);
}

std::shared_ptr<BHBadgeInventoryView> unseenMark(plat::View& cell) {
  auto badge = std::make_shared<BHBadgeInventoryView>(plat::Rect({0, 0}, {kMarkSize, kMarkSize}));
  badge->itemsCountLabel->setText("!");
  badge->setAccessibilityId("inventory.cell.badge");
  cell.addSubview(badge);
  return badge;
}

std::shared_ptr<BHOutlineLabel> outlinedCount(plat::View& cell) {
  auto label = std::make_shared<BHOutlineLabel>();
  label->setFont(font(BHFont::DinProBlack, 14));
  label->setTextColor(BHConfig::white());
  label->setAlignment(plat::TextAlignment::Right);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.6);
  cell.addSubview(label);
  return label;
}

}  // namespace

BHInventoryShopItemCell::BHInventoryShopItemCell() {
  shopItemImage = std::make_shared<plat::ImageView>();
  shopItemImage->setContentMode(plat::ContentMode::AspectFit);
  contentView().addSubview(shopItemImage);
  countLabel = outlinedCount(contentView());
  countLabel->setAccessibilityId("inventory.cell.count");
}

void BHInventoryShopItemCell::configure(const BHInventoryShopItem& item) {
  const bool held = item.count >= 1;
  showPicture(*shopItemImage, plat::Image::named(item.name), held);
  countLabel->setHidden(!held);
  countLabel->setText(shortStringValue(item.count));
}

void BHInventoryShopItemCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Size size = bounds().size;
  shopItemImage->setFrame(bounds().insetBy(4, 4));
  // Inside the picture's lower edge, where the outline keeps it readable on any picture.
  countLabel->setFrame(
      {{kTextInset, size.height - kCountHeight - kTextInset}, {size.width - 2 * kTextInset, kCountHeight}});
}

BHInvenrotyClientItemCell::BHInvenrotyClientItemCell() {
  itemImage = std::make_shared<plat::ImageView>();
  itemImage->setContentMode(plat::ContentMode::AspectFit);
  contentView().addSubview(itemImage);
  clientView = std::make_shared<plat::View>();
  clientView->setBackgroundColor(plat::Color::white().withAlpha(0.85));
  clientView->setClipsToBounds(true);
  clientView->setAccessibilityId("inventory.cell.seller");
  contentView().addSubview(clientView);
  clientImage = std::make_shared<plat::ImageView>();
  clientImage->setContentMode(plat::ContentMode::AspectFill);
  clientView->addSubview(clientImage);
  text = outlinedCount(contentView());
  text->setAlignment(plat::TextAlignment::Left);
  text->setAccessibilityId("inventory.cell.text");
  viewedBadge = unseenMark(contentView());
}

void BHInvenrotyClientItemCell::configure(const BHInventoryClientItem& item) {
  showPicture(*itemImage, plat::Image::named("btn_" + item.name), item.available);
  clientView->setHidden(item.available);
  text->setHidden(!item.count);
  if (item.count) text->setText(*item.count);
  if (const auto seller = item.client ? fromRaw<BHClient>(*item.client) : std::nullopt)
    clientImage->setImage(image(*seller));
  viewedBadge->setHidden(item.badgeIsHidden);
}

void BHInvenrotyClientItemCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Size size = bounds().size;
  itemImage->setFrame(bounds().insetBy(4, 4));
  const double seller = std::round(size.width * 0.4);
  clientView->setFrame({{size.width - seller - 2, size.height - seller - 2}, {seller, seller}});
  clientView->layer().setCornerRadius(seller / 2);
  clientImage->setFrame(clientView->bounds());
  // Bottom left, clear of the unseen mark above and the seller beside it.
  text->setFrame(
      {{kTextInset, size.height - kCountHeight - kTextInset}, {size.width - seller - 2 * kTextInset, kCountHeight}});
  viewedBadge->setFrame({{size.width - kMarkSize, 0}, {kMarkSize, kMarkSize}});
}

BHClientDescriptionCell::BHClientDescriptionCell() {
  clientImage = std::make_shared<plat::ImageView>();
  clientImage->setContentMode(plat::ContentMode::AspectFill);
  clientImage->setBackgroundColor(plat::Color::white().withAlpha(0.85));
  contentView().addSubview(clientImage);
  viewedBadge = unseenMark(contentView());
}

void BHClientDescriptionCell::configure(const BHInventoryClientDescription& client) {
  clientImage->layer().setCornerRadius(clientImage->bounds().size.width / 2);
  clientImage->setClipsToBounds(true);
  const auto known = fromRaw<BHClient>(client.name);
  if (!known) return;
  clientImage->setImage(image(*known));
  clientImage->setAlpha(client.isAvailable ? 1 : 0.5);
  viewedBadge->setHidden(client.badgeIsHidden);
}

void BHClientDescriptionCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  clientImage->setFrame(bounds().insetBy(4, 4));
  clientImage->layer().setCornerRadius(clientImage->bounds().size.width / 2);
  viewedBadge->setFrame({{bounds().size.width - kMarkSize, 0}, {kMarkSize, kMarkSize}});
}
