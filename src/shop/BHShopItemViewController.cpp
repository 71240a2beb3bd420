#include "shop/BHShopItemViewController.h"

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "ui/BHOutlineLabel.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr plat::Size kPanel{280, 340};

}  // namespace

void BHShopItemViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("shopItem");
  root->setBackgroundColor(plat::Color::black().withAlpha(0.6));
  const plat::Point origin{(bounds.size.width - kPanel.width) / 2, (bounds.size.height - kPanel.height) / 2};
  auto panel = placedSubview<plat::View>(*root, {origin, kPanel}, "shopItem.panel");
  panel->setBackgroundColor(colorFromHexString("1f3347"));
  panel->layer().setCornerRadius(14);
  const double w = kPanel.width;
  titleLabel = placedSubview<BHOutlineLabel>(*panel, {{44, 14}, {w - 88, 30}}, "shopItem.title");
  titleLabel->setFont(font(BHFont::DinProBlack, 20));
  titleLabel->setTextColor(BHConfig::white());
  titleLabel->setAlignment(plat::TextAlignment::Center);
  titleLabel->setAdjustsFontSizeToFitWidth(true);
  titleLabel->setMinimumScaleFactor(0.6);
  imageView = placedSubview<plat::ImageView>(*panel, {{(w - 120) / 2, 54}, {120, 120}}, "shopItem.image");
  imageView->setContentMode(plat::ContentMode::AspectFit);
  descriptionLabel = placedSubview<plat::Label>(*panel, {{20, 184}, {w - 40, 140}}, "shopItem.description");
  descriptionLabel->setFont(font(BHFont::DinProMedium, 14));
  descriptionLabel->setTextColor(colorFromHexString("92a9c9"));
  descriptionLabel->setNumberOfLines(0);
  descriptionLabel->setAlignment(plat::TextAlignment::Center);
  auto close = placedSubview<plat::Button>(*panel, {{w - 40, 8}, {32, 32}}, "shopItem.close");
  close->setTitle("X");
  close->setBackgroundColor(colorFromHexString("be2828"));
  close->layer().setCornerRadius(16);
  close->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { backAction(); });
  setView(root);
}

void BHShopItemViewController::viewDidLoad() {
  if (!shopItem) return;
  titleLabel->setText(shopItem->title);
  descriptionLabel->setText(shopItem->description);
  imageView->setImage(plat::Image::named(shopItem->name));
}

void BHShopItemViewController::backAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true);
}
