// The shop's section lists, their tables and look-ups, and the refreshes that fit them to the season and to
// what the player holds.
#include "catalogue/BHShopConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Calendar.h"
#include "platform/core/Strings.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHShopContainer.h"

namespace {

using S = BHShopSection;
using Items = BHShopConfig::Items;
using Dict = plat::Value::Dict;

std::vector<std::string> ids(const Items& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item->iapId);
  return out;
}

std::vector<std::string> without(std::vector<std::string> ids, const std::set<std::string>& gone) {
  std::erase_if(ids, [&](const std::string& id) { return gone.contains(id); });
  return ids;
}

Dict item(std::string key, std::string iapId) { return Dict{{"key", std::move(key)}, {"iapId", std::move(iapId)}}; }

class BHShopListsTest : public profile_test::ProfileFixture {
 protected:
  void setToday(int month, int day) { clock().set(localDate(2027, month, day)); }

  // The section's items as Config.plist lists them.
  static std::vector<std::string> shipped(BHShopSection section) { return ids(BHShopConfig::itemsForSection(section)); }
};

// ---- building and finding -----------------------------------------------------------------------------------

TEST_F(BHShopListsTest, EveryBuildMakesNewItemsInConfigurationOrder) {
  auto first = BHShopConfig::itemsForSection(S::Watering);
  auto second = BHShopConfig::itemsForSection(S::Watering);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(ids(first), ids(second));
  EXPECT_NE(first.front(), second.front());
  EXPECT_EQ(first.front()->section, S::Watering);
}

TEST_F(BHShopListsTest, ASectionMissingFromTheConfigurationIsEmptyAndFindsNothing) {
  BHShopConfig::resetForTesting(BHShopConfig::ShopItemsConfig{{"seeds", {item("weed_sativa", "bh2_seeds_1")}}});
  EXPECT_TRUE(BHShopConfig::itemsForSection(S::Vinyl).empty());
  EXPECT_EQ(BHShopConfig::itemWithKey("vinyl_reggae"), nullptr);
  EXPECT_NE(BHShopConfig::itemWithKey("weed_sativa"), nullptr);
}

TEST_F(BHShopListsTest, TheFirstListInSearchOrderWinsAndTheJukeboxIsNotSearched) {
  BHShopConfig::resetForTesting(BHShopConfig::ShopItemsConfig{
      {"boosters", {item("shared_key", "in_boosters")}},
      {"seeds", {item("shared_key", "in_seeds")}},
      {"jukebox", {item("jukebox_trance", "bh2_jukebox_2")}},
  });
  ASSERT_NE(BHShopConfig::itemWithKey("shared_key"), nullptr);
  EXPECT_EQ(BHShopConfig::itemWithKey("shared_key")->iapId, "in_seeds");
  EXPECT_EQ(BHShopConfig::itemWithIapId("in_boosters")->section, S::Boosters);
  EXPECT_EQ(BHShopConfig::itemWithKey("jukebox_trance"), nullptr);
  EXPECT_EQ(BHShopConfig::itemWithIapId("bh2_jukebox_2"), nullptr);
  EXPECT_EQ(BHShopConfig::itemWithIapId("BH2_JUKEBOX_2"), nullptr);
}

TEST_F(BHShopListsTest, TheSectionOfAnItemIsFoundByIdentityInTheFirstBuiltLists) {
  auto potsItem = BHShopConfig::itemWithIapId("bh2_pots_0");
  ASSERT_NE(potsItem, nullptr);
  EXPECT_EQ(BHShopConfig::sectionForItem(potsItem), S::Pots);
  EXPECT_EQ(BHShopConfig::sectionForItem(BHShopConfig::itemWithIapId("bh2_seeds_6")), S::BackyardSeeds);

  const std::pair<const char*, BHShopConfig::Items> noSection[] = {
      {"basement seeds", BHShopConfig::sectionItems(S::BasementSeeds)},
      {"jukebox", BHShopConfig::sectionItems(S::Jukebox)},
      {"a new build", BHShopConfig::itemsForSection(S::Pots)},
  };
  for (const auto& [what, items] : noSection) {
    ASSERT_FALSE(items.empty()) << what;
    EXPECT_EQ(BHShopConfig::sectionForItem(items.front()), std::nullopt) << what;
  }
  BHShopConfig::seedItems(BHProfile::user()->level());
  EXPECT_EQ(BHShopConfig::sectionForItem(BHShopConfig::sectionItems(S::Seeds).front()), std::nullopt)
      << "a refreshed list holds new objects";
  EXPECT_EQ(BHShopConfig::sectionForItem(nullptr), std::nullopt);
}

TEST_F(BHShopListsTest, TablesKeepTheListsAsTheyWereWhenFirstBuilt) {
  const auto& tabs = BHShopConfig::shopTabs();
  std::vector<S> sections;
  for (const auto& tab : tabs) sections.push_back(tab.section);
  EXPECT_EQ(sections,
            (std::vector<S>{S::Watering, S::Seeds, S::Pots, S::Alien, S::Customizes, S::Vinyl, S::Ingredients}));
  EXPECT_EQ(tabs[1].color, plat::Color::rgb255(0x3a, 0xb1, 0x01));
  EXPECT_EQ(tabs[1].darkColor, plat::Color::rgb255(0x2b, 0x85, 0x01));

  const auto before = ids(tabs[1].items);
  EXPECT_EQ(before, shipped(S::Seeds));
  BHShopConfig::seedItems(BHProfile::user()->level());  // outside Christmas: the Christmas strain goes from the list
  EXPECT_NE(ids(BHShopConfig::sectionItems(S::Seeds)), before);
  EXPECT_EQ(ids(BHShopConfig::shopTabs()[1].items), before);
  EXPECT_EQ(ids(BHShopConfig::stockItemLists().front()), ids(BHShopConfig::sectionItems(S::Seeds)))
      << "a table first built after the refresh holds the refreshed list";
}

TEST_F(BHShopListsTest, AnEmptyConfigurationGivesEmptyListsAndNoAnswers) {
  BHShopConfig::resetForTesting(BHShopConfig::ShopItemsConfig{});
  BHShopConfig::seedItems(BHProfile::user()->level());
  BHShopConfig::boosterItems(BHProfile::user()->shopContainer->stock);
  for (const auto& items : BHShopConfig::allItemLists()) EXPECT_TRUE(items.empty());
  EXPECT_EQ(BHShopConfig::itemWithIapId("bh2_seeds_1"), nullptr);
  EXPECT_TRUE(BHShopConfig::randomSeedItems(BHProfile::user()->level()).empty());
  EXPECT_TRUE(BHShopConfig::randomAlienSeedItems().empty());
}

// ---- refreshes ---------------------------------------------------------------------------------------------------

TEST_F(BHShopListsTest, TheChristmasStrainIsOnSaleInItsSeasonFromTheSecondLevelOn) {
  struct Case {
    int month, day;
    BHLevel level;
    bool listed;
  };
  const Case cases[] = {
      {12, 15, BHLevel::Shop, false},
      {12, 15, BHLevel::High, true},
      {1, 4, BHLevel::High, true},
      {3, 15, BHLevel::High, false},
  };
  auto user = BHProfile::user();
  for (const auto& c : cases) {
    setToday(c.month, c.day);
    user->setLevel(c.level);
    BHShopConfig::seedItems(user->level());
    auto listed = ids(BHShopConfig::sectionItems(S::Seeds));
    EXPECT_EQ(listed, c.listed ? shipped(S::Seeds) : without(shipped(S::Seeds), {"bh2_seeds_18"}))
        << c.month << "/" << c.day << " level " << rawValue(c.level);
  }
}

TEST_F(BHShopListsTest, TheFreeOfferGoesWhileThePlayerHoldsWhatItStandsFor) {
  struct Case {
    std::function<void(const BHShopConfig::Stock&)> refresh;
    S section;
    std::string held;
    bool offerGone;
  };
  const Case cases[] = {
      {BHShopConfig::boosterItems, S::Boosters, "booster_x3", true},
      {BHShopConfig::boosterItems, S::Boosters, "", false},
      {BHShopConfig::fertilizerItems, S::Fertilizers, "fertilizer_ultra", true},
      {BHShopConfig::fertilizerItems, S::Fertilizers, "alien_fertilizer_alien", false},
      {BHShopConfig::alienFertilizerItems, S::AlienFertilizers, "fertilizer_ad", true},
      {BHShopConfig::alienFertilizerItems, S::AlienFertilizers, "booster_x2", false},
  };
  for (const auto& c : cases) {
    BHProfile::resetShared();
    plat::Defaults::standard().setObject("kStock", std::nullopt);
    auto user = BHProfile::user();
    user->addStock("booster_x2", 0);  // a held count of 0 is nothing held
    if (!c.held.empty()) user->addStock(c.held, 1);
    c.refresh(user->shopContainer->stock);
    auto expected = shipped(c.section);
    if (c.offerGone) expected.erase(expected.begin());
    EXPECT_EQ(ids(BHShopConfig::sectionItems(c.section)), expected) << rawValue(c.section) << " holding " << c.held;
  }
}

TEST_F(BHShopListsTest, MedalsAreListedOnlyOnceWon) {
  auto user = BHProfile::user();
  user->addNewCustomize(BHCustomize::ballSilver);
  user->addNewCustomize(BHCustomize::skateGold);
  const auto owns = [&](BHCustomize medal) { return user->isCustomizeOwned(medal); };
  BHShopConfig::basketballCustomizeItems(owns);
  BHShopConfig::skatersCustomizeItems(owns);

  EXPECT_EQ(ids(BHShopConfig::sectionItems(S::BasketballCustomizes)),
            without(shipped(S::BasketballCustomizes), {"bh2_customize_29", "bh2_customize_31"}));
  EXPECT_EQ(ids(BHShopConfig::sectionItems(S::SkatersCustomizes)),
            without(shipped(S::SkatersCustomizes), {"bh2_customize_26", "bh2_customize_27"}));
}

TEST_F(BHShopListsTest, TheShopScreenMayPutANewBackyardListInPlace) {
  auto fresh = BHShopConfig::itemsForSection(S::BackyardSeeds);
  BHShopConfig::replaceSectionItems(S::BackyardSeeds, fresh);
  EXPECT_EQ(BHShopConfig::sectionItems(S::BackyardSeeds), fresh);
}

// ---- the fortune wheel's seed lists ------------------------------------------------------------------------------

TEST_F(BHShopListsTest, TheWheelDrawsEitherTheSeasonsSeedsOrTheListWithoutItsPrizeStrains) {
  setToday(3, 15);
  // The Seeds list as first built still holds the Christmas strain; only the first answer leaves it out.
  const auto seasonal = without(shipped(S::Seeds), {"bh2_seeds_18"});
  const auto withoutPrizes = without(shipped(S::Seeds), {"bh2_seeds_16", "bh2_seeds_17"});
  const auto allAlien = shipped(S::AlienSeeds);
  const auto alienWithoutPrizes = without(allAlien, {"bh2_alien_weed_3", "bh2_alien_weed_4"});

  std::set<std::vector<std::string>> seeds, alienSeeds;
  for (int draw = 0; draw < 40; ++draw) {
    seeds.insert(ids(BHShopConfig::randomSeedItems(BHProfile::user()->level())));
    alienSeeds.insert(ids(BHShopConfig::randomAlienSeedItems()));
  }
  EXPECT_EQ(seeds, (std::set<std::vector<std::string>>{seasonal, withoutPrizes}));
  EXPECT_EQ(alienSeeds, (std::set<std::vector<std::string>>{allAlien, alienWithoutPrizes}));
}

// ---- subsection titles ---------------------------------------------------------------------------------------------

TEST_F(BHShopListsTest, SubsectionTitlesCountFromOne) {
  EXPECT_EQ(subsectionTitle(S::Seeds, 0), std::nullopt);
  EXPECT_EQ(subsectionTitle(S::Seeds, -1), std::nullopt);
  EXPECT_EQ(subsectionTitle(S::Seeds, 1), plat::Localizer::shared().text("seeds_section_1_title", "config"));
  EXPECT_EQ(subsectionTitle(S::Seeds, 2), "Basement seeds");
}

}  // namespace
