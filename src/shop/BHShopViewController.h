#pragma once
// The in-game shop: the player's cash and coins, a tab bar of seven tabs, the items of the selected tab in
// sections with their headers, an info bar under the Vinyl tab's list, and side buttons for free stuff, rating
// the game, extra cash and closing. The presenter may name a section and an item to open on; the list then
// scrolls there a moment after loading. Each item's cell shows what the player can do with it: buy for cash or
// coins, watch an ad, select an owned customization, or read what is still missing. The screen closes itself
// when a comic is due.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BHItem.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHShopSection.h"
#include "platform/core/Subjects.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"
#include "profile/BHProfile.h"
#include "shop/BHShopCell.h"
#include "shop/BHShopTabButton.h"
#include "tutorial/BHHand.h"
#include "ui/BHBadgeView.h"
#include "ui/BHButton.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHShopTarget.h"

// The header over every section of a tab but the first.
class BHShopHeaderView : public plat::CollectionReusableView {
 public:
  BHShopHeaderView();
  std::shared_ptr<BHOutlineLabel> titleLable;
  void layoutSubviews() override;
};

// Where the list scrolls when the shop opens on a target.
struct BHShopScroll {
  plat::IndexPath indexPath;
  bool animated = false;
  bool operator==(const BHShopScroll&) const = default;
};

class BHShopViewController : public plat::ViewController,
                             public plat::CollectionDataSource,
                             public plat::CollectionDelegate,
                             public BHShopOpening {
 public:
  static constexpr char kCellIdentifier[] = "BHShopCell";
  static constexpr char kHeaderIdentifier[] = "BHShopHeaderView";
  static constexpr char kInfoBarTitle[] = "Stream or Download Game Soundtrack";
  // Without the lamp the weed room holds this many pots.
  static constexpr int64_t kPotsWithoutLamp = 6;

  BHShopViewController();

  // The type name of the cell class whose size sizes the items; the layout of the device by default.
  std::string cellClass;
  // Tabs in the lower row of the tab bar.
  int BottomTabsCount = 5;

  // ---- the screen's views (made in loadView; the view tree owns them)
  std::weak_ptr<plat::Label> cashLabel;
  std::weak_ptr<plat::Label> coinsLabel;
  std::weak_ptr<plat::CollectionView> collectionView;
  std::weak_ptr<plat::View> headerView;
  std::weak_ptr<plat::Button> infoButton;  // the Vinyl tab's soundtrack offer
  std::weak_ptr<BHButton> freeStuffButton;
  std::weak_ptr<BHButton> extraCashButton;
  std::weak_ptr<BHButton> loveItButton;
  std::weak_ptr<BHButton> backButton;

  // The tab buttons, last tab first.
  std::vector<std::shared_ptr<BHShopTabButton>> sectionButtons;
  // The index path of the item behind each cell's coin button, as the button last showed it.
  std::map<const plat::Control*, plat::IndexPath> indiciesForCoinButtons;
  std::shared_ptr<BHBadgeView> freeStuffBadge = std::make_shared<BHBadgeView>();
  std::vector<plat::Cancellable> cancellables;

  // Set by the presenter before the view loads; both are cleared by the scroll a moment after loading.
  std::optional<BHShopSection> targetSection;
  std::optional<std::string> shopItem;
  void openAtSection(BHShopSection section) override { targetSection = section; }
  // The filtered lists were rebuilt for this screen: the customizations, and the seeds, boosters and fertilizers.
  bool wasRebuild = false;
  bool wasSeedsRebuild = false;
  BHShopTab selectedSection;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  // ---- actions
  void closeAction();
  void loveItAction();
  void itunesAction();
  void freeStuffAction();
  void extraCashAction();
  void onSectionButtonTap(BHShopTabButton& button);
  // The store and streaming pages of the record in the selected tab's first list at `row`.
  void openAppleLink(int row);
  void openSpotifyLink(int row);
  void buyItemForCoin(const plat::Control& button);

  // ---- lists (BHShopViewControllerLists.cpp)

  // The lists of the selected tab, by collection section and row. The first call of a screen rebuilds the seed,
  // booster and fertilizer lists, the first that reaches the Customizes tab its basketball and skaters lists.
  std::vector<BHShopConfig::Items> tabSections();
  // The tab a target section opens: its own, the tab that holds it as a further section, else the first tab.
  static const BHShopTab& tabForTarget(BHShopSection target);
  // Where a target scrolls the list, before looking whether that row exists; none for no scroll.
  static std::optional<BHShopScroll> scrollTarget(BHShopSection target, const std::optional<std::string>& item);
  // The section of the Customizes tab the list shows first in a room.
  static int customizeSectionForRoom(BHRoom room);
  // Scrolls to the target when its section and row exist, then forgets the target; nothing without one.
  void scrollToTarget();
  void selectTab(BHShopTabButton& button, const BHShopTab& tab);
  // The record a cell shows for an item, and the cell of an index path with its actions.
  BHShopCellItem cellItem(const BHShopItemRef& item);
  plat::CellPtr configureCell(plat::CollectionView& collection, plat::IndexPath indexPath);
  // Makes the item's customization the current one of its category and redraws the list.
  void installCustomize(const BHShopItem& item);

  // ---- locks (BHShopViewControllerLocks.cpp)

  // Whether the item waits for a higher level; the text is always empty.
  std::pair<bool, std::string> lockState(const BHShopItem& item) const;
  // Whether the item can be bought now, and if not, what is missing.
  std::pair<bool, std::string> availability(const BHShopItem& item);
  // "RV location required", ... or the item's short title followed by " required".
  static std::string requirementText(BHItem item);
  // An ingredient whose device the player owns is never level-locked.
  static bool isIngredientOfOwnedDevice(const BHShopItem& item);

  // ---- purchases (BHShopViewControllerPurchases.cpp)

  // The cell's buy button: an ad offer starts its ad and leaves the lists; anything else goes to the applier of
  // the selected tab, and an applied item is marked new and counted by the tasks.
  void buyWithCash(const BHShopItem& item, const BHShopCellItem& record);
  // The coin button of the item at that index path of the selected tab: the applier by the item's key, then the
  // coins are charged. Short of coins, the coin bank opens.
  void buyWithCoins(plat::IndexPath indexPath);
  // The side buttons as the tutorial lets them show, and the hand that points back to the room after the first
  // lesson's purchases.
  void updateSideButtons();
  // The count of free-stuff offers on the free-stuff button's corner; hidden below 1.
  void updateFreeStuffBadge(int count);

  // The appliers turn a bought item into its effect in the player's own profile and answer whether they did.
  // Paid for with cash they check and charge the price themselves (short of cash, the bank opens); paid for with
  // coins the caller charges.
  bool hasEnoughCash(int64_t price, bool paidWithCoins);
  bool buyStockItem(const BHShopItem& item);
  // Into the first free slot of the weed room.
  bool buyPot(const BHShopItem& item, bool paidWithCoins);
  // Into the last free slot of the locker room.
  bool buyAlienPot(const BHShopItem& item, bool paidWithCoins);
  // Owned, and current in its category.
  bool buyCustomize(const BHShopItem& item, bool paidWithCoins);
  // Needs the turntable and the speakers; the first soundtrack's pack gives its five records.
  bool buyVinyl(const BHShopItem& item, bool paidWithCoins);
  // Whether the weed room takes `count` more pots (no more than six without the lamp), else the alert why.
  bool hasSpaceForPots(int count);
  // Whether the locker room takes `count` more alien pots (seven at most, on slots cleared of garbage), else the
  // alert why.
  bool hasSpaceForAlienPots(int count);
  // Points back to the room in the first lesson. The back button stands at the top edge, so the hand points up
  // at it from below: above it, the hand would be off the screen.
  std::shared_ptr<BHHand> backHand = std::make_shared<BHHand>(BHHandStyle::leftTop);

  // Shows the info bar on the Vinyl tab only; the list reaches down over its place elsewhere.
  void updateInfoButton();

  // ---- data source and delegate
  int numberOfSections(plat::CollectionView&) override;
  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView& collection, plat::IndexPath indexPath) override {
    return configureCell(collection, indexPath);
  }
  plat::ViewPtr supplementary(plat::CollectionView& collection, std::string_view kind,
                              plat::IndexPath indexPath) override;
  std::optional<plat::Size> headerSize(plat::CollectionView& collection, int section) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView& collection, plat::IndexPath indexPath) override;
  bool shouldSelect(plat::CollectionView&, plat::IndexPath) override { return false; }

 private:
  void watchAdOffer(const BHShopItem& item);
  // A cash pot bought in the basement goes to the basement's first bought empty slot.
  bool buyBasementPot(const BHShopItem& item);
  // The tab bar in the header: one button per tab, the lower row in front.
  void buildTabBar();
  void layoutTabBar();
  void showWallet(const BHProfile& profile);
  void openLink(const std::optional<std::string>& link);
  void dismissShop(bool cancelSubscriptions);
  std::shared_ptr<plat::View> headerBackground_;
  std::shared_ptr<plat::View> topBar_;
  // A cell of the class named by cellClass, asked for the items' sizes.
  std::shared_ptr<BHShopCell> sizingCell_;
  std::string sizingClass_;
};
