// The locker room's client screen, presented as the locker room presents it: a client from the locker queue,
// smokes for alien weed with their swirl and stoned pictures, the alien-weed sale, alien lettering, the plasma
// gun and the close that refreshes the queue.
#include "app/BHShowRoom.h"
#include "clients/BHLockerClientViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/BHConfig.h"
#include "catalogue/BHSound.h"
#include "clients/BHLockerClientsManager.h"
#include "platform/view/Animation.h"
#include "platform/view/Layer.h"
#include "profile/BHModelEffects.h"
#include "rooms_home/RoomsFixture.h"
#include "support/ScreenChecks.h"
#include "ui/BHAlertView.h"

namespace rooms_test {
namespace {

// The locker room as far as its clients go: it serves from the locker queue.
class TestLockerRoom : public TestRoom {
 public:
  RoomClients clientsManager() const override { return clientsOf(BHLockerClientsManager::shared()); }
};

class BHLockerClientViewControllerTest : public RoomsFixture {
 protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    plat::Storyboard::define(
        "Rooms", {plat::SceneTemplate(
                      "TestRoom", [] { return std::make_shared<TestLockerRoom>(); },
                      {plat::SegueTemplate("PlantsSegue", plat::SegueKind::Embed, "Plants").inContainer("room.plants"),
                       plat::SegueTemplate("ClientSegue", plat::SegueKind::Present, "Client")}),
                  plat::SceneTemplate("Root", [] { return std::make_shared<RootScreen>(); }),
                  plat::SceneTemplate("Plants", [] { return std::make_shared<BHWeedViewController>(); }),
                  plat::SceneTemplate("Client", [] { return std::make_shared<BHLockerClientViewController>(); })});
    modelEffects()
        .publisher()
        .sink([this](const BHModelEffect& effect) {
          if (auto* values = std::get_if<model_effect::AnimateValues>(&effect)) floated.push_back(*values);
          if (auto* items = std::get_if<model_effect::AnimateItems>(&effect)) floatedItems.push_back(*items);
        })
        .storeIn(effects_);
    showRoomObserver_ = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomsShown; });
    auto me = BHProfile::user();
    me->setLevel(BHLevel::High);
    me->setCurrentRoom(BHRoom::Locker, false, std::nullopt);
  }
  void TearDown() override {
    showRoomObserver_.cancel();
    effects_.cancelAll();
    RoomsFixture::TearDown();
  }

  // The client waits at the locker door, the room serves it and its screen has appeared.
  std::shared_ptr<BHLockerClientViewController> open(BHClient client, int64_t respect = 50) {
    auto me = BHProfile::user();
    me->addClientRespect(respect - me->clientRespect(client), client);
    me->clientsContainer->setLockerClient(client, 0);
    if (!room) showRoom();
    app->advance(0.6);
    room->openClient(client);
    app->advance(1);
    auto screen = std::dynamic_pointer_cast<BHLockerClientViewController>(room->presented());
    EXPECT_TRUE(screen) << rawValue(client);
    return screen;
  }
  // The player's alien weed and smoking devices.
  static void provide(int64_t alienWeed, std::initializer_list<BHItem> items) {
    BHProfile::user()->setFreeAlienWeed(alienWeed);
    for (BHItem item : items) BHProfile::user()->addItem(item);
  }
  void close(const std::shared_ptr<BHLockerClientViewController>& screen) {
    screen->dismiss(true);
    app->advance(1);
  }
  static size_t soundCount(BHSound sound) {
    size_t count = 0;
    for (const auto& entry : plat::Journal::shared().entries("sound")) {
      auto named = entry.args.find("sound");
      const bool match =
          entry.name == name(sound) || (named != entry.args.end() && named->second.getIf<std::string>() &&
                                        named->second.getIf<std::string>()->find(name(sound)) != std::string::npos);
      count += match ? 1 : 0;
    }
    return count;
  }
  static void clearJournal() { plat::Journal::shared().clear(); }

  std::vector<model_effect::AnimateValues> floated;
  std::vector<model_effect::AnimateItems> floatedItems;
  int roomsShown = 0;

 private:
  plat::CancellableSet effects_;
  plat::Cancellable showRoomObserver_;
};

TEST_F(BHLockerClientViewControllerTest, AClientFromTheLockerQueueSmokesBuysAlienWeedAndLeavesOnce) {
  auto me = BHProfile::user();
  me->setFreeAlienWeed(20);
  auto screen = open(BHClient::AlienB);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->isAlienWeed);
  EXPECT_TRUE(me->clientsContainer->lockerClients.empty()) << "served from the locker door";
  EXPECT_FALSE(screen->pipeButton->isHidden());
  EXPECT_TRUE(screen->dabShotButton->isHidden()) << "no dab rig";
  EXPECT_TRUE(screen->alienVapeButton->isHidden()) << "no alien vaporizer";

  ASSERT_TRUE(app->tap("lockerclient.pipe"));
  EXPECT_EQ(me->totalAlienWeed(), 19);
  EXPECT_EQ(me->clientRespect(BHClient::AlienB), 60);
  EXPECT_TRUE(screen->pipeButton->isHidden());
  EXPECT_EQ(soundCount(BHSound::AlienPipe), 1u);
  app->advance(7);
  EXPECT_TRUE(screen->pipeButton->isHidden()) << "once a visit";

  const BHDealAmounts deal = screen->dealAmounts();
  ASSERT_GT(deal.amount, 0);
  ASSERT_TRUE(screen->descriptionLabel->attributedText());
  EXPECT_NE(screen->descriptionLabel->attributedText()->string().find(std::to_string(deal.amount) + " alien weed"),
            std::string::npos);
  // One alien weed short fails and changes nothing; exactly the amount sells.
  me->setFreeAlienWeed(deal.amount - 1);
  const int64_t cash = me->totalCash(), respect = me->clientRespect(BHClient::AlienB);
  clearJournal();
  ASSERT_TRUE(app->tap("client.sell"));
  EXPECT_EQ(soundCount(BHSound::Fail), 1u);
  EXPECT_TRUE(app->find(BHAlertView::kAlertId));
  EXPECT_EQ(me->totalAlienWeed(), deal.amount - 1);
  EXPECT_EQ(me->totalCash(), cash);
  EXPECT_EQ(me->clientRespect(BHClient::AlienB), respect);
  EXPECT_TRUE(room->presented());
  app->advance(0.5);
  EXPECT_TRUE(app->tap(BHAlertView::buttonId(0)));
  app->advance(1);
  EXPECT_FALSE(app->find(BHAlertView::kAlertId));

  me->setFreeAlienWeed(deal.amount);
  floated.clear();
  profile_test::Recorder<BHClientsQueueMessage> queue(BHLockerClientsManager::shared().lockerClientsQueueSubject);
  ASSERT_TRUE(app->tap("client.sell"));
  EXPECT_EQ(me->totalAlienWeed(), 0);
  EXPECT_EQ(me->totalCash(), cash + deal.price);
  EXPECT_EQ(me->clientRespect(BHClient::AlienB), respect + 5);
  ASSERT_FALSE(floated.empty());
  EXPECT_EQ(floated.back().xp, 1);
  EXPECT_EQ(floated.back().alienWeed, -deal.amount);
  EXPECT_EQ(soundCount(BHSound::AlienDeal), 1u);
  EXPECT_EQ(me->storage().integerForKey("kAlienWeed") + me->storage().integerForKey("kSavedAlienWeed"), 0);
  app->advance(3);
  EXPECT_FALSE(room->presented()) << "the deal's end closes the screen";
  EXPECT_EQ(roomsShown, 1);
  EXPECT_EQ(soundCount(BHSound::AlienCardClose), 1u);
  auto updates = [&] {
    return std::ranges::count_if(queue.values, [](const auto& m) { return m.contains("update"); });
  };
  EXPECT_EQ(updates(), 1) << "the locker queue is refreshed";
  screen->dismiss(true);
  app->advance(1);
  EXPECT_EQ(soundCount(BHSound::AlienCardClose), 1u) << "closed once";
  EXPECT_EQ(updates(), 1);
}

TEST_F(BHLockerClientViewControllerTest, ASmokeNeedsOneAlienWeed) {
  auto me = BHProfile::user();
  for (const int64_t stock : {1, 0}) {
    me->setFreeAlienWeed(stock);
    auto screen = open(BHClient::AlienB);
    ASSERT_TRUE(screen);
    clearJournal();
    screen->smoke(BHClientAction::Pipe);
    EXPECT_EQ(me->totalAlienWeed(), 0) << stock;
    EXPECT_EQ(screen->actions.contains(BHClientAction::Pipe), stock == 1) << stock;
    EXPECT_EQ(screen->pipeButton->isHidden(), stock == 1) << stock;
    EXPECT_EQ(soundCount(BHSound::Fail), stock == 1 ? 0u : 1u) << stock;
    EXPECT_EQ(screen->smokeLimit, 0) << "alien_1 keeps no smoke limit";
    EXPECT_EQ(screen->hypnoSmokeView->isHidden(), stock == 0) << stock;
    app->advance(0.5);
    if (stock == 0) {
      EXPECT_TRUE(app->tap(BHAlertView::buttonId(0))) << "the alert closes by its button";
    }
    close(screen);
  }
}

TEST_F(BHLockerClientViewControllerTest, DeanTheAlienTradesForExperienceAndTheRecordsBonusIsTheLockerRooms) {
  struct Case {
    BHClient client;
    BHVinyl vinyl;
    int64_t multiplier;
  };
  auto me = BHProfile::user();
  me->addItem(BHItem::Speakers);
  for (const Case& c : {Case{BHClient::DeanAlien, BHVinyl::Relax, 0}, Case{BHClient::AlienB, BHVinyl::AllNight, 0},
                        Case{BHClient::AlienB, BHVinyl::TopOff, 0}, Case{BHClient::AlienB, BHVinyl::Relax, 2},
                        Case{BHClient::AlienB, BHVinyl::WhatIf, 3}}) {
    me->setFreeAlienWeed(200);
    putOnRecord(c.vinyl);
    auto screen = open(c.client);
    ASSERT_TRUE(screen);
    const BHDealAmounts deal = screen->dealAmounts();
    const int64_t cash = me->totalCash(), counter = me->xpFromVinyls();
    floated.clear();
    floatedItems.clear();
    screen->sell();
    const int64_t xp = c.client == BHClient::DeanAlien ? 2 * deal.amount : 1;
    const std::string what = std::string(rawValue(c.client)) + " " + std::string(rawValue(c.vinyl));
    ASSERT_FALSE(floated.empty()) << what;
    EXPECT_EQ(floated.back().xp, xp) << what;
    EXPECT_EQ(me->totalCash(), cash + deal.price) << what;
    if (c.client == BHClient::DeanAlien) {
      EXPECT_EQ(deal.price, 0);
    }
    EXPECT_EQ(me->xpFromVinyls(), counter + xp * c.multiplier) << what;
    EXPECT_EQ(floatedItems.size(), c.multiplier ? 1u : 0u) << what;
    if (c.multiplier) {
      EXPECT_EQ(floatedItems.back().postfix, " vinyl");
    }
    app->advance(3);
    EXPECT_FALSE(room->presented()) << what;
  }
}

TEST_F(BHLockerClientViewControllerTest, SmokeButtonsFollowTheClientTheDevicesAndTheVisit) {
  auto me = BHProfile::user();
  me->setFreeAlienWeed(20);
  auto seller = open(BHClient::Lumen8);
  ASSERT_TRUE(seller);
  me->addItem(BHItem::DabRig);
  me->addItem(BHItem::AlienVaporizer);
  close(seller);
  seller = open(BHClient::Lumen8);
  for (const auto& button : {seller->pipeButton, seller->dabShotButton, seller->alienVapeButton})
    EXPECT_TRUE(button->isHidden()) << "a seller smokes nothing";
  close(seller);

  me->setItems({});
  for (const bool dabbedFirst : {false, true}) {
    auto screen = open(BHClient::AlienB);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->clientItem);
    ASSERT_EQ(screen->clientItem->item, BHItem::DabRig);
    EXPECT_TRUE(screen->dabShotButton->isHidden());
    if (dabbedFirst) screen->actions.insert(BHClientAction::DabShot);
    me->addItem(BHItem::DabRig);
    screen->clientItemBought();
    EXPECT_EQ(screen->dabShotButton->isHidden(), dabbedFirst) << "the bought rig shows at once";
    close(screen);
    me->setItems({});
  }
}

TEST_F(BHLockerClientViewControllerTest, AliensWriteInTheirLetteringUntilTheTranslator) {
  const double scale = BHUIConfig::widthScale();
  struct Case {
    BHClient client;
    bool translator;
    std::string family;
    double size;
  };
  for (const Case& c : {Case{BHClient::AlienE, false, "PACL", std::ceil(0.75 * 20 * scale)},
                        Case{BHClient::AlienA, false, "XenoTribal BB", std::ceil(20 * scale)},
                        Case{BHClient::AlienC, false, "Alien Gantz", std::ceil(20 * scale)},
                        Case{BHClient::Lora, false, "PACL", std::ceil(0.75 * 20 * scale)},
                        Case{BHClient::AlienE, true, "HometownHero LC BB", std::ceil(20 * scale)}}) {
    if (c.translator) BHProfile::user()->addItem(BHItem::Translator);
    auto screen = open(c.client);
    ASSERT_TRUE(screen);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(screen->textLabel->font().familyName(), c.family) << rawValue(c.client);
      EXPECT_FALSE(screen->textLabel->font().isFallback()) << c.family;
      EXPECT_EQ(screen->textLabel->font().pointSize(), c.size) << rawValue(c.client) << " phrase " << i;
      screen->showPhrase(BHClientPhrases::PhraseType::Sober);
    }
    close(screen);
  }
}

TEST_F(BHLockerClientViewControllerTest, ThePlasmaGunFiresThreeShotsThenOne) {
  auto me = BHProfile::user();
  me->addItem(BHItem::Plasmagun);
  auto screen = open(BHClient::FizzCorvo);
  ASSERT_TRUE(screen);
  clearJournal();
  bool done = false;
  screen->shootAnimation([&] { done = true; });
  EXPECT_FALSE(screen->view().userInteractionEnabled());
  EXPECT_FALSE(screen->shotgunView->isHidden());
  app->advance(4);
  EXPECT_TRUE(done);
  EXPECT_EQ(soundCount(BHSound::ShootPlasmaGun), 3u);
  EXPECT_EQ(screen->shootCount, 3);
  EXPECT_TRUE(screen->view().userInteractionEnabled());
  EXPECT_LT(screen->clientImageView->frame().maxY(), 0.5) << "the client flew out of view";
  EXPECT_EQ(screen->plasmaDropsView->alpha(), 0);

  done = false;
  screen->shootAnimation([&] { done = true; });
  app->advance(4);
  EXPECT_TRUE(done);
  EXPECT_EQ(soundCount(BHSound::ShootPlasmaGun), 4u) << "the count is kept: one shot more";

  // Dealt with through the sell button, the gun scene closes the screen once.
  close(screen);
  clearJournal();
  roomsShown = 0;
  screen = open(BHClient::FizzCorvo);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(app->tap("client.sell"));
  app->advance(4);
  EXPECT_EQ(soundCount(BHSound::ShootPlasmaGun), 3u);
  EXPECT_FALSE(room->presented());
  EXPECT_EQ(roomsShown, 1);
  EXPECT_EQ(soundCount(BHSound::AlienCardClose), 1u);
}

TEST_F(BHLockerClientViewControllerTest, StagedStonedPicturesAndTheirChromaticDouble) {
  struct Case {
    BHClient client;
    // The stage each of three smokes brings, if any.
    std::vector<std::optional<std::string>> stages;
  };
  provide(20, {BHItem::DabRig, BHItem::AlienVaporizer});
  for (const Case& c : {Case{BHClient::Naomi, {std::nullopt, "pic_naomi_2", "pic_naomi_3"}},
                        Case{BHClient::Lora, {std::nullopt, std::nullopt, "pic_lora_2"}}}) {
    auto screen = open(c.client);
    ASSERT_TRUE(screen);
    auto stoned = screen->stonedClientImageView;
    ASSERT_TRUE(stoned->image());
    EXPECT_EQ(stoned->image()->name(), "") << "the first stoned picture's double is in";
    size_t smoke = 0;
    for (BHClientAction action : {BHClientAction::Pipe, BHClientAction::DabShot, BHClientAction::AlienVape}) {
      const plat::ImagePtr before = stoned->image();
      screen->smoke(action);
      const auto& stage = c.stages[smoke++];
      const std::string what = std::string(rawValue(c.client)) + " smoke " + std::to_string(smoke);
      ASSERT_TRUE(stoned->image()) << what;
      if (!stage) {
        EXPECT_EQ(stoned->image(), before) << what << ": no new stage";
      } else {
        EXPECT_EQ(stoned->image()->name(), *stage) << what;
        app->drain();
        EXPECT_EQ(stoned->image()->name(), "") << what << ": its chromatic double";
        EXPECT_EQ(stoned->image()->size(), stoned->frame().size) << what;
      }
      app->advance(7);
    }
    close(screen);
  }
}

TEST_F(BHLockerClientViewControllerTest, TheSwirlAlternatesAndTheFramesStopAfterTheLastSmoke) {
  provide(20, {BHItem::DabRig});
  auto screen = open(BHClient::AlienFlower);
  ASSERT_TRUE(screen);
  auto turn = [&] {
    auto animation =
        std::dynamic_pointer_cast<plat::BasicAnimation>(screen->hypnoSmokeImageView->layer().animation("eat"));
    EXPECT_TRUE(animation);
    return animation ? std::pair{std::get<double>(*animation->from), std::get<double>(*animation->to)}
                     : std::pair{0.0, 0.0};
  };
  screen->smoke(BHClientAction::Pipe);
  EXPECT_EQ(turn(), (std::pair{2 * M_PI, 0.0})) << "the plain swirl turns back";
  EXPECT_TRUE(screen->stonedClientImageView->isAnimating());
  EXPECT_TRUE(screen->clientImageView->isHidden());
  const plat::ImagePtr plain = screen->hypnoSmokeImageView->image();
  app->advance(3);
  screen->smoke(BHClientAction::DabShot);
  EXPECT_EQ(turn(), (std::pair{0.0, 2 * M_PI})) << "the green swirl turns on";
  EXPECT_NE(screen->hypnoSmokeImageView->image(), plain);
  EXPECT_EQ(screen->hypnoSmokeImageView->image()->pixel({5, 5}).r, 0) << "multiplied with green";
  app->advance(5.1);
  EXPECT_TRUE(screen->stonedClientImageView->isAnimating()) << "5.2 s count from the second smoke";
  app->advance(0.2);
  EXPECT_FALSE(screen->stonedClientImageView->isAnimating());
  EXPECT_TRUE(screen->stonedClientView->isHidden());
  EXPECT_FALSE(screen->clientImageView->isHidden());
  app->advance(1);
  EXPECT_TRUE(screen->hypnoSmokeView->isHidden()) << "the swirl ends 5.6 s after its smoke";
  EXPECT_FALSE(screen->clientImageView->highlighted());
}

TEST_F(BHLockerClientViewControllerTest, TheChromaticDoubleFringesRedLeftAndGreenRight) {
  // A white bar 20 points wide in the middle of a clear picture 60 points wide.
  std::vector<uint32_t> pixels(60 * 10, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 20; x < 40; ++x) pixels[static_cast<size_t>(y * 60 + x)] = 0xFFFFFFFF;
  auto bar = plat::Image::fromPixels(60, 10, 1, std::move(pixels));
  ASSERT_TRUE(bar);
  auto doubled = chromaticDoubleImage(*bar);
  ASSERT_TRUE(doubled);
  EXPECT_EQ(doubled->size(), bar->size());
  const plat::Color left = doubled->pixel({14, 5}), right = doubled->pixel({45, 5}), middle = doubled->pixel({30, 5});
  EXPECT_NEAR(left.a, 0.3, 0.02);
  EXPECT_GT(left.r, 0.9);
  EXPECT_LT(left.g, 0.1);
  EXPECT_NEAR(right.a, 0.3, 0.02);
  EXPECT_GT(right.g, 0.9);
  EXPECT_LT(right.r, 0.1);
  EXPECT_NEAR(middle.a, 1, 0.01);
  EXPECT_EQ(doubled->pixel({2, 5}).a, 0) << "nothing beyond the fringes";
}

TEST_F(BHLockerClientViewControllerTest, TheStonedScreenAsAPicture) {
  provide(20, {BHItem::DabRig});
  auto screen = open(BHClient::AlienC);
  ASSERT_TRUE(screen);
  app->advance(1);
  ASSERT_TRUE(app->tap("lockerclient.pipe"));
  app->advance(1.45);
  EXPECT_NEAR(screen->stonedClientView->layer().presentation().opacity, 0.5, 0.03)
      << "half way into the stoned picture";
  EXPECT_FALSE(screen->hypnoSmokeView->isHidden());
  const auto path = std::filesystem::path(::testing::TempDir()) / "locker-client-stoned.png";
  ASSERT_TRUE(app->renderPng(path, 2).ok());
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  app->advance(6);
  EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});
  EXPECT_EQ(testing_support::blankControls(screen->view()), std::vector<std::string>{});
}

}  // namespace
}  // namespace rooms_test
