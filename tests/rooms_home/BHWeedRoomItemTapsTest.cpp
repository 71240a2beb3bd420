// The weed room's items answer their taps: what each plays, tells the tutorial, opens or changes, at home and
// at a friend's farm.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHSound.h"
#include "hud/BHDashboardViewController.h"
#include "minigames/BHBasketballGameViewController.h"
#include "profile/BHProfile.h"
#include "profile/ProfileFixture.h"
#include "rooms_home/WeedRoomFixture.h"
#include "runner/BHSkatersGameViewController.h"
#include "social/BHVisitsLogViewController.h"
#include "support/ScreenChecks.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

using Room = BHWeedRoomViewController;

struct TapCase {
  const char* name;
  std::function<plat::View*(Room&)> item;
  std::vector<BHItem> owned;
  bool visiting = false;
  std::optional<BHSound> sound;
  std::vector<std::string> tutorialEvents;
  std::optional<BHRoom> room;
  // What else the tap must have changed in the room.
  std::function<void(Room&)> check;
};

class WeedRoomItemTapsTest : public WeedRoomTest {
 protected:
  void tap(plat::View* item) {
    ASSERT_NE(item, nullptr);
    weedRoom().tappableItems.at(item)->action();
  }
  static std::vector<std::string> tutorialEvents() {
    std::vector<std::string> names;
    for (const auto& entry : plat::Journal::shared().entries("tutorial")) names.push_back(entry.name);
    return names;
  }
  // A player past the first lessons who owns the fridge, with the room brought round to it and every bubble the player
  // can close closed.
  Room& fridgeInView() {
    auto user = BHProfile::user();
    user->setLevel(BHLevel::High);
    user->addItem(BHItem::Fridge);
    auto& room = weedRoom();
    auto& wall = *room.backgroundScrollViews.front();
    wall.setContentOffset({std::max(0.0, room.fridgeView->frame().midX() - wall.frame().size.width / 2), 0});
    app.advance(1);
    while (testing_support::closeLessonBubble(app)) app.advance(1);
    return room;
  }
  void visit() {
    BHProfile::setCurrent(BHProfile::create(profile_test::Dict{{"kGameId", "friend-7"}, {"kName", "Pal"}}, true));
    app.drain();
  }
};

TEST_F(WeedRoomItemTapsTest, EachItemDoesWhatItStandsFor) {
  const auto hidden = [](std::shared_ptr<plat::ImageView> Room::*view) {
    return [view](Room& r) { EXPECT_TRUE((r.*view)->isHidden()); };
  };
  // Nothing happens: no sound (and the case's screen and tutorial checks: none).
  const auto nothing = [](Room&) { EXPECT_TRUE(plat::Journal::shared().entries("sound").empty()); };
  const std::vector<TapCase> cases = {
      {"vinyl box without speakers",
       [](Room& r) { return r.vboxView.get(); },
       {BHItem::Turntable},
       false,
       std::nullopt,
       {},
       std::nullopt,
       [nothing](Room& r) {
         nothing(r);
         auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(r.delegate.lock());
         ASSERT_TRUE(dashboard);
         EXPECT_TRUE(dashboard->vinylSelector->isHidden());
       }},
      {"medicine cabinet without the RV",
       [](Room& r) { return r.medCabinetView.get(); },
       {},
       false,
       std::nullopt,
       {},
       std::nullopt,
       nothing},
      {"vinyl box",
       [](Room& r) { return r.vboxView.get(); },
       {BHItem::Turntable, BHItem::Speakers},
       false,
       BHSound::ShelfTap,
       {"VinylShelfTap"},
       std::nullopt,
       [](Room& r) {
         auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(r.delegate.lock());
         ASSERT_TRUE(dashboard);
         EXPECT_FALSE(dashboard->vinylSelector->isHidden());
       }},
      {"fridge",
       [](Room& r) { return r.fridgeView.get(); },
       {BHItem::Fridge},
       false,
       BHSound::FridgeBeer,
       {"GetEnergyFromFridge"}},
      {"locker door without the key",
       [](Room& r) { return r.closedDoorView.get(); },
       {},
       false,
       BHSound::LockerRoomDoorPullClosed,
       {"KnockTheDoor"},
       std::nullopt,
       hidden(&Room::infoView)},
      {"locker door with the key",
       [](Room& r) { return r.closedDoorView.get(); },
       {BHItem::Key},
       false,
       BHSound::DoorOpen,
       {"RoomChanged", "Room2Opened"},
       BHRoom::Locker},
      {"backyard door without the cutters",
       [](Room& r) { return r.backyardDoorView.get(); },
       {},
       false,
       BHSound::LockerRoomDoorPullClosed,
       {"BackyardDoorTap"},
       std::nullopt,
       hidden(&Room::backyardInfoView)},
      {"backyard sign with the cutters",
       [](Room& r) { return r.backyardInfoView.get(); },
       {BHItem::Cutters},
       false,
       BHSound::DoorOpen,
       {"RoomChanged"},
       BHRoom::Backyard,
       hidden(&Room::backyardInfoView)},
      {"medicine cabinet with the RV",
       [](Room& r) { return r.medCabinetView.get(); },
       {BHItem::Rv},
       false,
       std::nullopt,
       {"MedcabinetTap"}},
      {"medicine cabinet at a friend's",
       [](Room& r) { return r.medCabinetView.get(); },
       {BHItem::Rv},
       true,
       std::nullopt,
       {},
       std::nullopt,
       nothing},
      {"guest alarm",
       [](Room& r) { return r.guestAlarmView.get(); },
       {},
       false,
       std::nullopt,
       {},
       std::nullopt,
       [this](Room&) {
         EXPECT_FALSE(BHSaveLoadManager::shared().hasNewGuests);
         auto* log = app.topController<BHVisitsLogViewController>();
         ASSERT_NE(log, nullptr);
         log->dismiss(false);
         app.advance(1);
       }},
      {"guest alarm at a friend's",
       [](Room& r) { return r.guestAlarmView.get(); },
       {},
       true,
       std::nullopt,
       {},
       std::nullopt,
       [](Room&) { EXPECT_TRUE(BHSaveLoadManager::shared().hasNewGuests); }},
      {"skaters board",
       [](Room& r) { return r.skatersView.get(); },
       {BHItem::SkatersGame},
       false,
       std::nullopt,
       {},
       std::nullopt,
       [this](Room&) {
         auto* game = app.topController<BHSkatersGameViewController>();
         ASSERT_NE(game, nullptr);
         game->close();
         app.advance(1);
       }},
      {"skaters board without the game", [](Room& r) { return r.skatersView.get(); }},
      {"backboard with the game",
       [](Room& r) { return r.basketballBackboardView.get(); },
       {BHItem::BasketballGame},
       false,
       std::nullopt,
       {"SwipeToShoot"},
       std::nullopt,
       [this](Room&) {
         auto* game = app.topController<BHBasketballGameViewController>();
         ASSERT_NE(game, nullptr);
         game->dismiss(false);
         app.advance(1);
       }},
      {"safe", [](Room& r) { return r.safeView.get(); }, {}, false, std::nullopt, {"HintOnTapSafe"}},
      {"phone", [](Room& r) { return r.phoneView.get(); }, {}, false, std::nullopt, {"HintOnTapBurner"}},
      {"basement door below level 3",
       [](Room& r) { return r.basementdoorView.get(); },
       {},
       false,
       BHSound::LockerRoomDoorPullClosed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BHProfile::setCurrent(BHProfile::user());
    // Past the first level before the room shows: the welcome lesson would start and talk over the taps.
    BHProfile::user()->setLevel(BHLevel::High);
    BHProfile::user()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
    app.drain();
    // Held for the case's checks: a tap that changes the room lets the weed room go.
    const auto held = std::static_pointer_cast<Room>(weedRoom().shared_from_this());
    Room& room = *held;
    BHTutorialManager::shared().activeTask = nullptr;
    BHProfile::user()->setItems({c.owned.begin(), c.owned.end()});
    BHSaveLoadManager::shared().hasNewGuests = true;
    if (c.visiting) {
      visit();
      BHProfile::current()->setItems({c.owned.begin(), c.owned.end()});
    }
    app.drain();
    plat::Journal::shared().clear();
    tap(c.item(room));
    app.advance(1);
    EXPECT_EQ(tutorialEvents(), c.tutorialEvents);
    if (c.sound) {
      EXPECT_TRUE(soundAsked(name(*c.sound))) << name(*c.sound);
    }
    EXPECT_EQ(BHProfile::current()->currentRoom(), c.room.value_or(BHRoom::Weed));
    if (c.check) c.check(room);
    EXPECT_EQ(top<BHBasementLockViewController>(), nullptr) << "the basement stays shut below level 3";
  }
}

TEST_F(WeedRoomItemTapsTest, TheCakeAnswersOnlyInApril) {
  weedRoom();
  app.drain();
  for (auto [month, day, answers] : {std::tuple{3, 31, false}, {4, 1, true}, {4, 20, true}, {5, 1, false}}) {
    app.clock().set(localDate(2027, month, day));
    plat::Journal::shared().clear();
    tap(weedRoom().fourTwentyCakeImageView.get());
    EXPECT_EQ(tutorialEvents(), answers ? std::vector<std::string>{"FourTwentyCakeTap"} : std::vector<std::string>{})
        << month << "/" << day;
  }
}

TEST_F(WeedRoomItemTapsTest, TheBackboardWithoutItsGameFlashesOnceAndOpensNothing) {
  auto& room = weedRoom();
  BHProfile::user()->setItems({});
  room.leftBasketbalHoopHand->show(*room.basketballBackboardView, 0, 0);
  tap(room.basketballBackboardView.get());
  EXPECT_TRUE(room.basketballBackboardView->highlighted());
  EXPECT_FALSE(room.leftBasketbalHoopHand->isShown());
  app.advance(0.3);
  EXPECT_FALSE(room.basketballBackboardView->highlighted());
  EXPECT_EQ(room.presented(), nullptr);
}

TEST_F(WeedRoomItemTapsTest, TheChameleonAnswersOnlyWhenReady) {
  auto& room = weedRoom();
  auto player = BHProfile::user();
  room.chameleonView->state = ChameleonState::idle;
  const int64_t before = player->xp();
  tap(room.chameleonView.get());
  EXPECT_FALSE(soundAsked(name(BHSound::Chameleon)));
  EXPECT_EQ(player->xp(), before);
  room.chameleonView->state = ChameleonState::ready;
  tap(room.chameleonView.get());
  EXPECT_TRUE(soundAsked(name(BHSound::Chameleon)));
  EXPECT_EQ(room.chameleonView->state, ChameleonState::idle);
  EXPECT_GT(player->xp(), before);
}

TEST_F(WeedRoomItemTapsTest, TheRoomShowsTheEdiblesStripWhenItAppears) {
  auto& room = weedRoom();
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(room.delegate.lock());
  ASSERT_TRUE(dashboard && dashboard->ediblesScrollView);
  dashboard->ediblesScrollView->setHidden(true);
  room.viewDidAppear(false);
  EXPECT_FALSE(dashboard->ediblesScrollView->isHidden());
}

// The locked things of a new player's room, tapped where they stand on screen: each answers.
// The fridge stands over the floor where the pots begin: a tap anywhere on its picture, its lower half too, gets
// the player high from it, and never reaches a pot behind it.
TEST_F(WeedRoomItemTapsTest, TheNewFridgeTakesATapAllOverItsPicture) {
  auto& room = fridgeInView();
  for (double down : {0.5, 0.1, 0.6, 0.75, 0.9}) {
    SCOPED_TRACE(down);
    // Ready again: the fridge cools down between drinks. A client who came meanwhile is let wait.
    app.advance(200);
    if (main_->presented()) main_->dismiss(false);
    while (testing_support::closeLessonBubble(app)) app.advance(1);
    app.advance(1);
    ASSERT_TRUE(room.fridgeView->userInteractionEnabled());
    const plat::Rect fridge = room.fridgeView->convert(room.fridgeView->bounds(), nullptr);
    plat::Journal::shared().clear();
    const plat::Point at{fridge.midX(), fridge.minY() + fridge.size.height * down};
    app.tap(at);
    app.advance(1);
    EXPECT_TRUE(soundAsked(name(BHSound::FridgeBeer)));
    EXPECT_EQ(app.find(BHAlertView::kAlertId), nullptr) << "no pot's alert";
    if (auto* alert = app.find(BHAlertView::kAlertId)) alert->removeFromSuperview();
  }
}

// While the fridge is ready, what it gives stands once above it; drunk by touch, that line goes and the gain rises and
// leaves the screen: no "+7 xp" stays behind.
TEST_F(WeedRoomItemTapsTest, TheFridgesGainShowsOnceAndFliesAwayWhenDrunk) {
  auto& room = fridgeInView();
  const std::string gain = BHProfile::highOnClientItemText(15);
  ASSERT_EQ(gain, "+7 xp");
  // As the screen shows it at this instant: a fade under way has already set its end in the view's own alpha.
  const auto shown = [&] {
    return std::ranges::count_if(app.findAll(plat::Role::Label, gain), [](const plat::View* label) {
      for (const plat::View* v = label; v; v = v->superview())
        if (v->isHidden() || v->layer().presentation().opacity <= 0) return false;
      return true;
    });
  };
  EXPECT_EQ(shown(), 1) << "one line above the ready fridge";
  const plat::Rect fridge = room.fridgeView->convert(room.fridgeView->bounds(), nullptr);
  app.tap(plat::Point{fridge.midX(), fridge.midY()});
  app.advance(0.5);
  ASSERT_TRUE(soundAsked(name(BHSound::FridgeBeer)));
  EXPECT_EQ(shown(), 1) << "the gain on its way up, the fridge's line gone";
  app.advance(4);
  EXPECT_EQ(shown(), 0);
}

TEST_F(WeedRoomItemTapsTest, LockedThingsAnswerATapOnScreen) {
  auto& room = weedRoom();
  auto& wall = *room.backgroundScrollViews.front();
  const std::vector<std::tuple<const char*, double, BHSound>> cases = {
      {"weedRoom.closedDoor", 0.84, BHSound::LockerRoomDoorPullClosed},
      {"weedRoom.basementDoor", 0.93, BHSound::LockerRoomDoorPullClosed},
      {"weedRoom.backyardDoor", 0.01, BHSound::LockerRoomDoorPullClosed},
  };
  for (const auto& [id, place, sound] : cases) {
    SCOPED_TRACE(id);
    // The wall brought round so that the thing stands on screen.
    const double travel = wall.contentSize().width - wall.frame().size.width;
    wall.setContentOffset({std::clamp(wall.contentSize().width * place - 40, 0.0, travel), 0});
    app.advance(1);
    plat::Journal::shared().clear();
    ASSERT_TRUE(app.tap(id));
    app.advance(1);
    EXPECT_TRUE(soundAsked(name(sound))) << name(sound);
  }
}

}  // namespace
}  // namespace app_test
