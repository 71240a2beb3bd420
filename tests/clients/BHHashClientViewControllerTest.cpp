// The basement's client screen, opened as the basement opens it: joints raise the deal once, the sale pays by
// the unit price from the player's own stock, and the basement's own cast smokes nothing.
#include "app/BHAppWindow.h"
#include "clients/BHHashClientViewController.h"

#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "clients/BHBasementClientsManager.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "platform/services/GameCenter.h"
#include "profile/containers/BHBestClientContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "rooms_home/BHBasementViewController.h"

namespace app_test {
namespace {

class BHHashClientViewControllerTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    plat::Settings::shared().set("services.tracking.status", "denied");
    BHProfile::user()->setLevel(BHLevel::Fractal);
  }
  std::shared_ptr<BHHashClientViewController> open(BHClient client) {
    auto& main = mainScreen();
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    BHProfile::current()->setCurrentRoom(BHRoom::Basement, false, std::nullopt);
    app.advance(2);
    auto basement = std::dynamic_pointer_cast<BHBasementViewController>(main.locationViewController.lock());
    if (!basement) return nullptr;
    basement->openClient(client);
    app.advance(1);
    return std::dynamic_pointer_cast<BHHashClientViewController>(main.presented());
  }
  static int64_t held(BHEdible kind) {
    const auto& edibles = BHProfile::user()->ediblesContainer->edibles;
    return edibles.contains(kind) ? edibles.at(kind) : 0;
  }
};

TEST_F(BHHashClientViewControllerTest, ASalePaysTheUnitPriceFromThePlayersOwnStock) {
  struct Case {
    BHClient client;
    BHEdible edible;
    int64_t amount, cash, xp;
  };
  for (const Case& c :
       {Case{BHClient::RuskDelano, BHEdible::bubblehash, 3, 900, 1},
        Case{BHClient::RuskDelano, BHEdible::hash, 2, 400, 1}, Case{BHClient::Dean, BHEdible::hash, 3, 600, 3}}) {
    auto screen = open(c.client);
    ASSERT_TRUE(screen) << rawValue(c.client);
    screen->hashDeal = {.edible = c.edible, .amount = c.amount};
    BHProfile::user()->addEdible(c.edible, c.amount + 1);
    const int64_t cash = BHProfile::user()->totalCash(), xp = BHProfile::user()->xp(), before = held(c.edible);
    screen->sellEdible();
    EXPECT_EQ(BHProfile::user()->totalCash(), cash + c.cash) << rawValue(c.client);
    EXPECT_EQ(BHProfile::user()->xp(), xp + c.xp) << rawValue(c.client);
    EXPECT_EQ(held(c.edible), before - c.amount) << rawValue(c.client);
    app.advance(3);
    // The sale counts for the best client as any other: logged, stored and the name chosen again.
    const auto log = plat::Defaults::standard().getString("kBestCustomersArray").value_or("");
    EXPECT_TRUE(log.ends_with(std::string(rawValue(c.client)) + ":" + std::to_string(c.cash))) << log;
  }
  EXPECT_EQ(BHProfile::user()->bestClientContainer->bestClientName, rawValue(BHClient::RuskDelano)) << "1,300 to 600";
}

TEST_F(BHHashClientViewControllerTest, AJointAndAGoldJointRaiseTheAmountByOneInAll) {
  BHProfile::user()->addValues({.weed = 10, .silent = true});
  BHProfile::user()->addEdible(BHEdible::goldblunt, 1);
  auto screen = open(BHClient::RuskDelano);
  ASSERT_TRUE(screen);
  const int64_t amount = screen->hashDeal.amount;
  screen->jointAction();
  screen->goldJointAction();
  EXPECT_EQ(screen->hashDeal.amount, amount + 1);
  EXPECT_TRUE(screen->jointButton->isHidden());
  EXPECT_TRUE(screen->goldJointButton->isHidden());
}

TEST_F(BHHashClientViewControllerTest, TheBasementsOwnCastShowsNoJointButtons) {
  BHProfile::user()->addEdible(BHEdible::goldblunt, 1);
  auto screen = open(BHClient::Dean);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->jointButton->isHidden());
  EXPECT_TRUE(screen->goldJointButton->isHidden());
}

TEST_F(BHHashClientViewControllerTest, AJointEarnsTheDiscountOnlyWhenItIsTheClientsBestWayToSmoke) {
  BHProfile::user()->addValues({.weed = 10, .silent = true});
  // Ian likes a joint best; the android likes a vape more.
  for (const auto& [client, discount] : {std::pair{BHClient::Ian, true}, std::pair{BHClient::Android, false}}) {
    auto screen = open(client);
    ASSERT_TRUE(screen) << rawValue(client);
    screen->badge.reset();
    screen->setClientItem(BHItemOffer{BHItem::Bong, BHLevel::Shop, 700});
    screen->itemDiscount = false;
    screen->jointAction();
    EXPECT_EQ(screen->itemDiscount, discount) << rawValue(client);
    EXPECT_EQ(screen->badge && screen->badge->text == "-25%", discount) << rawValue(client);
    screen->dismiss(false, nullptr);
    app.advance(1);
  }
}

TEST_F(BHHashClientViewControllerTest, OnAFriendsFarmTheSaleTakesThePlayersOwnHashAndScoresForThePlayer) {
  plat::Settings::shared().set("services.gamecenter.authenticated", true);
  auto screen = open(BHClient::RuskDelano);
  ASSERT_TRUE(screen);
  auto visited = BHProfile::create(profile_test::Dict{{"kGameId", "friend-7"}}, true);
  visited->addEdible(BHEdible::hash, 5);
  BHProfile::setCurrent(visited);
  BHProfile::user()->addEdible(BHEdible::hash, 2);
  screen->hashDeal = {.edible = BHEdible::hash, .amount = 2};
  const int64_t cash = BHProfile::user()->totalCash();
  screen->sellEdible();
  app.drain();
  EXPECT_EQ(held(BHEdible::hash), 0);
  EXPECT_EQ(visited->ediblesContainer->edibles.at(BHEdible::hash), 5) << "the friend keeps the hash";
  EXPECT_EQ(BHProfile::user()->totalCash(), cash + 400);
  std::optional<int64_t> score;
  plat::GameCenter::shared().loadEntries("bh2_leaderboard_dealer_of_the_week", [&](auto local, auto, auto) {
    if (local) score = local->score;
  });
  app.drain();
  EXPECT_EQ(score, 400);
  BHProfile::setCurrent(BHProfile::user());
}

}  // namespace
}  // namespace app_test
