// The locker room's lessons and the reminders of alien plants, which come back every three minutes until the
// player harvests or waters, whatever other tasks come and go meanwhile.
#include "tutorial/tasks/BHAlienWeedTutorialTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plants/BHAlienWeed.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "support/TutorialTest.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

class BHAlienWeedTutorialTaskTest : public testing_support::TutorialTest {
 protected:
  // Past level 1's lesson, which would otherwise answer the walks between rooms.
  BHAlienWeedTutorialTaskTest() { markDone(T::Level1); }
  void openLockerRoom() {
    auto player = BHProfile::user();
    player->setLevel(BHLevel::Locker);
    player->alienWeedContainer->alienWeedPots = {std::make_shared<BHAlienWeed>(BHAlienWeed::initWithGarbage(0))};
    send(Kind::Room2Opened);
  }
  static void goTo(BHRoom room) { BHProfile::user()->setCurrentRoom(room, false, std::nullopt); }
  static std::shared_ptr<BHTutorialTask> waiting() {
    return manager().activeRecurrentTask ? manager().activeRecurrentTask->task : nullptr;
  }
};

TEST_F(BHAlienWeedTutorialTaskTest, TheWalkThroughIsReadByClosingAndSkipsToWhatThePlayerDid) {
  openLockerRoom();
  for (int i = 0; i < 5; ++i) close();
  EXPECT_EQ(shownKeys(),
            (std::vector<std::string>{"grow_alien_weed_start", "grow_alien_weed_install", "grow_alien_weed_plant_seeds",
                                      "grow_alien_weed_water", "grow_alien_weed_end", "grow_alien_weed_good_luck"}));
  close();
  EXPECT_TRUE(done(T::GrowAlienWeedTask));
  EXPECT_EQ(shown(), "");

  BHProfile::user()->tasksContainer->completedTutorialTasks.clear();
  bubbles.clear();
  openLockerRoom();
  send(Kind::AlienPlantInstalled);
  EXPECT_EQ(shown(), "grow_alien_weed_water");
  close();
  EXPECT_EQ(shown(), "grow_alien_weed_end");
  close();
  EXPECT_EQ(shown(), "grow_alien_weed_good_luck");

  BHProfile::user()->tasksContainer->completedTutorialTasks.clear();
  manager().activeTask.reset();
  bubbles.clear();
  openLockerRoom();
  send(Kind::AlienPlantWatered);
  EXPECT_EQ(shown(), "grow_alien_weed_end") << "watering reaches the end at once";
  EXPECT_EQ(activeType(), T::GrowAlienWeedTask);
}

TEST_F(BHAlienWeedTutorialTaskTest, TheGrownNoteGoesWhenThePlayerLeavesTheRoom) {
  goTo(BHRoom::Locker);
  send(Kind::AlienPlantGrown);
  EXPECT_EQ(shown(), "alien_plant_grown");
  send(Kind::BubbleDisappear);
  EXPECT_EQ(activeType(), T::AlienPlantGrown);
  goTo(BHRoom::Weed);
  send(Kind::RoomChanged);
  EXPECT_TRUE(done(T::AlienPlantGrown));
  EXPECT_EQ(shown(), "");
}

TEST_F(BHAlienWeedTutorialTaskTest, AClosedReminderComesBackEveryThreeMinutesWithItsBubbleUntilHarvested) {
  goTo(BHRoom::Weed);
  send(Kind::AlienPlantGrown);
  EXPECT_EQ(shown(), "locker_room_harvest_remind");
  close();
  ASSERT_TRUE(waiting());
  EXPECT_EQ(waiting()->type(), T::LockerRoomHarvestRemindRecurrent);

  // Another task's bubble closing is no concern of the waiting reminder, and the other task is left alone.
  send(Kind::BongTap);
  const auto remark = manager().activeTask;
  send(Kind::PlantSeeded);
  EXPECT_EQ(manager().activeTask, remark);
  close();
  EXPECT_FALSE(waiting()->completed);

  for (int comeback = 0; comeback < 2; ++comeback) {
    advance(BHLockerRoomHarvestRemindRecurrentTutorialTask::kInterval - 1);
    send(Kind::PlantSeeded);
    EXPECT_EQ(activeType(), T::None) << "not yet due";
    advance(2);
    bubbles.clear();
    send(Kind::PlantSeeded);
    EXPECT_EQ(activeType(), T::LockerRoomHarvestRemindRecurrent);
    EXPECT_EQ(shown(), "locker_room_harvest_remind_recurrent") << "return " << comeback;
    close();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(activeType(), T::None);
    // Later events neither bring it back early nor drop the task they make.
    send(Kind::VapeTap);
    send(Kind::PlantSeeded);
    EXPECT_EQ(activeType(), T::VapeTap);
    close();
  }

  send(Kind::AlienPlantHarvested);
  EXPECT_FALSE(waiting());
  advance(BHLockerRoomHarvestRemindRecurrentTutorialTask::kInterval * 2);
  send(Kind::PlantSeeded);
  EXPECT_EQ(activeType(), T::None);
}

TEST_F(BHAlienWeedTutorialTaskTest, WateringOrHarvestingBeforeTheReminderIsDueRemovesIt) {
  for (const Kind removal : {Kind::AlienPlantWatered, Kind::AlienPlantHarvested}) {
    send(Kind::AlienPlantNeedWater);
    EXPECT_EQ(shown(), "locker_room_watering_remind");
    close();
    ASSERT_TRUE(waiting());
    send(removal);
    EXPECT_FALSE(waiting()) << name(removal);
    advance(BHLockerRoomWaterRemindRecurrentTutorialTask::kInterval + 1);
    send(Kind::PlantSeeded);
    EXPECT_EQ(activeType(), T::None);
  }
}

}  // namespace
