// The RV's client screen, presented as the RV presents it: the wish list by respect, cart taps from the working
// copy of the stock, the edible sale, the spa of "olivia", the hint, a reappearance and pictures.
#include "clients/BHRVClientViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "clients/EdibleClientsFixture.h"
#include "profile/containers/BHTasksContainer.h"
#include "support/ScreenChecks.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace clients_test {
namespace {

using E = BHEdible;

class BHRVClientViewControllerTest : public EdibleClientsFixture {
 protected:
  std::shared_ptr<BHRVClientViewController> openRV(BHClient client, int64_t respect) {
    return open<BHRVClientViewController>(BHRoom::RV, client, respect);
  }
  // The wish list the screen should have drawn is random; these tests set one of their own.
  static void want(BHRVClientViewController& screen, BHWishList list) {
    screen.cart = BHShoppingCart(std::move(list), BHProfile::current()->ediblesContainer->edibles);
    screen.updateScreen();
  }
  static std::vector<std::string> titles(const BHRVClientViewController& screen) {
    std::vector<std::string> shown;
    for (const auto& button : screen.edibleButtons)
      if (!button->isHidden()) shown.push_back(std::string(key(*button->edible)) + " " + count(*button));
    return shown;
  }
};

TEST_F(BHRVClientViewControllerTest, AServedClientGetsItsFullCartAndPaysForIt) {
  setEdibles({{E::blunt, 3}, {E::rosin, 2}});
  auto screen = openRV(BHClient::Mary, 60);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(clients().rvServedClients.contains(BHClient::Mary));
  EXPECT_FALSE(screen->wasServedInRV);
  EXPECT_EQ(screen->cart.wanted().size(), 3u) << "respect 60";
  ASSERT_TRUE(screen->phrase);

  want(*screen, {{E::blunt, E::blunt, E::rosin}, 2700});
  EXPECT_EQ(titles(*screen), (std::vector<std::string>{"blunt 3", "rosin 2"}));
  EXPECT_TRUE(screen->edibleButtons[2]->isHidden());
  EXPECT_EQ(screen->ediblesScrollView->frame().size.width, 3 * 46);
  EXPECT_TRUE(screen->sellButton->isEnabled());
  EXPECT_FALSE(screen->cashLabel->isHidden());
  EXPECT_TRUE(screen->noRespectLabel->isHidden());
  EXPECT_EQ(screen->cashLabel->effectiveText().string(), "for 2700 cash");

  // Selling an incomplete cart only tells what is missing.
  ASSERT_TRUE(app->tap("rvclient.edible.0"));
  ASSERT_TRUE(app->tap("client.sell"));
  EXPECT_TRUE(soundAsked(BHSound::Fail));
  auto* alert = app->find(BHAlertView::kAlertId);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(screen->cart.filled(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(edible(E::blunt), 3) << "units stay in the stock until the sale";
  static_cast<BHAlertView*>(alert)->dismiss();
  app->advance(1);

  const int64_t cash = player()->totalCash(), xp = player()->xp();
  ASSERT_TRUE(app->tap("rvclient.edible.0"));
  ASSERT_TRUE(app->tap("rvclient.edible.1"));
  EXPECT_TRUE(screen->cart.isComplete());
  EXPECT_TRUE(screen->clientImageView->highlighted()) << "the after-purchase face";
  EXPECT_TRUE(player()->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::RVClientAction));
  plat::Journal::shared().clear();
  ASSERT_TRUE(app->tap("client.sell"));
  EXPECT_EQ(edible(E::blunt), 1);
  EXPECT_EQ(edible(E::rosin), 1);
  EXPECT_EQ(player()->totalCash(), cash + 2700);
  EXPECT_EQ(player()->xp(), xp + 7) << "three edibles and four";
  EXPECT_EQ(journalCount("tasks", "SellEdibleExtractToClient"), 3u);
  ASSERT_FALSE(floated.empty());
  EXPECT_EQ(floated.back().cash, 2700);
  app->advance(3);
  EXPECT_EQ(showRooms, 1);
  EXPECT_FALSE(room->presented());
  EXPECT_TRUE(BHRVClientsManager::shared().clientsTimer) << "the RV's queue runs again";
}

TEST_F(BHRVClientViewControllerTest, TapsTakeUnitsFromTheWorkingCopyOnly) {
  struct Case {
    const char* what;
    int64_t blunts;
    std::vector<std::string> afterTaps;  // the blunt button's count after each of three taps
    std::vector<bool> filled;
    bool notice;
  };
  const Case cases[] = {{"three in stock", 3, {"2", "1", "1"}, {true, true}, false},
                        {"one in stock", 1, {"0", "0", "0"}, {true, false}, true}};
  for (const Case& c : cases) {
    setEdibles({{E::blunt, c.blunts}});
    auto screen = openRV(BHClient::Mike, 40);
    ASSERT_TRUE(screen) << c.what;
    want(*screen, {{E::blunt, E::blunt}, 1500});
    std::vector<std::string> counts;
    for (int tap = 0; tap < 3; ++tap) {
      ASSERT_TRUE(app->tap("rvclient.edible.0")) << c.what;
      counts.push_back(count(*screen->edibleButtons[0]));
    }
    EXPECT_EQ(counts, c.afterTaps) << c.what;
    EXPECT_EQ(screen->cart.filled(), c.filled) << c.what;
    EXPECT_EQ(edible(E::blunt), c.blunts) << c.what;
    app->advance(1);
    auto notice = std::dynamic_pointer_cast<BHOutOfProductInfoViewController>(screen->presented());
    EXPECT_EQ(notice != nullptr, c.notice) << c.what;
    if (notice) {
      EXPECT_EQ(notice->edibleInfo, E::blunt);
      notice->dismiss(false);
      app->advance(1);
      EXPECT_EQ(screen->cart.filled(), c.filled) << c.what << ": the cart stays under the notice";
    }
    closeAndSettle(*screen);
  }
}

TEST_F(BHRVClientViewControllerTest, AReappearanceKeepsTheListAndItsCart) {
  setEdibles({{E::blunt, 5}});
  auto screen = openRV(BHClient::Mike, 80);
  ASSERT_TRUE(screen);
  want(*screen, {{E::blunt, E::blunt, E::blunt, E::blunt}, 3000});
  ASSERT_TRUE(app->tap("rvclient.edible.0"));
  screen->performSegue("BankSegue", std::any{});
  app->advance(1);
  ASSERT_TRUE(screen->presented());
  screen->presented()->dismiss(false);
  app->advance(1);
  EXPECT_EQ(screen->cart.wanted(), (std::vector<E>{E::blunt, E::blunt, E::blunt, E::blunt}));
  EXPECT_EQ(screen->cart.filled(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(count(*screen->edibleButtons[0]), "4");
}

TEST_F(BHRVClientViewControllerTest, AShorterListHidesTheButtonsOfTheLongerOne) {
  setEdibles({{E::blunt, 2}, {E::rosin, 2}, {E::wax, 2}});
  auto screen = openRV(BHClient::Mary, 80);
  ASSERT_TRUE(screen);
  want(*screen, {{E::blunt, E::rosin, E::wax}, 3950});
  want(*screen, {{E::rosin}, 1200});
  EXPECT_EQ(titles(*screen), std::vector<std::string>{"rosin 2"});
  EXPECT_TRUE(screen->cartSlots[1]->isHidden());
}

TEST_F(BHRVClientViewControllerTest, WithoutRespectTheClientTakesNothing) {
  auto screen = openRV(BHClient::Mary, 0);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->cart.wanted().empty());
  EXPECT_FALSE(screen->sellButton->isEnabled());
  EXPECT_TRUE(screen->ediblesScrollView->isHidden());
  EXPECT_FALSE(screen->noRespectLabel->isHidden());
  EXPECT_EQ(screen->noRespectLabel->effectiveText().string(), "takes NOTHING because of NO respect");
  closeAndSettle(*screen);
  auto wants = openRV(BHClient::Charlotte, 0);
  ASSERT_TRUE(wants);
  EXPECT_EQ(wants->cart.wanted().size(), 1u) << "charlotte always wants one";
}

TEST_F(BHRVClientViewControllerTest, TheSpaTakesTheVoucherOrCashOrOpensTheBank) {
  struct Case {
    const char* what;
    BHLevel level;
    bool voucher;
    int64_t cash, paid;
    bool bank;
  };
  const Case cases[] = {{"the voucher", BHLevel::Fractal, true, 0, 0, false},
                        {"at Tutorial for nothing", BHLevel::Tutorial, false, 0, 0, false},
                        {"raw level 40", *fromRaw<BHLevel>(40), false, 20000, 12000, false},
                        {"too little cash", *fromRaw<BHLevel>(40), false, 11999, 0, true}};
  for (const Case& c : cases) {
    auto me = player();
    me->setLevel(c.level);
    me->addCash(c.cash - me->totalCash());
    if (c.voucher) me->addItem(BHItem::SpaVoucher);
    std::vector<std::string> tutorial;
    auto screen = openRV(BHClient::Olivia, 50);
    ASSERT_TRUE(screen) << c.what;
    EXPECT_TRUE(screen->respectView->isHidden()) << c.what;
    EXPECT_TRUE(screen->ediblesScrollView->isHidden()) << c.what;
    EXPECT_EQ(screen->noRespectLabel->effectiveText().string(), "pay " + std::to_string(spaPrice(c.level)) + " cash")
        << c.what;
    screen->sell();
    app->advance(3);
    EXPECT_EQ(me->totalCash(), c.cash - c.paid) << c.what;
    EXPECT_FALSE(me->items().contains(BHItem::SpaVoucher)) << c.what;
    if (c.bank) {
      auto bank = screen->presented();
      EXPECT_EQ(bank ? bank->sceneId() : "", "Bank") << c.what << ": the cash bank opens over the spa";
      screen->presented()->dismiss(false);
      app->advance(1);
      closeAndSettle(*screen);
    } else {
      EXPECT_FALSE(room->presented()) << c.what;
    }
    EXPECT_EQ(plat::Journal::shared().has("tutorial", "SpaVoucherUsed"), c.voucher) << c.what;
    plat::Journal::shared().clear();
  }
}

TEST_F(BHRVClientViewControllerTest, TheHintShowsOnEarlyLevelsUntilTheFirstTap) {
  setEdibles({{E::blunt, 1}});
  player()->setLevel(BHLevel::grinder);
  auto screen = openRV(BHClient::Mike, 20);
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->tutorialView->isHidden());
  ASSERT_TRUE(app->tap(screen->edibleButtons[0]->accessibilityId()));
  app->advance(1);
  EXPECT_TRUE(screen->tutorialView->isHidden());
  closeAndSettle(*screen);
  auto again = openRV(BHClient::Mike, 20);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->tutorialView->isHidden()) << "the hint's task is done";
  EXPECT_TRUE(again->wasServedInRV);
}

TEST_F(BHRVClientViewControllerTest, TheScreenAsAPicture) {
  setEdibles({{E::blunt, 3}, {E::rosin, 1}});
  player()->addItem(BHItem::SpaVoucher);
  for (auto [client, respect] : {std::pair{BHClient::Mary, 90}, {BHClient::Olivia, 40}, {BHClient::Nancy, 0}}) {
    auto screen = openRV(client, respect);
    ASSERT_TRUE(screen);
    if (client == BHClient::Mary) {
      want(*screen, {{E::blunt, E::blunt, E::rosin, E::blunt}, 3450});
      ASSERT_TRUE(app->tap("rvclient.edible.0"));
    }
    app->advance(1);
    const auto path =
        std::filesystem::path(::testing::TempDir()) / ("rv-client-" + std::string(rawValue(client)) + ".png");
    ASSERT_TRUE(app->renderPng(path, 2).ok());
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{}) << rawValue(client);
    EXPECT_EQ(testing_support::blankControls(screen->view()), std::vector<std::string>{}) << rawValue(client);
    closeAndSettle(*screen);
  }
}

}  // namespace
}  // namespace clients_test
