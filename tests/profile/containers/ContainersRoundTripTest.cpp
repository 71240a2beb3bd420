#include <gtest/gtest.h>

#include "profile/ProfileFixture.h"
#include "profile/containers/BHBasketballGameContainer.h"
#include "profile/containers/BHBestClientContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHGiftsContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHSettingsContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "profile/containers/WeedMachineContainer.h"

namespace {

using namespace profile_test;

class ContainersRoundTripTest : public ProfileFixture {};

// Everything a played game changed in the containers reads back the same from the store.
TEST_F(ContainersRoundTripTest, APlayedProfileIsTheSameAfterItIsRebuiltFromItsStore) {
  auto played = BHProfile::user();
  played->setItems({BHItem::Grinder, BHItem::Oven});
  played->syncDevices();
  played->deviceOfType(DeviceType::oven)->state = DeviceState::full;
  played->deviceOfType(DeviceType::oven)->addedRecipeElements = {{BHIngredient::bakingmix, 1}};
  played->saveDevices();
  played->addEdible(BHEdible::spacecake, 6);
  played->cycleVibroInteractionType();
  played->racksContainer->racks.front()->minersCount = 3;
  played->ensureRack();
  played->setWeedMachineDate(plat::Date{1'700'000'000});
  played->setCurrentTaskIds(BHTaskGroup::Mine, {4, 9});
  played->setTaskState(4, "n=2");
  played->completeTutorialTask(BHTutorialTaskType::Level1);
  played->clientsContainer->setWeedClient(BHClient::Bob, 1);
  played->clientsContainer->addServedClient(BHClient::Bob);
  played->clientsContainer->setClientVisits(1, BHClient::Bob);
  played->saveBestClient("bob", 300);
  played->updateBestClient();
  played->highContainer->highItemsWithPurchaseDate[BHHighItem::Lion] = plat::now();
  played->highContainer->doubledDurationHighItemKeys = {"rasta_lion"};
  played->saveHighItems();
  drain();

  BHProfile::resetShared();
  auto rebuilt = BHProfile::user();
  drain();

  auto devices = [](const BHProfile& p) {
    std::vector<Dict> out;
    for (const auto& d : p.ediblesContainer->devices) out.push_back(d->dictionary());
    return out;
  };
  auto racks = [](const BHProfile& p) {
    std::vector<Dict> out;
    for (const auto& r : p.racksContainer->racks) out.push_back(r->dictionary());
    return out;
  };
  EXPECT_EQ(devices(*rebuilt), devices(*played));
  EXPECT_EQ(racks(*rebuilt), racks(*played));
  EXPECT_EQ(rebuilt->racksContainer->racks.size(), 2u);
  EXPECT_EQ(rebuilt->ediblesContainer->edibles, played->ediblesContainer->edibles);
  EXPECT_EQ(rebuilt->settingsContainer->vibroInteractionType, played->settingsContainer->vibroInteractionType);
  EXPECT_EQ(rebuilt->weedMachineContainer->weedMachineDate, played->weedMachineContainer->weedMachineDate);
  EXPECT_EQ(rebuilt->tasksContainer->currentTasks, played->tasksContainer->currentTasks);
  EXPECT_EQ(rebuilt->tasksContainer->taskStates, played->tasksContainer->taskStates);
  EXPECT_EQ(rebuilt->tasksContainer->completedTutorialTasks, played->tasksContainer->completedTutorialTasks);
  EXPECT_EQ(rebuilt->clientsContainer->weedClients, played->clientsContainer->weedClients);
  EXPECT_EQ(rebuilt->clientsContainer->servedClients, played->clientsContainer->servedClients);
  EXPECT_EQ(rebuilt->clientsContainer->clientVisits, played->clientsContainer->clientVisits);
  EXPECT_EQ(rebuilt->bestClientContainer->bestClientName, "bob");
  EXPECT_EQ(rebuilt->bestClientContainer->clientsArray, played->bestClientContainer->clientsArray);
  EXPECT_EQ(rebuilt->highContainer->highItemsWithPurchaseDate, played->highContainer->highItemsWithPurchaseDate);
  EXPECT_EQ(rebuilt->highContainer->doubledDurationHighItemKeys, played->highContainer->doubledDurationHighItemKeys);
  EXPECT_EQ(rebuilt->inventroyBadgesContainer->badgedItemsCount, played->inventroyBadgesContainer->badgedItemsCount);
}

}  // namespace
