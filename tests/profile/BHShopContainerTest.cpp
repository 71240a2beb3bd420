// The shop container: stock, owned and installed customizations, new-item marks and the records of older
// builds it takes over.
#include "profile/containers/BHShopContainer.h"

#include <gtest/gtest.h>

#include "catalogue/BHShopConfig.h"
#include "platform/core/Calendar.h"
#include "platform/core/Journal.h"
#include "profile/ProfileFixture.h"

namespace {

using namespace profile_test;
using Decor = BHCustomize;
using T = BHCustomizeCType;

class BHShopContainerTest : public ProfileFixture {
 protected:
  std::shared_ptr<BHProfile> friendWith(Dict stored) {
    stored.emplace("kGameId", "friend");
    return BHProfile::create(std::move(stored), true);
  }

  // Local noon of that day in the current year.
  void setToday(int month, int day) { clock().set(localDate(2027, month, day)); }

  static std::vector<std::string> tutorialEvents() {
    std::vector<std::string> names;
    for (const auto& entry : plat::Journal::shared().entries("tutorial")) names.push_back(entry.name);
    return names;
  }

  static std::set<Decor> owned(const BHProfile& profile) {
    std::set<Decor> out;
    for (Decor customize : allCases<Decor>()) {
      if (profile.isCustomizeOwned(customize)) out.insert(customize);
    }
    return out;
  }
};

// ---- stock -------------------------------------------------------------------------------------------------------

TEST_F(BHShopContainerTest, ANewGameHoldsTheStartingWateringCans) {
  EXPECT_EQ(BHProfile::create()->shopContainer->stock, (std::map<std::string, int64_t>{{"watering_small", 99}}));
  EXPECT_TRUE(friendWith({})->shopContainer->stock.empty()) << "a friend's copy has no registered values";
}

TEST_F(BHShopContainerTest, StockNeverFallsBelowZeroAndEveryChangeIsWrittenAndAnnounced) {
  store("kStock", Dict{{"watering_small", 3}});
  auto profile = BHProfile::create();
  Recorder<bool> stock(BHProfile::stockSubject());

  profile->addStock("watering_small", -5);
  profile->addStock("weed_sativa", 2);

  EXPECT_EQ(profile->shopContainer->stock, (std::map<std::string, int64_t>{{"watering_small", 0}, {"weed_sativa", 2}}));
  EXPECT_EQ(storedValue("kStock"), ProfileValue(Dict{{"watering_small", 0}, {"weed_sativa", 2}}));
  EXPECT_EQ(stock.values, (std::vector<bool>{true, true}));
}

TEST_F(BHShopContainerTest, OldRecordCountsJoinTheStockOnceAndTheirKeyGoes) {
  store("kVinyl", Dict{{"vinyl_reggae", 2}});
  store("kStock", Dict{{"vinyl_reggae", 1}, {"weed_sativa", 4}});

  EXPECT_EQ(BHProfile::create()->shopContainer->stock.at("vinyl_reggae"), 3);
  EXPECT_EQ(storedValue("kStock"), ProfileValue(Dict{{"vinyl_reggae", 3}, {"weed_sativa", 4}}));
  EXPECT_FALSE(storedValue("kVinyl"));
  EXPECT_EQ(BHProfile::create()->shopContainer->stock.at("vinyl_reggae"), 3) << "a second load adds nothing";
}

TEST_F(BHShopContainerTest, OwnedVinylsAreTheRecordsInTheStock) {
  store("kStock", Dict{{"vinyl_reggae", 2}, {"vinyl_punk", 0}, {"vinyl_unknown", 5}, {"weed_sativa", 1}});
  EXPECT_EQ(BHProfile::create()->ownedVinyls(),
            (std::map<BHVinyl, int64_t>{{BHVinyl::BH1Reggae, 2}, {BHVinyl::BH1Punk, 0}}));
}

TEST_F(BHShopContainerTest, StrangeStoredValuesLeaveDefaultsAndUnknownIdsLandOnTheEmptyCase) {
  store("kNewShopItems", Array{"bh2_seeds_1", 7, "bh2_seeds_1", "bh2_pots_0"});
  store("kStock", "lots");
  store("kNewCustomizes", Dict{{"sofa", true}, {"golden_throne", true}, {"couch", "yes"}});
  store("kCurrentCustomizes", Dict{{"couch", 1}, {"throne_room", 2}});

  auto shop = *BHProfile::create()->shopContainer;
  EXPECT_EQ(shop.newShopItems, (std::set<std::string>{"bh2_seeds_1", "bh2_pots_0"}));
  EXPECT_TRUE(shop.stock.empty());
  EXPECT_EQ(shop.newCustomizes, (std::map<Decor, bool>{{Decor::None, true}, {Decor::Sofa, true}}));
  EXPECT_EQ(shop.currentCustomizes, (std::map<T, int64_t>{{T::none, 2}, {T::couch, 1}}));
}

// ---- tiers -------------------------------------------------------------------------------------------------------

TEST_F(BHShopContainerTest, TiersFollowTheCategoryListButForTheTwoTopCouches) {
  const std::pair<Decor, int> cases[] = {
      {Decor::None, 0},       {Decor::Sofa, 1},          {Decor::LeatherCouch, 3}, {Decor::GoldCouch, 4},
      {Decor::AudioCouch, 5}, {Decor::NewFloor, 1},      {Decor::vipWall, 8},      {Decor::rastaDunk, 1},
      {Decor::ballGold, 6},   {Decor::speakersRound, 2}, {Decor::speakersTall, 3}, {Decor::Graffiti, 1},
  };
  for (auto [customize, expected] : cases) EXPECT_EQ(tier(customize), expected) << rawValue(customize);

  for (T category : allTypes<T>()) {
    std::set<int> tiers;
    for (Decor member : customizes(category)) tiers.insert(tier(member));
    EXPECT_EQ(tiers.size(), customizes(category).size()) << "a tier names one member of " << rawValue(category);
  }
}

// ---- migration of the old record ---------------------------------------------------------------------------------

TEST_F(BHShopContainerTest, TheOldRecordBecomesOwnershipOfEverythingBelowAndTiers) {
  store("kCustomizes", Dict{{"couch", "leather_couch"}, {"wall", "rasta_wall"}});
  auto profile = BHProfile::create();

  EXPECT_EQ(owned(*profile), (std::set<Decor>{Decor::Sofa, Decor::Couch, Decor::LeatherCouch, Decor::NewFloor,
                                              Decor::FTSWall, Decor::RastaWall}));
  const auto& shop = *profile->shopContainer;
  EXPECT_EQ(shop.newCustomizes.size(), allItems<Decor>().size()) << "every other customization is stored as not owned";
  EXPECT_EQ(shop.currentCustomizes.size(), 14u);
  for (auto [category, stored] : shop.currentCustomizes) {
    const bool migrated = category == T::couch || category == T::gymWall;
    EXPECT_EQ(stored, migrated ? 3 : 0) << rawValue(category);
  }
  const auto written = storedValue("kCurrentCustomizes");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written->find("wall"), ProfileValue(3));
  EXPECT_EQ(*storedValue("kNewCustomizes")->find("rasta_wall"), ProfileValue(true));
  EXPECT_EQ(*storedValue("kNewCustomizes")->find("vip_wall"), ProfileValue(false));
  EXPECT_EQ(profile->currentCustomize(T::paint), Decor::None) << "entry 0 and no graffiti owned";
}

TEST_F(BHShopContainerTest, TheOldRecordIsIgnoredOnceBothMapsHoldSomething) {
  store("kCustomizes", Dict{{"couch", "leather_couch"}});
  store("kNewCustomizes", Dict{{"sofa", true}});
  store("kCurrentCustomizes", Dict{{"couch", 1}});
  auto profile = BHProfile::create();
  EXPECT_EQ(owned(*profile), std::set<Decor>{Decor::Sofa});
  EXPECT_EQ(profile->currentCustomize(T::couch), Decor::Sofa);
}

TEST_F(BHShopContainerTest, AStoredZeroResolvesToTheBestOwnedOnlyOnThePlayersShownProfile) {
  const Dict graffitiAtZero{{"kNewCustomizes", Dict{{"graffiti", true}}}, {"kCurrentCustomizes", Dict{{"paint", 0}}}};
  for (const auto& [key, value] : graffitiAtZero) store(key, value);
  auto user = BHProfile::user();
  EXPECT_EQ(user->currentCustomize(T::paint), Decor::Graffiti);
  EXPECT_EQ(user->shopContainer->currentCustomizes.at(T::paint), 1);
  EXPECT_EQ(*storedValue("kCurrentCustomizes")->find("paint"), ProfileValue(1));
  EXPECT_TRUE(user->isCustomizeOwned(Decor::HighTechWall)) << "graffiti brings the high-tech wall";

  auto visited = friendWith(graffitiAtZero);
  BHProfile::setCurrent(visited);
  EXPECT_EQ(visited->currentCustomize(T::paint), Decor::Graffiti);
  EXPECT_EQ(visited->shopContainer->currentCustomizes.at(T::paint), 0);
  EXPECT_EQ(visited->storage().objectForKey("kCurrentCustomizes"), ProfileValue(Dict{{"paint", 0}}));
  EXPECT_FALSE(visited->isCustomizeOwned(Decor::HighTechWall));
}

// ---- installing and gaining -----------------------------------------------------------------------------------------

TEST_F(BHShopContainerTest, CarAndSpaceshipAlwaysShowTheirFixedCustomization) {
  store("kCurrentCustomizes", Dict{{"car", 7}, {"spaceship", 0}});
  auto profile = BHProfile::create();
  EXPECT_EQ(profile->currentCustomize(T::car), Decor::rastaCar);
  EXPECT_EQ(profile->currentCustomize(T::spaceship), Decor::hypervapeEngine);
  EXPECT_EQ(BHProfile::fixedCustomize(T::couch), std::nullopt);
  EXPECT_EQ(profile->currentCustomize(T::couch), Decor::None) << "no entry";
}

TEST_F(BHShopContainerTest, OnlyOwnedOrAlwaysAvailableCustomizationsCanBeInstalled) {
  auto profile = BHProfile::create();
  Recorder<bool> customizes(BHProfile::customizesSubject());

  profile->setCurrentCustomize(Decor::lionsWall);
  EXPECT_EQ(profile->currentCustomize(T::gymWall), Decor::None);
  EXPECT_TRUE(customizes.values.empty());
  EXPECT_FALSE(storedValue("kCurrentCustomizes"));

  profile->setCurrentCustomize(Decor::vipWall);
  EXPECT_EQ(profile->currentCustomize(T::gymWall), Decor::vipWall);
  EXPECT_EQ(storedValue("kCurrentCustomizes"), ProfileValue(Dict{{"wall", 8}}));
  EXPECT_EQ(customizes.values, std::vector<bool>{true});
  EXPECT_FALSE(profile->isCustomizeOwned(Decor::vipWall));
}

TEST_F(BHShopContainerTest, GainingSpeakersInstallsThemAndTellsTheTutorialAtOnce) {
  auto profile = BHProfile::create();
  profile->addNewCustomize(Decor::speakersRound);

  EXPECT_TRUE(profile->isCustomizeOwned(Decor::speakersRound));
  EXPECT_EQ(profile->shopContainer->currentCustomizes.at(T::speakers), 2);
  EXPECT_EQ(tutorialEvents(), (std::vector<std::string>{"SpeakersCustomizeChangeTip"}));
  drain();
  EXPECT_EQ(tutorialEvents().size(), 1u) << "speakers have no bought event";
}

TEST_F(BHShopContainerTest, ABoughtEventReachesTheTutorialAfterThePurchaseHasFinished) {
  auto profile = BHProfile::create();
  profile->addNewCustomize(Decor::Couch);
  EXPECT_TRUE(tutorialEvents().empty());
  EXPECT_EQ(profile->currentCustomize(T::couch), Decor::Couch);
  EXPECT_EQ(storedValue("kNewCustomizes"), ProfileValue(Dict{{"couch", true}}));
  drain();
  EXPECT_EQ(tutorialEvents(), std::vector<std::string>{"CouchBought"});

  profile->addNewCustomize(Decor::GoldCouch);
  drain();
  EXPECT_EQ(tutorialEvents().size(), 1u) << "the gold couch has no bought event";
}

TEST_F(BHShopContainerTest, GainingWhatIsOwnedAlreadyChangesNothing) {
  store("kNewCustomizes", Dict{{"sofa", true}, {"couch", true}});
  store("kCurrentCustomizes", Dict{{"couch", 2}});
  auto profile = BHProfile::create();
  Recorder<bool> customizes(BHProfile::customizesSubject());

  profile->addNewCustomize(Decor::Sofa);
  drain();
  EXPECT_EQ(profile->currentCustomize(T::couch), Decor::Couch);
  EXPECT_TRUE(customizes.values.empty());
  EXPECT_TRUE(tutorialEvents().empty());
}

TEST_F(BHShopContainerTest, TheTopOwnedCustomizationIsTheHighestTierOwned) {
  store("kNewCustomizes", Dict{{"sofa", true}, {"gold_couch", true}, {"leather_couch", false}, {"ball_gold", true}});
  auto profile = BHProfile::create();
  EXPECT_EQ(profile->topOwnedCustomize(T::couch), Decor::GoldCouch);
  EXPECT_EQ(profile->topOwnedCustomize(T::gymWall), std::nullopt);
  EXPECT_EQ(profile->topOwnedCustomize(T::none), std::nullopt);
  EXPECT_EQ(profile->topOwnedCustomizes(), (std::set<Decor>{Decor::GoldCouch, Decor::ballGold}));
}

// ---- new-item marks
// ---------------------------------------------------------------------------------------------------

TEST_F(BHShopContainerTest, MarksOfUnknownItemsStayAndTheChristmasStrainOnlyInItsSeason) {
  auto profile = BHProfile::create();
  EXPECT_TRUE(profile->isNewShopItemVisible("bh2_no_such_item"));
  EXPECT_TRUE(profile->isNewShopItemVisible("bh2_seeds_1")) << "a seed is no customization";

  const std::tuple<int, int, bool> days[] = {{12, 15, true}, {1, 3, true}, {3, 15, false}, {11, 30, false}};
  for (auto [month, day, visible] : days) {
    setToday(month, day);
    EXPECT_EQ(profile->isNewShopItemVisible("bh2_seeds_18"), visible) << month << "/" << day;
  }
}

TEST_F(BHShopContainerTest, WhatIsInstalledHidesTheMarksOfItsOwnStepAndTheStepsBelow) {
  store("kNewCustomizes", Dict{{"rasta_wall", true}});
  store("kCurrentCustomizes", Dict{{"wall", 3}});
  auto profile = BHProfile::create();

  const std::pair<std::string, bool> cases[] = {
      {"bh2_customize_3", true},    // NewFloor: no rule, not installed
      {"bh2_customize_4", false},   // FTSWall: anything installed
      {"bh2_customize_5", false},   // RastaWall: installed itself
      {"bh2_customize_7", true},    // HighTechWall: the step after RastaWall
      {"bh2_customize_13", false},  // smokingClub: only after HighTechWall
      {"bh2_customize_0", true},    // Sofa: nothing on the couch yet
  };
  for (const auto& [iapId, visible] : cases) EXPECT_EQ(profile->isNewShopItemVisible(iapId), visible) << iapId;
}

TEST_F(BHShopContainerTest, BallsWaitForTheirBestScoreAndTheNextBallHidesTheFirst) {
  auto profile = BHProfile::create();
  EXPECT_FALSE(profile->isNewShopItemVisible("bh2_customize_14")) << "the rasta dunk needs a best score of 100";
  profile->setBestScore(100);
  EXPECT_TRUE(profile->isNewShopItemVisible("bh2_customize_14"));

  profile->addNewCustomize(Decor::proStoner);
  profile->setBestScore(1000);
  EXPECT_FALSE(profile->isNewShopItemVisible("bh2_customize_14"));
  EXPECT_FALSE(profile->isNewShopItemVisible("bh2_customize_15")) << "installed itself";
  EXPECT_TRUE(profile->isNewShopItemVisible("bh2_customize_16"));
}

TEST_F(BHShopContainerTest, RequirementsAreThePlayersOwnHighestCustomizationsAndItems) {
  auto dictionary = [](std::string iapId, std::string key, Array required) {
    return Dict{{"key", std::move(key)}, {"iapId", std::move(iapId)}, {"required_items", std::move(required)}};
  };
  BHShopConfig::resetForTesting(BHShopConfig::ShopItemsConfig{
      {"customizes", {dictionary("needs_leather", "audio_couch", {"leather_couch"})}},
      {"wallpapers_customizes", {dictionary("needs_cutters", "vip_wall", {"cutters", "no_such_thing"})}},
  });
  auto user = BHProfile::user();
  user->addNewCustomize(Decor::GoldCouch);
  EXPECT_FALSE(user->isNewShopItemVisible("needs_leather")) << "the highest couch owned is gold, not leather";
  EXPECT_FALSE(user->isNewShopItemVisible("needs_cutters"));

  user->setItems({BHItem::Cutters});
  auto visited = friendWith({});
  BHProfile::setCurrent(visited);
  EXPECT_TRUE(visited->isNewShopItemVisible("needs_cutters")) << "the player's items count, not the friend's";
}

TEST_F(BHShopContainerTest, RemovingAMarkWritesTheRestAndAnnouncesTheProfile) {
  store("kNewShopItems", Array{"bh2_customize_4", "bh2_no_such_item", "bh2_seeds_1"});
  store("kCurrentCustomizes", Dict{{"wall", 8}});
  auto profile = BHProfile::create();
  EXPECT_EQ(profile->visibleNewShopItems(), (std::set<std::string>{"bh2_no_such_item", "bh2_seeds_1"}));
  EXPECT_EQ(profile->shopContainer->newShopItems.size(), 3u) << "asking changes nothing";

  Recorder<std::shared_ptr<BHProfile>> announced(BHProfile::profileSubject());
  profile->removeNewShopItem("bh2_seeds_1");
  profile->removeNewShopItem("bh2_never_marked");
  EXPECT_EQ(announced.values, (std::vector<std::shared_ptr<BHProfile>>{profile, profile}));
  EXPECT_EQ(storedValue("kNewShopItems"), ProfileValue(Array{"bh2_customize_4", "bh2_no_such_item"}));
}

}  // namespace
