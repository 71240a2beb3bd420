// The stepped lessons: each step of the level-2 and level-3 lessons moved on by its own event or by closing its
// bubble, a waiting step's bubble coming again once a client has gone, the display the level-2 lesson opens, resuming
// at a stored step, and a stored step past the end; the vinyl lessons' four bubbles on buying records and two, then the
// shelf and the drop, on playing one, after which the way is free for the next lesson, neither keeping its step once
// dropped.
#include "tutorial/tasks/BHStepTutorialTask.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Defaults.h"
#include "support/TutorialTest.h"

namespace {

class BHStepTutorialTaskTest : public testing_support::TutorialTest {
 protected:
  static void storeStep(const char* key, int64_t step) { plat::Defaults::standard().set(key, plat::Value(step)); }
  static int64_t stored(const char* key) {
    const auto value = plat::Defaults::standard().getObject(key);
    return value && value->getIf<int64_t>() ? *value->getIf<int64_t>() : -1;
  }
  static std::vector<bool> laterFlags() {
    const auto& v = manager().visibility;
    return {v.alienWeed, v.threeWheeler, v.freeStuff, v.rate, v.lamp, v.extraCash, v.weedOfFortune};
  }
};

TEST_F(BHStepTutorialTaskTest, EachStepMovesOnByItsOwnEventOrByClosingItsBubble) {
  struct Move {
    BHTutorialEvent::Kind event;
    std::string shows;
  };
  struct Lesson {
    BHLevel level;
    BHTutorialTaskType type;
    std::vector<Move> course;
  };
  const std::vector<Lesson> lessons{
      {BHLevel::High,
       BHTutorialTaskType::Level2,
       {{Kind::OnActivate, "true_track"},
        {Kind::OpenMap, "true_track"},
        {Kind::BubbleClose, "keep_growing"},
        {Kind::BubbleClose, "dont_forget_to_plant"},
        {Kind::BubbleClose, "check_out_map"},
        {Kind::GoToFriendsClicked, "check_out_map"},
        {Kind::BubbleClose, ""},
        {Kind::OpenMap, "more_dope_stuff"},
        {Kind::BubbleClose, "stop_by_friends"},
        {Kind::BubbleClose, ""},
        {Kind::GoToFriendsClicked, ""}}},
      {BHLevel::Strains,
       BHTutorialTaskType::Level3,
       {{Kind::OnActivate, "check_out_rack"},
        {Kind::BubbleClose, ""},
        {Kind::TapOnRack, "rack_tutorial1"},
        {Kind::TapOnRack2, "rack_tutorial1"},
        {Kind::TapOnRack1, "rack_tutorial2"},
        {Kind::TapOnRack2, "rack_tutorial3"},
        {Kind::TapOnRack3, "rack_tutorial4"},
        {Kind::BubbleClose, ""}}},
  };
  for (const Lesson& lesson : lessons) {
    player().setLevel(lesson.level);
    send(Kind::RoomChanged);
    ASSERT_EQ(activeType(), lesson.type);
    for (const Move& move : lesson.course) {
      if (move.event != Kind::OnActivate) send(move.event);
      EXPECT_EQ(shown(), move.shows) << rawValue(lesson.type) << " after " << name(move.event);
    }
    EXPECT_EQ(activeType(), BHTutorialTaskType::None) << rawValue(lesson.type);
    EXPECT_TRUE(done(lesson.type));
  }
}

// A client's screen takes a waiting step's bubble while it is up and gives it back, the lesson where it was; a
// bubble the player closed himself stays closed until the lesson moves on.
TEST_F(BHStepTutorialTaskTest, AScreenTakesAWaitingStepsBubbleAndGivesItBackWhereThePlayersCloseIsFinal) {
  player().setLevel(BHLevel::High);
  storeStep(BHLevel2TutorialTask::kStepIndexKey, 3);
  send(Kind::RoomChanged);
  ASSERT_EQ(shown(), "check_out_map");
  {
    const auto screen = manager().holdBubble();
    EXPECT_EQ(shown(), "");
    send(BHTutorialEvent::clientServed(BHClient::Mary));
  }
  EXPECT_EQ(shown(), "check_out_map");
  EXPECT_EQ(stored(BHLevel2TutorialTask::kStepIndexKey), 3);

  manager().activeTask.reset();
  player().setLevel(BHLevel::Strains);
  send(Kind::RoomChanged);
  ASSERT_EQ(shown(), "check_out_rack");
  close();
  send(Kind::ClientPissOff);
  EXPECT_EQ(shown(), "");
  send(Kind::TapOnRack);
  EXPECT_EQ(shown(), "rack_tutorial1");
}

// The map is drawn by the time its bubble comes: the screens that follow the bubble find it there.
TEST_F(BHStepTutorialTaskTest, TheMapStepOpensTheLaterDisplayOnceTheMapWasOpened) {
  std::optional<bool> mapWithItsBubble;
  manager()
      .showBubbleEvents.publisher()
      .sink([&](const Bubble& b) {
        if (b && b->tutorialText == BHTutorialText::CheckOutMap) mapWithItsBubble = manager().visibility.map;
      })
      .storeIn(subscriptions);
  player().setLevel(BHLevel::High);
  storeStep(BHLevel2TutorialTask::kStepIndexKey, 3);
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "check_out_map");
  EXPECT_EQ(mapWithItsBubble, true);
  EXPECT_EQ(laterFlags(), std::vector<bool>(7, false));
  send(Kind::BubbleClose);
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(stored(BHLevel2TutorialTask::kStepIndexKey), 3);
  send(Kind::OpenMap);
  EXPECT_EQ(shown(), "more_dope_stuff");
  EXPECT_EQ(laterFlags(), std::vector<bool>(7, true));
}

TEST_F(BHStepTutorialTaskTest, ClosingTheThirdRackBubbleAlsoMovesOn) {
  player().setLevel(BHLevel::Strains);
  storeStep(BHLevel3TutorialTask::kStepIndexKey, 3);
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "rack_tutorial3");
  send(Kind::BubbleClose);
  EXPECT_EQ(shown(), "rack_tutorial4");
}

TEST_F(BHStepTutorialTaskTest, AStoredStepPastTheEndCompletesTheLessonAtOnceAndKeepsTheStoredStep) {
  player().setLevel(BHLevel::High);
  storeStep(BHLevel2TutorialTask::kStepIndexKey, 9);
  send(Kind::RoomChanged);
  EXPECT_EQ(activeType(), BHTutorialTaskType::None);
  EXPECT_TRUE(done(BHTutorialTaskType::Level2));
  EXPECT_EQ(stored(BHLevel2TutorialTask::kStepIndexKey), 9);
  EXPECT_EQ(shown(), "");
}

TEST_F(BHStepTutorialTaskTest, BuyingVinylsIsFourBubblesReadOneAfterTheOther) {
  BHProfile::user()->setLevel(BHLevel::Strains);
  markDone(BHTutorialTaskType::Level3);
  send(Kind::BuyVinyl);
  for (int i = 0; i < 3; ++i) close();
  EXPECT_FALSE(done(BHTutorialTaskType::BuyVinyl));
  close();
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"liven_up_space", "got_some_vinyls_bonus",
                                                   "need_turtnables_and_speakers", "watch_out_for_clients"}));
  EXPECT_TRUE(done(BHTutorialTaskType::BuyVinyl));
  EXPECT_EQ(activeType(), BHTutorialTaskType::None);
}

TEST_F(BHStepTutorialTaskTest, PlayingAVinylLeadsFromTheShelfToTheBoostAndThenEnds) {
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
    EXPECT_TRUE(done(BHTutorialTaskType::PlayVinyl)) << name(end);
    EXPECT_EQ(shown(), "");
    send(Kind::BongTap);
    EXPECT_EQ(activeType(), BHTutorialTaskType::BongTap) << "other tutorials come again";
    close();
  }
}

TEST_F(BHStepTutorialTaskTest, AVinylLessonDroppedHalfWayStartsOverWhenMadeAgain) {
  BHProfile::user()->setItems({BHItem::Turntable});
  send(Kind::SpeakersBought);
  close();
  close();
  ASSERT_EQ(shown(), "tap_vinyl_shelf");
  send(Kind::AlienPlantWatered);
  ASSERT_EQ(activeType(), BHTutorialTaskType::None);
  send(Kind::SpeakersBought);
  EXPECT_EQ(activeType(), BHTutorialTaskType::PlayVinyl);
  EXPECT_EQ(shown(), "got_sound_system");
}

TEST_F(BHStepTutorialTaskTest, ConnectingFacebookEndsEitherVinylLessonAtAnyStep) {
  BHProfile::user()->setItems({BHItem::Speakers});
  send(Kind::TurntableBought);
  close();
  send(Kind::ConnectFacebook);
  EXPECT_TRUE(done(BHTutorialTaskType::PlayVinyl));
  EXPECT_EQ(activeType(), BHTutorialTaskType::None);
}

}  // namespace
