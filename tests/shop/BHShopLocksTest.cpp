// What a shop item still requires (the first rule that answers decides) and when it waits for the player's level.
#include <gtest/gtest.h>

#include "catalogue/BHClientConfig.h"
#include "shop/ShopFixture.h"

namespace shop_test {
namespace {

class ShopLocksTest : public ShopTest {
 protected:
  std::pair<bool, std::string> availability(BHShopSection tab, const BHShopItemRef& shown) {
    screen.selectedSection = BHShopViewController::tabForTarget(tab);
    return screen.availability(*shown);
  }
  static std::string shortTitle(BHItem item) { return BHClientConfig::item(item)->shortTitle; }
  static profile_test::Array keys(std::initializer_list<const char*> names) {
    profile_test::Array list;
    for (const char* name : names) list.emplace_back(std::string(name));
    return list;
  }

  BHShopViewController screen;
};

TEST_F(ShopLocksTest, RequirementTextsJoinTheMissingItems) {
  auto user = BHProfile::user();
  using R = std::pair<bool, std::string>;
  const auto vinyl = [&](std::initializer_list<const char*> required) {
    return availability(BHShopSection::Vinyl, madeItem({{"required_items", keys(required)}}));
  };
  const std::string turntable = shortTitle(BHItem::Turntable), speakers = shortTitle(BHItem::Speakers),
                    grinder = shortTitle(BHItem::Grinder);
  EXPECT_EQ(vinyl({"turntable", "speakers"}), R(false, turntable + " and " + speakers + " required"));
  EXPECT_EQ(vinyl({"turntable", "speakers", "grinder"}),
            R(false, turntable + ", " + speakers + " and " + grinder + " required"));
  EXPECT_EQ(vinyl({"cutters"}), R(false, "Backyard location required"));
  EXPECT_EQ(vinyl({"no_such_item"}), R(true, "")) << "keys that name no item are skipped";
  user->addItem(BHItem::Speakers);
  EXPECT_EQ(vinyl({"turntable", "speakers", "grinder"}), R(false, turntable + " and " + grinder + " required"));

  // The seeds, alien and ingredient tabs name the first missing item by table R.
  EXPECT_EQ(availability(BHShopSection::Seeds,
                         madeItem({{"key", "weed_bush"}, {"required_items", keys({"cutters"})}}, BHShopSection::Seeds)),
            R(false, "Backyard location required"));
  EXPECT_EQ(availability(BHShopSection::Ingredients, madeItem({{"required_items", keys({"speakers", "rv", "grinder"})}},
                                                              BHShopSection::Ingredients)),
            R(false, "RV location required"));
  EXPECT_EQ(
      availability(BHShopSection::Watering, madeItem({{"required_items", keys({"rv"})}}, BHShopSection::Watering)),
      R(true, ""))
      << "the watering cans have no requirements";
  EXPECT_EQ(BHShopViewController::requirementText(BHItem::Grinder), grinder + " required");
  for (auto [item, text] : std::initializer_list<std::pair<BHItem, const char*>>{
           {BHItem::Rv, "RV location required"},
           {BHItem::Cutters, "Backyard location required"},
           {BHItem::Spaceship, "Space bar location required"},
           {BHItem::Key, "Locker Room location required"},
           {BHItem::BasketballGame, "Basketball required"},
           {BHItem::BasementLevelLock, "Hashienda location required"}}) {
    EXPECT_EQ(BHShopViewController::requirementText(item), text);
  }
}

TEST_F(ShopLocksTest, PotsThatNeedARoomWaitForTheRVOrTheSpaceship) {
  using R = std::pair<bool, std::string>;
  auto needy = madeItem({{"key", "weed_pot_alien"}, {"required_items", keys({"rv"})}}, BHShopSection::Pots);
  EXPECT_EQ(availability(BHShopSection::Pots, needy), R(false, "RV or Space Bar required"));
  EXPECT_EQ(availability(BHShopSection::Pots, item("weed_pot_clay")), R(true, ""));
  BHProfile::user()->addItem(BHItem::Spaceship);
  EXPECT_EQ(availability(BHShopSection::Pots, needy), R(true, ""));
}

TEST_F(ShopLocksTest, CustomizationsFollowTheirRulesInOrder) {
  auto user = BHProfile::user();
  user->setLevel(*fromRaw<BHLevel>(59));  // no level waits
  using R = std::pair<bool, std::string>;
  const auto check = [&](const char* key, R expected) {
    EXPECT_EQ(availability(BHShopSection::Customizes, item(key)), expected) << key;
  };
  check("gold_couch", {false, ""});
  check("speakers_vip", {false, "Speakers required"});
  check("graffiti", {false, "Locker room required"});
  check("rv_graffiti", {false, "Backyard required"});
  check("skate_pink_bundle", {false, "High Skaters required"});
  check("money_basement_chair", {false, "Hash Vault required"});
  check("ball_rasta_dunk", {false, "100 best score required"});
  check("egyptian_cyberpunk_interior", {false, "Spaceship required"});
  check("fts_wall", {false, "New Floor required"});
  check("speakers_simple", {false, "Speakers required"});
  check("ball_bronze", {true, ""});

  user->setBestScore(99);
  check("ball_rasta_dunk", {false, "100 best score required"});
  user->setBestScore(100);
  check("ball_rasta_dunk", {true, ""});
  user->addNewCustomize(BHCustomize::NewFloor);
  user->addItem(BHItem::Speakers);
  check("new_floor", {false, ""});
  check("speakers_vip", {false, ""});
  check("speakers_simple", {true, ""});
}

TEST_F(ShopLocksTest, LaterCustomizationsOfTheTabWaitForTheirLevelAndTheFirstNever) {
  using R = std::pair<bool, std::string>;
  BHProfile::user()->setLevel(BHLevel::Shop);
  EXPECT_EQ(availability(BHShopSection::Customizes, item("couch")), R(true, "Wait until level 6"));
  auto first = screen.tabSections().front().front();
  ASSERT_EQ(first->key, "sofa");
  EXPECT_EQ(first->level, 1);
  BHProfile::user()->setLevel(BHLevel::Tutorial);
  EXPECT_EQ(availability(BHShopSection::Customizes, first), R(true, ""));
  // Another object with the same fields is not the item of the list.
  auto copy = madeItem({{"key", "couch"}, {"level", 6}}, BHShopSection::Customizes);
  EXPECT_EQ(availability(BHShopSection::Customizes, copy), R(true, ""));
}

TEST_F(ShopLocksTest, ItemsWaitForTheirLevelExceptIngredientsOfOwnedDevices) {
  auto user = BHProfile::user();
  user->setLevel(BHLevel::High);  // level 2
  EXPECT_EQ(screen.lockState(*item("weed_sativa")), std::make_pair(false, std::string()));
  EXPECT_TRUE(screen.lockState(*item("weed_indica")).first);
  EXPECT_TRUE(screen.lockState(*item("ingredient_milk")).first);
  EXPECT_TRUE(screen.lockState(*item("ingredient_cocoapowder")).first);
  user->addItem(BHItem::Chocolator);
  EXPECT_FALSE(screen.lockState(*item("ingredient_milk")).first);
  EXPECT_FALSE(screen.lockState(*item("ingredient_cocoapowder")).first);
  EXPECT_TRUE(screen.lockState(*item("ingredient_gas")).first);
  // Two walls stay locked at any level.
  user->setLevel(*fromRaw<BHLevel>(59));
  EXPECT_TRUE(screen.lockState(*item("lions_wall")).first);
  EXPECT_TRUE(screen.lockState(*item("cyber_wall")).first);
  EXPECT_FALSE(screen.lockState(*item("smoking_club")).first);
}

}  // namespace
}  // namespace shop_test
