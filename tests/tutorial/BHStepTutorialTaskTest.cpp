// The level-2 and level-3 lessons: each step moved on by its own event or by closing its bubble, the display the
// level-2 lesson opens, resuming at a stored step, and a stored step past the end.
#include "tutorial/tasks/BHStepTutorialTask.h"

#include <gtest/gtest.h>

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

TEST_F(BHStepTutorialTaskTest, TheMapStepOpensTheLaterDisplayOnceTheMapWasOpened) {
  player().setLevel(BHLevel::High);
  storeStep(BHLevel2TutorialTask::kStepIndexKey, 3);
  send(Kind::RoomChanged);
  EXPECT_EQ(shown(), "check_out_map");
  EXPECT_TRUE(manager().visibility.map);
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

}  // namespace
