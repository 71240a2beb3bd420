// The mishap warnings as the manager runs them: the two five-rung ladders, the locked locker room and the cracked
// pots.
#include "tutorial/tasks/BHMissClientTutorialTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StubTutorialTask.h"
#include "support/TutorialTest.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

class BHMissClientTutorialTaskTest : public testing_support::TutorialTest {};

// Longer than a client waits at the door.
constexpr double kClientWait = 61;

// A client who leaves while a lesson or a warning holds the player, or soon after, came while the player was busy:
// he brings no warning. One who leaves after a client's wait brings the next warning of the ladder.
TEST_F(BHMissClientTutorialTaskTest, NoWarningForAClientWhoCameWhileTheTutorialHeldThePlayer) {
  markDone(T::ClientAction);
  manager().activeTask = testing_support::StubTutorialTask::make(T::BuyFridge);
  send(BHTutorialEvent::clientMissed(0));
  EXPECT_EQ(activeType(), T::BuyFridge) << "the lesson goes on";
  manager().taskFinished(*manager().activeTask);
  clock().advance(30);
  send(BHTutorialEvent::clientMissed(0));
  EXPECT_EQ(activeType(), T::None) << "he came while the lesson held the player";
  clock().advance(kClientWait);
  send(BHTutorialEvent::clientMissed(0));
  EXPECT_EQ(shown(), "client_miss1");
  close();
  send(BHTutorialEvent::clientMissed(0));
  EXPECT_EQ(activeType(), T::None) << "warnings do not follow each other at once";
  clock().advance(kClientWait);
  send(BHTutorialEvent::clientMissed(0));
  EXPECT_EQ(shown(), "client_miss2");
}

TEST_F(BHMissClientTutorialTaskTest, EachLadderWarnsFiveTimesInOrderThenFallsSilent) {
  struct Ladder {
    BHTutorialEvent event;
    std::string key;
  };
  markDone(T::ClientAction);
  for (const Ladder& ladder :
       {Ladder{BHTutorialEvent::clientMissed(0), "client_miss"}, Ladder{Kind::AlienMissed, "alien_miss"}}) {
    std::vector<std::string> heard;
    for (int miss = 0; miss < 6; ++miss) {
      bubbles.clear();
      send(ladder.event);
      if (!shown().empty()) heard.push_back(shown());
      send(ladder.event);
      EXPECT_EQ(bubbles.size(), shown().empty() ? 0u : 1u) << "a second miss while one warning is up adds none";
      close();
      clock().advance(kClientWait);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{ladder.key + "1", ladder.key + "2", ladder.key + "3", ladder.key + "4",
                                               ladder.key + "5"}));
    EXPECT_EQ(activeType(), T::None);
  }
}

TEST_F(BHMissClientTutorialTaskTest, TheLockedLockerRoomSpeaksAtAKnockOnly) {
  send(Kind::DeanCame);
  EXPECT_EQ(activeType(), T::LockerRoomLocked);
  EXPECT_EQ(shown(), "");
  send(Kind::KnockTheDoor);
  EXPECT_EQ(shown(), "locker_room_locked");
  close();
  EXPECT_TRUE(done(T::LockerRoomLocked));
  send(Kind::DeanCame);
  EXPECT_EQ(activeType(), T::None);
  send(Kind::KnockTheDoor);
  EXPECT_EQ(shown(), "locker_room_locked") << "a knock makes it again at once";
}

TEST_F(BHMissClientTutorialTaskTest, ACrackedPotIsExplainedUntilClosedOrTheRemoveDialogOpens) {
  struct Case {
    std::vector<T> before;
    std::vector<Kind> then;
    std::vector<std::string> keys;
    T recorded;
  };
  for (const Case& c : {
           Case{{}, {Kind::BubbleClose, Kind::BubbleClose}, {"pot_cracked", "remove_pot"}, T::PotCracked},
           Case{{}, {Kind::ShowRemovePotDialog}, {"pot_cracked"}, T::PotCracked},
           Case{{}, {Kind::BubbleClose, Kind::ShowRemovePotDialog}, {"pot_cracked", "remove_pot"}, T::PotCracked},
           Case{{T::PotCracked}, {Kind::ShowRemovePotDialog}, {"pot_cracked2"}, T::PotCracked2},
           Case{{T::PotCracked, T::PotCracked2}, {Kind::BubbleClose}, {"pot_cracked3"}, T::PotCracked3},
       }) {
    auto& completed = BHProfile::user()->tasksContainer->completedTutorialTasks;
    completed = {c.before.begin(), c.before.end()};
    bubbles.clear();
    send(Kind::PotCracked);
    for (const auto kind : c.then) send(kind);
    EXPECT_EQ(shownKeys(), c.keys);
    EXPECT_TRUE(done(c.recorded)) << rawValue(c.recorded);
    EXPECT_EQ(activeType(), T::None);
    EXPECT_EQ(shown(), "") << "the bubble goes with the task";
  }
}

}  // namespace
