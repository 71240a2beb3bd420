#pragma once
// The free-currency stores: the cash bank, the high store and the coin bank. Each offers two free rewards of its
// own currency, a rewarded ad and a share of the game, and hands both to the ads manager, which checks what may
// be served, shows the ad or the share sheet and pays. A store only names its reward sources, gives the tap
// haptic after asking (whatever the ads manager did), plays its opening sound on every appearance and closes
// only through its back button. Presented through "BankSegue", "HighSegue" and "CoinBankSegue". Main thread.
#include <memory>
#include <string_view>

#include "catalogue/BHSound.h"
#include "liveops/BHAdTag.h"
#include "platform/core/Subjects.h"
#include "platform/draw/Text.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"

class BHCurrencyStoreViewController : public plat::ViewController {
 public:
  // What sets one store apart from the others.
  struct Kind {
    // The storyboard identifier, also the prefix of the views' accessibility identifiers.
    std::string_view identifier;
    BHFreebieSource watchAdSource;
    BHFreebieSource shareSource;
    BHSound openingSound;
    // Closing lets the root screen run its room-appear flow again, which also pays pending share rewards.
    bool showsRoomAfterClosing;
    // The tiled background picture.
    std::string_view backgroundImage;
    // Keys of the "config" table: the title, a line under the figure, the two offers and the information text.
    std::string_view titleKey, descriptionKey, watchAdKey, shareKey, infoKey;
  };

  explicit BHCurrencyStoreViewController(const Kind& kind) : kind_(kind) {}
  const Kind& kind() const { return kind_; }

  // Shown by each store's own rules; it opens the store's information text.
  std::shared_ptr<plat::Button> infoButton;

  void backAction(plat::Control& sender);
  void watchAdAction(plat::Control& sender);
  void shareAction(plat::Control& sender);

  // The background, title, line, offers, back and information buttons.
  void loadView() override;
  void viewWillAppear(bool animated) override;

  // The view's picture repeated across it; a view without a picture keeps none. Nothing for no view.
  static void tileImage(plat::ImageView* view);
  // The view shown mirrored left to right.
  static void mirror(plat::View* view);

 protected:
  const std::shared_ptr<plat::ImageView>& background() const { return background_; }
  // Where a store's figure goes: left of the description line.
  plat::Rect figureArea() const { return figureArea_; }
  // Just under the title.
  plat::Rect subtitleArea() const { return subtitleArea_; }

 private:
  Kind kind_;
  std::shared_ptr<plat::ImageView> background_;
  plat::Rect figureArea_, subtitleArea_;
};

class BHBankViewController : public BHCurrencyStoreViewController {
 public:
  static constexpr char kIdentifier[] = "BHBankViewController";
  BHBankViewController();

  // Outlets, held by the view tree.
  std::weak_ptr<plat::ImageView> leftLion;
  std::weak_ptr<plat::ImageView> backMoneyView;
  std::weak_ptr<plat::Label> cashLabel;
  // Keeps the profile subscription for the store's life.
  plat::CancellableSet cancellables;

  // "Current balance: " and the player's own free plus saved cash in short form, then " cash": outlined, the
  // first part white and the rest yellow.
  static plat::AttributedString balanceText();

  // Made from the storyboard: from now on every profile change redraws the balance line.
  void awakeFromBuild() override;
  void loadView() override;
  void viewDidLoad() override;

 private:
  void showBalance();
};

class BHHighViewController : public BHCurrencyStoreViewController {
 public:
  static constexpr char kIdentifier[] = "BHHighViewController";
  BHHighViewController();

  std::weak_ptr<plat::ImageView> backMoneyView;
  // Bands whose pattern is their highlighted picture, redrawn at their height on every layout pass.
  std::weak_ptr<plat::ImageView> topBackView;
  std::weak_ptr<plat::ImageView> bottomBackView;

  // The band's pattern scaled to the band's height and tiled; a band without a pattern keeps its picture.
  static void fillBand(plat::ImageView* band);

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
};

class BHCoinBankViewController : public BHCurrencyStoreViewController {
 public:
  static constexpr char kIdentifier[] = "BHCoinBankViewController";
  BHCoinBankViewController();

  std::weak_ptr<plat::ImageView> leftCoin;
  std::weak_ptr<plat::ImageView> backCoinView;

  void loadView() override;
  void viewDidLoad() override;
};
