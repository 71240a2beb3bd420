// High warnings: each stays while the high stays in its band and goes three seconds after the high leaves it, or
// when closed; the spacebar's words follow the season and the disco ball.
#include "tutorial/tasks/BHHighTutorialTask.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Calendar.h"
#include "support/TutorialTest.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

class BHHighTutorialTaskTest : public testing_support::TutorialTest {
 protected:
  BHHighTutorialTaskTest() {
    markDone(T::BuyFridge);
    BHProfile::user()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
  }
};

TEST_F(BHHighTutorialTaskTest, AWarningStaysInItsBandAndGoesThreeSecondsAfterLeavingIt) {
  struct Case {
    int64_t prev;
    int64_t warned;
    int64_t then;
    bool stays;
  };
  for (const Case& c : {Case{30, 20, 18, true}, Case{30, 20, 11, true}, Case{30, 20, 10, false},
                        Case{30, 20, 40, false}, Case{12, 9, 6, true}, Case{12, 9, 10, true}, Case{12, 9, 11, false},
                        Case{12, 9, 5, false}, Case{8, 5, 0, true}, Case{8, 5, 6, false}}) {
    manager().activeTask.reset();
    bubbles.clear();
    send(BHTutorialEvent::highChanged(c.warned, c.prev));
    const auto warning = manager().activeTask;
    ASSERT_TRUE(warning) << c.warned;
    const auto type = warning->type();
    send(BHTutorialEvent::highChanged(c.then, c.warned));
    advance(BHHighWarningTask::kLeaveDelay - 0.01);
    EXPECT_EQ(manager().activeTask, warning);
    advance(0.02);
    EXPECT_EQ(manager().activeTask == warning, c.stays) << rawValue(type) << " at " << c.then;
    EXPECT_EQ(shown().empty(), !c.stays) << "the bubble goes with the warning at once";
    EXPECT_EQ(done(type), !c.stays);
  }
}

TEST_F(BHHighTutorialTaskTest, AWarningClosedBeforeItsTimerIsNotTouchedByIt) {
  send(BHTutorialEvent::highChanged(20, 30));
  send(BHTutorialEvent::highChanged(40, 20));
  close();
  EXPECT_EQ(activeType(), T::None);
  send(BHTutorialEvent::highChanged(20, 30));
  const auto next = manager().activeTask;
  bubbles.clear();
  advance(BHHighWarningTask::kLeaveDelay);
  EXPECT_EQ(manager().activeTask, next) << "the earlier warning's timer leaves the new one alone";
  EXPECT_TRUE(bubbles.empty());
}

TEST_F(BHHighTutorialTaskTest, TheSpacebarSpeaksOfChristmasInItsSeasonAndOfTheDiscoBall) {
  struct Case {
    bool christmas;
    bool discoball;
    uint32_t draw;
    BHTutorialText at25, at5;
  };
  using X = BHTutorialText;
  for (const Case& c : {Case{false, false, 0, X::HighLower25Spacebar, X::HighLower5Spacebar},
                        Case{true, false, 0, X::HighLower25SpacebarChristmas, X::HighLower5SpacebarChristmas},
                        Case{true, true, 0, X::HighLower25SpacebarChristmas, X::HighLower5Spacebar},
                        Case{false, true, 1u << 31, X::HighLower25Spacebar, X::HighLower5SpacebarBuyDiscoball}}) {
    clock().set(*plat::Calendar::current().date({.year = 2026, .month = c.christmas ? 12 : 7, .day = 25}));
    BHProfile::user()->setItems(c.discoball ? std::set<BHItem>{BHItem::Discoball} : std::set<BHItem>{});
    drawing({c.draw});
    EXPECT_EQ(BHHigh25SpacebarTutorialTask().bubbleTexts.at(Kind::OnActivate)->tutorialText, c.at25);
    EXPECT_EQ(BHHigh5SpacebarTutorialTask().bubbleTexts.at(Kind::OnActivate)->tutorialText, c.at5);
    EXPECT_EQ(BHHigh5SpacebarTutorialTask().type(), T::HighLower5Spacebar);
  }
}

}  // namespace
