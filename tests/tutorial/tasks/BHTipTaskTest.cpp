// Tips, hints and remarks: each shows when its event comes with no other task active, and may come again.
#include "tutorial/tasks/BHTipTask.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/TutorialTest.h"
#include "tutorial/tasks/BHTapHintTutorialTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

class BHTipTaskTest : public testing_support::TutorialTest {};

TEST_F(BHTipTaskTest, ATipComesWheneverItsEventFindsNoOtherTask) {
  send(Kind::HintOnTapSafe);
  EXPECT_EQ(shown(), "hint_on_tap_safe");
  send(Kind::BongTap);
  EXPECT_EQ(shown(), "hint_on_tap_safe") << "nothing is queued behind an active task";
  close();
  EXPECT_TRUE(done(T::HintOnTapSafe));
  send(Kind::HintOnTapSafe);
  EXPECT_EQ(shown(), "hint_on_tap_safe");
  close();
  send(Kind::UsedPlasmaGun);
  close();
  EXPECT_TRUE(done(T::UseGun));
}

TEST_F(BHTipTaskTest, DrawnTextsFollowTheirThresholds) {
  using X = BHTutorialText;
  struct Case {
    uint32_t draw;
    X noCode, speakers;
  };
  for (const Case& c : {Case{0x7fffffffu, X::BasementNoCode2Tip, X::SpeakersCustomizeChangeTip1},
                        Case{0x80000000u, X::BasementNoCode1Tip, X::SpeakersCustomizeChangeTip2},
                        Case{0, X::BasementNoCode2Tip, X::SpeakersCustomizeChangeTip2}}) {
    drawing({c.draw, c.draw});
    EXPECT_EQ(BHBasementNoCodeTip().bubbleTexts.at(Kind::OnActivate)->tutorialText, c.noCode) << c.draw;
    EXPECT_EQ(BHSpeakersCustomizeChangeTipTask().bubbleTexts.at(Kind::OnActivate)->tutorialText, c.speakers) << c.draw;
  }
}

TEST_F(BHTipTaskTest, ARemarkPicksAmongAllItsTexts) {
  std::set<BHTutorialText> picked;
  for (uint32_t i = 0; i < 5; ++i) {
    drawing({i + 1});
    picked.insert(BHUseGunTutorialTask().bubbleTexts.at(Kind::OnActivate)->tutorialText);
  }
  EXPECT_EQ(picked.size(), 5u);
  EXPECT_EQ(BHSpaVoucherTutorialTask().bubbles.size(), 4u);
}

}  // namespace
