// The lessons after the welcome on the whole game, by touch: Bob at the door as the level-1 lesson starts, served
// after the lesson's joint, and Jane after him; a player who left while Ian waited comes back to Ian alone, the
// ordinary clients held back; and a returning player past the lessons is greeted a second after entering the game.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "platform/core/Defaults.h"
#include "platform/core/Journal.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHTutorialManager.h"

namespace app_test {
namespace {

class TutorialRoadTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    auto player = BHProfile::user();
    player->setLevel(BHLevel::Shop);
    player->setNewGame(false);
    player->setVip2BonusRecieveDate(plat::now());
    player->setFreeWeed(60);
    player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Welcome);
  }
  // The key of the lesson's bubble, "" when it shows none.
  static std::string bubble() {
    auto task = BHTutorialManager::shared().activeTask;
    auto text = task ? task->currentText.lock() : nullptr;
    return text ? std::string(rawValue(text->tutorialText)) : "";
  }
  static std::map<int64_t, BHClient> doors() { return BHProfile::user()->clientsContainer->weedClients; }
  bool closeBubble() { return app.tap("tutorial.bubble.closeBig") || app.tap("tutorial.bubble.close"); }
  // Launches the game and answers the tracking question that a player past the first level meets.
  void enter() {
    app.launch(BHAppDelegate::sharedPtr());
    app.advance(3);
    if (app.tap("att.proceed")) app.advance(3);
  }
};

TEST_F(TutorialRoadTest, BobIsCalledAndServedThenJaneComes) {
  BHProfile::user()->setFreeWeed(0);
  enter();
  ASSERT_EQ(bubble(), "roll_joint");
  ASSERT_EQ(doors(), (std::map<int64_t, BHClient>{{0, BHClient::Bob}}));
  ASSERT_TRUE(app.tap("client.bob"));
  app.advance(2);
  // The joint the lesson asks for takes a weed; the sale still finds the deal's weed.
  ASSERT_TRUE(app.tap("weedclient.joint"));
  app.advance(2);
  ASSERT_TRUE(app.tap("client.sell"));
  app.advance(4);
  EXPECT_EQ(bubble(), "get_on_with_it");
  ASSERT_TRUE(closeBubble());
  app.advance(1);
  EXPECT_EQ(bubble(), "respect_level");
  EXPECT_EQ(doors().at(0), BHClient::Jane);
}

TEST_F(TutorialRoadTest, APlayerWhoLeftWhileIanWaitedComesBackToIanAlone) {
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{5}));
  enter();
  EXPECT_EQ(bubble(), "if_we_have_enough");
  app.advance(120);
  EXPECT_EQ(doors(), (std::map<int64_t, BHClient>{{0, BHClient::Ian}})) << "no ordinary client comes meanwhile";
  ASSERT_TRUE(app.tap("client.ian"));
  app.advance(2);
  ASSERT_TRUE(app.tap("client.pissoff"));
  app.advance(4);
  EXPECT_EQ(bubble(), "piss_off");
}

TEST_F(TutorialRoadTest, AReturningPlayerIsGreetedASecondAfterEnteringTheGame) {
  auto player = BHProfile::user();
  player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Level1);
  player->setFreeWeed(0);
  enter();
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "ReturnToGame"));
  EXPECT_EQ(bubble(), "welcome_back_no_weed");
  ASSERT_TRUE(closeBubble());
  app.advance(1);
  EXPECT_TRUE(player->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::WelcomeBackNoWeed));
}

}  // namespace
}  // namespace app_test
