// The vinyl lessons: four bubbles on buying records; two, then the shelf and the drop, on playing one, after which
// the way is free for the next lesson.
#include "tutorial/tasks/BHPlayVinylTutorialTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TutorialTest.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

class BHPlayVinylTutorialTaskTest : public testing_support::TutorialTest {};

TEST_F(BHPlayVinylTutorialTaskTest, BuyingVinylsIsFourBubblesReadOneAfterTheOther) {
  BHProfile::user()->setLevel(BHLevel::Strains);
  markDone(T::Level3);
  send(Kind::BuyVinyl);
  for (int i = 0; i < 3; ++i) close();
  EXPECT_FALSE(done(T::BuyVinyl));
  close();
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"liven_up_space", "got_some_vinyls_bonus",
                                                   "need_turtnables_and_speakers", "watch_out_for_clients"}));
  EXPECT_TRUE(done(T::BuyVinyl));
  EXPECT_EQ(activeType(), T::None);
}

TEST_F(BHPlayVinylTutorialTaskTest, PlayingAVinylLeadsFromTheShelfToTheBoostAndThenEnds) {
  for (const Kind end : {Kind::BubbleDisappear, Kind::BubbleClose}) {
    BHProfile::user()->tasksContainer->completedTutorialTasks.clear();
    bubbles.clear();
    BHProfile::user()->setItems({BHItem::Turntable});
    send(Kind::SpeakersBought);
    send(Kind::VinylShelfTap);
    EXPECT_EQ(shown(), "got_sound_system") << "the shelf waits for its turn";
    close();
    close();
    EXPECT_EQ(shown(), "tap_vinyl_shelf");
    EXPECT_FALSE(bubbles.back()->closeable);
    send(Kind::PlayVinyl);
    send(Kind::VinylShelfTap);
    EXPECT_EQ(shown(), "drag_vinyl");
    send(Kind::PlayVinyl);
    EXPECT_EQ(shown(), "vinyl_boost");
    EXPECT_TRUE(bubbles.back()->disappearing);
    send(end);
    EXPECT_TRUE(done(T::PlayVinyl)) << name(end);
    EXPECT_EQ(shown(), "");
    send(Kind::BongTap);
    EXPECT_EQ(activeType(), T::BongTap) << "other tutorials come again";
    close();
  }
}

TEST_F(BHPlayVinylTutorialTaskTest, ConnectingFacebookEndsEitherLessonAtAnyStep) {
  BHProfile::user()->setItems({BHItem::Speakers});
  send(Kind::TurntableBought);
  close();
  send(Kind::ConnectFacebook);
  EXPECT_TRUE(done(T::PlayVinyl));
  EXPECT_EQ(activeType(), T::None);
}

}  // namespace
