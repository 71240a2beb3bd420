// The weed room's client screen, presented by a plant room as the game does: phrase and deal line, smokes, the
// sale, the counter-item clients, piss off, the saved state, the animations' timelines and a picture.
#include "app/BHShowRoom.h"
#include "clients/BHWeedClientViewController.h"
#include "devices/BHOutOfProductInfoViewController.h"
#include "liveops/BHAdsManager.h"
#include "minigames/BHWeedOfFortuneViewController.h"
#include "profile/BHApplicationState.h"
#include "progression/BHComicsViewController.h"
#include "progression/BHTrophyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/BHStoryboards.h"
#include "catalogue/BHSound.h"
#include "common/HexColor.h"
#include "liveops/BHAdTag.h"
#include "platform/core/Clock.h"
#include "platform/core/Settings.h"
#include "platform/view/Layer.h"
#include "profile/BHModelEffects.h"
#include "profile/containers/BHBackyardWeedContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/RoomsFixture.h"
#include "support/ScreenChecks.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace rooms_test {
namespace {

using PhraseType = BHClientPhrases::PhraseType;

class BHWeedClientViewControllerTest : public RoomsFixture {
 protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    // The test room's client screen is the weed room's, with the screens it may open.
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
                                      {plat::SegueTemplate("BankSegue", plat::SegueKind::Present, "Bank"),
                                       plat::SegueTemplate("ItemSegue", plat::SegueKind::Present, "Item"),
                                       plat::SegueTemplate("WeedOfFortuneSegue", plat::SegueKind::Present, "Wheel"),
                                       plat::SegueTemplate("WeedInfoSegue", plat::SegueKind::Present, "Notice"),
                                       plat::SegueTemplate("ComicsSegue", plat::SegueKind::Present, "Comics")}),
                  plat::SceneTemplate("Comics", [] { return std::make_shared<BHComicsViewController>(); }),
                  plat::SceneTemplate("Notice", [] { return std::make_shared<BHOutOfProductInfoViewController>(); }),
                  plain("Bank"), plain("Item"), plain("Wheel")});
    modelEffects()
        .publisher()
        .sink([this](const BHModelEffect& effect) {
          if (auto* values = std::get_if<model_effect::AnimateValues>(&effect)) floated.push_back(*values);
        })
        .storeIn(effects_);
    showRoomObserver_ =
        showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { events.push_back("ShowRoom"); });
    BHProfile::user()->setLevel(BHLevel::High);
  }
  void TearDown() override {
    showRoomObserver_.cancel();
    effects_.cancelAll();
    RoomsFixture::TearDown();
  }

  // The client comes to door 0, the room serves it and the client screen has appeared.
  std::shared_ptr<BHWeedClientViewController> open(BHClient client, int64_t respect = 50) {
    auto me = BHProfile::user();
    me->addClientRespect(respect - me->clientRespect(client), client);
    BHProfile::user()->clientsContainer->setWeedClient(client, 0);
    if (!room) showRoom();
    app->advance(0.6);
    room->openClient(client);
    app->advance(1);
    auto screen = std::dynamic_pointer_cast<BHWeedClientViewController>(room->presented());
    EXPECT_TRUE(screen) << rawValue(client);
    return screen;
  }
  static bool journalled(std::string_view channel, std::string_view name) {
    return plat::Journal::shared().has(channel, name);
  }
  static void clearJournal() { plat::Journal::shared().clear(); }
  // The texts of the client's records of a kind (the drawn phrase is one of them).
  static std::vector<std::string> phrases(BHClient client, PhraseType kind) {
    std::vector<std::string> texts;
    const auto& all = BHClientPhrases::clientPhrases(client);
    auto it = all.find(std::string(rawValue(kind)));
    if (it == all.end() || !it->second.getIf<plat::Value::Array>()) return texts;
    for (const auto& record : *it->second.getIf<plat::Value::Array>()) {
      const auto* dict = record.getIf<plat::Value::Dict>();
      auto text = dict ? dict->find("phrase") : plat::Value::Dict::const_iterator{};
      if (dict && text != dict->end() && text->second.getIf<std::string>())
        texts.push_back(*text->second.getIf<std::string>());
    }
    return texts;
  }

  std::vector<std::string> events;
  std::vector<model_effect::AnimateValues> floated;

 private:
  plat::CancellableSet effects_;
  plat::Cancellable showRoomObserver_;
};

TEST_F(BHWeedClientViewControllerTest, AServedClientSmokesBuysAndLeavesWithTheValuesStored) {
  auto me = BHProfile::user();
  me->setFreeWeed(20);
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  EXPECT_EQ(room->opened, std::vector<BHClient>{BHClient::Bob});
  EXPECT_TRUE(me->clientsContainer->servedClients.contains(BHClient::Bob));
  EXPECT_FALSE(screen->wasServed) << "first visit";
  EXPECT_FALSE(screen->textContainer->isHidden()) << "the opening phrase popped in";
  ASSERT_TRUE(screen->phrase);
  EXPECT_NE(screen->textLabel->text(), "");

  ASSERT_TRUE(app->tap("weedclient.joint"));
  EXPECT_EQ(me->totalWeed(), 19);
  EXPECT_EQ(me->clientRespect(BHClient::Bob), 60) << "bob's joint";
  EXPECT_TRUE(screen->jointButton->isHidden());
  EXPECT_TRUE(screen->actions.contains(BHClientAction::Joint));
  EXPECT_TRUE(journalled("tasks", "RollJointWithClient"));
  app->advance(1);

  const BHDealAmounts deal = screen->dealAmounts();
  ASSERT_GT(deal.amount, 0);
  const int64_t cash = me->totalCash();
  ASSERT_TRUE(app->tap("client.sell"));
  EXPECT_EQ(me->totalWeed(), 19 - deal.amount);
  EXPECT_EQ(me->totalCash(), cash + deal.price);
  EXPECT_TRUE(journalled("tasks", "SellToClient"));
  EXPECT_TRUE(soundAsked(name(BHSound::Deal)) == false) << "the deal sound waits 0.6 s";
  app->advance(0.7);
  EXPECT_TRUE(soundAsked(name(BHSound::Deal)));
  ASSERT_FALSE(floated.empty());
  EXPECT_EQ(floated.back().cash, deal.price);
  EXPECT_EQ(floated.back().weed, -deal.amount);
  EXPECT_EQ(floated.back().xp, 1) << "a sale's experience above the level Shop";
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(journalled("tutorial", "ClientServed"));
  app->advance(2);
  EXPECT_EQ(events, std::vector<std::string>{"ShowRoom"}) << "the deal's end closes the screen";
  EXPECT_FALSE(room->presented());
  EXPECT_TRUE(journalled("tutorial", "ClientServed")) << "once the screen has gone";
  EXPECT_TRUE(soundAsked(name(BHSound::DoorClose)));
  const auto& storage = me->storage();
  EXPECT_EQ(storage.integerForKey("kWeed") + storage.integerForKey("kSavedWeed"), 19 - deal.amount);
  EXPECT_EQ(storage.integerForKey("kCash") + storage.integerForKey("kSavedCash"), cash + deal.price);
}

TEST_F(BHWeedClientViewControllerTest, ADismissalAnimatesAndTellsTheRoomBeforeTheCallersCompletion) {
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  screen->dismiss(false, [this] { events.push_back("completion"); });
  screen->dismiss(false, [this] { events.push_back("second"); });
  EXPECT_TRUE(room->presented()) << "animated whatever the caller asks";
  app->advance(1);
  EXPECT_EQ(events, (std::vector<std::string>{"ShowRoom", "completion"}));
  EXPECT_FALSE(room->presented());
}

TEST_F(BHWeedClientViewControllerTest, GoingAwayKeepsTheOpenClientUnlessItWasSoldTo) {
  BHProfile::user()->setFreeWeed(50);
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  auto& storage = BHProfile::user()->storage();
  ASSERT_TRUE(app->tap("weedclient.joint"));
  applicationStateSubject().send(2);
  app->drain();
  EXPECT_EQ(storage.stringForKey("kOpenedClient"), "bob|joint|0");
  EXPECT_EQ(storage.stringForKey("kOpenedClientInRoom"), "weed_room");
  applicationStateSubject().send(0);
  app->drain();
  EXPECT_FALSE(storage.stringForKey("kOpenedClient"));
  EXPECT_FALSE(storage.stringForKey("kOpenedClientInRoom"));
  ASSERT_TRUE(app->tap("client.sell"));
  applicationStateSubject().send(2);
  app->drain();
  EXPECT_FALSE(storage.stringForKey("kOpenedClient")) << "after a sale";
}

TEST_F(BHWeedClientViewControllerTest, TheDealLineColoursEachPartOverItsOwnRange) {
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  app->advance(1);
  const BHDealAmounts deal = screen->dealAmounts();
  const auto& line = screen->descriptionLabel->attributedText();
  ASSERT_TRUE(line);
  const std::string weed = std::to_string(deal.amount) + " weed";
  EXPECT_EQ(line->string(), "takes " + weed + " for " + std::to_string(deal.price) + " cash");
  struct Part {
    size_t at;
    std::string hex;
  };
  for (const Part& part :
       {Part{0, "A3B8D3"}, Part{6, "3AFFCE"}, Part{6 + weed.size(), "A3B8D3"}, Part{6 + weed.size() + 5, "FFF580"}}) {
    plat::Range16 range;
    const plat::TextAttributes attributes = line->attributesAt(part.at, &range);
    EXPECT_EQ(range.location, part.at) << part.hex;
    EXPECT_EQ(attributes.foreground, colorFromHexString(part.hex)) << part.at;
    EXPECT_EQ(attributes.strokeWidth, 15);
    EXPECT_EQ(attributes.strokeColor, plat::Color::black());
  }
  EXPECT_TRUE(screen->sellButton->isEnabled());
}

TEST_F(BHWeedClientViewControllerTest, NoRespectNoDealAndNoSale) {
  auto screen = open(BHClient::Bob, 0);
  ASSERT_TRUE(screen);
  app->advance(1);
  ASSERT_TRUE(screen->descriptionLabel->attributedText());
  EXPECT_EQ(screen->descriptionLabel->attributedText()->string(), "takes no weed because of NO respect");
  EXPECT_FALSE(screen->sellButton->isEnabled());
}

TEST_F(BHWeedClientViewControllerTest, TooLittleWeedFailsTheSaleAndTheFirstLevelsTopItUp) {
  auto me = BHProfile::user();
  me->setFreeWeed(1);
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  const int64_t cash = me->totalCash();
  ASSERT_TRUE(app->tap("client.sell"));
  EXPECT_TRUE(soundAsked(name(BHSound::Fail)));
  EXPECT_TRUE(app->find(BHAlertView::kAlertId)) << "the no-weed alert";
  EXPECT_EQ(me->totalWeed(), 1);
  EXPECT_EQ(me->totalCash(), cash);
  EXPECT_TRUE(screen->triedToSellButNoWeed);
  EXPECT_TRUE(room->presented());

  // At the first level the tutorial makes sure the first deal can be made.
  screen->dismiss(true);
  app->advance(1);
  me->setLevel(BHLevel::Tutorial);
  me->setFreeWeed(1);
  auto tutorial = open(BHClient::Bob);
  ASSERT_TRUE(tutorial);
  // Topped up to the deal as it stood before the client spoke (its phrase may name a deal of its own).
  EXPECT_EQ(me->totalWeed(), dealAmounts({.client = BHClient::Bob, .respect = 50}).amount);
  const int64_t weed = me->totalWeed();
  floated.clear();
  ASSERT_TRUE(app->tap("client.sell"));
  EXPECT_EQ(me->totalWeed(), weed - tutorial->dealAmounts().amount);
  ASSERT_FALSE(floated.empty());
  EXPECT_EQ(floated.back().xp, 0) << "no experience at the first levels";
}

TEST_F(BHWeedClientViewControllerTest, ThePissOffButtonWaitsForItsLessonOnlyWhileADealCanBeMade) {
  struct Case {
    int64_t weed;
    bool shown;
  };
  BHTutorialManager::shared().visibility.pissOffButton = false;
  for (const Case& c : {Case{50, false}, Case{0, true}}) {
    BHProfile::user()->setFreeWeed(c.weed);
    auto screen = open(BHClient::Bob);
    ASSERT_TRUE(screen);
    EXPECT_EQ(!screen->pissOffButton->isHidden(), c.shown) << c.weed;
    screen->dismiss(true);
    app->advance(1);
  }
  // Smoking away the weed the deal needed opens the way out at once.
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  BHProfile::user()->setFreeWeed(1);
  ASSERT_TRUE(app->tap("weedclient.joint"));
  EXPECT_FALSE(screen->pissOffButton->isHidden());
  ASSERT_TRUE(app->tap("client.pissoff"));
}

TEST_F(BHWeedClientViewControllerTest, SmokingWearsAClientOutAndChangesItsPicture) {
  struct Case {
    BHClient client;
    int smokes;
    PhraseType kind;
    std::string picture;
  };
  BHProfile::user()->setFreeWeed(50);
  for (const Case& c : {Case{BHClient::Bob, 3, PhraseType::SmokeLimit, "pic_bob_2"},
                        Case{BHClient::Naomi, 2, PhraseType::SmokeLimit, "pic_naomi_2"},
                        Case{BHClient::Naomi, 3, PhraseType::SuperSmokeLimit, "pic_naomi_3"}}) {
    auto screen = open(c.client);
    ASSERT_TRUE(screen);
    for (int i = 0; i < c.smokes; ++i) {
      screen->smokeAnimation();
      screen->performAction(BHClientAction::Joint, -1, 0, 0);
    }
    const auto texts = phrases(c.client, c.kind);
    ASSERT_TRUE(screen->phrase) << rawValue(c.client);
    EXPECT_NE(std::ranges::find(texts, *screen->phrase), texts.end()) << rawValue(c.client) << " " << *screen->phrase;
    ASSERT_TRUE(screen->clientImageView->highlightedImage());
    EXPECT_EQ(screen->clientImageView->highlightedImage()->name(), c.picture);
    screen->dismiss(true);
    app->advance(1);
  }
}

TEST_F(BHWeedClientViewControllerTest, CounterItemClientsAreDealtWithOrPaid) {
  struct Case {
    const char* what;
    bool phone;
    int64_t cash;
    std::string caption;
    bool bank;
  };
  auto me = BHProfile::user();
  const int64_t price = 200 * rawValue(me->level());
  for (const Case& c : {Case{"with a phone", true, 0, "CALL", false}, Case{"paid", false, price, "PAY", false},
                        Case{"short of cash", false, price - 1, "PAY", true}}) {
    if (c.phone) me->addItem(BHItem::Phone);
    me->setFreeCash(c.cash);
    clearJournal();
    auto screen = open(BHClient::Dae);
    ASSERT_TRUE(screen) << c.what;
    EXPECT_EQ(screen->sellButton->text(), c.caption) << c.what;
    EXPECT_EQ(screen->descriptionLabel->isHidden(), c.phone) << c.what;
    EXPECT_TRUE(screen->jointButton->isHidden()) << "a seller does not smoke";
    ASSERT_TRUE(app->tap("client.sell")) << c.what;
    app->advance(3.5);
    if (c.bank) {
      EXPECT_EQ(me->totalCash(), c.cash) << c.what;
      ASSERT_TRUE(screen->presented()) << c.what;
      EXPECT_EQ(screen->presented()->sceneId(), "Bank");
      screen->presented()->dismiss(false);
      app->advance(1);
      screen->dismiss(true);
      app->advance(1);
      continue;
    }
    EXPECT_FALSE(room->presented()) << c.what << ": closed after the deal";
    EXPECT_EQ(me->items().contains(BHItem::Phone), false) << c.what;
    EXPECT_EQ(me->totalCash(), c.phone ? c.cash : 0) << c.what;
    EXPECT_EQ(journalled("tutorial", "UsedPhone"), c.phone) << c.what;
  }
}

TEST_F(BHWeedClientViewControllerTest, PissingOffByClient) {
  struct Case {
    BHClient client;
    bool sound;
    bool respectChanges;
    double closedWithin;
  };
  for (const Case& c : {Case{BHClient::Dean, false, true, 0.5}, Case{BHClient::Bob, true, true, 1.3},
                        Case{BHClient::Dae, false, false, 0.5}}) {
    clearJournal();
    auto screen = open(c.client);
    ASSERT_TRUE(screen);
    const int64_t before = BHProfile::user()->clientRespect(c.client);
    const auto& changes = respectChanges(c.client);
    ASSERT_TRUE(app->tap("client.pissoff")) << rawValue(c.client);
    const int64_t expected =
        c.respectChanges ? std::clamp<int64_t>(before + changes.at(BHClientAction::Pissoff), 0, 100) : before;
    EXPECT_EQ(BHProfile::user()->clientRespect(c.client), expected) << rawValue(c.client);
    EXPECT_EQ(soundAsked(name(BHSound::PissOff)), c.sound) << rawValue(c.client);
    EXPECT_TRUE(journalled("tasks", "PissOffClient"));
    EXPECT_FALSE(screen->view().userInteractionEnabled());
    app->advance(c.closedWithin);
    EXPECT_FALSE(room->presented()) << rawValue(c.client);
  }
}

TEST_F(BHWeedClientViewControllerTest, AnimationTimelines) {
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  app->advance(1);
  double shotAt = -1;
  const double start = plat::now().sinceEpoch;
  screen->shootAnimation([&] { shotAt = plat::now().sinceEpoch - start; });
  EXPECT_FALSE(screen->view().userInteractionEnabled());
  app->advance(2.7);
  EXPECT_LT(shotAt, 0);
  app->advance(0.2);
  EXPECT_NEAR(shotAt, 2.775, 0.05);
  EXPECT_TRUE(screen->view().userInteractionEnabled());

  // A phase cut short still leads to the next one and to the end.
  bool done = false;
  screen->dealExchangeAnimation(
      nullptr, nullptr, false, [&] { done = true; }, 1.0);
  app->advance(0.3);
  screen->leftArmView->layer().removeAllAnimations();
  app->advance(1.3);
  EXPECT_FALSE(done) << "the arms still go out";
  app->advance(0.6);
  EXPECT_TRUE(done);
  EXPECT_LT(screen->leftArmView->frame().origin.x, 0) << "Ted's arm is back outside";
}

TEST_F(BHWeedClientViewControllerTest, TheClientScreenAsAPicture) {
  BHProfile::user()->setFreeWeed(30);
  BHProfile::user()->addItem(BHItem::Bong);
  for (auto [client, respect] : {std::pair{BHClient::Bob, 50}, {BHClient::Dean, 40}, {BHClient::Jane, 0}}) {
    auto screen = open(client, respect);
    ASSERT_TRUE(screen);
    app->advance(1);
    const auto path =
        std::filesystem::path(::testing::TempDir()) / ("weed-client-" + std::string(rawValue(client)) + ".png");
    ASSERT_TRUE(app->renderPng(path, 2).ok());
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{}) << rawValue(client);
    EXPECT_EQ(testing_support::blankControls(screen->view()), std::vector<std::string>{}) << rawValue(client);
    screen->dismiss(true);
    app->advance(1);
  }
}

TEST_F(BHWeedClientViewControllerTest, TheLongestPhraseLeavesEveryButtonInReachAndTheDealInSight) {
  std::string longest;
  for (BHClient client : allCases<BHClient>()) {
    for (const auto& [kind, records] : BHClientPhrases::clientPhrases(client)) {
      for (const auto& record : *records.getIf<plat::Value::Array>()) {
        const auto* text = record.getIf<plat::Value::Dict>()->find("phrase")->second.getIf<std::string>();
        if (text && text->size() > longest.size()) longest = *text;
      }
    }
  }
  ASSERT_FALSE(longest.empty());
  BHProfile::user()->setFreeWeed(30);
  auto screen = open(BHClient::Dean, 40);
  ASSERT_TRUE(screen);
  ASSERT_FALSE(screen->itemButton->isHidden());
  // The table's longest, and one four times as long as a translation might bring.
  for (const std::string& said : {longest, longest + " " + longest + " " + longest + " " + longest}) {
    screen->textLabel->setText(said);
    screen->fitPhraseBubble();
    const plat::Rect bubble = screen->textContainer->frame();
    for (const plat::ViewPtr& view : screen->view().subviews()) {
      if ((view == screen->descriptionLabel || dynamic_cast<plat::Control*>(view.get())) && !view->isHidden()) {
        EXPECT_FALSE(bubble.intersects(view->frame())) << view->accessibilityId() << " under " << said;
      }
    }
  }
  EXPECT_EQ(testing_support::clippedTexts(*screen->textContainer), std::vector<std::string>{});
  const auto path = std::filesystem::path(::testing::TempDir()) / "weed-client-dean-long-phrase.png";
  ASSERT_TRUE(app->renderPng(path, 2).ok());
  ASSERT_TRUE(app->tap("client.item"));
  app->advance(1);
  ASSERT_TRUE(screen->presented());
  EXPECT_EQ(screen->presented()->sceneId(), "Item") << "the item card opens";
}

TEST_F(BHWeedClientViewControllerTest, TheOutOfProductNoticeNamesTheEdibleItWasSentFor) {
  struct Case {
    const char* what;
    std::any sender;
    std::optional<BHEdible> named;
  };
  const Case cases[] = {{"an edible", BHEdible::blunt, BHEdible::blunt},
                        {"no edible", std::string("blunt"), std::nullopt}};
  for (const Case& c : cases) {
    auto screen = open(BHClient::Bob);
    ASSERT_TRUE(screen) << c.what;
    screen->performSegue("WeedInfoSegue", c.sender);
    app->advance(1);
    auto notice = std::dynamic_pointer_cast<BHOutOfProductInfoViewController>(screen->presented());
    ASSERT_TRUE(notice) << c.what;
    EXPECT_EQ(notice->edibleInfo, c.named) << c.what;
    EXPECT_FALSE(notice->weedInfo) << c.what;
    EXPECT_EQ(notice->transitioningDelegate, screen->fadeTransitioningDelegate) << c.what << ": fades in";
    EXPECT_EQ(notice->modalStyle(), plat::ModalStyle::Custom) << c.what;
    if (c.named) {
      const auto path = std::filesystem::path(::testing::TempDir()) / "weed-client-no-blunt.png";
      ASSERT_TRUE(app->renderPng(path, 2).ok());
      EXPECT_GT(std::filesystem::file_size(path), 10000u);
    }
    notice->dismiss(false);
    app->advance(1);
    screen->dismiss(true);
    app->advance(1);
  }
}

TEST_F(BHWeedClientViewControllerTest, TheComicsSegueHandsOverTheScreensComic) {
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  screen->comics = BHComics::named(BHComicsName::OpenRoom);
  ASSERT_TRUE(screen->comics);
  screen->performSegue("ComicsSegue");
  app->advance(0.5);
  auto comic = std::dynamic_pointer_cast<BHComicsViewController>(screen->presented());
  ASSERT_TRUE(comic);
  EXPECT_EQ(comic->comics, screen->comics);
  EXPECT_EQ(comic->transitioningDelegate, screen->comicsTransitioningDelegate);
  EXPECT_EQ(comic->modalStyle(), plat::ModalStyle::Custom);
}

TEST_F(BHWeedClientViewControllerTest, EachScreenDrawsItsHashDealAndNotesTheSpacebar) {
  std::set<std::pair<BHEdible, int64_t>> drawn;
  for (int i = 0; i < 200; ++i) {
    BHClientViewController screen;
    drawn.insert({screen.hashDeal.edible, screen.hashDeal.amount});
    EXPECT_FALSE(screen.hashDeal.wasIncreased);
  }
  const std::set<std::pair<BHEdible, int64_t>> all = {{BHEdible::hash, 1},       {BHEdible::hash, 2},
                                                      {BHEdible::hash, 3},       {BHEdible::bubblehash, 1},
                                                      {BHEdible::bubblehash, 2}, {BHEdible::bubblehash, 3}};
  EXPECT_EQ(drawn, all);

  for (const BHRoom shown : {BHRoom::Spacebar, BHRoom::Weed, BHRoom::Locker}) {
    BHProfile::user()->setCurrentRoom(shown, false, std::nullopt);
    EXPECT_EQ(BHClientViewController().isSpacebar, shown == BHRoom::Spacebar) << rawValue(shown);
  }
}

TEST_F(BHWeedClientViewControllerTest, ASaleReachesTheDealerBoardOnlySignedInAndCountsForTheTrophies) {
  struct Case {
    BHClient client;
    bool signedIn;
    std::vector<BHTrophy> advanced;
  };
  const Case cases[] = {{BHClient::Bob, true, {BHTrophy::TrueDealer}},
                        {BHClient::Jane, false, {BHTrophy::LadysMan, BHTrophy::TrueDealer}},
                        {BHClient::AlienE, true, {BHTrophy::LadysMan, BHTrophy::Ufologist}}};
  auto me = BHProfile::user();
  me->setFreeWeed(100);
  for (const Case& c : cases) {
    plat::Settings::shared().set("services.gamecenter.authenticated", c.signedIn);
    const auto before = me->trophysProgress();
    auto screen = open(c.client);
    ASSERT_TRUE(screen) << rawValue(c.client);
    clearJournal();
    ASSERT_TRUE(app->tap("client.sell")) << rawValue(c.client);
    app->advance(3.5);
    EXPECT_EQ(journalled("gamecenter", "loadLeaderboards"), c.signedIn) << rawValue(c.client);
    std::vector<BHTrophy> advanced;
    for (const auto& [trophy, progress] : me->trophysProgress()) {
      auto it = before.find(trophy);
      const bool clientTrophy =
          trophy == BHTrophy::LadysMan || trophy == BHTrophy::Ufologist || trophy == BHTrophy::TrueDealer;
      if (clientTrophy && progress != (it == before.end() ? 0 : it->second)) advanced.push_back(trophy);
    }
    std::ranges::sort(advanced);
    EXPECT_EQ(advanced, c.advanced) << rawValue(c.client);
  }
}

TEST_F(BHWeedClientViewControllerTest, OpeningPhrasesOfferThePromotionHalfTheTime) {
  auto me = BHProfile::user();
  me->setHigh(0);
  auto screen = open(BHClient::Lucy);  // offers pills from the level High
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->clientItem);
  ASSERT_FALSE(screen->itemButton->isHidden());
  auto draws = [&] {
    std::set<std::optional<PhraseType>> seen;
    for (int i = 0; i < 40; ++i) seen.insert(screen->openingPhraseType());
    return seen;
  };
  using Seen = std::set<std::optional<PhraseType>>;
  screen->wasServed = false;
  EXPECT_EQ(draws(), Seen{PhraseType::Intro}) << "a first visit always introduces";
  screen->wasServed = true;
  EXPECT_EQ(draws(), (Seen{std::nullopt, PhraseType::Promo}));
  me->setHigh(50);
  EXPECT_EQ(draws(), Seen{std::nullopt}) << "lucy keeps quiet about pills to a high player";
  me->setHigh(0);
  screen->clientItem = BHItemOffer{BHItem::Warp, BHLevel::Tutorial, 10};
  EXPECT_EQ(draws(), Seen{std::nullopt}) << "the warp is never promoted";
}

TEST_F(BHWeedClientViewControllerTest, TheOfferBadgeAndTheDiscount) {
  auto me = BHProfile::user();
  struct Case {
    BHClient client;
    BHItemOffer offer;
    std::optional<std::string> badge;
    bool discount;
  };
  for (const Case& c : {Case{BHClient::Bob, {BHItem::Bong, BHLevel::Shop, 700}, "-25%", true},
                        Case{BHClient::Bob, {BHItem::Bong, BHLevel::Fractal, 700}, std::nullopt, false},
                        Case{BHClient::Santa, {BHItem::Bong, BHLevel::Shop, 700}, "!", false},
                        Case{BHClient::Bob, {BHItem::Warp, BHLevel::Shop, 700}, std::nullopt, false}}) {
    auto screen = open(c.client);
    ASSERT_TRUE(screen);
    screen->badge.reset();
    screen->setClientItem(c.offer);
    screen->applyOfferDiscount();
    EXPECT_EQ(screen->itemDiscount, c.discount) << rawValue(c.client) << " " << rawValue(c.offer.item);
    EXPECT_EQ(screen->badge ? std::optional(screen->badge->text) : std::nullopt, c.badge)
        << rawValue(c.client) << " " << rawValue(c.offer.item);
    if (screen->badge) {
      EXPECT_EQ(screen->badge->frame().origin.x,
                screen->itemButton->bounds().size.width - screen->badge->bounds().size.width / 2);
    }
    screen->dismiss(true);
    app->advance(1);
  }
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  screen->badge.reset();
  screen->setClientItem({BHItem::Ball, BHLevel::Shop, 700});
  EXPECT_FALSE(screen->badge) << "the ball is of no use without the key";
  me->addItem(BHItem::Key);
  screen->setClientItem({BHItem::Ball, BHLevel::Shop, 700});
  EXPECT_TRUE(screen->badge) << "the ball is of use once the player has the key";
}

TEST_F(BHWeedClientViewControllerTest, ABonusSpinAdEarnsRespectAndOpensTheWheel) {
  auto screen = open(BHClient::Bob, 90);
  ASSERT_TRUE(screen);
  screen->isBonusAdSpin = true;
  BHAdsManager::adPresentedSubject().send({BHAdTag::BonusSpin});
  app->advance(1);
  EXPECT_EQ(BHProfile::user()->clientRespect(BHClient::Bob), 100) << "25 more, never above 100";
  EXPECT_FALSE(screen->isBonusAdSpin);
  const auto gifts = phrases(BHClient::Bob, PhraseType::GiftForAd);
  ASSERT_TRUE(screen->phrase);
  EXPECT_NE(std::ranges::find(gifts, *screen->phrase), gifts.end());
  ASSERT_TRUE(screen->presented());
  EXPECT_EQ(screen->presented()->sceneId(), "Wheel");
  // The wheel's segue fades in the wheel's own screen only; a screen of another class there is left alone.
  EXPECT_FALSE(screen->presented()->transitioningDelegate);
  auto wheel = std::make_shared<BHWeedOfFortuneViewController>();
  plat::Segue segue("WeedOfFortuneSegue", *screen, wheel, plat::SegueKind::Present);
  screen->prepareForSegue(segue, {});
  EXPECT_EQ(wheel->transitioningDelegate, screen->fadeTransitioningDelegate);
  EXPECT_EQ(wheel->modalStyle(), plat::ModalStyle::Custom);
}

TEST_F(BHWeedClientViewControllerTest, TheItemButtonOpensTheOfferUnlessItIsABonusSpin) {
  auto screen = open(BHClient::Lucy);
  ASSERT_TRUE(screen);
  ASSERT_FALSE(screen->isBonusAdSpin);
  ASSERT_TRUE(app->tap("client.item"));
  app->advance(1);
  EXPECT_TRUE(soundAsked(name(BHSound::Magic4)));
  EXPECT_TRUE(soundAsked(name(BHSound::Pills))) << "lucy's pills";
  ASSERT_TRUE(screen->presented());
  EXPECT_EQ(screen->presented()->sceneId(), "Item");
  screen->presented()->dismiss(false);
  app->advance(1);
  ASSERT_FALSE(screen->presented());
  screen->isBonusAdSpin = true;
  ASSERT_TRUE(app->tap("client.item"));
  EXPECT_TRUE(screen->adShown) << "a bonus spin asks for the rewarded ad instead";
  EXPECT_TRUE(screen->itemButton->isHidden());
}

TEST_F(BHWeedClientViewControllerTest, TheGoldJointNeedsNoWeedAndTakesOneGoldBlunt) {
  auto me = BHProfile::user();
  me->setFreeWeed(0);
  me->addEdible(BHEdible::goldblunt, 2);
  auto screen = open(BHClient::Bob, 100);
  ASSERT_TRUE(screen);
  ASSERT_FALSE(screen->goldJointButton->isHidden());
  const int64_t before = screen->dealAmounts().amount;
  ASSERT_TRUE(app->tap("weedclient.goldjoint"));
  EXPECT_EQ(me->ediblesContainer->edibles[BHEdible::goldblunt], 1);
  EXPECT_TRUE(screen->goldJointButton->isHidden());
  EXPECT_TRUE(screen->actions.contains(BHClientAction::GoldJoint));
  EXPECT_TRUE(screen->wasSmokedUpOnMaxRespect);
  EXPECT_FALSE(screen->goldJointEffectBack->isHidden());
  EXPECT_TRUE(screen->goldJointEffectBack->layer().animation("turn"));
  app->advance(5.2);
  EXPECT_TRUE(screen->goldJointEffectBack->isHidden()) << "the glow lasts 5 s";
  EXPECT_FALSE(screen->goldJointEffectBack->layer().animation("turn"));
  screen->phrase.reset();
  EXPECT_EQ(screen->dealAmounts().amount,
            ::dealAmounts({.client = BHClient::Bob, .respect = 100, .levelValue = rawValue(me->level())}).amount + 1)
      << "smoked at full respect: one more for the rest of the visit (was " << before << ")";

  ASSERT_TRUE(app->tap("weedclient.joint"));
  EXPECT_TRUE(soundAsked(name(BHSound::Fail)));
  EXPECT_FALSE(screen->actions.contains(BHClientAction::Joint)) << "no weed, no joint";
  EXPECT_FALSE(screen->jointButton->isHidden());
}

TEST_F(BHWeedClientViewControllerTest, ASpecialClientGetsNoSmokeButtons) {
  BHProfile::user()->addItem(BHItem::Bong);
  auto screen = open(BHClient::Dean);
  ASSERT_TRUE(screen);
  for (const auto& button : {screen->jointButton, screen->bongButton, screen->vapeButton, screen->goldJointButton})
    EXPECT_TRUE(button->isHidden()) << button->accessibilityId();
  EXPECT_EQ(screen->sellButton->text(), "GIVE");
  EXPECT_EQ(screen->pissOffButton->text(), "SORRY\nNO WEED");
}

TEST_F(BHWeedClientViewControllerTest, TheHandPointsWhereTheFirstLevelsNeedIt) {
  struct Case {
    const char* what;
    BHLevel level;
    int64_t high;
    BHClient client;
    std::optional<BHTutorialTaskType> task;
    bool failSale;
    std::string pointsAt;  // empty: no hand
    std::vector<BHTutorialText> shown = {};
  };
  // A client met during the first lesson, well past its level and high.
  auto lesson = [](const char* what, BHClient client, std::vector<BHTutorialText> shown, std::string pointsAt) {
    return Case{what,
                BHLevel::Productivity,
                50,
                client,
                BHTutorialTaskType::Level1,
                false,
                std::move(pointsAt),
                std::move(shown)};
  };
  const Case cases[] = {
      {"joint at the first levels, little high", BHLevel::High, 4, BHClient::Bob, std::nullopt, false,
       "weedclient.joint"},
      {"no joint hint when high", BHLevel::High, 5, BHClient::Bob, std::nullopt, false, ""},
      {"piss off after a sale failed at Shop", BHLevel::Shop, 50, BHClient::Bob, std::nullopt, true, "client.pissoff"},
      {"ryan's item while buying the fridge", BHLevel::Productivity, 50, BHClient::Ryan, BHTutorialTaskType::BuyFridge,
       false, "client.item"},
      lesson("joint in the lesson's joint step, however high", BHClient::Bob, {BHTutorialText::RollAJoint},
             "weedclient.joint"),
      lesson("no joint hint once the lesson moved on", BHClient::Bob,
             {BHTutorialText::RollAJoint, BHTutorialText::BetterRespectBetterDeal}, ""),
      lesson("ian's sale in the lesson's weed step", BHClient::Ian, {BHTutorialText::LetsSeeIfWeHaveEnoughWeed},
             "client.sell"),
      lesson("no sale hint for another client", BHClient::Bob, {BHTutorialText::LetsSeeIfWeHaveEnoughWeed}, ""),
  };
  auto me = BHProfile::user();
  for (const Case& c : cases) {
    me->setLevel(c.level);
    me->setHigh(c.high);
    me->setFreeWeed(c.failSale ? 0 : 50);
    if (c.task) BHTutorialManager::shared().activeTask = testing_support::StubTutorialTask::make(*c.task, c.shown);
    auto screen = open(c.client);
    ASSERT_TRUE(screen) << c.what;
    if (c.failSale) {
      ASSERT_TRUE(app->tap("client.sell"));
    }
    // The control a shown hand sits on.
    std::string target;
    for (const auto& hand : {screen->leftHand, screen->leftStraightHand}) {
      if (!hand->isShown() || !hand->superview()) continue;
      for (const char* id : {"weedclient.joint", "client.pissoff", "client.item", "client.sell"}) {
        if (app->find(id) == hand->superview()) target = id;
      }
    }
    EXPECT_EQ(target, c.pointsAt) << c.what;
    BHTutorialManager::shared().activeTask.reset();
    screen->dismiss(true);
    app->advance(1);
  }
}

TEST_F(BHWeedClientViewControllerTest, RepeatableOffersShowWhileTheyAreOfUse) {
  auto me = BHProfile::user();
  auto screen = open(BHClient::Bob);
  ASSERT_TRUE(screen);
  auto& racks = me->racksContainer->racks;
  for (int64_t count : {3, 3, 2}) {
    racks.push_back(std::make_shared<BHRack>(RackType::center));
    racks.back()->minersCount = count;
  }
  const BHItemOffer miner{BHItem::Miner, BHLevel::Shop, 100};
  screen->setupDealButtons(me->items(), miner);
  EXPECT_FALSE(screen->itemButton->isHidden()) << "8 miners";
  racks.back()->minersCount = 3;
  screen->setupDealButtons(me->items(), miner);
  EXPECT_TRUE(screen->itemButton->isHidden()) << "9 miners";

  me->isSuperPowerModeOn = true;
  screen->setupDealButtons(me->items(), BHItemOffer{BHItem::Superpower, BHLevel::Shop, 100});
  EXPECT_TRUE(screen->itemButton->isHidden()) << "a super power while one is on";
}

TEST_F(BHWeedClientViewControllerTest, BuyingTheFirstBushRemovalShowsTheBackyard) {
  auto me = BHProfile::user();
  for (int cleared : {1, 2}) {
    auto& pots = me->backyardWeedContainer->weedPots;
    pots.clear();
    for (int i = 0; i < 4; ++i) {
      pots.push_back(std::make_shared<BHBackyardWeed>());
      if (i < cleared) pots.back()->weedState = BHBackyardWeedState::None;
    }
    me->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
    auto screen = open(BHClient::Bob);
    ASSERT_TRUE(screen);
    screen->clientItem = BHItemOffer{BHItem::BushRemove, BHLevel::Shop, 100};
    screen->itemBought = true;
    screen->dismiss(true);
    app->advance(1);
    EXPECT_EQ(me->currentRoom(), cleared == 1 ? BHRoom::Backyard : BHRoom::Weed) << cleared << " cleared";
  }
}

TEST_F(BHWeedClientViewControllerTest, TheFirstLessonBendsRespectAndAnyActionCountsAsTheClientLesson) {
  struct Case {
    const char* what;
    BHClient client;
    std::vector<BHTutorialText> shown;
    bool pissOff;
    int64_t respect;  // after the action, from 50
  };
  auto fromTable = [](BHClient client, BHClientAction action) {
    const auto& changes = respectChanges(client);
    return std::clamp<int64_t>(50 + (changes.contains(action) ? changes.at(action) : 0), 0, 100);
  };
  const int64_t janeJoint = fromTable(BHClient::Jane, BHClientAction::Joint);
  const int64_t ianPissOff = fromTable(BHClient::Ian, BHClientAction::Pissoff);
  const Case cases[] = {
      {"jane's joint in the respect step tops respect up", BHClient::Jane, {BHTutorialText::RespectLevel}, false, 100},
      {"jane's joint after the step",
       BHClient::Jane,
       {BHTutorialText::RespectLevel, BHTutorialText::RespectIncrease},
       false,
       janeJoint},
      {"jane's joint before the step", BHClient::Jane, {}, false, janeJoint},
      {"bob's joint in jane's step",
       BHClient::Bob,
       {BHTutorialText::RespectLevel},
       false,
       fromTable(BHClient::Bob, BHClientAction::Joint)},
      {"ian sent away in the weed step costs 50", BHClient::Ian, {BHTutorialText::LetsSeeIfWeHaveEnoughWeed}, true, 0},
      {"ian sent away after the step",
       BHClient::Ian,
       {BHTutorialText::LetsSeeIfWeHaveEnoughWeed, BHTutorialText::PissOff},
       true,
       ianPissOff},
  };
  auto me = BHProfile::user();
  me->setLevel(BHLevel::Productivity);
  for (const Case& c : cases) {
    me->setFreeWeed(50);
    me->clearCompletedTutorialTasks();
    BHTutorialManager::shared().activeTask =
        testing_support::StubTutorialTask::make(BHTutorialTaskType::Level1, c.shown);
    auto screen = open(c.client);
    ASSERT_TRUE(screen) << c.what;
    ASSERT_FALSE(me->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::ClientAction)) << c.what;
    ASSERT_TRUE(app->tap(c.pissOff ? "client.pissoff" : "weedclient.joint")) << c.what;
    EXPECT_EQ(me->clientRespect(c.client), c.respect) << c.what;
    EXPECT_TRUE(me->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::ClientAction)) << c.what;
    BHTutorialManager::shared().activeTask.reset();
    screen->dismiss(true);
    app->advance(1.5);
  }
}

TEST_F(BHWeedClientViewControllerTest, JanesRespectThrobsInTheRespectStepUntilASaleIsTried) {
  BHProfile::user()->setLevel(BHLevel::Productivity);
  BHProfile::user()->setFreeWeed(50);
  for (const bool inStep : {true, false}) {
    BHTutorialManager::shared().activeTask = testing_support::StubTutorialTask::make(
        BHTutorialTaskType::Level1, inStep ? std::vector{BHTutorialText::RespectLevel} : std::vector<BHTutorialText>{});
    auto screen = open(BHClient::Jane);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->respectView->layer().hasAnimations(), inStep) << "throbbing since the screen appeared";
    screen->respectView->layer().removeAllAnimations();
    screen->respectView->setTransform(plat::AffineTransform::identity());
    screen->updateTutorialVisibility();
    app->advance(0.5);
    EXPECT_FALSE(screen->respectView->layer().hasAnimations()) << "waits 0.65 s";
    app->advance(0.2);
    EXPECT_EQ(screen->respectView->layer().hasAnimations(), inStep);
    EXPECT_EQ(screen->respectView->transform(),
              inStep ? plat::AffineTransform::scale(0.7, 0.7) : plat::AffineTransform::identity());
    BHTutorialManager::shared().activeTask.reset();
    screen->dismiss(true);
    app->advance(1);
  }
}

}  // namespace
}  // namespace rooms_test
