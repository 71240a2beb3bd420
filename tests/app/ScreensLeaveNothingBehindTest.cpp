// Screens that leave let go of everything they made: after opening and closing the same screens again and again,
// the live views and view controllers are back where they were, so a long session does not grow with every visit.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/AppShellFixture.h"
#include "clients/BHWeedClientsManager.h"
#include "platform/core/NotificationCenter.h"
#include "profile/BHProfile.h"

namespace app_test {
namespace {

class ScreensLeaveNothingBehindTest : public AppShellTest {
 protected:
  struct Live {
    int64_t views = plat::View::liveCount();
    int64_t controllers = plat::ViewController::liveCount();
    bool operator==(const Live&) const = default;
  };
  struct Visit {
    const char* name;
    std::function<void()> go;
  };
  // Each visit once to settle what stays for good (caches, the first pictures), then three more that must leave
  // the counts where they were.
  static void expectNothingLeft(const std::vector<Visit>& visits) {
    for (const auto& visit : visits) {
      visit.go();
      const Live before;
      for (int i = 0; i < 3; ++i) visit.go();
      const Live after;
      EXPECT_EQ(after.views, before.views) << visit.name;
      EXPECT_EQ(after.controllers, before.controllers) << visit.name;
    }
  }
};

TEST_F(ScreensLeaveNothingBehindTest, RoomsClientsAndThePauseScreenLeaveNoViewsBehind) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::Fractal);
  player->setFreeWeed(5000);
  for (BHItem item : {BHItem::Rv, BHItem::Spaceship}) player->addItem(item);
  // The tutorial stays quiet: its bubbles (a room's first lesson, a new level's messages, the account reminders)
  // stay up until the player acts, or come and go in the middle of the visits.
  player->disableTutorial = true;
  mainScreen();
  app.advance(2);
  // The tracking question comes once past the first level; answered, it stays away.
  plat::NotificationCenter::shared().post(plat::names::BackRequested);
  app.advance(1);
  app.tap("pause.close");
  app.advance(2);
  if (app.tap("att.proceed")) app.advance(2);

  std::vector<Visit> visits{
      {"a client served",
       [&] {
         BHWeedClientsManager::shared().evoke(BHClient::Bob);
         app.advance(2);
         EXPECT_TRUE(app.tap("client.bob"));
         app.advance(2);
         EXPECT_TRUE(app.tap("weedclient.joint"));
         app.advance(2);
         EXPECT_TRUE(app.tap("client.sell"));
         app.advance(5);
       }},
      {"a client sent away",
       [&] {
         BHWeedClientsManager::shared().evoke(BHClient::Bob);
         app.advance(2);
         EXPECT_TRUE(app.tap("client.bob"));
         app.advance(2);
         EXPECT_TRUE(app.tap("client.pissoff"));
         app.advance(5);
       }},
      {"the level-complete screen",
       [&] {
         BHProfile::newLevelSubject().send({BHLevel::Fractal});
         app.advance(4);
         if (app.tap("levelcomplete.joint")) app.advance(4);
         EXPECT_TRUE(app.tap("levelcomplete.close"));
         app.advance(3);
       }},
      {"the pause screen",
       [&] {
         plat::NotificationCenter::shared().post(plat::names::BackRequested);
         app.advance(1);
         EXPECT_TRUE(app.tap("pause.close"));
         app.advance(2);
       }},
  };
  for (BHRoom room : {BHRoom::Locker, BHRoom::Backyard, BHRoom::RV, BHRoom::Spacebar, BHRoom::Basement}) {
    visits.push_back({rawValue(room).data(), [player, room, this] {
                        player->setCurrentRoom(room, false, std::nullopt);
                        app.advance(3);
                        player->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
                        app.advance(3);
                      }});
  }
  expectNothingLeft(visits);
}

}  // namespace
}  // namespace app_test
