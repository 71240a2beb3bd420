#include <gtest/gtest.h>

#include "profile/ProfileFixture.h"
#include "profile/containers/BHBasketballGameContainer.h"
#include "profile/containers/BHBestClientContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHSettingsContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "profile/containers/WeedMachineContainer.h"

namespace {

using namespace profile_test;

class ContainerLoadsTest : public ProfileFixture {};

TEST_F(ContainerLoadsTest, ClientQueuesDropUnknownClientsAndReadOddPositionsAsTheFront) {
  store("kWeedClients", Dict{{"1", "no_such_client"}, {"2", "bob"}, {"front", "lucy"}, {"+0", "lucy"}});
  store("kServedClients", Array{"bob", "nobody", 4});
  store("kClientVisits", Dict{{"", 3}, {"bob", 2}, {"nobody", 9}, {"lucy", "x"}});
  store("KSpacebarClients", Dict{{"0", "bob"}});
  store("rvServedClients", Array{"lucy"});

  auto clients = *BHProfile::create()->clientsContainer;
  EXPECT_EQ(clients.weedClients, (std::map<int64_t, BHClient>{{0, BHClient::Lucy}, {2, BHClient::Bob}}));
  EXPECT_EQ(clients.servedClients, std::set<BHClient>{BHClient::Bob});
  EXPECT_EQ(clients.clientVisits.size(), 2u) << "the unknown key lands on None with the visit clock";
  EXPECT_EQ(clients.clientVisits.at(BHClient::Bob), 2);
  EXPECT_EQ(clients.spacebarClients, (std::map<int64_t, BHClient>{{0, BHClient::Bob}}));
  EXPECT_EQ(clients.rvServedClients, std::set<BHClient>{BHClient::Lucy});
}

TEST_F(ContainerLoadsTest, TaskBoardsAndStatesReadTheirDecimalKeys) {
  store("kCurrentTasks", Dict{{"2", "5"}, {"x", "6"}, {"+1", "7, 8"}, {"0", ""}});
  store("kTaskStates", Dict{{"1003", "a"}, {"abc", "b"}});
  store("kTaskGeneratorStates", Dict{{"4", "gen"}});

  auto tasks = *BHProfile::create()->tasksContainer;
  EXPECT_EQ(tasks.currentTasks,
            (std::map<BHTaskGroup, std::vector<int64_t>>{{BHTaskGroup::Mine, {}}, {BHTaskGroup::Friend, {7, -1}}}));
  EXPECT_EQ(tasks.taskStates, (std::map<int64_t, std::string>{{1003, "a"}, {-1, "b"}}));
  EXPECT_EQ(tasks.taskGeneratorStates, (std::map<int64_t, std::string>{{4, "gen"}}));
}

TEST_F(ContainerLoadsTest, SettingsFollowTheRegisteredValuesAndUnknownVibrationIsOff) {
  auto fresh = *BHProfile::create()->settingsContainer;
  EXPECT_TRUE(fresh.soundsEnabled);
  EXPECT_TRUE(fresh.musicEnabled);
  EXPECT_EQ(fresh.vibroInteractionType, BHHapticInteractionType::off);

  store("kVibroEnabled", "no_door");
  store("kMusicEnabled", false);
  auto changed = *BHProfile::create()->settingsContainer;
  EXPECT_EQ(changed.vibroInteractionType, BHHapticInteractionType::NoDoor);
  EXPECT_FALSE(changed.musicEnabled);

  store("kVibroEnabled", "ALL");
  EXPECT_EQ(BHProfile::create()->settingsContainer->vibroInteractionType, BHHapticInteractionType::off);

  auto friendSettings = *BHProfile::create(Dict{}, true)->settingsContainer;
  EXPECT_FALSE(friendSettings.soundsEnabled);
  EXPECT_EQ(friendSettings.vibroInteractionType, BHHapticInteractionType::off);
}

TEST_F(ContainerLoadsTest, TheBasketballTutorialStepIsReadByItsNumber) {
  const std::pair<std::optional<int>, BasketballTutorialStep> cases[] = {
      {std::nullopt, BasketballTutorialStep::aimSoot},
      {2, BasketballTutorialStep::dirtyShoot},
      {7, BasketballTutorialStep::end},
      {-1, BasketballTutorialStep::end},
  };
  for (const auto& [stored, step] : cases) {
    plat::Defaults::standard().setObject("kBasketballGameTutorialStep",
                                         stored ? std::optional<ProfileValue>(*stored) : std::nullopt);
    EXPECT_EQ(BHProfile::create()->basketballGameContainer->tutorialStep, step) << stored.value_or(-99);
  }
}

TEST_F(ContainerLoadsTest, ProductsAreReadByTheirStoredIds) {
  store("kEdibles", Dict{{"chash", 4}, {"hash", 2}, {"goldjoint", 1}});
  store("kSpaceship", 1);
  auto edibles = *BHProfile::create()->ediblesContainer;
  EXPECT_EQ(edibles.edibles, (std::map<BHEdible, int64_t>{{BHEdible::hash, 4}, {BHEdible::goldblunt, 1}}));
  EXPECT_FALSE(edibles.spaceshipReady) << "only a stored Bool says the spaceship is ready";

  store("kSpaceship", true);
  EXPECT_TRUE(BHProfile::create()->ediblesContainer->spaceshipReady);
}

TEST_F(ContainerLoadsTest, HighItemDatesAndPlacedItemsLoad) {
  store("tikiHighDate", 1'700'000'000.0);
  store("fanGetHighDate", 1'700'000'100.0);
  store("kHighItemsWithPurchaseDate", Dict{{"rasta_guitar", 1'700'000'200.0}, {"drum", 5.0}});
  store("kHighItemsDoubledDurationKeys", Array{"rasta_guitar", "rasta_guitar"});

  auto profile = BHProfile::create();
  const auto& high = *profile->highContainer;
  EXPECT_EQ(high.tikiGetHighDate, plat::Date{1'700'000'000});
  EXPECT_EQ(high.fanHighDate, plat::Date{1'700'000'100});
  EXPECT_EQ(high.yboxGetHighDate, plat::Date{0}) << "never used: ready at once";
  EXPECT_EQ(high.highItemsWithPurchaseDate.size(), 2u);
  EXPECT_EQ(high.highItemsWithPurchaseDate.count(BHHighItem::None), 1u) << "an unknown item counts as None";
  EXPECT_EQ(high.doubledDurationHighItemKeys, (std::vector<std::string>{"rasta_guitar", "rasta_guitar"}));
}

TEST_F(ContainerLoadsTest, TheBestClientLogIsTheDevicesOwn) {
  store("kBestCustomersArray", "bob:100,granny:250");
  auto friendProfile = BHProfile::create(Dict{{"kBestClientName", "lucy"}}, true);
  EXPECT_EQ(friendProfile->bestClientContainer->bestClientName, "lucy");
  EXPECT_EQ(friendProfile->bestClientContainer->clientsArray, (std::vector<std::string>{"bob:100", "granny:250"}));
  EXPECT_TRUE(BHProfile::create()->bestClientContainer->bestClientName.empty());
}

TEST_F(ContainerLoadsTest, WeedMachineAndShopReadTheirKeys) {
  store("weedMachineDate", 1'700'000'500.0);
  store("weedMachineCash", 900);
  store("weedMachineState", 2);
  store("kStock", Dict{{"weed_sativa", 3}, {"bad", "x"}});
  store("kNewShopItems", Array{"iap_1", "iap_1", "iap_2"});

  auto profile = BHProfile::create();
  EXPECT_EQ(profile->weedMachineContainer->weedMachineDate, plat::Date{1'700'000'500});
  EXPECT_EQ(profile->weedMachineContainer->weedMachineCash, 900);
  EXPECT_EQ(profile->weedMachineContainer->weedMachineState, 2);
  EXPECT_EQ(profile->shopContainer->stock, (std::map<std::string, int64_t>{{"weed_sativa", 3}}));
  EXPECT_EQ(profile->shopContainer->newShopItems, (std::set<std::string>{"iap_1", "iap_2"}));
}

}  // namespace
