#pragma once
// What the player may give a friend and what is in the box so far, the two lists of the gift wrapping screen. The
// stock is read from the player's own profile once; a tap moves one step of an item between the lists. Nothing
// leaves the profile here.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/CollectionView.h"

// One entry of a gift list: cash, weed and alien weed first (orders 0, 1, 2), every other item at order 3.
struct BHGiftObject {
  std::string itemId;
  int64_t count = 0;
  int64_t sortOrder = 0;
  bool operator==(const BHGiftObject&) const = default;
};

// The order of an item key in the gift lists.
int64_t giftSortOrder(const std::string& itemId);
// By order, and the items of order 3 and above by key; equal entries keep their places.
void sortGiftObjects(std::vector<BHGiftObject>& objects);

class BHGiftsStockDataSource : public plat::CollectionDataSource {
 public:
  // The content of the box.
  class BHGiftDataSource : public plat::CollectionDataSource {
   public:
    struct Entry {
      int64_t count = 0;
      int64_t sortOrder = 0;
    };
    std::map<std::string, Entry> items;
    std::vector<BHGiftObject> objects;

    // Adds a signed amount. A box never holds more of an item than a gift may carry (BHGift::maxCount): an add
    // that would pass it changes nothing. An entry that falls to 0 or below leaves the box.
    void add(const std::string& itemId, int64_t amount, int64_t sortOrder);

    int numberOfItems(plat::CollectionView&, int) override { return static_cast<int>(objects.size()); }
    plat::CellPtr cell(plat::CollectionView& collection, plat::IndexPath indexPath) override;
  };

  struct StockItem {
    int64_t count = 0;
    int64_t addCount = 0;  // how much one tap moves
    int64_t sortOrder = 0;
  };

  // forIos: the friend plays on iOS, so alien weed and iOS-only shop items may go too.
  explicit BHGiftsStockDataSource(bool forIos = true);

  const bool forIos;
  std::vector<BHGiftObject> objects;  // the stock less what is in the box
  const std::shared_ptr<BHGiftDataSource> giftDataSource;

  // The giftable stock, read from the player's own profile on first use and kept.
  const std::map<std::string, StockItem>& items();
  void reloadObjects();
  // A cell of either list was tapped: one step of it moves from the stock into the box, or back. A tap on
  // another list's data source moves nothing.
  void moveItem(plat::IndexPath indexPath, const plat::CollectionDataSource& source);

  int numberOfItems(plat::CollectionView&, int) override { return static_cast<int>(objects.size()); }
  plat::CellPtr cell(plat::CollectionView& collection, plat::IndexPath indexPath) override;

 private:
  std::map<std::string, StockItem> makeItems() const;
  std::optional<std::map<std::string, StockItem>> items_;
};
