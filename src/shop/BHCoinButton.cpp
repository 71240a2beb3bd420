#include "shop/BHCoinButton.h"

#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/draw/Image.h"

void BHCoinButton::updateAppearance() {
  BHStrechableButton::updateAppearance();
  shouldPlayTapSound = false;
  if (buttonTitleLabel) {
    buttonTitleLabel->setTextColor(colorFromHexString("ff9a2d"));
    buttonTitleLabel->setFont(font(BHFont::DinProBlack, 14));
  }
  setBackgroundImage(plat::Image::named("shop_coin"), plat::ControlState::Normal);
}

void BHCoinButton::layoutSubviews() {
  BHStrechableButton::layoutSubviews();
  if (buttonTitleLabel) {
    buttonTitleLabel->setCenter({bounds().size.width / 1.33, bounds().size.height - 10});
  }
}
