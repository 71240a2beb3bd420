#pragma once
// The modal screen on which the player loads the weed machine: the stock that can be loaded (with the counts
// still free) and what has been picked. A tap moves one portion of an item from one list to the other with a
// flying picture; the labels preview the load's cash and time. Start takes one coin, starts the machine and
// closes the screen a second later.
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devices/BHWeedMachine.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"
#include "ui/BHButton.h"
#include "ui/BHGiftItemCell.h"

struct BHWeedMachineRow {
  std::string itemId;
  int64_t count = 0;
  int64_t sortOrder = 0;
  bool operator==(const BHWeedMachineRow&) const = default;
};

class BHWeedMachineStockDataSource : public plat::CollectionDataSource {
 public:
  // What has been picked: the list handed to the machine when it starts.
  class BHWeedMachineDataSource : public plat::CollectionDataSource {
   public:
    BHWeedMachineList items;
    std::vector<BHWeedMachineRow> objects;

    // Adds a signed amount; an entry that falls to 0 or below leaves, another takes the sort order given.
    void add(const std::string& itemId, int64_t count, int64_t sortOrder);
    void reloadObjects();
    int numberOfItems(plat::CollectionView&, int) override { return static_cast<int>(objects.size()); }
    plat::CellPtr cell(plat::CollectionView&, plat::IndexPath) override;
  };

  struct StockItem {
    int64_t count = 0;
    int64_t addCount = 0;
    int64_t sortOrder = 0;
  };

  BHWeedMachineStockDataSource();

  std::shared_ptr<BHWeedMachineDataSource> weedMachineDataSource;
  std::vector<BHWeedMachineRow> objects;
  int64_t lastSortOrder = LLONG_MAX;

  // The stock table, read from the player's stock the first time it is needed.
  const std::map<std::string, StockItem>& items();
  static std::map<std::string, StockItem> buildItems();
  // Rows of what is still free, by sort order.
  void reloadObjects();
  // One portion moves from the tapped list (`source`) to the other.
  void moveItem(plat::IndexPath indexPath, const plat::CollectionDataSource& source);
  // Reads the stock again and cuts the picked load to it: the machine takes only what is still there.
  void refreshStock();

  int numberOfItems(plat::CollectionView&, int) override { return static_cast<int>(objects.size()); }
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath) override;

 private:
  std::optional<std::map<std::string, StockItem>> items_;
};

class WeedMachineViewController : public plat::ViewController {
 public:
  WeedMachineViewController();

  std::shared_ptr<plat::CollectionView> stockCollectionView;
  std::shared_ptr<plat::CollectionView> inMachineCollectionView;
  std::shared_ptr<BHButton> startButton;
  std::shared_ptr<BHButton> backButton;
  std::shared_ptr<plat::Label> profitLabel;
  std::shared_ptr<plat::Label> daysLabel, hoursLabel, minutesLabel;
  std::shared_ptr<plat::ImageView> coinFallImageView;
  std::shared_ptr<BHWeedMachineStockDataSource> stockDataSource;

  void loadView() override;
  void viewDidLoad() override;

  void startAction();
  void backAction();
  // A tap on a cell of either list.
  void moveItem(plat::CollectionView& collection, plat::IndexPath indexPath);
  void updateLabels();

 private:
  void startMachine();
  void showCoinFall();
  void closeAfterStart();
  void updateStartButton();

  std::shared_ptr<BHItemListsDelegate> delegate_;
};
