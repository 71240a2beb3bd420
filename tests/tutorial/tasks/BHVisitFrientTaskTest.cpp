// A friend's farm explained on the first visit: read by closing, started over when the player leaves the room
// before the end, recorded once read.
#include "tutorial/tasks/BHVisitFrientTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TutorialTest.h"
#include "tutorial/tasks/BHTipTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

class BHVisitFrientTaskTest : public testing_support::TutorialTest {
 protected:
  BHVisitFrientTaskTest() { BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true)); }
};

TEST_F(BHVisitFrientTaskTest, TheWeedRoomIsSixBubblesReadToTheEndOnce) {
  send(Kind::FriendVisitWeedRoom);
  for (int i = 0; i < 5; ++i) close();
  send(Kind::ConnectFacebook);
  EXPECT_EQ(activeType(), T::VisitFriendRoom1Task) << "Facebook does not end a visit";
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"visit_friend_weed1", "visit_friend_weed2", "visit_friend_weed3",
                                                   "visit_friend_weed4", "visit_friend_weed5", "visit_friend_weed6"}));
  close();
  EXPECT_TRUE(done(T::VisitFriendRoom1Task));
  EXPECT_EQ(shown(), "");
  send(Kind::FriendVisitWeedRoom);
  EXPECT_EQ(activeType(), T::None);
}

TEST_F(BHVisitFrientTaskTest, LeavingTheRoomEarlyStartsTheWalkThroughOverAndMayStartTheOtherRooms) {
  send(Kind::FriendVisitWeedRoom);
  close();
  close();
  send(Kind::FriendVisitLockerRoom);
  EXPECT_FALSE(done(T::VisitFriendRoom1Task));
  EXPECT_EQ(activeType(), T::VisitFriendRoom2Task) << "the same event makes the locker room's";
  EXPECT_EQ(shown(), "visit_friend_locker1");
  send(Kind::GoHome);
  EXPECT_EQ(activeType(), T::None);
  EXPECT_EQ(shown(), "");
  bubbles.clear();
  send(Kind::FriendVisitWeedRoom);
  EXPECT_EQ(shown(), "visit_friend_weed1");
}

TEST_F(BHVisitFrientTaskTest, TheNoMoneyRemarkKeepsItsThresholds) {
  using X = BHTutorialText;
  struct Case {
    double r;
    X text;
  };
  for (const Case& c : {Case{0, X::NoMoneyFriendCollect2Tip}, Case{0.3299, X::NoMoneyFriendCollect2Tip},
                        Case{0.33, X::NoMoneyFriendCollect1Tip}, Case{0.66, X::NoMoneyFriendCollect1Tip},
                        Case{0.6601, X::NoMoneyFriendCollect3Tip}, Case{1, X::NoMoneyFriendCollect3Tip}}) {
    EXPECT_EQ(noMoneyFriendCollectText(c.r), c.text) << c.r;
  }
  drawing({0xffffffffu});
  send(Kind::NoFriendMoneyCollect);
  EXPECT_EQ(shown(), "no_money_friend_collect_3");
}

}  // namespace
