#pragma once
// The shop over the shipped configuration in a headless window on a 375-point phone (s = 375 / 320): shop
// cells laid out for an item record, shop items made from dictionaries, and the shop screen presented over a
// plain root screen.
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "catalogue/BHShopConfig.h"
#include "platform/draw/Text.h"
#include "shop/BHShopCelliPhone.h"
#include "shop/BHShopViewController.h"

namespace shop_test {

// A screen the shop's pages are tried on: the phone and the tablet, by name.
struct Device {
  const char* name;
  plat::HostOptions options;
};
inline void PrintTo(const Device& device, std::ostream* out) { *out << device.name; }
inline const auto kPhoneAndTablet =
    ::testing::Values(Device{"phone", {.screen = {375, 667}, .mainStoryboard = "Main"}},
                      Device{"tablet", {.screen = {768, 1024}, .idiom = plat::Idiom::Pad, .mainStoryboard = "Main"}});
inline std::string deviceName(const ::testing::TestParamInfo<Device>& named) { return named.param.name; }

// Measures each text as the height given for it (10 for any other), as wide as the room it is offered.
class TableMeasurer : public plat::TextMeasurer {
 public:
  explicit TableMeasurer(std::map<std::string, double> heights) : heights_(std::move(heights)) {}
  plat::Rect measure(const plat::AttributedString& text, plat::Size maxSize, plat::MeasureOptions) override {
    auto found = heights_.find(text.string());
    const double width = std::isfinite(maxSize.width) ? maxSize.width : 100;
    return {{0, 0}, {width, found == heights_.end() ? 10 : found->second}};
  }

 private:
  std::map<std::string, double> heights_;
};

class ShopTest : public app_test::AppShellTest {
 protected:
  using AppShellTest::AppShellTest;
  static BHShopItemRef item(std::string_view key) {
    auto found = BHShopConfig::itemWithKey(key);
    EXPECT_NE(found, nullptr) << key;
    return found;
  }
  // An item of the section built from these dictionary entries.
  static BHShopItemRef madeItem(profile_test::Dict fields, BHShopSection section = BHShopSection::Vinyl) {
    fields.try_emplace("key", "vinyl_relax");
    fields.try_emplace("iapId", "test_item");
    fields.try_emplace("count", 1);
    fields.try_emplace("price", 100);
    return BHShopItem::fromDictionary(fields, section);
  }
  static BHShopCellItem record(BHShopItemRef shown, bool available = true, std::string unavailableText = "") {
    const bool coins = shown->coinPrice >= 1;
    return {.shopItem = std::move(shown),
            .available = available,
            .unavailableText = std::move(unavailableText),
            .buyCoin = coins};
  }
  // A phone cell 375 x `height` showing the record, laid out.
  static std::shared_ptr<BHShopCelliPhone> phoneCell(std::optional<BHShopCellItem> shown, double height = 120) {
    auto cell = std::make_shared<BHShopCelliPhone>();
    cell->setFrame({{0, 0}, {375, height}});
    cell->item = std::move(shown);
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    return cell;
  }

  // The shop presented over a plain root screen, with the target given, after `seconds`.
  BHShopViewController& openShop(std::optional<BHShopSection> target = std::nullopt,
                                 std::optional<std::string> targetItem = std::nullopt, double seconds = 0.5) {
    root = std::make_shared<plat::ViewController>();
    app.setRoot(root);
    shop = std::dynamic_pointer_cast<BHShopViewController>(
        plat::Storyboard::named("Main")->instantiate("BHShopViewController"));
    EXPECT_NE(shop, nullptr);
    shop->targetSection = target;
    shop->shopItem = std::move(targetItem);
    root->present(shop, false);
    app.drain();
    app.advance(seconds);
    return *shop;
  }
  plat::CollectionView& list() { return *shop->collectionView.lock(); }
  std::shared_ptr<BHShopCell> cellAt(plat::IndexPath indexPath) {
    return std::dynamic_pointer_cast<BHShopCell>(list().cellForItem(indexPath));
  }
  // The row at the top of the list: the first visible index path.
  std::optional<plat::IndexPath> topRow() {
    const double y = list().contentOffset().y;
    for (auto indexPath : list().indexPathsForVisibleItems()) {
      if (auto frame = list().frameForItem(indexPath); frame && frame->maxY() > y + 1) return indexPath;
    }
    return std::nullopt;
  }
  // Taps the tab where it shows: near its top, above the list and the lower row.
  void tapTab(BHShopSection section) {
    auto* button = shop->view().find("shop.tab." + std::string(rawValue(section)));
    ASSERT_NE(button, nullptr);
    const plat::Rect frame = button->frame();
    app.tap(plat::Point{frame.midX(), frame.minY() + 15});
    app.drain();
    app.advance(0.2);
  }

  std::shared_ptr<plat::ViewController> root;
  std::shared_ptr<BHShopViewController> shop;
};

}  // namespace shop_test
