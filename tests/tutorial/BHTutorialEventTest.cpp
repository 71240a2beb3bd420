#include <gtest/gtest.h>

#include <set>
#include <string_view>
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
  std::set<std::string_view> names;
  for (size_t i = 0; i < kTutorialEventCaseCount; ++i) {
    const auto caseName = name(static_cast<Kind>(i));
    EXPECT_FALSE(caseName.empty()) << i;
    EXPECT_TRUE(names.insert(caseName).second) << caseName << " names two cases";
  }
  EXPECT_EQ(name(Kind::GameStarted), "GameStarted");
  EXPECT_EQ(name(Kind::HintOnTapSpeakers), "HintOnTapSpeakers");
  EXPECT_EQ(name(static_cast<Kind>(kTutorialEventCaseCount - 1)), "HintOnTapSpeakers");
}
