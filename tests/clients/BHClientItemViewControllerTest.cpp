// The item card opened from a weed-room client: what it charges, what each item does, the banks when the money
// is short, what the client screen does after the purchase, and the card as a picture; then the gifts and
// promotions the client screen's item button hands out.
#include "app/BHShowRoom.h"
#include "clients/BHClientItemViewController.h"
#include "progression/BHShowComics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/BHStoryboards.h"
#include "clients/BHClientOffers.h"
#include "clients/BHWeedClientViewController.h"
#include "devices/BHRack.h"
#include "liveops/BHAdsParameters.h"
#include "minigames/BHWeedOfFortune.h"
#include "plants/BHBasementWeed.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "platform/services/System.h"
#include "profile/BHModelEffects.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "progression/BHComicsViewController.h"
#include "rooms_home/RoomsFixture.h"
#include "support/ScreenChecks.h"
#include "support/ScriptedNetwork.h"

namespace rooms_test {
namespace {

class BHClientItemViewControllerTest : public RoomsFixture {
 protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    auto plain = [](std::string id) {
      return plat::SceneTemplate(id, [] { return std::make_shared<plat::ViewController>(); });
    };
    plat::Storyboard::define(
        "Rooms", {plat::SceneTemplate(
                      "TestRoom", [] { return std::make_shared<TestRoom>(); },
                      {plat::SegueTemplate("PlantsSegue", plat::SegueKind::Embed, "Plants").inContainer("room.plants"),
                       plat::SegueTemplate("ClientSegue", plat::SegueKind::Present, "Client")}),
                  plat::SceneTemplate("Root", [] { return std::make_shared<RootScreen>(); }),
                  plat::SceneTemplate("Plants", [] { return std::make_shared<BHWeedViewController>(); }),
                  plat::SceneTemplate("Client", [] { return std::make_shared<BHWeedClientViewController>(); },
                                      {plat::SegueTemplate("ItemSegue", plat::SegueKind::Present, "Item"),
                                       plat::SegueTemplate("ComicsSegue", plat::SegueKind::Present, "Comics"),
                                       plat::SegueTemplate("WarpSegue", plat::SegueKind::Present, "Warp")}),
                  plat::SceneTemplate("Item", [] { return std::make_shared<BHClientItemViewController>(); },
                                      {plat::SegueTemplate("BankSegue", plat::SegueKind::Present, "Bank"),
                                       plat::SegueTemplate("CoinBankSegue", plat::SegueKind::Present, "CoinBank")}),
                  plat::SceneTemplate("Comics", [] { return std::make_shared<BHComicsViewController>(); }),
                  plain("Bank"), plain("CoinBank"), plain("Warp")});
    modelEffects()
        .publisher()
        .sink([this](const BHModelEffect& effect) {
          if (auto* values = std::get_if<model_effect::AnimateValues>(&effect)) floated.push_back(*values);
        })
        .storeIn(effects_);
    showRoomSubject()
        .publisher()
        .sink([this](const BHNotificationShowRoom&) { events.push_back("BHNotificationShowRoom"); })
        .storeIn(effects_);
    showComicsSubject()
        .publisher()
        .sink([this](const BHNotificationShowComics& comic) {
          events.push_back("BHNotificationShowComics " + std::string(rawValue(comic.name)));
        })
        .storeIn(effects_);
    BHProfile::user()->setLevel(BHLevel::Hero);
  }
  void TearDown() override {
    effects_.cancelAll();
    RoomsFixture::TearDown();
  }

  // The client's screen with the offer on its button, and the card the button opened.
  std::shared_ptr<BHClientItemViewController> openCard(BHClient who, BHItemOffer offer) {
    BHProfile::user()->clientsContainer->setWeedClient(who, 0);
    if (!room) showRoom();
    app->advance(0.6);
    room->openClient(who);
    app->advance(1);
    client = std::dynamic_pointer_cast<BHWeedClientViewController>(room->presented());
    if (!client) return nullptr;
    client->isBonusAdSpin = client->isPoromoItem = client->isPromo = false;
    client->setClientItem(offer);
    // What the item button does (a long phrase's bubble may lie over the button).
    client->openItemOffer();
    app->advance(1);
    auto card = std::dynamic_pointer_cast<BHClientItemViewController>(client->presented());
    EXPECT_TRUE(card);
    return card;
  }
  static std::vector<plat::Value::Dict> analytics(std::string_view name) {
    std::vector<plat::Value::Dict> found;
    for (const auto& entry : plat::Journal::shared().entries("analytics"))
      if (entry.name == name) found.push_back(entry.args);
    return found;
  }

  std::shared_ptr<BHWeedClientViewController> client;
  std::vector<std::string> events;
  std::vector<model_effect::AnimateValues> floated;

 private:
  plat::CancellableSet effects_;
};

TEST_F(BHClientItemViewControllerTest, CashEqualToThePriceBuysAndOneLessOpensTheBank) {
  auto me = BHProfile::user();
  me->setFreeCash(29999);
  me->setSavedCash(0);
  auto card = openCard(BHClient::RickyBarrel, {BHItem::Cutters, BHLevel::Cutters, 30000});
  ASSERT_TRUE(card);
  EXPECT_EQ(card->delegate.lock().get(), static_cast<BHClientItemViewControllerDelegate*>(client.get()));
  ASSERT_TRUE(app->tap("item.buy"));
  app->advance(1);
  ASSERT_TRUE(card->presented());
  EXPECT_EQ(card->presented()->sceneId(), "Bank");
  EXPECT_FALSE(me->items().contains(BHItem::Cutters));
  EXPECT_EQ(me->totalCash(), 29999);
  card->presented()->dismiss(false);
  app->advance(1);

  me->setFreeCash(10000);
  me->setSavedCash(20000);
  plat::Journal::shared().clear();
  ASSERT_TRUE(app->tap("item.buy"));
  EXPECT_TRUE(me->items().contains(BHItem::Cutters));
  EXPECT_EQ(me->freeCash(), 0) << "free cash first";
  EXPECT_EQ(me->savedCash(), 0) << "the saved cash completes the price";
  const auto unlocks = analytics("unlockBackyard");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].at("userScore"), plat::Value(int64_t{30000})) << "read before the price is taken";
  EXPECT_TRUE(unlocks[0].contains("thumbUserDaysInGame"));
  EXPECT_TRUE(plat::Journal::shared().has("tasks", "BuyClientItem"));
  EXPECT_TRUE(client->itemBought);
  EXPECT_TRUE(client->itemButton->isHidden());
  ASSERT_FALSE(floated.empty());
  EXPECT_EQ(floated.back().cash, -30000);
  app->advance(2);
  EXPECT_FALSE(room->presented()) << "the client screen closed after the card";
  EXPECT_EQ(events, (std::vector<std::string>{"BHNotificationShowRoom", "BHNotificationShowRoom",
                                              "BHNotificationShowComics open_backyard"}));
}

TEST_F(BHClientItemViewControllerTest, WhatTheClientScreenShowsAfterThePurchase) {
  struct Case {
    BHItemOffer offer;
    std::string presented;
  };
  auto me = BHProfile::user();
  for (const Case& c :
       {Case{{BHItem::Key, BHLevel::Locker, 10000}, "Comics"}, Case{{BHItem::Warp, BHLevel::Tutorial, 0}, "Warp"}}) {
    me->setFreeCash(20000);
    auto card = openCard(c.offer.item == BHItem::Key ? BHClient::Dean : BHClient::AlienA, c.offer);
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->buyForCashButton->isHidden()) << rawValue(c.offer.item);
    ASSERT_TRUE(app->tap("item.buy"));
    app->advance(1.5);
    ASSERT_TRUE(client->presented()) << rawValue(c.offer.item);
    EXPECT_EQ(client->presented()->sceneId(), c.presented);
    EXPECT_EQ(me->totalCash(), 20000 - c.offer.price);
    if (c.offer.item == BHItem::Key) {
      auto comics = std::dynamic_pointer_cast<BHComicsViewController>(client->presented());
      ASSERT_TRUE(comics && comics->comics);
      EXPECT_EQ(comics->comics->name, BHComicsName::OpenRoom);
    }
    client->presented()->dismiss(false);
    client->dismiss(true);
    app->advance(1);
  }
}

TEST_F(BHClientItemViewControllerTest, EachItemTakesEffect) {
  auto me = BHProfile::user();
  me->setFreeCash(1000000);

  auto card = openCard(BHClient::MrWhitman, {BHItem::Books, BHLevel::Friends, 1000});
  ASSERT_TRUE(card);
  const int64_t xp = me->xp();
  ASSERT_TRUE(app->tap("item.buy"));
  ASSERT_FALSE(floated.empty());
  EXPECT_GE(floated.back().xp, 10);
  EXPECT_LE(floated.back().xp, 50);
  EXPECT_EQ(me->xp(), xp + floated.back().xp) << "the float shows the gain";
  client->dismiss(true);
  app->advance(2);

  me->setHigh(90);
  card = openCard(BHClient::Lucy, {BHItem::Pills, BHLevel::High, 250});
  ASSERT_TRUE(card);
  ASSERT_TRUE(app->tap("item.buy"));
  EXPECT_EQ(me->high(), 100) << "15 more, capped";
  client->dismiss(true);
  app->advance(2);

  me->addClientRespect(90 - me->clientRespect(BHClient::AlienA), BHClient::AlienA);
  card = openCard(BHClient::AlienE, {BHItem::Translator, BHLevel::Translator, 10000});
  ASSERT_TRUE(card);
  me->addItem(BHItem::Key);
  card->configureButtons();
  ASSERT_TRUE(app->tap("item.buy"));
  EXPECT_EQ(me->clientRespect(BHClient::DeanAlien), 75) << "raised from its default of 25";
  EXPECT_EQ(me->clientRespect(BHClient::AlienA), 90) << "a higher respect stays";
  for (BHClient alien : translatorClients()) EXPECT_TRUE(me->clientsContainer->servedClients.contains(alien));
  client->dismiss(true);
  app->advance(2);

  auto& queue = BHWeedClientsManager::shared().nextClient;
  queue.clear();
  me->addItem(BHItem::Cutters);
  card = openCard(BHClient::HazeCrew, {BHItem::Android, BHLevel::Android, 10000});
  ASSERT_TRUE(card);
  queue.clear();
  ASSERT_TRUE(app->tap("item.buy"));
  EXPECT_EQ(queue, std::vector<BHClient>{BHClient::Android}) << "an empty queue gets the android at its head";
  EXPECT_TRUE(me->items().contains(BHItem::Android));
  client->dismiss(true);
  app->advance(2);

  // The barrow carries one box out of the locker room, with one sound of it.
  const auto boxes = [&] {
    size_t left = 0;
    for (const auto& pot : me->alienWeedContainer->alienWeedPots) left += pot->garbageBoxes.size();
    return left;
  };
  const size_t before = boxes();
  card = openCard(BHClient::Jose, {BHItem::Barrow, BHLevel::Locker, 1000});
  ASSERT_TRUE(card);
  plat::Journal::shared().clear();
  ASSERT_TRUE(app->tap("item.buy"));
  EXPECT_EQ(boxes(), before - 1);
  EXPECT_EQ(std::ranges::count_if(plat::Journal::shared().entries("sound"),
                                  [](const auto& e) {
                                    return e.args.contains("sound") &&
                                           e.args.at("sound") == plat::Value("clear_away_box");
                                  }),
            1);
  client->dismiss(true);
  app->advance(2);
}

TEST_F(BHClientItemViewControllerTest, AMinerNeedsAFreeSlotOnARack) {
  auto me = BHProfile::user();
  me->setFreeCash(100000);
  auto& racks = me->racksContainer->racks;
  racks.clear();
  racks.push_back(std::make_shared<BHRack>(RackType::right));
  racks.back()->minersCount = 3;
  auto card = openCard(BHClient::Bob, {BHItem::Miner, BHLevel::Shop, 1000});
  ASSERT_TRUE(card);
  ASSERT_TRUE(app->tap("item.buy"));
  app->advance(1);
  EXPECT_EQ(me->totalCash(), 100000) << "nowhere to put it: nothing is bought";
  EXPECT_FALSE(client->presented()) << "the card closes";
  EXPECT_FALSE(client->itemBought);
}

TEST_F(BHClientItemViewControllerTest, ANeonLampSellsForCoins) {
  auto me = BHProfile::user();
  auto& pots = me->basementWeedPots();
  ASSERT_GE(pots.size(), 6u);
  for (size_t i = 0; i < 5; ++i) pots[i]->bought = true;
  me->setCoins(52);
  auto card = openCard(BHClient::Bob, {BHItem::NeonLamp, BHLevel::Shop, 1000});
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->buyForCashButton->isHidden());
  EXPECT_FALSE(card->buyForCoinButton->isHidden());
  EXPECT_EQ(card->buyForCoinButton->text(), "53");
  ASSERT_TRUE(app->tap("item.buy.coins"));
  app->advance(1);
  ASSERT_TRUE(card->presented());
  EXPECT_EQ(card->presented()->sceneId(), "CoinBank");
  card->presented()->dismiss(false);
  app->advance(1);
  me->setCoins(53);
  ASSERT_TRUE(app->tap("item.buy.coins"));
  EXPECT_EQ(me->coins(), 0);
  EXPECT_TRUE(pots[5]->bought) << "the next slot is bought";
  EXPECT_FALSE(client->itemBought) << "the client screen hears of no coin purchase";
  app->advance(1);
  EXPECT_FALSE(client->presented());
}

TEST_F(BHClientItemViewControllerTest, TheCardAsAPicture) {
  auto me = BHProfile::user();
  me->setFreeCash(100);
  for (BHItemOffer offer :
       {BHItemOffer{BHItem::Bong, BHLevel::Gangbangers, 7000}, BHItemOffer{BHItem::Ball, BHLevel::Vape, 5000}}) {
    auto card = openCard(BHClient::Bob, offer);
    ASSERT_TRUE(card);
    card->client = BHClient::Bob;
    card->showClientFigure();
    app->advance(1);
    const auto path =
        std::filesystem::path(::testing::TempDir()) / ("item-card-" + std::string(rawValue(offer.item)) + ".png");
    ASSERT_TRUE(app->renderPng(path, 2).ok());
    EXPECT_EQ(testing_support::clippedTexts(card->view()), std::vector<std::string>{}) << rawValue(offer.item);
    EXPECT_EQ(testing_support::blankControls(card->view()), std::vector<std::string>{}) << rawValue(offer.item);
    card->dismiss(false);
    client->dismiss(true);
    app->advance(1);
  }
}

}  // namespace
}  // namespace rooms_test

namespace rooms_test {
namespace {

class BHClientPromotionsTest : public BHClientItemViewControllerTest {
 protected:
  std::shared_ptr<BHWeedClientViewController> openClient(BHClient who) {
    BHProfile::user()->clientsContainer->setWeedClient(who, 0);
    if (!room) showRoom();
    app->advance(0.6);
    room->openClient(who);
    app->advance(1);
    return std::dynamic_pointer_cast<BHWeedClientViewController>(room->presented());
  }
  static bool opened(std::string_view url) {
    for (const auto& entry : plat::Journal::shared().entries("url")) {
      const auto it = entry.args.find("url");
      if (entry.name == "open" && it != entry.args.end() && it->second == plat::Value(std::string(url))) return true;
    }
    return false;
  }
};

TEST_F(BHClientPromotionsTest, CupidonsGiftIsNotedAndItsButtonGoes) {
  auto screen = openClient(BHClient::Cupidon);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->clientItem);
  EXPECT_EQ(screen->clientItem->item, BHItem::FreeGift);
  EXPECT_TRUE(screen->isBonusAdSpin);
  screen->openItemOffer();
  EXPECT_TRUE(plat::Defaults::standard().getBool("CupidPriseRecieved"));
  EXPECT_TRUE(screen->adShown);
  EXPECT_TRUE(screen->itemButton->isHidden());
}

TEST_F(BHClientPromotionsTest, APromotedAppOpensOnlyOverHttpsAndIsRecorded) {
  auto me = BHProfile::user();
  me->addItem(BHItem::Turntable);
  BHAdsParameters::shared().visibility.marrowby = true;
  auto screen = openClient(BHClient::Ian);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->isPoromoItem);
  EXPECT_EQ(screen->clientItem->item, BHItem::Marrowby);
  const auto impressions = analytics("appButtonImpression");
  ASSERT_FALSE(impressions.empty());
  EXPECT_EQ(impressions.back().at("characterName"), plat::Value(std::string("ian")));
  EXPECT_EQ(impressions.back().at("thumbAdvID"), plat::Value(plat::Tracking::advertisingId()));
  EXPECT_EQ(plat::Tracking::advertisingId().find_first_not_of("0-"), std::string::npos)
      << "zeros until the player agrees to tracking";

  plat::Settings::shared().set("promoApps.marrowby_app.storeUrl", plat::Value(std::string("file:///etc/passwd")));
  screen->openItemOffer();
  app->advance(1);
  EXPECT_FALSE(me->items().contains(BHItem::Marrowby)) << "nothing opens, nothing is added";
  EXPECT_TRUE(analytics("specialCharItem").empty());

  plat::Settings::shared().set("promoApps.marrowby_app.storeUrl", plat::Value(std::string("https://apps.test/m")));
  screen->openItemOffer();
  EXPECT_TRUE(opened("https://apps.test/m"));
  EXPECT_TRUE(me->items().contains(BHItem::Marrowby));
  EXPECT_EQ(analytics("specialCharItem").size(), 1u);
  EXPECT_FALSE(screen->adShown) << "the information waits 0.2 s";
  app->advance(0.3);
  EXPECT_TRUE(screen->adShown);
  EXPECT_TRUE(screen->itemButton->isHidden());
}

TEST_F(BHClientPromotionsTest, TheRemotePromotionShowsItsButtonOnlyWithItsDownloadedPicture) {
  auto network = testing_support::scriptNetwork();
  network->respond("https://promo.test/p.png", testing_support::pictureReply(80, 60));
  network->respond("https://promo.test/broken.png", plat::HttpResponse{.status = 200, .body = "no picture"});
  auto& live = BHAdsParameters::shared();
  live.appButtonText = "Play the brand new game";
  live.appButtonUrl = "https://promo.test/go";
  live.appButtonFreq = 100;
  BHWeedOfFortune::shared().state = BHWeedOfFortuneState::megaSpins;  // no gift or bonus spin takes the button
  for (const char* picture : {"http://promo.test/p.png", "https://promo.test/broken.png",
                              "https://promo.test/missing.png", "https://promo.test/p.png"}) {
    live.appButtonImage = picture;
    auto screen = openClient(BHClient::Pebble77);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->isPromo) << picture;
    EXPECT_EQ(screen->clientItem->item, BHItem::RemotePromoItem);
    app->advance(1);
    const bool shows = std::string_view(picture) == "https://promo.test/p.png";
    EXPECT_EQ(screen->itemButton->isHidden(), !shows) << picture;
    if (shows) {
      ASSERT_TRUE(screen->itemButton->buttonImage());
      EXPECT_EQ(screen->itemButton->buttonImage()->pixelWidth(), 80) << "the downloaded picture";
      EXPECT_EQ(screen->itemButton->text(), "Play the brand\nnew game ");
      screen->openItemOffer();
      EXPECT_TRUE(opened("https://promo.test/go"));
      EXPECT_TRUE(BHProfile::user()->items().contains(BHItem::RemotePromoItem));
    }
    screen->dismiss(true);
    app->advance(1);
  }
  for (const auto& request : network->requests()) {
    EXPECT_EQ(request.url.scheme, "https") << "plain http never leaves";
  }
}

}  // namespace
}  // namespace rooms_test
