// What a player may give and how the box fills: the giftable stock read from the profile, the steps a tap moves,
// the box's cash and weed limits, and the order of both lists.
#include "social/BHGiftsStockDataSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "profile/ProfileFixture.h"
#include "profile/containers/BHShopContainer.h"
#include "ui/BHGiftItemCell.h"

namespace {

using profile_test::ProfileFixture;

class BHGiftsStockDataSourceTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    emptyHanded();
  }
  // A player who owns nothing yet: a new game's starting cash, weed and bottles would be offered too.
  static void emptyHanded() {
    auto player = BHProfile::user();
    player->setFreeCash(0);
    player->setSavedCash(0);
    player->setFreeWeed(0);
    player->setSavedWeed(0);
    player->setFreeAlienWeed(0);
    player->setSavedAlienWeed(0);
    for (const auto& [key, count] : std::map<std::string, int64_t>(player->shopContainer->stock))
      player->addStock(key, -count);
  }
  static std::vector<std::string> keys(const std::vector<BHGiftObject>& objects) {
    std::vector<std::string> out;
    for (const auto& object : objects) out.push_back(object.itemId);
    return out;
  }
  static int indexOf(const std::vector<BHGiftObject>& objects, const std::string& key) {
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i].itemId == key) return static_cast<int>(i);
    return -1;
  }
  // One tap on the stock's entry of that key.
  static void tapStock(BHGiftsStockDataSource& stock, const std::string& key) {
    stock.moveItem({0, indexOf(stock.objects, key)}, stock);
  }
  static void tapBox(BHGiftsStockDataSource& stock, const std::string& key) {
    stock.moveItem({0, indexOf(stock.giftDataSource->objects, key)}, *stock.giftDataSource);
  }
  static int64_t boxed(BHGiftsStockDataSource& stock, const std::string& key) {
    auto it = stock.giftDataSource->items.find(key);
    return it == stock.giftDataSource->items.end() ? 0 : it->second.count;
  }
};

TEST_F(BHGiftsStockDataSourceTest, OffersWhatThePlayerOwnsAndMayGive) {
  struct Case {
    const char* what;
    std::function<void(BHProfile&)> own;
    bool forIos;
    std::vector<BHGiftObject> offered;
  };
  const Case cases[] = {
      {"cash and weed, free and saved together",
       [](BHProfile& p) {
         p.setFreeCash(100);
         p.setSavedCash(20);
         p.setFreeWeed(5);
       },
       true,
       {{"cash", 120, 0}, {"weed", 5, 1}}},
      {"alien weed only for a friend on iOS", [](BHProfile& p) { p.setFreeAlienWeed(7); }, false, {}},
      {"alien weed for a friend on iOS", [](BHProfile& p) { p.setSavedAlienWeed(7); }, true, {{"alien_weed", 7, 2}}},
      {"iOS-only shop items only for a friend on iOS",
       [](BHProfile& p) {
         p.addStock("alien_weed_space", 2);
         p.addStock("weed_bush", 3);
       },
       false,
       {{"weed_bush", 3, 3}}},
      {"iOS-only shop items for a friend on iOS",
       [](BHProfile& p) { p.addStock("alien_weed_space", 2); },
       true,
       {{"alien_weed_space", 2, 3}}},
      {"ad rewards, the record pack and unlisted keys never",
       [](BHProfile& p) {
         for (const char* key : {"fertilizer_ad", "booster_ad", "vinyl_bh1pack", "no_such_item"}) p.addStock(key, 4);
       },
       true,
       {}},
      {"products", [](BHProfile& p) { p.addEdible(BHEdible::hash, 2); }, true, {{"chash", 2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BHProfile::reload();
    emptyHanded();
    c.own(*BHProfile::user());
    BHGiftsStockDataSource stock(c.forIos);
    EXPECT_EQ(stock.objects, c.offered);
  }
}

TEST_F(BHGiftsStockDataSourceTest, TheStockIsReadOnceForTheScreensLife) {
  BHProfile::user()->setFreeCash(300);
  BHGiftsStockDataSource stock;
  BHProfile::user()->setFreeCash(5000);
  stock.reloadObjects();
  EXPECT_EQ(stock.objects, (std::vector<BHGiftObject>{{"cash", 300, 0}}));
}

TEST_F(BHGiftsStockDataSourceTest, TapsMoveStepsWithinTheBoxLimits) {
  struct Case {
    const char* what;
    std::function<void(BHProfile&)> own;
    std::function<void(BHGiftsStockDataSource&)> before;  // what the box holds first
    std::function<void(BHGiftsStockDataSource&)> tap;
    const char* key;
    int64_t inBox;
    int64_t leftInStock;
  };
  const Case cases[] = {
      {"cash moves what is left below a step",
       [](BHProfile& p) { p.setFreeCash(120); },
       {},
       [](auto& s) { tapStock(s, "cash"); },
       "cash",
       120,
       0},
      {"cash moves a step of 500",
       [](BHProfile& p) { p.setFreeCash(2'000); },
       {},
       [](auto& s) { tapStock(s, "cash"); },
       "cash",
       500,
       1'500},
      {"a full step past the cash limit changes nothing", [](BHProfile& p) { p.setFreeCash(1'000'300); },
       [](auto& s) { s.giftDataSource->add("cash", 999'800, 0); }, [](auto& s) { tapStock(s, "cash"); }, "cash",
       999'800, 500},
      {"the last 200 fill the box to the cash limit", [](BHProfile& p) { p.setFreeCash(1'000'000); },
       [](auto& s) { s.giftDataSource->add("cash", 999'800, 0); }, [](auto& s) { tapStock(s, "cash"); }, "cash",
       1'000'000, 0},
      {"weed at its limit takes no more", [](BHProfile& p) { p.setFreeWeed(200'000); },
       [](auto& s) { s.giftDataSource->add("weed", 100'000, 1); }, [](auto& s) { tapStock(s, "weed"); }, "weed",
       100'000, 100'000},
      {"a step back out of a box holding less than a step empties it", [](BHProfile& p) { p.setFreeWeed(50); },
       [](auto& s) { s.giftDataSource->add("weed", 7, 1); }, [](auto& s) { tapBox(s, "weed"); }, "weed", 0, 50},
      {"a shop item moves one at a time",
       [](BHProfile& p) { p.addStock("weed_bush", 3); },
       {},
       [](auto& s) { tapStock(s, "weed_bush"); },
       "weed_bush",
       1,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BHProfile::reload();
    emptyHanded();
    c.own(*BHProfile::user());
    BHGiftsStockDataSource stock;
    if (c.before) {
      c.before(stock);
      stock.reloadObjects();
    }
    c.tap(stock);
    EXPECT_EQ(boxed(stock, c.key), c.inBox);
    const int at = indexOf(stock.objects, c.key);
    EXPECT_EQ(at < 0 ? 0 : stock.objects[static_cast<size_t>(at)].count, c.leftInStock);
  }
}

TEST_F(BHGiftsStockDataSourceTest, ATapOnAnotherListsDataSourceMovesNothing) {
  BHProfile::user()->setFreeCash(900);
  BHGiftsStockDataSource stock;
  BHGiftsStockDataSource other;
  stock.moveItem({0, 0}, other);
  stock.moveItem({0, 5}, stock);  // past the end
  EXPECT_TRUE(stock.giftDataSource->items.empty());
}

TEST_F(BHGiftsStockDataSourceTest, ListsPutTheCurrenciesFirstThenTheItemsByKey) {
  auto player = BHProfile::user();
  player->setFreeCash(10);
  player->setFreeAlienWeed(10);
  for (const char* key : {"weed_bush", "booster_x2"}) player->addStock(key, 1);
  player->addEdible(BHEdible::blunt, 1);
  BHGiftsStockDataSource stock;
  EXPECT_EQ(keys(stock.objects), (std::vector<std::string>{"cash", "alien_weed", "blunt", "booster_x2", "weed_bush"}));

  // Entries of mixed orders in any arrangement: the order stays strict and equal entries keep their places.
  std::vector<BHGiftObject> mixed{{"preHash", 1, 3}, {"weed", 1, 1},       {"zz", 1, 7},
                                  {"cash", 1, 0},    {"b", 2, 1},          {"preBubbleHash", 1, 3},
                                  {"aa", 1, 7},      {"alien_weed", 1, 2}, {"b", 1, 1}};
  sortGiftObjects(mixed);
  EXPECT_EQ(keys(mixed),
            (std::vector<std::string>{"cash", "weed", "b", "b", "alien_weed", "preBubbleHash", "preHash", "aa", "zz"}));
  EXPECT_EQ(mixed[2].count, 2) << "entries of order 1 keep their places";
}

TEST_F(BHGiftsStockDataSourceTest, EveryOfferedItemShowsItsPicture) {
  auto player = BHProfile::user();
  player->setFreeCash(10);
  player->setFreeWeed(10);
  player->setFreeAlienWeed(10);
  for (const char* key : {"weed_bush", "booster_x2"}) player->addStock(key, 1);
  player->addEdible(BHEdible::blunt, 1);
  BHGiftsStockDataSource stock;
  ASSERT_EQ(stock.objects.size(), 6u);
  for (const auto& object : stock.objects) {
    BHGiftItemCell cell;
    cell.configure(object.itemId, object.count);
    EXPECT_NE(cell.imageView->image(), nullptr) << object.itemId;
  }
}

}  // namespace
