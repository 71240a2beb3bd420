// The locker room: its objects by the shown profile's items, the ball's cooldown, the heap and the alien safe,
// the poster and the portal, the door, the clients' lettering, the Christmas lights and the portal comic.
#include "progression/BHShowComics.h"
#include "rooms_outer/BHLockerRoomViewController.h"
#include "tutorial/BHTutorialEvents.h"

#include <gtest/gtest.h>

#include "app/NewGameAtLevel.h"
#include "clients/BHLockerClientViewController.h"
#include "plants/BHAlienWeedManager.h"
#include "platform/core/Strings.h"
#include "platform/view/Label.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "rooms_outer/LockerRoomFixture.h"

namespace rooms_outer_test {
namespace {

class BHLockerRoomViewControllerTest : public LockerRoomFixture {
 protected:
  // Drags the heap to the safe's centre (or beside the safe) on the manual clock.
  void dragHeap(bool ontoSafe) {
    const plat::Point from = centerInWindow(*room->alienWeedHeap);
    plat::Point to = centerInWindow(*room->alienSafeImageView);
    if (!ontoSafe) to.y += room->alienSafeImageView->bounds().size.height;
    app.drag(from, to);
    app.drain();
  }
  // How often the capsule leaves its place and rises, sampled every 50 ms over `seconds`.
  int capsuleFlights(double seconds) {
    const double home = room->alienWeedCapsuleImageView->layer().presentation().position.y;
    int flights = 0;
    bool up = false;
    for (double t = 0; t < seconds; t += 0.05) {
      app.advance(0.05);
      const bool risen = room->alienWeedCapsuleImageView->layer().presentation().position.y < home - 100;
      if (risen && !up) ++flights;
      up = risen;
    }
    return flights;
  }
};

TEST_F(BHLockerRoomViewControllerTest, TheHeapShowsThePileOfTheLargestThresholdReached) {
  struct Case {
    int64_t amount;
    std::string image;
  };
  auto& locker = showLocker();
  for (const Case& c :
       {Case{0, ""}, Case{9, "alien_weed_pile_1"}, Case{10, "alien_weed_pile_2"}, Case{199, "alien_weed_pile_4"},
        Case{200, "alien_weed_pile_5"}, Case{5000, "alien_weed_pile_5"}, Case{-3, ""}}) {
    BHProfile::current()->setFreeAlienWeed(c.amount);
    refresh();
    EXPECT_EQ(locker.alienWeedHeap->isHidden(), c.image.empty()) << c.amount;
    if (!c.image.empty()) {
      EXPECT_EQ(imageName(*locker.alienWeedHeap), c.image) << c.amount;
    }
  }
}

TEST_F(BHLockerRoomViewControllerTest, ObjectsFollowTheShownProfilesItems) {
  auto& locker = showLocker();
  const std::vector<std::pair<std::shared_ptr<plat::View>, BHItem>> objects{
      {locker.translatorView, BHItem::Translator},
      {locker.dabRigView, BHItem::DabRig},
      {locker.alienVaporizerView, BHItem::AlienVaporizer},
      {locker.plasmagunImageView, BHItem::Plasmagun},
      {locker.alienSafeImageView, BHItem::AlienSafe},
      {locker.alienWeedCapsuleImageView, BHItem::AlienSafe},
      {locker.ballView, BHItem::Ball},
      {locker.hoodooImageView, BHItem::Hoodoo}};
  for (const auto& [view, item] : objects) EXPECT_TRUE(view->isHidden()) << rawValue(item);
  for (const auto& [view, item] : objects) {
    BHProfile::current()->setItems({item});
    refresh();
    for (const auto& [other, otherItem] : objects) EXPECT_EQ(other->isHidden(), otherItem != item) << rawValue(item);
  }
}

TEST_F(BHLockerRoomViewControllerTest, TheBallRechargesInSixHundredSecondsAndTakesTouchesOnlyWhenReady) {
  struct Case {
    double usedAgo;
    bool ready;
    std::string countdown;
  };
  BHProfile::user()->setItems({BHItem::Ball});
  auto& locker = showLocker();
  for (const Case& c : {Case{599, false, "10 sec"}, Case{600, true, ""}, Case{0, false, "10 min"},
                        Case{-5000, false, "10 min"}, Case{541, false, "1 min"}}) {
    setBallUsed(c.usedAgo);
    refresh();
    EXPECT_EQ(locker.ballView->userInteractionEnabled(), c.ready) << c.usedAgo;
    EXPECT_EQ(locker.ballBorderView->isHidden(), !c.ready) << c.usedAgo;
    EXPECT_EQ(locker.ballHighLabel->isHidden(), !c.ready) << c.usedAgo;
    EXPECT_EQ(locker.ballTimeView->isHidden(), c.ready) << c.usedAgo;
    EXPECT_EQ(locker.ballBorderView->layer().hasAnimations(), c.ready) << c.usedAgo;
    if (!c.ready) {
      EXPECT_EQ(locker.ballTimeLabel->text(), c.countdown) << c.usedAgo;
    }
  }
  EXPECT_FALSE(locker.ballHighLabel->text().empty());
  EXPECT_EQ(locker.ballXPLabel->text(), BHProfile::vipHighOnClientItemText(20));

  // Without the ball there is no countdown either.
  BHProfile::current()->setItems({});
  refresh();
  EXPECT_TRUE(locker.ballView->isHidden());
  EXPECT_TRUE(locker.ballTimeView->isHidden());
}

TEST_F(BHLockerRoomViewControllerTest, TappingTheReadyBallGetsHighAndStartsTheCooldown) {
  BHProfile::user()->setItems({BHItem::Ball});
  auto& locker = showLocker();
  scrollToFarEnd();
  setBallUsed(600);
  refresh();
  const int64_t xp = BHProfile::user()->xp();
  app.tap(centerInWindow(*locker.ballView));
  app.drain();
  EXPECT_TRUE(soundAsked("pompoms"));
  EXPECT_GT(BHProfile::user()->xp(), xp);
  refresh();
  EXPECT_FALSE(locker.ballView->userInteractionEnabled());
  EXPECT_EQ(locker.ballTimeLabel->text(), "10 min");
}

TEST_F(BHLockerRoomViewControllerTest, TheChameleonShowsOnlyWhileItVisitsAndTakesTouchesOnlyWhenRested) {
  BHProfile::user()->setItems({BHItem::Chameleon});
  auto& locker = showLocker();
  auto& manager = BHChameleonManager::shared();
  EXPECT_EQ(manager.playerLocation, BHRoom::Locker);
  manager.location = BHRoom::Weed;
  refresh();
  EXPECT_TRUE(locker.chameleonView->isHidden()) << "it is in the weed room";

  manager.location = BHRoom::Locker;
  BHProfile::current()->highContainer->chameleonGetHighDate = plat::now();
  refresh();
  EXPECT_FALSE(locker.chameleonView->isHidden());
  EXPECT_FALSE(locker.chameleonView->userInteractionEnabled());
  EXPECT_TRUE(locker.chameleonView->highLabel.lock()->isHidden());
  EXPECT_EQ(locker.chameleonView->timeLable.lock()->text(), "15 min");

  BHProfile::current()->highContainer->chameleonGetHighDate = plat::now() - 900;
  refresh();
  EXPECT_TRUE(locker.chameleonView->userInteractionEnabled());
  EXPECT_EQ(locker.chameleonView->state, ChameleonState::ready);
  EXPECT_TRUE(locker.chameleonView->timeView.lock()->isHidden());
  EXPECT_EQ(locker.chameleonView->highLabel.lock()->text(), BHProfile::highOnClientItemText(40));
  const int64_t xp = BHProfile::user()->xp();
  bringIntoView(*locker.chameleonView);
  app.tap(centerInWindow(*locker.chameleonView));
  app.drain();
  EXPECT_TRUE(soundAsked("chameleon"));
  EXPECT_GT(BHProfile::user()->xp(), xp);
  EXPECT_EQ(locker.chameleonView->state, ChameleonState::idle);
}

TEST_F(BHLockerRoomViewControllerTest, DroppingTheHeapOnTheSafeBanksItWhileTheCapsuleFliesFourTimes) {
  auto player = BHProfile::user();
  player->setItems({BHItem::AlienSafe});
  player->setFreeAlienWeed(35);
  player->setSavedAlienWeed(100);
  auto& locker = showLocker();
  scrollToFarEnd();

  dragHeap(false);
  EXPECT_EQ(player->freeAlienWeed(), 35) << "a drop beside the safe changes nothing";
  EXPECT_EQ(player->savedAlienWeed(), 100);
  EXPECT_FALSE(locker.alienSafeImageView->isAnimating());
  EXPECT_EQ(capsuleFlights(3), 0);
  EXPECT_FALSE(locker.alienWeedHeap->isHidden()) << "the heap shows again after the drag";

  dragHeap(true);
  EXPECT_EQ(player->freeAlienWeed(), 0);
  EXPECT_EQ(player->savedAlienWeed(), 135);
  EXPECT_EQ(storedValue("kSavedAlienWeed"), ProfileValue(135));
  EXPECT_TRUE(locker.alienSafeImageView->isAnimating());
  for (const char* sound : {"take", "safe_open", "safe_close"}) EXPECT_TRUE(soundAsked(sound)) << sound;
  EXPECT_EQ(capsuleFlights(4), 4);
  EXPECT_FALSE(locker.alienSafeImageView->isAnimating());
  EXPECT_FALSE(locker.alienSafeImageView->highlighted());
  EXPECT_EQ(imageName(*locker.alienSafeImageView), "alien_weed_safe_1");
  EXPECT_TRUE(locker.alienWeedHeap->isHidden()) << "nothing free is left";
}

TEST_F(BHLockerRoomViewControllerTest, OnlyTheShownProfilesOwnSafeTakesItsHeap) {
  struct Case {
    std::string name;
    bool playerOwnsSafe;
    bool friendOwnsSafe;
    bool banked;
  };
  for (const Case& c :
       {Case{"the friend has no safe", true, false, false}, Case{"the friend's own safe", false, true, true}}) {
    SCOPED_TRACE(c.name);
    auto player = BHProfile::user();
    player->setItems(c.playerOwnsSafe ? std::set<BHItem>{BHItem::AlienSafe} : std::set<BHItem>{});
    player->setFreeAlienWeed(7);
    player->setSavedAlienWeed(1);
    auto pal = BHProfile::create(profile_test::Dict{{"kGameId", "friend-1"}, {"kName", "Pal"}}, true);
    pal->setItems(c.friendOwnsSafe ? std::set<BHItem>{BHItem::AlienSafe} : std::set<BHItem>{});
    pal->setFreeAlienWeed(30);
    pal->setSavedAlienWeed(5);
    BHProfile::setCurrent(pal);
    auto& locker = showLocker();
    scrollToFarEnd();
    EXPECT_EQ(locker.alienSafeImageView->isHidden(), !c.friendOwnsSafe);
    dragHeap(true);
    EXPECT_EQ(pal->freeAlienWeed(), c.banked ? 0 : 30);
    EXPECT_EQ(pal->savedAlienWeed(), c.banked ? 35 : 5);
    EXPECT_EQ(player->freeAlienWeed(), 7) << "the player's own alien weed is never touched";
    EXPECT_EQ(player->savedAlienWeed(), 1);
    EXPECT_EQ(capsuleFlights(3), c.banked ? 4 : 0);
    BHProfile::setCurrent(player);
  }
}

TEST_F(BHLockerRoomViewControllerTest, PosterAndPortalFollowThePortalState) {
  struct Case {
    BHPortalState state;
    std::string poster;
    bool portal;
  };
  auto& locker = showLocker();
  for (const Case& c : {Case{BHPortalState::Visible, "poster_1", true}, Case{BHPortalState::Closed, "poster_1", false},
                        Case{BHPortalState::Torn, "poster_2", true}, Case{BHPortalState::Opened, "poster_3", true}}) {
    BHProfile::current()->alienWeedContainer->portalState = c.state;
    refresh();
    EXPECT_EQ(imageName(*locker.posterView), c.poster);
    EXPECT_EQ(locker.portalView->isHidden(), !c.portal);
    if (c.portal) {
      EXPECT_TRUE(locker.portalView->isAnimating());
    }
  }
}

TEST_F(BHLockerRoomViewControllerTest, AliensSpeakTheirOwnLetteringUntilTheTranslator) {
  auto& locker = showLocker();
  EXPECT_EQ(locker.doorTextFont(BHClient::AlienC, 16).familyName(), "Alien Gantz");
  EXPECT_EQ(locker.doorTextFont(BHClient::AlienA, 16).familyName(), "XenoTribal BB");
  EXPECT_EQ(locker.doorTextFont(BHClient::AlienE, 16).pointSize(), 12);
  BHProfile::current()->setItems({BHItem::Translator});
  for (BHClient client : {BHClient::AlienC, BHClient::AlienE, BHClient::Olivia}) {
    EXPECT_EQ(locker.doorTextFont(client, 16).familyName(), roomTextFont(16).familyName()) << rawValue(client);
    EXPECT_EQ(locker.doorTextFont(client, 16).pointSize(), 16) << rawValue(client);
  }
}

TEST_F(BHLockerRoomViewControllerTest, ChristmasLightsShowFromTheFirstOfDecemberToTheFifthOfJanuary) {
  struct Case {
    int year, month, day, hour, minute, second;
    bool shown;
  };
  // In the clock's order: timers never run backwards.
  for (const Case& c :
       {Case{2030, 11, 30, 23, 59, 0, false}, Case{2030, 12, 1, 0, 0, 1, true}, Case{2030, 12, 31, 12, 0, 0, false},
        Case{2031, 1, 5, 12, 0, 0, true}, Case{2031, 1, 6, 12, 0, 0, false}}) {
    app.clock().set(localDate(c.year, c.month, c.day, c.hour, c.minute, c.second));
    auto& locker = showLocker();
    for (const auto& light : locker.decorViews) {
      EXPECT_EQ(light->isHidden(), !c.shown) << c.month << "/" << c.day;
      EXPECT_EQ(light->isAnimating(), c.shown) << c.month << "/" << c.day;
    }
    BHProfile::current()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
    app.advance(2);
  }
}

TEST_F(BHLockerRoomViewControllerTest, ThePortalComicShowsOnceAndOnlyAtHome) {
  std::vector<std::string> comics;
  auto observer = showComicsSubject().publisher().sink(
      [&](const BHNotificationShowComics& comic) { comics.push_back(std::string(rawValue(comic.name))); });
  auto pal = BHProfile::create(profile_test::Dict{{"kGameId", "friend-1"}, {"kName", "Pal"}}, true);
  BHAlienWeedManager::shared().shouldShowPortalComix = true;
  BHProfile::setCurrent(pal);
  showLocker();
  EXPECT_EQ(comics, std::vector<std::string>{});
  EXPECT_TRUE(BHAlienWeedManager::shared().shouldShowPortalComix);
  auto events = tutorialEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "FriendVisitLockerRoom"), events.end());

  BHProfile::setCurrent(BHProfile::user());
  plat::Journal::shared().clear();
  showLocker();
  EXPECT_EQ(comics, std::vector<std::string>{"portal"});
  events = tutorialEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "AlienPlantGrown"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "FriendVisitLockerRoom"), events.end());
  EXPECT_FALSE(BHAlienWeedManager::shared().shouldShowPortalComix);
}

TEST_F(BHLockerRoomViewControllerTest, TheDoorLeadsBackToTheWeedRoom) {
  auto& locker = showLocker();
  app.tap(centerInWindow(*locker.doorTouchView));
  app.drain();
  EXPECT_TRUE(locker.doorView->highlighted());
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Weed);
  EXPECT_TRUE(soundAsked("door_open"));
}

TEST_F(BHLockerRoomViewControllerTest, OpeningAClientServesItAndShowsTheLockerClientScreen) {
  struct Case {
    BHClient client;
    std::string sound;
  };
  for (const Case& c : {Case{BHClient::AlienC, "alien_card_open"}, Case{BHClient::Zombie, "zombie_client_card_open"}}) {
    auto& locker = showLocker();
    plat::Journal::shared().clear();
    locker.openClient(c.client);
    app.advance(1);
    EXPECT_TRUE(soundAsked(c.sound)) << c.sound;
    auto* screen = app.topController<BHLockerClientViewController>();
    ASSERT_NE(screen, nullptr) << rawValue(c.client);
    EXPECT_EQ(screen->client, c.client);
    EXPECT_EQ(BHLockerClientsManager::shared().clientsTimer, nullptr) << "no client arrives meanwhile";
    screen->dismiss(false);
    app.advance(1);
  }
}

TEST_F(BHLockerRoomViewControllerTest, ATapOnTheGarbageBoxesTellsHowTheyGo) {
  startNewGameAtLevel(rawValue(BHLevel::Locker));  // the first levels' lessons are over
  showLocker();
  // The level's own lesson is read first.
  for (int i = 0; i < 5 && app.find("tutorial.bubble") && !app.find("tutorial.bubble")->isHidden(); ++i) {
    ASSERT_TRUE(app.tap("tutorial.bubble.close"));
    app.advance(1);
  }
  auto& pots = BHProfile::current()->alienWeedContainer->alienWeedPots;
  ASSERT_FALSE(pots[0]->garbageBoxes.empty());
  plat::Journal::shared().clear();
  auto* boxes = app.find("plants.pot.0")->find("pot.plant");
  ASSERT_NE(boxes, nullptr);
  app.tap(centerInWindow(*boxes));
  app.advance(1);
  EXPECT_EQ(tutorialEvents(), std::vector<std::string>{"RemoveBoxesInfoTap"});
  auto* text = dynamic_cast<plat::Label*>(app.find("tutorial.bubble.text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), plat::Localizer::shared().text("remove_lockerroom_boxes"));
  EXPECT_EQ(pots[0]->garbageBoxes.size(), 3u) << "the tap only explains: a client's barrow takes boxes away";
}

TEST_F(BHLockerRoomViewControllerTest, DecorationsOnlyExplainThemselves) {
  struct Case {
    std::function<std::shared_ptr<plat::View>(BHLockerRoomViewController&)> view;
    BHItem item;
    std::vector<std::string> events;
  };
  for (const Case& c :
       {Case{[](auto& r) { return r.translatorView; }, BHItem::Translator, {"HintOnTapUniversalTranslator"}},
        Case{[](auto& r) { return r.hoodooImageView; }, BHItem::Hoodoo, {"HintOnTapSeveredHand"}},
        Case{[](auto& r) { return r.dabRigView; }, BHItem::DabRig, {"DabRigTap"}},
        Case{[](auto& r) { return r.alienSafeImageView; }, BHItem::AlienSafe, {"HintOnTapAlienSafe"}},
        Case{[](auto& r) { return r.plasmagunImageView; }, BHItem::Plasmagun, {"HintOnTapAlienGun"}}}) {
    BHProfile::user()->setItems({c.item});
    auto& locker = showLocker();
    auto view = c.view(locker);
    bringIntoView(*view);
    plat::Journal::shared().clear();
    app.tap(centerInWindow(*view));
    app.drain();
    EXPECT_EQ(tutorialEvents(), c.events) << rawValue(c.item);
    BHProfile::current()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
    app.advance(2);
  }
}

TEST_F(BHLockerRoomViewControllerTest, Pictures) {
  auto player = BHProfile::user();
  player->setItems({BHItem::AlienSafe, BHItem::Ball, BHItem::Translator, BHItem::DabRig, BHItem::AlienVaporizer,
                    BHItem::Plasmagun, BHItem::Hoodoo});
  player->setFreeAlienWeed(60);
  showLocker();
  render("locker-heap.png");
  scrollToFarEnd();
  setBallUsed(600);
  refresh();
  render("locker-ball-ready.png");
  player->alienWeedContainer->portalState = BHPortalState::Opened;
  refresh();
  bringIntoView(*room->portalView);
  render("locker-portal-open.png");
  BHProfile::current()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
  app.advance(2);
  app.clock().set(localDate(2032, 12, 10));
  showLocker();
  render("locker-christmas.png");
}

}  // namespace
}  // namespace rooms_outer_test
