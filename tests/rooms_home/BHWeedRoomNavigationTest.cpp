// Where the weed room leads: heaps dragged into the safe, the basement lock and door, a tapped client, and
// what the screens it opens are handed.
#include <gtest/gtest.h>

#include "audio/BHSoundManager.h"
#include "catalogue/BHSegue.h"
#include "clients/BHClientPhrases.h"
#include "clients/BHWeedClientViewController.h"
#include "clients/BHWeedClientsManager.h"
#include "rooms_home/BHBasementLockViewController.h"
#include "rooms_home/WeedRoomFixture.h"
#include "tutorial/tasks/BHTipTask.h"
#include "ui/BHEmptyPopupViewController.h"

namespace app_test {
namespace {

class WeedRoomNavigationTest : public WeedRoomTest {
 protected:
  // The room scrolled so that the heaps and the safe stand on the screen.
  BHWeedRoomViewController& roomAtTheSafe() {
    auto& room = weedRoom();
    BHTutorialManager::shared().visibility.threeWheeler = true;
    room.backgroundScrollViews.front()->setContentOffset({room.weedHeapView->frame().origin.x - 20, 0});
    app.drain();
    return room;
  }
  plat::Point onScreen(plat::View& view) { return view.superview()->convert(view.center(), nullptr); }
  void dragCashIntoSafe(BHWeedRoomViewController& room) {
    room.updateRoomItems();
    room.updateValues();
    app.drag(onScreen(*room.cashHeapView), onScreen(*room.safeView));
    app.drain();
  }
};

TEST_F(WeedRoomNavigationTest, CashDraggedIntoTheSafeIsSavedOnlyWithASafe) {
  auto& room = roomAtTheSafe();
  auto user = BHProfile::user();
  user->setFreeCash(120);
  user->setSavedCash(30);
  dragCashIntoSafe(room);
  EXPECT_EQ(user->freeCash(), 120) << "without the safe nothing is deposited";
  EXPECT_EQ(user->savedCash(), 30);
  EXPECT_FALSE(room.safeView->highlighted());

  user->addItem(BHItem::Safe);
  plat::Journal::shared().clear();
  dragCashIntoSafe(room);
  EXPECT_EQ(user->freeCash(), 0);
  EXPECT_EQ(user->savedCash(), 150);
  EXPECT_FALSE(room.safeView->highlighted()) << "every drag ends with the safe shut";
  EXPECT_TRUE(soundAsked(name(BHSound::Take)));
  EXPECT_TRUE(soundAsked(name(BHSound::SafeOpen)));
  EXPECT_TRUE(soundAsked(name(BHSound::SafeClose)));
}

TEST_F(WeedRoomNavigationTest, WeedReleasedOutsideTheSafeStaysFree) {
  auto& room = roomAtTheSafe();
  auto user = BHProfile::user();
  user->addItem(BHItem::Safe);
  user->setFreeWeed(80);
  room.updateRoomItems();
  room.updateValues();
  const plat::Point safe = onScreen(*room.safeView);
  // Straight across the safe and out the other side.
  const plat::Point heap = onScreen(*room.weedHeapView);
  app.drag(heap, {2 * safe.x - heap.x, 2 * safe.y - heap.y}, 0.3, 12);
  app.drain();
  EXPECT_TRUE(soundAsked(name(BHSound::SafeOpen))) << "the safe opened on the way";
  EXPECT_TRUE(soundAsked(name(BHSound::SafeClose)));
  EXPECT_EQ(user->freeWeed(), 80);
  EXPECT_FALSE(room.safeView->highlighted());
  EXPECT_FALSE(room.weedHeapView->isHidden()) << "the heap shows again after its drag";
}

TEST_F(WeedRoomNavigationTest, TheBasementDoorOpensInTwoStepsThenTheBasementLoads) {
  auto& room = weedRoom();
  room.openBasementDoor();
  EXPECT_EQ(room.basementdoorView->image()->name(), "basement_door_open");
  app.advance(0.26);
  EXPECT_EQ(room.basementdoorView->image()->name(), "basement_door_selected");
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Weed);
  app.advance(0.25);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Basement);
}

// A stand-in for the room behind the lock.
class DoorRecorder : public BHSuccessBasementLockDelegate {
 public:
  int opened = 0;
  void openBasementDoor() override { ++opened; }
};

class BasementLockTest : public WeedRoomTest {
 protected:
  std::shared_ptr<BHBasementLockViewController> lock(const std::shared_ptr<DoorRecorder>& room) {
    auto keypad = std::make_shared<BHBasementLockViewController>();
    keypad->loadViewIfNeeded();
    keypad->successLockDelegate = room;
    return keypad;
  }
  static void press(BHBasementLockViewController& keypad, std::initializer_list<int> digits) {
    for (int digit : digits) keypad.onOneBtnTap(*keypad.allButtons[static_cast<size_t>(digit)]);
  }
};

TEST_F(BasementLockTest, TheCodeInAnyOrderUnlocksTheBasement) {
  std::array<int, 3> code{0, 2, 4};
  do {
    auto room = std::make_shared<DoorRecorder>();
    auto keypad = lock(room);
    press(*keypad, {code[0], code[1], code[2]});
    app.advance(0.3);
    EXPECT_EQ(room->opened, 1) << code[0] << code[1] << code[2];
  } while (std::next_permutation(code.begin(), code.end()));
  EXPECT_TRUE(BHProfile::current()->items().contains(BHItem::BasementLevelLock));
}

TEST_F(BasementLockTest, AWrongDigitShutsTheLockAndAButtonServesOnce) {
  auto room = std::make_shared<DoorRecorder>();
  auto keypad = lock(room);
  press(*keypad, {4, 2, 7});
  press(*keypad, {0});
  app.advance(0.3);
  EXPECT_EQ(room->opened, 0) << "nor does a fourth digit open it";
  EXPECT_FALSE(keypad->allButtons[4]->isEnabled());
  EXPECT_EQ(keypad->enteredDigits, (std::vector<std::string>{"4", "2", "7", "0"}));
  EXPECT_FALSE(BHProfile::current()->items().contains(BHItem::BasementLevelLock));
}

TEST_F(BasementLockTest, ARoomGoneBeforeTheHandOverIsNotTold) {
  auto room = std::make_shared<DoorRecorder>();
  auto keypad = lock(room);
  press(*keypad, {4, 2, 0});
  room.reset();
  app.advance(0.3);
  EXPECT_FALSE(BHProfile::current()->items().contains(BHItem::BasementLevelLock));
}

TEST_F(BasementLockTest, ClosingGivesTheTutorialItsTip) {
  for (bool unlocked : {false, true}) {
    if (unlocked) BHProfile::current()->addItem(BHItem::BasementLevelLock);
    plat::Journal::shared().clear();
    auto keypad = lock(std::make_shared<DoorRecorder>());
    press(*keypad, {1});
    keypad->onCloseTap();
    std::vector<std::string> events;
    for (const auto& entry : plat::Journal::shared().entries("tutorial")) events.push_back(entry.name);
    EXPECT_EQ(events, (std::vector<std::string>{unlocked ? "BasementCodeTip" : "BasementNoCodeTip"}));
  }
}

// Each text that tells the code (the keypad's tip to a player who holds the lock, the words of the lock's seller to
// that player) names the three digits that open it, and no other number.
TEST_F(BasementLockTest, EveryTextThatTellsTheCodeOpensTheLock) {
  std::vector<std::string> texts{BHBasementCodeTip().bubbleTexts.at(BHTutorialEvent::Kind::OnActivate)->text()};
  const plat::Value heldLock(plat::Value::Array{plat::Value(std::string("bs_level_lock"))});
  for (const auto& [kind, records] : BHClientPhrases::clientPhrases(BHClient::Dean)) {
    for (const auto& record : *records.getIf<plat::Value::Array>()) {
      const auto& fields = *record.getIf<plat::Value::Dict>();
      if (const auto items = fields.find("items"); items != fields.end() && items->second == heldLock)
        texts.push_back(*fields.at("phrase").getIf<std::string>());
    }
  }
  ASSERT_GE(texts.size(), 2u) << "the seller speaks of it too";
  for (const auto& text : texts) {
    ASSERT_NE(text.find("code"), std::string::npos) << text;
    auto room = std::make_shared<DoorRecorder>();
    auto keypad = lock(room);
    for (char ch : text) {
      if (ch >= '0' && ch <= '9') keypad->onOneBtnTap(*keypad->allButtons[static_cast<size_t>(ch - '0')]);
    }
    app.advance(0.3);
    EXPECT_EQ(keypad->enteredDigits.size(), 3u) << text;
    EXPECT_EQ(room->opened, 1) << text;
  }
}

TEST_F(WeedRoomNavigationTest, TheBasementDoorPresentsTheLockWhichOpensTheRoomsDoor) {
  BHProfile::user()->setLevel(BHLevel::Fractal);
  auto& room = weedRoom();
  room.tappableItems.at(room.basementdoorView.get())->action();
  app.advance(1);
  auto* keypad = top<BHBasementLockViewController>();
  ASSERT_NE(keypad, nullptr);
  EXPECT_EQ(keypad->successLockDelegate.lock().get(), static_cast<BHSuccessBasementLockDelegate*>(&room));
  EXPECT_EQ(keypad->transitioningDelegate, room.fadeTransitioningDelegate);
  for (int digit : {2, 0, 4}) ASSERT_TRUE(app.tap(BHBasementLockViewController::digitId(digit)));
  app.advance(1);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Basement);
}

TEST_F(WeedRoomNavigationTest, ATappedClientIsServedAndItsScreenOpensWithItsDoor) {
  BHProfile::user()->setLevel(BHLevel::Shop);
  BHProfile::user()->setFreeWeed(50);
  auto& room = weedRoom();
  BHTutorialManager::shared().activeTask = nullptr;
  auto& manager = BHWeedClientsManager::shared();
  for (int i = 0; i < 40 && room.clientViews.empty(); ++i) app.advance(5);
  ASSERT_FALSE(room.clientViews.empty()) << "a client arrives after its delay";
  const BHClient client = room.clientViews.begin()->second->client;
  plat::Journal::shared().clear();
  room.openClient(client);
  EXPECT_EQ(manager.clientsTimer, nullptr) << "no next client while the client screen is open";
  EXPECT_TRUE(soundAsked(name(BHSound::DoorOpen)) || openSounds().contains(client));
  app.advance(1);
  auto* screen = top<BHWeedClientViewController>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->client, client);
}

TEST_F(WeedRoomNavigationTest, TheEvacuationPlanOpensWithItsShownLayers) {
  auto& room = weedRoom();
  BHProfile::user()->addItem(BHItem::Cutters);
  app.drain();
  room.tappableItems.at(room.evacuationPlan.get())->action();
  app.advance(1);
  auto* plan = top<BHEmptyPopupViewController>();
  ASSERT_NE(plan, nullptr);
  ASSERT_EQ(plan->image.size(), 2u);
  EXPECT_EQ(plan->image[1]->name(), "map_backyard");
  EXPECT_EQ(plan->transitioningDelegate, room.fadeTransitioningDelegate);
}

}  // namespace
}  // namespace app_test
