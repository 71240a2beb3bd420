#pragma once
// The player's inventory: a bar of three segments over one list of cells. The holdings (currencies, stock,
// records, products) open the banks or a detail pop-up that says what an item still needs; the client items
// open the item card with their seller; the client characters open their description. Client rows the player
// has not looked at carry badges, and tapping one marks it seen through the player's badges container. The
// pause screen and the weed room open it with "OpenInventorySegue"; closing it goes back to the screen that opened
// it, bringing the room back when that was the room.
#include <memory>
#include <optional>

#include "catalogue/BHClient.h"
#include "catalogue/BHClientDeals.h"
#include "clients/BHClientItemViewController.h"
#include "platform/core/Subjects.h"
#include "platform/view/CollectionView.h"
#include "platform/view/ViewController.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "shop/BHInventorySegmentedView.h"
#include "shop/BHInventoryShopItems.h"
#include "ui/BHFadeTransitioningDelegate.h"

class BHInventoryViewController : public plat::ViewController,
                                  public plat::CollectionDataSource,
                                  public plat::CollectionDelegate,
                                  public BHClientItemViewControllerDelegate {
 public:
  // The segments, numbered as their buttons' tags.
  enum class ItemType { shop = 0, client = 1, clientDescription = 2 };

  std::shared_ptr<plat::CollectionView> collectionView;
  std::shared_ptr<BHInventorySegmentedView> segmentedView;
  std::shared_ptr<plat::Button> backButton;
  ItemType itemType = ItemType::shop;
  // The offer of the client item tapped last, and its seller while the player does not have the item yet.
  std::optional<BHItemOffer> clientItem;
  std::optional<BHClient> selectedClient;
  // The holding tapped last, for "OpenShopItem".
  std::optional<BHInventoryShopItem> inventoryShopItem;
  plat::CancellableSet cancellables;
  std::shared_ptr<BHFadeTransitioningDelegate> fadeTransitioningDelegate =
      std::make_shared<BHFadeTransitioningDelegate>();
  BHInventoryShopItems inventoryShopItemsManager;

  void loadView() override;
  void viewDidLoad() override;

  // Builds the holdings again and redraws the list where it stood, with the two segments' badge counts.
  void reloadInventory();
  // The segment of the button's tag (holdings for any other), back at the top of its list.
  void selectPage(plat::Button* sender);
  void back();
  // Opens the card of the client item at `row`: with the seller unless the player has the item.
  void openClientItem(BHClient client, int row);

  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath) override;
  void didSelect(plat::CollectionView&, plat::IndexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView&, plat::IndexPath) override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  // The item card reports nothing the inventory acts on.
  void itemPurchased() override {}
  void itemScreenClosed() override {}

 private:
  void selectHolding(const BHInventoryShopItem& row);
  void selectClientItem(const BHInventoryClientItem& row, int index);
  void selectCharacter(const BHInventoryClientDescription& row);
  // The holding's pop-up over the window: its picture, title and description, and in place of its button what
  // the item still needs, in red, when it needs something.
  static void showDetail(const BHInventoryShopItem& row);
};
