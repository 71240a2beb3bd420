#include <gtest/gtest.h>

#include "devices/BHEdiblesManager.h"
#include "plants/BHBackyardWeedManager.h"
#include "plants/BHWeedManager.h"
#include "plants/BHWeedTimerManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "profile/BHApplicationState.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHHighContainer.h"
#include "tasks/BHTasksManager.h"

namespace {

using namespace profile_test;

class BHProfileBroadcastTest : public ProfileFixture {};

TEST_F(BHProfileBroadcastTest, AVisitHandsTheFriendsPotsToThePlantManagersAndRedrawsTheTasks) {
  BHProfile::user();
  auto visited = BHProfile::create(Dict{{"kGameId", "friend"}}, true);
  Recorder<BHWeedManager::Pots> pots(BHWeedManager::shared().changedSubject);
  Recorder<bool> tasks(BHTasksManager::shared().tasksSubject);
  Recorder<bool> devices(BHEdiblesManager::shared().devicesUpdatedSubject);
  BHProfile::setCurrent(visited);
  EXPECT_TRUE(pots.values.empty()) << "on a later turn";
  drain();
  ASSERT_EQ(pots.values.size(), 1u);
  EXPECT_EQ(pots.values[0], visited->weedPots());
  EXPECT_EQ(tasks.values, std::vector<bool>{true});
  EXPECT_EQ(devices.values, std::vector<bool>{true});
}

TEST_F(BHProfileBroadcastTest, ARebuildRestartsThePlantTickAndHandsOverThePlayersPots) {
  Recorder<bool> tasks(BHTasksManager::shared().tasksSubject);
  Recorder<BHBackyardWeedManager::Pots> beds(BHBackyardWeedManager::shared().changedSubject);
  BHProfile::reload();
  EXPECT_EQ(tasks.values, std::vector<bool>{true}) << "the tasks hear at once";
  EXPECT_FALSE(BHWeedTimerManager::shared().timer);
  drain();
  ASSERT_TRUE(BHWeedTimerManager::shared().timer);
  EXPECT_TRUE(BHWeedTimerManager::shared().timer->isValid());
  ASSERT_EQ(beds.values.size(), 1u);
  EXPECT_EQ(beds.values[0], BHProfile::user()->backyardWeedPots());
  EXPECT_EQ(tasks.values.size(), 1u) << "the broadcast does not repeat it";
}

TEST_F(BHProfileBroadcastTest, ANewGameLeavesTheSocialAccountButAServerCopyKeepsIt) {
  BHProfile::user();
  BHProfile::reload(Dict{{"kCash", 10}});
  EXPECT_FALSE(plat::Journal::shared().has("login", "logout"));
  BHProfile::reload();
  EXPECT_TRUE(plat::Journal::shared().has("login", "logout"));
}

TEST_F(BHProfileBroadcastTest, BecomingActiveRestartsTheCooldownTimers) {
  auto p = BHProfile::user();
  p->setItems({BHItem::Ybox});
  p->getHighFromYbox();
  ASSERT_TRUE(p->highContainer->yboxTimer);
  p->highContainer->yboxTimer->invalidate();
  p->highContainer->yboxTimer.reset();
  applicationStateSubject().send(1);
  drain();
  EXPECT_FALSE(p->highContainer->yboxTimer);
  applicationStateSubject().send(0);
  drain();
  ASSERT_TRUE(p->highContainer->yboxTimer);
  EXPECT_TRUE(p->highContainer->yboxTimer->isValid());
}

}  // namespace
