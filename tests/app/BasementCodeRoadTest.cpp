// The basement by touch on the whole game, from the level where it opens: the lock bought from the client who sells
// it, then the basement's door, whose keypad asks for a code the player has not been given. Closing the keypad, the
// player is told the code; the digits read off the screen open the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/AppShellFixture.h"
#include "app/NewGameAtLevel.h"
#include "clients/BHClientItemViewController.h"
#include "platform/core/Random.h"
#include "platform/view/Label.h"
#include "profile/containers/BHClientsContainer.h"
#include "progression/BHComicsViewController.h"
#include "rooms_home/BHBasementLockViewController.h"

namespace app_test {
namespace {

class BasementCodeRoadTest : public AppShellTest {
 protected:
  // Plays on, a second at a time, until the client stands at a door of the weed room.
  bool waitForClient(BHClient client) {
    const auto& doors = BHProfile::user()->clientsContainer->weedClients;
    for (int second = 0; second < 120; ++second) {
      if (std::ranges::any_of(doors, [client](const auto& door) { return door.second == client; })) return true;
      app.advance(1);
    }
    return false;
  }
  // The text the label of that identifier shows, "" when none is shown.
  std::string textOf(std::string_view id) const {
    auto* label = dynamic_cast<plat::Label*>(app.find(id));
    return label && !label->isHidden() ? label->text() : "";
  }
  // The basement's door, brought into view from the room's door end.
  void tapTheBasementDoor() {
    ASSERT_TRUE(app.tap("dashboard.scrollToBottom"));
    app.advance(2);
    ASSERT_TRUE(app.tap("weedRoom.basementDoor"));
    app.advance(1);
    ASSERT_NE(top<BHBasementLockViewController>(), nullptr) << "the door asks for the code";
  }
};

TEST_F(BasementCodeRoadTest, TheCodeTheGameTellsAfterTheLockIsBoughtOpensTheBasement) {
  plat::Random::install(std::make_shared<plat::Pcg32>(1));
  startNewGameAtLevel(rawValue(BHLevel::basement));
  mainScreen();
  auto player = BHProfile::user();

  // The lock, from its seller at the door.
  ASSERT_TRUE(waitForClient(BHClient::Dean));
  ASSERT_TRUE(app.tap("dashboard.scrollToBottom"));
  app.advance(2);
  ASSERT_TRUE(app.tap("client.dean"));
  app.advance(2);
  ASSERT_TRUE(app.tap("client.item"));
  app.advance(1);
  auto* card = top<BHClientItemViewController>();
  ASSERT_TRUE(card && card->item);
  ASSERT_EQ(card->item->item, BHItem::BasementLevelLock);
  ASSERT_TRUE(app.tap("item.buy"));
  app.advance(3);
  ASSERT_TRUE(player->items().contains(BHItem::BasementLevelLock));
  // Its comic carries the player downstairs; the way back up is the basement's own door.
  ASSERT_NE(top<BHComicsViewController>(), nullptr);
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(3);
  ASSERT_EQ(player->currentRoom(), BHRoom::Basement);
  ASSERT_TRUE(app.tap("basement.door.touch"));
  app.advance(2);
  ASSERT_EQ(player->currentRoom(), BHRoom::Weed);

  // Back at the basement's door, the keypad wants the code: closed, it has the game tell it.
  tapTheBasementDoor();
  ASSERT_TRUE(app.tap(BHBasementLockViewController::kCloseId));
  app.advance(1);
  const std::string told = textOf("tutorial.bubble.text");
  ASSERT_NE(told.find("code"), std::string::npos) << told;
  std::string code;
  for (char ch : told) {
    if (ch >= '0' && ch <= '9') code += ch;
  }
  ASSERT_EQ(code.size(), 3u) << told;
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "basement-code-told.png").ok());
  ASSERT_TRUE(app.tap("tutorial.bubble.close"));
  app.advance(1);

  tapTheBasementDoor();
  for (char digit : code) ASSERT_TRUE(app.tap(BHBasementLockViewController::digitId(digit - '0')));
  app.advance(1);
  EXPECT_EQ(player->currentRoom(), BHRoom::Basement) << "the code " << code << " read in \"" << told << "\"";
}

}  // namespace
}  // namespace app_test
