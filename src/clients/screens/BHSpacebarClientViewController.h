#pragma once
// The spacebar's client screen: the client orders one space product, one to three units; the player serves it
// with the product button (the units go onto the bar as glasses and the client drinks), then the client pays
// with the sell button, more while the jukebox plays, and the room takes the client from its door.
#include <memory>
#include <optional>
#include <vector>

#include "clients/BHClientViewController.h"
#include "clients/BHEdibleButton.h"
#include "clients/BHEdibleOrders.h"

// What the spacebar room does for its client screen.
class BHSpacebarClientDelegate {
 public:
  virtual ~BHSpacebarClientDelegate() = default;
  // The client is done: the room takes it from its door and its queue.
  virtual void serveClient(BHClient client) = 0;
  // The order reached the bar: the room shows the client's served picture.
  virtual void showServedClient(BHClient client) = 0;
};

class BHSpacebarClientViewController : public BHClientViewController {
 public:
  std::shared_ptr<BHEdibleButton> productStockButton;
  // Where the glasses start before they slide along the bar.
  std::shared_ptr<plat::ImageView> productOnBarImageView;
  std::weak_ptr<BHSpacebarClientDelegate> delegate;
  // The glasses on the bar, one per unit served, in the order made.
  std::vector<std::shared_ptr<plat::ImageView>> productImageViews;
  // Drawn once per visit, when the screen first appears.
  std::optional<BHSpaceOrder> spaceDeal;
  bool productIsGiven = false;
  bool wasServedInSpacebar = false;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void willDismiss() override;

  std::optional<PhraseType> openingPhraseType() override;
  void updateDealText() override;
  bool showsRespect() const override { return true; }
  // The bar sells no seller's goods, so every guest here is free to offer gifts or the warp.
  bool hasOwnOffers() const override { return false; }
  void clientItemBought() override;
  void sell() override;
  void sellProduct() override;

  void makeSpaceDeal();
  void updateProductControls();
  // Serves the order from the player's stock (the product button).
  void giveProduct();
  // Piss off, after which the room takes the client from its door a second later.
  void sendAway();

 private:
  std::shared_ptr<BHSpacebarClientViewController> self();
  void drink();
  void closeAfterSale();
};
