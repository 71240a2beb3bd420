#include <gtest/gtest.h>

#include <unordered_map>

#include "tutorial/BHTutorialEvent.h"

using Kind = BHTutorialEvent::Kind;

TEST(BHTutorialEventTest, EqualityAndHashFollowTheCaseAlone) {
  EXPECT_EQ(BHTutorialEvent::clientMissed(0), BHTutorialEvent::clientMissed(4));
  EXPECT_NE(BHTutorialEvent::clientMissed(0), BHTutorialEvent(Kind::AlienMissed));
  EXPECT_EQ(BHTutorialEvent::highChanged(3, 7), BHTutorialEvent::highChanged(90, 91));
  EXPECT_NE(BHTutorialEvent(Kind::VibroNoneTip), BHTutorialEvent(Kind::BasementHashSwipeTip));
  EXPECT_NE(BHTutorialEvent(Kind::VibroNoDoorTip), BHTutorialEvent(Kind::BasementHashpotsSwipeTip));

  std::unordered_map<BHTutorialEvent, int> table{{BHTutorialEvent::doorVisible(true, 0), 1}};
  EXPECT_EQ(table.count(BHTutorialEvent::doorVisible(false, 3)), 1u);
  EXPECT_EQ(table.count(BHTutorialEvent(Kind::ClientCame)), 0u);
}

TEST(BHTutorialEventTest, EveryCaseHasItsName) {
  EXPECT_EQ(kTutorialEventCaseCount, 249u);
  EXPECT_EQ(name(Kind::GameStarted), "GameStarted");
  EXPECT_EQ(name(Kind::HintOnTapSpeakers), "HintOnTapSpeakers");
  EXPECT_EQ(name(static_cast<Kind>(kTutorialEventCaseCount - 1)), "HintOnTapSpeakers");
}
