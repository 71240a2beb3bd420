#pragma once
// The card that offers one item for sale: its type, title, description and picture, the offering client's
// figure, and a cash button with the price, a coin button (neon lamps), an "OK" button (the inventory), or a
// line naming the room or level the purchase still waits for. Client screens, the basement's lamp slots, the
// weed room's miner slots and the inventory open it with "ItemSegue" and fill it before its view loads.
#include <memory>
#include <optional>

#include "catalogue/BHClient.h"
#include "catalogue/BHClientDeals.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"
#include "tutorial/BHHand.h"
#include "ui/BHButton.h"

// Told, in this order, that the offer was bought for cash (before the card closes) and that the card closed.
class BHClientItemViewControllerDelegate {
 public:
  virtual ~BHClientItemViewControllerDelegate() = default;
  virtual void itemPurchased() = 0;
  virtual void itemScreenClosed() = 0;
};

class BHClientItemViewController : public plat::ViewController {
 public:
  // ---- views (made by loadView)
  std::shared_ptr<plat::Label> typeLabel, titleLabel, descriptionLabel, levelLabel;
  std::shared_ptr<plat::View> contentView, imageBackgroundView, clientView;
  std::shared_ptr<plat::ImageView> itemImageView, polaroidBackground, backgroundImage, clientImageView;
  std::shared_ptr<BHButton> buyForCashButton, buyForCoinButton, backButton;
  // The cash button's offset from the card's centre; 0 centres it.
  double buyForCashButtonCenterX = kCashButtonOffset;
  std::shared_ptr<BHHand> leftHand = std::make_shared<BHHand>(BHHandStyle::left);

  // ---- set by the presenter before the view loads
  std::optional<BHClient> client;
  std::weak_ptr<BHClientItemViewControllerDelegate> delegate;
  std::optional<BHItemOffer> item;
  // The cash button shows whatever the requirements (the inventory without a selected client).
  bool itemAvailable = false;
  // The cash button reads "OK" and only closes.
  bool fromInventory = false;
  bool discount = false;
  bool needToNotify = true;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // What the buttons show and a purchase charges: cash, or coins for a neon lamp.
  int64_t cashPrice() const;
  void configureButtons();
  void close();
  void buyWithCash();
  void buyWithCoins();
  // A cash purchase of the offer at price `price`: the item, the unlock event, the delegate, the values, then
  // the card closes.
  void completePurchase(int64_t price);
  // The offering client's figure, or none.
  void showClientFigure();

 private:
  static constexpr double kCashButtonOffset = 50;
  void setUpTexts();
  // The card in the middle of the screen, the cash button at its offset.
  void placeViews();
  void applyItem(int64_t& xp, int64_t& high);
  void dismissThenClose();
  static void afterClose(const std::weak_ptr<BHClientItemViewController>& card);
};
