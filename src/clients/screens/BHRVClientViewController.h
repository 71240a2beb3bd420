#pragma once
// The RV's client screen: the client wants up to four edibles, as many as its respect allows; the player puts
// them into a cart one tap at a time and sells the full cart. "olivia" buys nothing: she takes a spa voucher,
// or cash for a visit to the spa.
#include <memory>
#include <vector>

#include "clients/BHClientViewController.h"
#include "clients/BHEdibleButton.h"
#include "clients/BHEdibleOrders.h"
#include "platform/view/ScrollView.h"

class BHRVClientViewController : public BHClientViewController {
 public:
  // The cart slot of each wish-list position, and the pitch it takes in the cart.
  static constexpr double kSlotPitch = 46;

  // The wish list, its cart and the working copy of the stock the cart is filled from.
  BHShoppingCart cart;
  // Whether the client had been served in the RV before this visit.
  bool wasServedInRV = false;
  bool shoppingCartIsHidden = false;

  std::vector<std::shared_ptr<BHEdibleButton>> edibleButtons;
  std::vector<std::shared_ptr<plat::ImageView>> cartSlots;
  std::shared_ptr<plat::ScrollView> ediblesScrollView;
  std::shared_ptr<plat::Label> cashLabel, takesLabel, noRespectLabel;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void willDismiss() override;

  void updateTutorialVisibility() override {}
  std::optional<PhraseType> openingPhraseType() override;
  void actionStarted() override;
  void clientItemBought() override;
  void sell() override;
  void refreshAfterAd() override { refreshWishList(); }

  // A fresh draw replaces the list only when its length differs, so the cart survives a reappearance.
  void refreshWishList();
  void updateScreen();
  // One unit of the tapped button's edible into the cart.
  void edibleTapped(const BHEdibleButton& button);

 private:
  BHWishList makeWishList() const;
  void updateDealLabels();
  void applyCartVisibility();
  void layOutCart();
  void showMissingEdiblesAlert();
  void sellToSpa();
  void sellCart();
  // Ends the visit after the deal animation; the voucher also tells the tutorial, whether or not the screen is
  // still there.
  void closeAfterSale(bool voucher);
};
