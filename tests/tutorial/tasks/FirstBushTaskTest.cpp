// The backyard's lessons: the first bush waits for a backyard strain, the weed stages follow the plant, deweeding
// waits for the first deweeded bush, and the sprinkler lesson ends with its use.
#include "tutorial/tasks/FirstBushTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plants/BHBackyardWeed.h"
#include "support/TutorialTest.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

class FirstBushTaskTest : public testing_support::TutorialTest {
 protected:
  FirstBushTaskTest() {
    markDone(T::Level1);
    BHProfile::user()->setCurrentRoom(BHRoom::Backyard, false, std::nullopt);
  }
};

TEST_F(FirstBushTaskTest, TheFirstBushWaitsForABackyardStrainAndCountsOnlyThen) {
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "first_bush");
  close();
  EXPECT_EQ(shown(), "");
  send(Kind::BushTap);
  EXPECT_EQ(activeType(), T::FirstBush) << "it stays without its bubble, and no remark comes";
  send(Kind::ConnectFacebook);
  EXPECT_NE(activeType(), T::FirstBush);
  EXPECT_FALSE(done(T::FirstBush)) << "left unplanted";

  send(Kind::RoomChanged);
  EXPECT_EQ(activeType(), T::FirstBush);
  send(Kind::PlantBackyardStrains);
  EXPECT_TRUE(done(T::FirstBush));
  EXPECT_EQ(activeType(), T::None);
  send(Kind::RoomChanged);
  EXPECT_EQ(activeType(), T::None);
}

TEST_F(FirstBushTaskTest, WeedStagesAndDeweedingFollowThePlantAndEndWithTheirLastBubble) {
  struct Case {
    std::vector<BHTutorialEvent::Kind> then;
    std::vector<std::string> keys;
    T recorded;
  };
  markDone(T::FirstBush);
  for (const Case& c :
       {Case{{Kind::BubbleClose, Kind::UWeedStage2, Kind::BubbleClose, Kind::UWeedStage3, Kind::BubbleClose},
             {"u_weed_stage1", "u_weed_stage2", "u_weed_stage3"},
             T::UWeedStage},
        Case{{Kind::BubbleClose, Kind::BubbleClose, Kind::PlantSeeded, Kind::Deweeded, Kind::BubbleClose},
             {"deweed1", "deweed2", "deweed3"},
             T::Deweed}}) {
    BHProfile::user()->setItems(c.recorded == T::Deweed ? std::set<BHItem>{BHItem::Deweeder} : std::set<BHItem>{});
    bubbles.clear();
    send(Kind::UWeedStage1);
    for (const auto kind : c.then) {
      EXPECT_FALSE(done(c.recorded));
      send(kind);
    }
    EXPECT_EQ(shownKeys(), c.keys);
    EXPECT_TRUE(done(c.recorded));
    EXPECT_EQ(activeType(), T::None);
  }
}

// Weeds pulled before their third stage leave the story no stage to tell of: it ends with the player's last weeds,
// recorded as the closing of its last bubble records it, and lets the next lesson come.
TEST_F(FirstBushTaskTest, PullingThePlayersLastWeedsEndsTheWeedStory) {
  markDone(T::FirstBush);
  markDone(T::SprinklerBought);
  auto& beds = player().backyardWeedPots();
  ASSERT_GE(beds.size(), 2u);
  beds[0]->uWeedState = BHBackyardUWeedState::State1;
  beds[1]->uWeedState = BHBackyardUWeedState::State2;
  send(Kind::UWeedStage1);
  EXPECT_EQ(shown(), "u_weed_stage1");

  beds[0]->uWeedState = BHBackyardUWeedState::None;
  send(Kind::Deweeded);
  EXPECT_EQ(activeType(), T::UWeedStage) << "weeds stand over another bed";
  EXPECT_EQ(shown(), "u_weed_stage1");
  beds[1]->uWeedState = BHBackyardUWeedState::None;
  send(Kind::Deweeded);
  EXPECT_TRUE(done(T::UWeedStage));
  EXPECT_EQ(activeType(), T::None);
  EXPECT_EQ(shown(), "");

  send(Kind::RoomChanged);
  EXPECT_EQ(activeType(), T::SprinklerUse);
}

TEST_F(FirstBushTaskTest, UsingTheSprinklerEndsItsLessonWithTheBubbleStillOpen) {
  markDone(T::FirstBush);
  markDone(T::SprinklerBought);
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "sprinkler_use");
  send(Kind::SprinklerUsed);
  EXPECT_TRUE(done(T::SprinklerUse));
  EXPECT_EQ(shown(), "");
}

}  // namespace
