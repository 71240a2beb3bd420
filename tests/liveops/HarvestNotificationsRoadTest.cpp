// The ready-harvest notifications as a player meets them: leave the game with plants growing and racks
// producing, find the notifications in the data folder, come back, and come back again from the notification.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "devices/BHRackManager.h"
#include "devices/BHWeedMachine.h"
#include "plants/BHWeedManager.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/view/ScrollView.h"
#include "profile/containers/BHRacksContainer.h"

namespace app_test {
namespace {

class HarvestNotificationsRoadTest : public AppShellTest {
 protected:
  // The harvest notifications in the data folder's notifications.json: fire time by "type".
  std::map<std::string, double> harvestsOnDisk() const {
    plat::finishFileWrites();
    std::ifstream in(dataDir.path() / "notifications.json");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::map<std::string, double> found;
    auto parsed = plat::json::parse(text, false);
    if (!parsed || !parsed->contains("notifications")) return found;
    for (const auto& entry : (*parsed)["notifications"]) {
      const auto type = entry.value("userInfo", plat::Json::object()).value("type", std::string());
      if (type.starts_with("harvest_")) found[type] = entry.value("fireDate", 0.0);
    }
    return found;
  }
  static void fill(const std::shared_ptr<BHWeed>& pot) {
    while (BHWeedManager::shared().water(pot, BHWateringBottleType::XL) > 0) {
    }
  }
};

TEST_F(HarvestNotificationsRoadTest, LeavingSchedulesReturningCancelsAndTheDueOneOpensTheWeedRoomAtItsCentre) {
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(2);
  ASSERT_NE(top<BHMainViewController>(), nullptr);
  auto user = BHProfile::user();
  ASSERT_EQ(user->currentRoom(), BHRoom::Weed);

  // Three Sativa plants (37.5 s a stage): a full clay pot feeds four stages, a second filling the other four.
  user->addStock("weed_sativa", 3);
  auto& pots = user->weedPots();
  for (size_t i = 1; i <= 3; ++i) {
    pots[i]->bought = true;
    pots[i]->potType = BHWeedPotType::Clay;
    ASSERT_TRUE(BHWeedManager::shared().plant(pots[i], BHWeedType::Sativa));
    fill(pots[i]);
  }
  app.advance(4 * 37.5 + 1);
  ASSERT_EQ(pots[1]->weedState, BHWeedState::Weed4);
  fill(pots[1]);
  app.advance(10);
  fill(pots[2]);
  const double later = plat::now().sinceEpoch + 4 * 37.5;
  // The racks start producing.
  user->racksContainer->racks = {std::make_shared<BHRack>(RackType::left)};
  BHRackManager::shared().setMiners(RackType::left, 1);
  BHRackManager::shared().startProduction(RackType::left);
  const double coins = plat::now().sinceEpoch + 86'364;
  // The weed machine runs for ten minutes more.
  auto& machine = BHWeedMachine::shared();
  machine.state = WeedMachineState::inProgress;
  machine.cashReadyDate = plat::now() + 600;
  auto* collection = dynamic_cast<plat::ScrollView*>(app.find("plants.collection"));
  ASSERT_NE(collection, nullptr);
  collection->setContentOffset({0, 180});

  app.moveTo(plat::AppState::Background);
  auto onDisk = harvestsOnDisk();
  ASSERT_EQ(onDisk.size(), 3u);
  EXPECT_NEAR(onDisk["harvest_indoor"], later, 1e-3) << "the later of the two watered pots";
  EXPECT_NEAR(onDisk["harvest_weed_machine"], plat::now().sinceEpoch + 600, 1e-3);
  EXPECT_NEAR(onDisk["harvest_coins"], coins, 1e-3);
  std::vector<std::string> order;
  for (const auto& entry : plat::Journal::shared().entries("notification")) {
    if (entry.name != "schedule") continue;
    if (const auto* id = entry.args.at("id").getIf<std::string>(); id && id->starts_with("harvest_")) {
      order.push_back(*id);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"harvest_indoor", "harvest_weed_machine", "harvest_coins"}));

  app.moveTo(plat::AppState::Active);
  app.advance(1);
  EXPECT_TRUE(harvestsOnDisk().empty());

  app.moveTo(plat::AppState::Background);
  app.advance(later - plat::now().sinceEpoch + 1);
  app.moveTo(plat::AppState::Active);
  app.advance(2);
  EXPECT_EQ(user->currentRoom(), BHRoom::Weed);
  collection = dynamic_cast<plat::ScrollView*>(app.find("plants.collection"));
  ASSERT_NE(collection, nullptr);
  EXPECT_EQ(collection->contentOffset(), (plat::Point{0, 0})) << "scrolled to the centre";
  EXPECT_EQ(pots[1]->weedState, BHWeedState::Weed8);
  EXPECT_EQ(pots[2]->weedState, BHWeedState::Weed8);
  EXPECT_EQ(pots[3]->weedState, BHWeedState::Weed4) << "the third ran dry";
  EXPECT_TRUE(harvestsOnDisk().empty());
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "budhaven-harvest-ready.png").ok());
}

}  // namespace
}  // namespace app_test
