#include <gtest/gtest.h>

#include "platform/core/Journal.h"
#include "support/GameTest.h"
#include "tasks/BHTasksManager.h"

class BHTasksManagerTest : public testing_support::GameTest {};

TEST_F(BHTasksManagerTest, EventsReachTheFeedByCaseNameWithTheirAmounts) {
  BHTasksManager::shared().handleEvent(BHTaskEvent::WaterWeed{BHWeedType::None, 50, 20, 15, 3});
  BHTasksManager::shared().handleEvent(BHTaskEvent::GetEnergyFromFridge{});
  auto entries = plat::Journal::shared().entries("tasks");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "WaterWeed");
  EXPECT_EQ(entries[0].args.at("spentWater"), plat::Value(15));
  EXPECT_EQ(entries[1].name, "GetEnergyFromFridge");
}
