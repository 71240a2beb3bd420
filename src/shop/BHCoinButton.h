#pragma once
// The coin price of a shop item: the coin picture with the price written in orange at its lower right.
#include "ui/BHStrechableButton.h"

class BHCoinButton : public BHStrechableButton {
 public:
  using BHStrechableButton::BHStrechableButton;

  // The base's caption and picture, then the orange 14-point price on the "shop_coin" picture; silent, since
  // the purchase it leads to has its own sounds.
  void updateAppearance() override;
  // The price's centre sits at (width / 1.33, height - 10), over the coin's free side.
  void layoutSubviews() override;
};
