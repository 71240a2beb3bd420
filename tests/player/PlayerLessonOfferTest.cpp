// The rack lesson's hand points at a miner the player cannot pay yet: the player closes the offer once, earns with
// its chores instead of opening the offer again and again, and buys the miner when the cash is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "devices/BHRack.h"
#include "devices/BHRackManager.h"
#include "player/Player.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHTutorialManager.h"

namespace player_test {
namespace {

// The fixture is the player's table: its waits move the headless app's time.
class PlayerLessonOfferTest : public app_test::AppShellTest, public player::Table {
 protected:
  void wait(double seconds) override { app.advance(seconds); }

  // A player at the rack lesson's level with the earlier lessons behind it, and that much cash.
  void startAtRackLesson(int64_t cash) {
    auto user = BHProfile::user();
    user->setLevel(BHLevel::Strains);
    for (auto done : {BHTutorialTaskType::Welcome, BHTutorialTaskType::ClientAction, BHTutorialTaskType::Level1,
                      BHTutorialTaskType::BuyFridge, BHTutorialTaskType::Level2})
      user->tasksContainer->completedTutorialTasks.insert(done);
    user->setFreeCash(cash);
    mainScreen();
    app.advance(2);
  }

  // Plays that many steps; the moves made are kept.
  void play(player::Player& player, int steps) {
    for (int i = 0; i < steps && player.step() == player::Player::State::Playing; ++i) {
    }
  }

  int count(const std::string& move) const { return static_cast<int>(std::ranges::count(moves, move)); }

  std::vector<std::string> moves;
  player::PlayOptions options{.toLevel = 10, .move = [this](const std::string& move) { moves.push_back(move); }};
};

TEST_F(PlayerLessonOfferTest, AMinerBeyondTheCashIsOfferedOnceThenBoughtWhenTheCashIsThere) {
  startAtRackLesson(230);
  ASSERT_EQ(BHTutorialManager::shared().activeTask ? BHTutorialManager::shared().activeTask->type()
                                                   : BHTutorialTaskType::None,
            BHTutorialTaskType::Level3);
  player::Player player(*this, options);
  play(player, 150);
  EXPECT_EQ(count("tap the hand's rack.miner.0"), 1) << "the offer was opened again without the cash for it";
  EXPECT_EQ(BHProfile::user()->miners(), 0);
  EXPECT_TRUE(player.failure().empty()) << player.failure();
  // With the cash earned the hand is followed again and the miner bought.
  BHProfile::user()->setFreeCash(5000);
  play(player, 30);
  EXPECT_EQ(count("tap item.buy"), 1);
  EXPECT_EQ(BHProfile::user()->miners(), 1);
  // The lesson's next hand stands on the miner bought, where a tap starts its rack.
  EXPECT_TRUE(BHRackManager::shared().rack(RackType::right)->isProducing);
  EXPECT_TRUE(player.failure().empty()) << player.failure();
}

}  // namespace
}  // namespace player_test
