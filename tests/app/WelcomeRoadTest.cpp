// A new player's first minutes, by touch on the whole game: the intro comic, the welcome lesson's bubbles as the
// first plant is watered, grows and is cut, the first client at the door, the first deal and the first level, after
// which ordinary clients come.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "hud/BHDashboardViewController.h"
#include "plants/BHWeed.h"
#include "platform/core/Defaults.h"
#include "profile/containers/BHClientsContainer.h"
#include "progression/BHComicsViewController.h"
#include "progression/BHLevelCompleteViewController.h"
#include "support/ScreenChecks.h"
#include "tutorial/BHTutorialManager.h"

namespace app_test {
namespace {

class WelcomeRoadTest : public AppShellTest {
 protected:
  // The key of the lesson's bubble, "" when it shows none.
  static std::string bubble() {
    auto task = BHTutorialManager::shared().activeTask;
    auto text = task ? task->currentText.lock() : nullptr;
    return text ? std::string(rawValue(text->tutorialText)) : "";
  }
  // Plays on, a second at a time, watering the first pot whenever it runs low, until the bubble shows `key`.
  bool growUntil(std::string_view key) {
    const auto pot = BHProfile::user()->weedPots().front();
    for (int second = 0; second < 300; ++second) {
      if (bubble() == key) return true;
      if (pot->water < 3) app.tap("plants.pot.0");
      app.advance(1);
    }
    return false;
  }
  bool shows(std::string_view id) const {
    auto* view = app.find(id);
    return view && !view->isHidden();
  }
};

TEST_F(WelcomeRoadTest, FromTheIntroComicToTheFirstLevel) {
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ASSERT_NE(top<BHComicsViewController>(), nullptr);
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(2);
  EXPECT_EQ(bubble(), "welcome");
  EXPECT_FALSE(shows("dashboard.weed"));
  EXPECT_FALSE(shows("dashboard.cash"));
  app.advance(3);
  ASSERT_EQ(bubble(), "tap_to_plant");

  // The bubble stands over the pot it talks about; the tap goes through to the pot.
  ASSERT_TRUE(app.tap("plants.pot.0"));
  app.advance(1);
  EXPECT_EQ(bubble(), "");
  ASSERT_TRUE(growUntil("tap_to_harvest"));
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "PlantStageChanged"));

  ASSERT_TRUE(app.tap("plants.pot.0"));
  app.advance(1);
  EXPECT_EQ(bubble(), "check_the_door");
  EXPECT_TRUE(shows("dashboard.weed"));
  const auto& atTheDoor = BHProfile::user()->clientsContainer->weedClients;
  ASSERT_TRUE(atTheDoor.contains(0));
  EXPECT_EQ(atTheDoor.at(0), BHClient::Melony);

  ASSERT_TRUE(app.tap("dashboard.scrollToBottom"));
  app.advance(2);
  EXPECT_EQ(bubble(), "tap_the_client");
  ASSERT_TRUE(app.tap("client.melony"));
  app.advance(2);
  ASSERT_TRUE(app.tap("client.sell"));
  app.advance(4);
  EXPECT_EQ(bubble(), "first_deal");
  EXPECT_TRUE(shows("dashboard.cash"));
  // Watering, the harvest and the sale were the first three tasks: their experience and the sale's complete
  // the first level.
  EXPECT_EQ(BHProfile::user()->level(), BHLevel::Shop);
  EXPECT_NE(top<BHLevelCompleteViewController>(), nullptr);
  EXPECT_FALSE(shows("dashboard.xpButton")) << "the leaf waits for the next lesson";
  const int64_t xp = BHProfile::user()->xp();

  app.advance(5);
  ASSERT_TRUE(app.tap("levelcomplete.joint"));
  app.advance(4);
  ASSERT_TRUE(app.tap("levelcomplete.close"));
  app.advance(3);
  ASSERT_NE(top<BHMainViewController>(), nullptr) << "the tracking question waits for the lesson's bubble";
  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(1);
  ASSERT_TRUE(app.tap("att.proceed")) << "it comes as the bubble goes";
  app.advance(3);
  EXPECT_EQ(bubble(), "tutorial_complete");
  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(1);
  EXPECT_EQ(BHProfile::user()->level(), BHLevel::Shop) << "the lesson's end skips no level";
  EXPECT_EQ(BHProfile::user()->xp(), xp);

  // Past the lesson the door opens to ordinary clients.
  bool came = false;
  for (int i = 0; i < 60 && !came; ++i) {
    app.advance(10);
    came = !atTheDoor.empty();
  }
  EXPECT_TRUE(came);
}

TEST_F(WelcomeRoadTest, APlayerWhoLeftMidLessonComesBackToTheSameBubble) {
  auto player = BHProfile::user();
  player->setNewGame(false);
  player->setVip2BonusRecieveDate(plat::now());
  plat::Defaults::standard().set("WelcomeStepIndex", plat::Value(int64_t{4}));
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  EXPECT_EQ(bubble(), "check_the_door");
  EXPECT_TRUE(shows("dashboard.weed"));
  const auto& atTheDoor = player->clientsContainer->weedClients;
  ASSERT_TRUE(atTheDoor.contains(0)) << "the lesson's client is called again";
  EXPECT_EQ(atTheDoor.at(0), BHClient::Melony);
}

}  // namespace
}  // namespace app_test
