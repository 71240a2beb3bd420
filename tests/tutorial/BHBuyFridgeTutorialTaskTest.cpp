// The fridge lesson: its steps with Ryan at the door, the hints that point back to the door while it is scrolled
// away, the bubble a client's screen closed coming again once the client has gone, and resuming at a stored step that
// only grows.
#include "tutorial/tasks/BHBuyFridgeTutorialTask.h"

#include <gtest/gtest.h>

#include <string>

#include "clients/BHWeedClientsManager.h"
#include "platform/core/Defaults.h"
#include "support/TutorialTest.h"

namespace {

class BHBuyFridgeTutorialTaskTest : public testing_support::TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    player().setFbToken("token");
  }
  static int64_t storedStep() {
    const auto value = plat::Defaults::standard().getObject(BHBuyFridgeTutorialTask::kStepIndexKey);
    return value && value->getIf<int64_t>() ? *value->getIf<int64_t>() : -1;
  }
  static std::optional<BHClient> bound() { return BHWeedClientsManager::shared().bindedClient; }
  static void scrollTo(double offset) { send(BHTutorialEvent::scrollChanged(0, 500, offset)); }
};

TEST_F(BHBuyFridgeTutorialTaskTest, RyanSellsTheFridgeAndThePlayerTakesEnergyFromIt) {
  send(Kind::NoEnergyPopupClose);
  ASSERT_EQ(activeType(), BHTutorialTaskType::BuyFridge);
  EXPECT_EQ(shown(), "need_energy");
  EXPECT_FALSE(manager().visibility.sellItemButton);
  scrollTo(100);
  EXPECT_EQ(shown(), "need_energy") << "no hint before the door matters";

  send(Kind::BubbleClose);
  EXPECT_EQ(shown(), "get_energy");
  EXPECT_FALSE(bubbles.back()->closeable);
  EXPECT_TRUE(manager().visibility.sellItemButton);
  advance(0.6);
  EXPECT_EQ(bound(), BHClient::Ryan);

  scrollTo(490);
  EXPECT_EQ(shown(), "buy_energy_item");
  scrollTo(100);
  EXPECT_EQ(shown(), "back_to_the_door");
  const size_t shownSoFar = bubbles.size();
  scrollTo(50);
  scrollTo(480);
  EXPECT_EQ(bubbles.size(), shownSoFar) << "the same hint is not shown again, and 20 points from the end is neither";
  scrollTo(495);
  EXPECT_EQ(shown(), "buy_energy_item");

  send(Kind::FridgeBought);
  EXPECT_EQ(shown(), "buy_other_items");
  EXPECT_FALSE(bound());
  scrollTo(100);
  EXPECT_EQ(shown(), "buy_other_items") << "no hints once the fridge is bought";
  send(Kind::BubbleClose);
  EXPECT_EQ(shown(), "get_energy_from_fridge");
  send(Kind::GetEnergyFromFridge);
  EXPECT_EQ(activeType(), BHTutorialTaskType::None);
  EXPECT_TRUE(done(BHTutorialTaskType::BuyFridge));
  EXPECT_EQ(storedStep(), 4);
}

// Ryan's screen takes the bubble while it is up: served without his fridge, he leaves the step as it was, and its
// bubble comes back; the fridge bought on his screen brings the next step's bubble once the screen has gone.
TEST_F(BHBuyFridgeTutorialTaskTest, RyansScreenTakesTheBubbleAndGivesBackTheStepHeLeavesItAt) {
  plat::Defaults::standard().set(BHBuyFridgeTutorialTask::kStepIndexKey, plat::Value(int64_t{1}));
  send(Kind::NoEnergyPopupClose);
  scrollTo(490);
  ASSERT_EQ(shown(), "buy_energy_item");
  {
    const auto screen = manager().holdBubble();
    EXPECT_EQ(shown(), "");
    send(BHTutorialEvent::clientServed(BHClient::Ryan));
  }
  EXPECT_EQ(shown(), "buy_energy_item") << "Ryan served without his fridge";
  {
    const auto screen = manager().holdBubble();
    send(Kind::FridgeBought);
    EXPECT_EQ(shown(), "") << "the step the purchase brought waits for the screen to go";
  }
  EXPECT_EQ(shown(), "buy_other_items");
  EXPECT_EQ(storedStep(), 2);
}

TEST_F(BHBuyFridgeTutorialTaskTest, AStoredStepResumesAndNeverGoesBack) {
  plat::Defaults::standard().set(BHBuyFridgeTutorialTask::kStepIndexKey, plat::Value(int64_t{3}));
  send(Kind::NoEnergyPopupClose);
  EXPECT_EQ(shown(), "get_energy_from_fridge");
  send(Kind::FridgeBought);
  EXPECT_EQ(shown(), "buy_other_items");
  EXPECT_EQ(storedStep(), 3);
  send(Kind::BubbleClose);
  EXPECT_EQ(shown(), "") << "at step 3 closing only hides";
  EXPECT_EQ(activeType(), BHTutorialTaskType::BuyFridge);
}

}  // namespace
