#pragma once
// The shop's collection cell: the record of one item, and the controls every layout shares (cash buy button,
// coin button, watch-ad button, select button of an owned customization, the "Installed" mark, the new and
// seasonal badges, the music-link buttons of a record and the tutorial's hint hand). Which of them shows follows
// the item and the player's profile; the two layouts (BHShopCelliPhone, BHShopCelliPad) place them and draw
// the picture and texts. The base draws nothing of the item, and other lists (the jukebox) derive their cells
// from it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHShopItem.h"
#include "platform/draw/Painter.h"
#include "platform/draw/Text.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "shop/BHCoinButton.h"
#include "tutorial/BHHand.h"
#include "ui/BHButton.h"
#include "ui/BHNewBadgeView.h"
#include "ui/BHOutlineLabel.h"

// What the shop hands a cell for one item.
struct BHShopCellItem {
  BHShopItemRef shopItem;
  bool locked = false;  // below the item's level; a cash item shows the same either way
  bool available = true;
  std::string lockedText;
  std::string unavailableText;  // what is missing, in place of the buy button
  bool buyCoin = false;
};

class BHShopCell : public plat::CollectionViewCell {
 public:
  BHShopCell();
  // A cell of the class registered under that type name (classFromTypeName); a plain BHShopCell when the name
  // resolves to none.
  static std::shared_ptr<BHShopCell> make(std::string_view typeName);

  std::shared_ptr<BHButton> buyButton;
  std::shared_ptr<BHButton> selectButton;
  std::shared_ptr<BHNewBadgeView> newBadgeView;
  std::shared_ptr<BHOutlineLabel> installedLabel;
  std::shared_ptr<plat::ImageView> seasonalBadge;
  std::shared_ptr<BHButton> appleButton;    // a record's store page
  std::shared_ptr<BHButton> spotifyButton;  // a record's streaming page
  std::shared_ptr<BHCoinButton> coinButton;
  std::shared_ptr<plat::Button> showADButton;
  std::shared_ptr<BHHand> hand;
  // Nothing is drawn while it is absent.
  std::optional<BHShopCellItem> item;
  // Run by the buy and watch-ad buttons, and by the select button.
  std::function<void(BHShopCell&)> action;
  std::function<void(BHShopCell&)> selectAction;
  // The screen shows the hint hand on this cell; the buy action clears it.
  bool showHand = false;

  // Class-level members: the same for every cell of a class, so one made only to ask them answers for all.
  virtual double titleFontSize() const { return 17.0; }
  // The size of an item's entry for the width the list offers; the base ignores the item.
  virtual plat::Size cellSize(const BHShopItem& item, std::string_view unavailableText, std::string_view lockedText,
                              double width) const;

  // The clients a strain brings: every client not served yet whose arrival level is the item's (a level above
  // 0), and for the first strain ("bh2_seeds_6") also the haze crew and granny. In client order.
  static std::vector<BHClient> newCustomers(const BHShopItem& item);
  // A key of a weed, alien weed or backyard weed strain: the items whose cells show the new-customers row.
  static bool isStrain(std::string_view key);
  // Whether the item's cell shows that row: a strain whose newCustomers is not empty.
  static bool bringsCustomers(const BHShopItem& item);

  void buttonAction();
  void selectButtonAction();

  // ---- what the layouts share

  // Text drawn by a cell: the font DINPro-Black at `size`, word-wrapped.
  static plat::AttributedString cellText(const std::string& text, double size, plat::Color colour,
                                         plat::TextAlignment alignment = plat::TextAlignment::Left,
                                         bool outline = false);
  // The text's size within `width` (unlimited height), each side rounded up.
  static plat::Size measuredText(const std::string& text, double size, double width,
                                 plat::TextAlignment alignment = plat::TextAlignment::Left);
  // The text in its measured box at `at`: first its black outline, as wide as the point size, then its fill.
  static void drawOutlinedText(plat::Painter& painter, const std::string& text, double size, plat::Color colour,
                               plat::Point at, double width, plat::TextAlignment alignment = plat::TextAlignment::Left);

 protected:
  // The controls of the item (badges, coin or buy button, the unavailable state, the buy text, the coin price,
  // the watch-ad button), for a buy button already sized and placed. `buyFontSize` is its text's size.
  void showControls(double buyFontSize);
  // The Installed mark or the select button of a customization item; nothing for other items.
  void showCustomizeMarks(const plat::Rect& installedFrame);
  // The green "select" button over the upper two thirds of the buy button's slot.
  void showSelectButton();
  // For a record: the store and streaming buttons with their pictures, each shown when it leads somewhere. Both
  // stay hidden for any other item. Placing them is the layout's.
  void showMusicButtons();
  // The new-customers row's circles from x along `top`, diameter d, m apart by half: for each client each of its
  // pictures (an empty circle for a client without one), in a white disc with a flat shadow, the picture 0.95 d
  // high, centred, or `pictureInset` from the disc's left edge when given.
  static void drawCustomerCircles(plat::Painter& painter, const std::vector<BHClient>& clients, double x, double top,
                                  double d, double m, std::optional<double> pictureInset = std::nullopt);
  // How many circles drawCustomerCircles draws for these clients.
  static int customerCircleCount(const std::vector<BHClient>& clients);
  // The record's item, when the cell holds one.
  const BHShopItem* shownItem() const { return item && item->shopItem ? item->shopItem.get() : nullptr; }
};
