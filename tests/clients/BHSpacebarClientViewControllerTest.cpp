// The spacebar's client screen, presented as the spacebar presents it: the order, serving it onto the bar, the
// drink, the payment with the jukebox, the guests' own piss-off, a reappearance and a picture.
#include "clients/BHSpacebarClientViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/BHSoundManager.h"
#include "clients/EdibleClientsFixture.h"
#include "support/ScreenChecks.h"

namespace clients_test {
namespace {

using E = BHEdible;

class BHSpacebarClientViewControllerTest : public EdibleClientsFixture {
 protected:
  std::shared_ptr<BHSpacebarClientViewController> openBar(BHClient client, int64_t respect = 50) {
    return open<BHSpacebarClientViewController>(BHRoom::Spacebar, client, respect);
  }
  // The drawn order is random; these tests set the one they need.
  static void order(BHSpacebarClientViewController& screen, BHSpaceOrder deal) {
    screen.spaceDeal = deal;
    screen.updateProductControls();
    screen.updateDealText();
  }
};

TEST_F(BHSpacebarClientViewControllerTest, AnOrderIsServedOntoTheBarDrunkAndPaid) {
  setEdibles({{E::goo, 4}});
  auto screen = openBar(BHClient::AlienF);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->spaceDeal);
  EXPECT_EQ(screen->spaceDeal->amount, 3) << "alien_5 orders three";
  EXPECT_TRUE(clients().spacebarServedClients.contains(BHClient::AlienF));
  order(*screen, {E::goo, 3, 3600});
  app->advance(1);
  EXPECT_EQ(screen->descriptionLabel->effectiveText().string(), "takes 3 Goo for 3600 cash");
  EXPECT_EQ(count(*screen->productStockButton), "4");
  EXPECT_FALSE(screen->sellButton->isEnabled());

  ASSERT_TRUE(app->tap("client.sell"));
  EXPECT_FALSE(screen->productIsGiven) << "nothing to pay for yet";
  ASSERT_TRUE(app->tap("spacebarclient.product"));
  EXPECT_EQ(edible(E::goo), 1);
  EXPECT_TRUE(soundAsked(BHSound::SpacebarBubble));
  ASSERT_EQ(screen->productImageViews.size(), 3u);
  ASSERT_TRUE(app->tap("spacebarclient.product"));
  EXPECT_EQ(edible(E::goo), 1) << "served once";
  app->advance(0.8);
  std::vector<double> xs;
  for (const auto& glass : screen->productImageViews) xs.push_back(glass->frame().origin.x);
  EXPECT_EQ(xs, (std::vector<double>{260, 220, 180})) << "lined up from the right on a phone";
  EXPECT_EQ(room->calls, std::vector<std::string>{"served alien_5"});
  EXPECT_FALSE(soundAsked(BHSound::GooUse));
  app->advance(1.2);
  EXPECT_TRUE(soundAsked(BHSound::GooUse)) << "the client drinks a second later";
  EXPECT_TRUE(screen->sellButton->isEnabled());

  const int64_t cash = player()->totalCash(), xp = player()->xp();
  ASSERT_TRUE(app->tap("client.sell"));
  EXPECT_EQ(player()->totalCash(), cash + 3600);
  EXPECT_EQ(player()->xp(), xp + 15);
  EXPECT_EQ(journalCount("tasks", "SellEdibleExtractToClient"), 1u);
  app->advance(3);
  EXPECT_EQ(showRooms, 1);
  EXPECT_FALSE(room->presented());
  EXPECT_TRUE(soundAsked(BHSound::SpacebarClientClose));
  EXPECT_EQ(room->calls, (std::vector<std::string>{"served alien_5", "serve alien_5"}));
  EXPECT_GT(screen->productImageViews[0]->frame().origin.x, 375) << "the glasses slid off the bar";
}

TEST_F(BHSpacebarClientViewControllerTest, TooFewUnitsShowTheMissingProductAndSpendNothing) {
  setEdibles({{E::stardust, 1}});
  auto screen = openBar(BHClient::FizzCorvo);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->spaceDeal->amount, 2) << "the plasma-gun seller orders two";
  order(*screen, {E::stardust, 2, 3200});
  ASSERT_TRUE(app->tap("spacebarclient.product"));
  app->advance(1);
  EXPECT_TRUE(soundAsked(BHSound::Fail));
  EXPECT_EQ(edible(E::stardust), 1);
  EXPECT_FALSE(screen->productIsGiven);
  auto notice = std::dynamic_pointer_cast<BHOutOfProductInfoViewController>(screen->presented());
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->edibleInfo, E::stardust);
}

TEST_F(BHSpacebarClientViewControllerTest, AReappearanceKeepsTheOrderAndItsText) {
  setEdibles({{E::jelloshot, 1}});
  auto screen = openBar(BHClient::AlienA);
  ASSERT_TRUE(screen);
  const BHSpaceOrder first = *screen->spaceDeal;
  app->advance(1);
  const std::string text = screen->descriptionLabel->effectiveText().string();
  EXPECT_NE(text, "") << "the deal text outlives the base's appearance";
  for (int visit = 0; visit < 5; ++visit) {
    screen->performSegue("ItemSegue", std::any{});
    app->advance(1);
    ASSERT_TRUE(screen->presented());
    screen->presented()->dismiss(false);
    app->advance(1);
    EXPECT_EQ(*screen->spaceDeal, first) << visit;
    EXPECT_EQ(screen->descriptionLabel->effectiveText().string(), text) << visit;
  }
}

TEST_F(BHSpacebarClientViewControllerTest, ThePlayingJukeboxMultipliesTheExperience) {
  struct Case {
    JukeboxSound track;
    E product;
    int64_t xp;
  };
  for (const Case& c : {Case{JukeboxSound::dubstep, E::goo, 15}, Case{JukeboxSound::rushmode, E::alienblunt, 30},
                        Case{JukeboxSound::trance, E::goo, 5}}) {
    setEdibles({{c.product, 1}});
    auto screen = openBar(BHClient::AlienB);
    ASSERT_TRUE(screen);
    // No track files ship: the jukebox plays a silent one of its own.
    auto& jukebox = BHSoundManager::shared().jukeboxPlayer;
    jukebox = std::make_shared<BHJukeboxPlayer>(plat::AudioClip::synthetic(std::string(rawValue(c.track)), 200));
    jukebox->sound = c.track;
    ASSERT_TRUE(jukebox->play());
    order(*screen, {c.product, 1, edibleUnitPrice(c.product)});
    ASSERT_TRUE(app->tap("spacebarclient.product"));
    app->advance(2.5);
    floatedItems.clear();
    const int64_t xp = player()->xp();
    ASSERT_TRUE(app->tap("client.sell"));
    EXPECT_EQ(player()->xp(), xp + c.xp) << rawValue(c.track);
    EXPECT_EQ(floatedItems.empty(), c.xp == 5) << rawValue(c.track) << ": extra experience labels";
    app->advance(3);
    EXPECT_FALSE(room->presented());
    jukebox.reset();
  }
}

TEST_F(BHSpacebarClientViewControllerTest, TheGuestsAreCustomersHereAndLeaveTheirOwnWay) {
  auto screen = openBar(BHClient::Lumen8, 40);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->sellButton->text(), std::optional<std::string>("SELL")) << "no hoodoo to use here";
  EXPECT_FALSE(screen->respectView->isHidden());
  const int64_t before = player()->clientRespect(BHClient::Lumen8);
  ASSERT_TRUE(app->tap("client.pissoff"));
  EXPECT_TRUE(soundAsked(BHSound::PissOff));
  EXPECT_LE(player()->clientRespect(BHClient::Lumen8), before);
  EXPECT_TRUE(room->calls.empty());
  app->advance(1.1);
  EXPECT_EQ(room->calls, std::vector<std::string>{"serve lumen_8"}) << "the room clears the door a second later";
  app->advance(1);
  EXPECT_FALSE(room->presented());
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "ClientPissOff"));
  EXPECT_TRUE(comics.empty()) << "no locker-room consequence";
  EXPECT_EQ(journalCount("tasks", "PissOffClient"), 1u);
}

TEST_F(BHSpacebarClientViewControllerTest, TheScreenAsAPicture) {
  setEdibles({{E::alienblunt, 3}});
  auto screen = openBar(BHClient::AlienF);
  ASSERT_TRUE(screen);
  order(*screen, {E::alienblunt, 3, 9000});
  ASSERT_TRUE(app->tap("spacebarclient.product"));
  app->advance(2.5);
  const auto path = std::filesystem::path(::testing::TempDir()) / "spacebar-client.png";
  ASSERT_TRUE(app->renderPng(path, 2).ok());
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});
  EXPECT_EQ(testing_support::blankControls(screen->view()), std::vector<std::string>{});
}

}  // namespace
}  // namespace clients_test
