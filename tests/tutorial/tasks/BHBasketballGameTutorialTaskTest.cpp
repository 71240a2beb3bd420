// The basketball lesson, whose step survives restarts, and the invitation to play that comes back with other words.
#include "tutorial/tasks/BHBasketballGameTutorialTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Defaults.h"
#include "support/TutorialTest.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

class BHBasketballGameTutorialTaskTest : public testing_support::TutorialTest {};

TEST_F(BHBasketballGameTutorialTaskTest, TheLessonLeadsFromThePurchaseToTheShotAndResumesAtItsStoredStep) {
  send(Kind::BasketbalGameBought);
  EXPECT_EQ(shown(), "check_out_backboard");
  EXPECT_FALSE(bubbles.back()->closeable);
  send(Kind::ConnectFacebook);
  EXPECT_EQ(activeType(), T::BasketballGame) << "no way out but the game";

  // As after a restart: the stored step skips the first bubble.
  manager().activeTask.reset();
  bubbles.clear();
  send(Kind::BasketbalGameBought);
  EXPECT_EQ(shown(), "");
  send(Kind::CheckOutBackBoard);
  EXPECT_EQ(shown(), "tap_on_backboard");
  EXPECT_TRUE(bubbles.back()->closeable);
  const auto stored = plat::Defaults::standard().getObject(BHBasketballGameTutorialTask::kStepIndexKey);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->getIf<int64_t>() ? *stored->getIf<int64_t>() : -1, 2);
  // The game, opened over the bubble, holds it: left without a shot, it gives the bubble back.
  manager().holdBubble().reset();
  EXPECT_EQ(shown(), "tap_on_backboard");
  EXPECT_EQ(activeType(), T::BasketballGame);
  {
    const auto game = manager().holdBubble();
    send(Kind::SwipeToShoot);
  }
  EXPECT_TRUE(done(T::BasketballGame));
  EXPECT_EQ(shown(), "");
}

// The shot's bubble closed, the lesson has said all it had to: it ends, and the next lesson may come.
TEST_F(BHBasketballGameTutorialTaskTest, ClosingTheShotsBubbleEndsTheLessonAndLetsTheNextCome) {
  plat::Defaults::standard().set(BHBasketballGameTutorialTask::kStepIndexKey, plat::Value(int64_t{1}));
  send(Kind::BasketbalGameBought);
  send(Kind::CheckOutBackBoard);
  ASSERT_EQ(shown(), "tap_on_backboard");
  close();
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(done(T::BasketballGame));
  send(Kind::StartBasketballGame);
  EXPECT_EQ(shown(), "basketbball_game_start_reminder");
}

TEST_F(BHBasketballGameTutorialTaskTest, TheInvitationComesBackWithOneOfTheOtherThreeTexts) {
  send(Kind::StartBasketballGame);
  EXPECT_EQ(shown(), "basketbball_game_start_reminder");
  for (const uint32_t draw : {0u, 0x7fffffffu, 0xffffffffu}) {
    drawing({draw});
    const BHRemindBasketballReccurentGameTask recurrent;
    EXPECT_NE(recurrent.bubbleTexts.at(Kind::OnActivate)->tutorialText, BHTutorialText::BasketballGameStartReminder1);
    EXPECT_EQ(recurrent.bubbles.size(), 3u);
  }
  close();
  ASSERT_TRUE(manager().activeRecurrentTask);
  EXPECT_EQ(manager().activeRecurrentTask->task->type(), T::BasketballGameStartRemind);
  advance(181);
  send(Kind::PlantSeeded);
  EXPECT_EQ(shown().rfind("basketbball_game_start_reminder_", 0), 0u) << shown();
}

}  // namespace
