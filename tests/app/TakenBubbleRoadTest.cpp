// A lesson's bubble that something else takes is not a bubble closed. At each step where a lesson waits for the
// player (the welcome, the first level's steps, the map, the rack, the fridge, the records, the backboard, the
// backyard's first bush, the locker room's alien weed, a device's step in the RV and in the spacebar, the basement's
// tip on the bundle of its devices), each thing a
// player can open there is opened over the bubble and closed again, by touch on the whole game: a client's screen (the
// client sent away; in the spacebar after the zoom onto him), a room item's hint, the pause screen's vibration switch
// (its tip closed), a mini-game left once it is over. The bubble is off screen under a screen, or the tip stands over
// it; two seconds after whatever took it has gone, the same words are on screen with the hands where they were, and the
// lesson stands where it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "app/BHPauseViewController.h"
#include "app/TutorialRoadFixture.h"
#include "clients/BHBasementClientsManager.h"
#include "clients/BHClientViewController.h"
#include "platform/core/Text.h"
#include "platform/view/Label.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "runner/BHSObjectsLayer.h"

namespace app_test {
namespace {

// What can take a lesson's bubble, and the client, the item or the game it is opened by.
struct BubbleTaker {
  enum Kind { Client, Hint, Vibration, MiniGame } kind;
  // The item or the game; for a client, the figure to tap ("": the one waiting at the weed room's door).
  const char* what = "";
  // The button that leaves the mini-game.
  const char* exit = "";
};

// The name of what the taker is opened by, past its screen's prefix ("weedRoom.safe": "safe").
std::string shortName(const char* id) {
  const std::string_view full(id);
  return std::string(full.substr(full.rfind('.') + 1));
}

std::string takerName(const BubbleTaker& taker) {
  switch (taker.kind) {
    case BubbleTaker::Client: return *taker.what ? "client_" + shortName(taker.what) : "client";
    case BubbleTaker::Hint: return "hint_" + shortName(taker.what);
    case BubbleTaker::Vibration: return "vibration";
    case BubbleTaker::MiniGame: return "game_" + shortName(taker.what);
  }
  return "";
}

class TakenBubbleRoadTest;

// A step where a lesson waits for the player, as the player reaches it, and what can take its bubble there.
struct WaitingStep {
  const char* name;
  void (*enter)(TakenBubbleRoadTest&);
  // The key of the lesson's bubble there.
  const char* key;
  std::vector<BubbleTaker> takers;
};

struct TakenCase {
  const WaitingStep* step;
  BubbleTaker taker;
};

void PrintTo(const TakenCase& each, std::ostream* out) { *out << each.step->name << " " << takerName(each.taker); }

// What the player sees of the lesson, and where the lesson stands.
struct SeenOfTheLesson {
  // The bubble's words on screen, "" when none shows.
  std::string words;
  // What each hand on screen points at.
  std::vector<std::string> hands;
  // The active lesson, the bubble it shows and how many it has shown.
  std::string lesson;
};

void PrintTo(const SeenOfTheLesson& seen, std::ostream* out) {
  *out << "\"" << seen.words << "\" with hands on [";
  for (const auto& hand : seen.hands) *out << hand << " ";
  *out << "], " << seen.lesson;
}

class TakenBubbleRoadTest : public TutorialRoadTest, public ::testing::WithParamInterface<TakenCase> {
 public:
  SeenOfTheLesson seen() {
    SeenOfTheLesson now;
    if (bubbleOnScreen()) {
      const auto* words = dynamic_cast<const plat::Label*>(app.find("tutorial.bubble.text"));
      if (words) now.words = words->text();
    }
    const std::function<void(plat::View&)> walk = [&](plat::View& v) {
      if (v.isHidden()) return;
      if (auto* hand = dynamic_cast<BHHand*>(&v); hand && hand->isShown() && testing_support::shown(*hand)) {
        const plat::View& target = *hand->superview();
        now.hands.push_back(target.accessibilityId().empty() ? plat::text::typeName(typeid(target))
                                                             : target.accessibilityId());
      }
      for (const auto& sub : v.subviews()) walk(*sub);
    };
    walk(app.window());
    std::ranges::sort(now.hands);
    if (const auto& task = BHTutorialManager::shared().activeTask) {
      now.lesson = std::string(rawValue(task->type())) + " at " + bubble();
    }
    return now;
  }

  // Brings the room's item into the middle of the screen by dragging the room, as a player does.
  void bringIntoView(std::string_view id) {
    const plat::Rect screen = app.window().bounds();
    for (int drag = 0; drag < 20; ++drag) {
      auto* view = app.find(id);
      ASSERT_NE(view, nullptr) << id;
      const double x = view->convert(view->bounds(), nullptr).midX();
      if (std::abs(x - screen.midX()) < screen.size.width / 4) return;
      const double by = std::clamp(screen.midX() - x, -screen.size.width / 3, screen.size.width / 3);
      const double y = screen.size.height * 0.55;
      app.drag({screen.midX() - by / 2, y}, {screen.midX() + by / 2, y});
      app.advance(1);
    }
    FAIL() << id << " never came into view";
  }

  bool shownById(std::string_view id) const {
    const plat::View* view = app.find(id);
    return view && testing_support::shown(*view);
  }
  // The identifier of a client waiting at the door (at the basement's window, in the basement).
  static std::string clientAtTheDoor() {
    const auto& clients = *BHProfile::user()->clientsContainer;
    const auto waiting = BHProfile::user()->currentRoom() == BHRoom::Basement ? clients.basementClients : doors();
    return waiting.empty() ? "no client" : "client." + std::string(rawValue(waiting.begin()->second));
  }
  // Where the player stands to open the taker: at the door for a client, before the item for a hint or a game.
  void standBefore(const BubbleTaker& taker) {
    switch (taker.kind) {
      case BubbleTaker::Client:
        if (*taker.what) break;
        if (auto* client = app.find(clientAtTheDoor());
            !client || !app.window().bounds().contains(client->convert(client->bounds(), nullptr).center())) {
          ASSERT_TRUE(app.tap("dashboard.scrollToBottom"));
          app.advance(1);
        }
        break;
      case BubbleTaker::Hint:
      case BubbleTaker::MiniGame: bringIntoView(taker.what); break;
      case BubbleTaker::Vibration: break;
    }
  }

  // Opens what takes the bubble and closes it again, as a player does, looking at the screen meanwhile: a screen
  // over the rooms has the bubble off screen; a tip stands over it in other words.
  void takeAndGiveBack(const BubbleTaker& taker, const SeenOfTheLesson& before) {
    switch (taker.kind) {
      case BubbleTaker::Client:
        ASSERT_TRUE(app.tap(*taker.what ? std::string(taker.what) : clientAtTheDoor()));
        app.advance(2);
        ASSERT_NE(top<BHClientViewController>(), nullptr) << "the client's screen";
        EXPECT_FALSE(bubbleOnScreen()) << "the bubble stands over the client's screen";
        ASSERT_TRUE(app.tap("client.pissoff"));
        break;
      case BubbleTaker::Hint:
        ASSERT_TRUE(app.tap(taker.what));
        app.advance(1);
        closeTheTipOver(before);
        break;
      case BubbleTaker::Vibration:
        ASSERT_TRUE(app.tap("dashboard.pause"));
        app.advance(0.5);
        ASSERT_NE(top<BHPauseViewController>(), nullptr) << "the pause screen";
        ASSERT_TRUE(app.tap("pause.vibro"));
        app.advance(0.5);
        ASSERT_TRUE(app.tap("pause.close"));
        app.advance(0.5);
        closeTheTipOver(before);
        break;
      case BubbleTaker::MiniGame:
        ASSERT_TRUE(app.tap(taker.what));
        app.advance(2);
        EXPECT_EQ(top<BHMainViewController>(), nullptr) << "the game";
        EXPECT_FALSE(bubbleOnScreen()) << "the bubble stands over the game";
        // The way out shows once the game is over: the player, doing nothing, soon loses.
        for (int second = 0; second < 120 && !shownById(taker.exit); ++second) app.advance(1);
        ASSERT_TRUE(app.tap(taker.exit));
        break;
    }
  }
  // The tip stands over the lesson's bubble, the lesson unmoved; then the player closes it.
  void closeTheTipOver(const SeenOfTheLesson& before) {
    const SeenOfTheLesson tip = seen();
    EXPECT_FALSE(tip.words.empty()) << "the tip shows";
    EXPECT_NE(tip.words, before.words) << "the tip stands over the lesson's bubble";
    EXPECT_EQ(tip.lesson, before.lesson) << "the lesson hears nothing of it";
    // No tip over it: a close here would close the lesson's own bubble.
    if (HasFailure()) return;
    ASSERT_TRUE(testing_support::closeLessonBubble(app));
  }

  // ---- the waiting steps, entered as a player reaches them

  // The welcome, its first plant ripe.
  static void ripePlant(TakenBubbleRoadTest& t) {
    auto player = BHProfile::user();
    BHWeed& first = *player->weedPots().front();
    first.weedType = BHWeedType::Bush;
    first.weedState = BHWeedState::Weed8;
    first.water = 10;
    player->saveWeedPots();
    t.enterTheWelcomeAt(3);
  }
  // The welcome's client called to the door.
  static void welcomeClient(TakenBubbleRoadTest& t) { t.enterTheWelcomeAt(4); }
  // The first level's lesson at step `Step`, Mary waiting at the door.
  template <int Step>
  static void firstLevel(TakenBubbleRoadTest& t) {
    emptyClayPotFirst();
    BHProfile::user()->clientsContainer->weedClients[0] = BHClient::Mary;
    // A bubble that goes by itself is caught within its time.
    t.enterTheFirstLevelAt(Step, 1);
  }
  // The later lessons of the weed room, Mary at the door.
  static void theMap(TakenBubbleRoadTest& t) {
    BHProfile::user()->clientsContainer->weedClients[0] = BHClient::Mary;
    t.enterTheSecondLevelAt(3);
  }
  static void theRack(TakenBubbleRoadTest& t) {
    auto player = BHProfile::user();
    player->setLevel(BHLevel::Strains);
    player->setHigh(20);
    for (const auto lesson : {BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge, BHTutorialTaskType::Level2})
      player->tasksContainer->completedTutorialTasks.insert(lesson);
    player->clientsContainer->weedClients[0] = BHClient::Mary;
    t.enter();
  }
  static void theVinyls(TakenBubbleRoadTest& t) {
    BHProfile::user()->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Level3);
    theRack(t);
  }
  // The fridge bought from the client at the door, its lesson asks for more.
  static void theFridge(TakenBubbleRoadTest& t) {
    auto player = BHProfile::user();
    player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Level1);
    player->addItem(BHItem::Fridge);
    player->setHigh(10);
    player->clientsContainer->weedClients[1] = BHClient::Mary;
    plat::Defaults::standard().set("BHBuyFridgeTutorialTaskStepIndex", plat::Value(int64_t{2}));
    fridgeLessonOnReturn();
    t.enter();
  }
  // The basketball game bought, the safe and the skaters' game in the room: the lesson asks for the backboard (whose
  // tap opens the game, as the lesson asks: no taker of its bubble).
  static void theBackboard(TakenBubbleRoadTest& t) {
    auto player = BHProfile::user();
    for (const auto lesson : {BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge})
      player->tasksContainer->completedTutorialTasks.insert(lesson);
    for (const auto item : {BHItem::BasketballGame, BHItem::Safe, BHItem::SkatersGame}) player->addItem(item);
    // The skaters' game played before: its own lesson does not start over.
    plat::Defaults::standard().set(BHSObjectsLayer::kTutorialDoneKey, plat::Value(true));
    player->setHigh(100);
    player->clientsContainer->weedClients[0] = BHClient::Mary;
    noGreeting();
    t.enter();
  }
  // The stickers a room earns as it first opens, read and closed.
  void closeTheStickers() {
    while (app.find(BHAlertView::kAlertId)) {
      ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
      app.advance(1);
    }
  }
  // No greeting of a returning player before the lesson.
  static void noGreeting() {
    BHTutorialManager::shared().taskFactory = [](const BHTutorialEvent& event) -> std::shared_ptr<BHTutorialTask> {
      if (event.kind == BHTutorialEvent::Kind::ReturnToGame) return nullptr;
      return makeNextTutorialTask(event);
    };
  }
  // A player in a device room he opened before, with the device of its first lesson, who taps the device: its
  // lesson's first step asks for an ingredient.
  void tapTheDeviceIn(BHRoom room, std::initializer_list<BHItem> items, std::string_view device) {
    auto player = BHProfile::user();
    player->setLevel(BHLevel::shaker);
    player->setItems(items);
    player->syncDevices();
    for (const auto opened :
         {BHTutorialTaskType::RVOpen, BHTutorialTaskType::SpacebarUnlock, BHTutorialTaskType::SpacebarOpen,
          BHTutorialTaskType::FirstBush, BHTutorialTaskType::ConnectFacebook})
      player->tasksContainer->completedTutorialTasks.insert(opened);
    player->setCurrentRoom(room, false, std::nullopt);
    noGreeting();
    enter();
    closeTheStickers();
    if (device.empty()) return;
    ASSERT_TRUE(app.tap(device));
    app.advance(1);
  }
  // A player of `level` who has done `lessons` and holds `items` enters `room`, its first stickers read and closed.
  void enterTheRoom(BHRoom room, BHLevel level, std::initializer_list<BHTutorialTaskType> lessons,
                    std::initializer_list<BHItem> items = {}) {
    auto player = BHProfile::user();
    player->setLevel(level);
    for (const auto lesson : lessons) player->tasksContainer->completedTutorialTasks.insert(lesson);
    for (const auto item : items) player->addItem(item);
    player->setCurrentRoom(room, false, std::nullopt);
    noGreeting();
    enter();
    closeTheStickers();
  }
  static constexpr std::initializer_list<BHTutorialTaskType> kLaterLessonsDone{
      BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge,       BHTutorialTaskType::Level2,
      BHTutorialTaskType::Level3, BHTutorialTaskType::ConnectFacebook, BHTutorialTaskType::DontLooseDataLevel5};
  // The backyard entered for the first time: its first bush's bubble, the bus standing there without the RV.
  static void theBackyard(TakenBubbleRoadTest& t) {
    t.enterTheRoom(BHRoom::Backyard, BHLevel::High,
                   {BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge, BHTutorialTaskType::Level2});
  }
  // The locker room open, a pot cleared of its boxes, the translator and the plasma gun on its walls: the alien weed's
  // walkthrough starts.
  static void theAlienWeed(TakenBubbleRoadTest& t) {
    for (auto& pot : BHProfile::user()->alienWeedContainer->alienWeedPots)
      if (pot) pot->garbageBoxes.clear();
    t.enterTheRoom(BHRoom::Locker, BHLevel::Locker, kLaterLessonsDone, {BHItem::Translator, BHItem::Plasmagun});
  }
  // The basement with the sieve and the press, whose bundle's tip has its hand on them, and a client at its window.
  static void theBasement(TakenBubbleRoadTest& t) {
    t.enterTheRoom(BHRoom::Basement, BHLevel::Fractal, kLaterLessonsDone,
                   {BHItem::BasementLevelLock, BHItem::Hash, BHItem::HashPress});
    BHBasementClientsManager::shared().update(true, true);
    t.app.advance(1.5);
  }
  static void theGrinder(TakenBubbleRoadTest& t) {
    BHProfile::user()->clientsContainer->rvClients = {{0, BHClient::Olivia}};
    t.tapTheDeviceIn(BHRoom::RV, {BHItem::Rv, BHItem::Grinder}, "");
  }
  static void theVacuumizer(TakenBubbleRoadTest& t) {
    BHProfile::user()->clientsContainer->spacebarClients = {{0, BHClient::AlienA}};
    t.tapTheDeviceIn(BHRoom::Spacebar, {BHItem::UfoPad, BHItem::Spaceship, BHItem::Vacuumizer},
                     "spacebar.device.vacuumizer");
    // The ingredients offered go as the bar moves (a client zoomed in on moves it): the player drags it a little,
    // and the hand leads back to the device.
    const plat::Rect screen = t.app.window().bounds();
    t.app.drag({screen.midX(), screen.midY()}, {screen.midX() + 30, screen.midY()});
    t.app.advance(1);
  }
};

TEST_P(TakenBubbleRoadTest, TheBubbleComesBackWithItsHandsOnceWhatTookItHasGone) {
  const TakenCase& each = GetParam();
  each.step->enter(*this);
  standBefore(each.taker);
  ASSERT_EQ(bubble(), each.step->key);
  const SeenOfTheLesson before = seen();
  ASSERT_FALSE(before.words.empty()) << "the lesson's bubble is on screen: " << ::testing::PrintToString(before);
  takeAndGiveBack(each.taker, before);
  app.advance(2);
  const SeenOfTheLesson after = seen();
  EXPECT_EQ(after.words, before.words);
  EXPECT_EQ(after.lesson, before.lesson) << "the lesson stands where it stood";
  // Every hand is back where it was (the bar's device hand, missing as the step first came, joins them there).
  EXPECT_TRUE(std::ranges::includes(after.hands, before.hands)) << ::testing::PrintToString(after);
}

const BubbleTaker kClient{BubbleTaker::Client};
const BubbleTaker kVibration{BubbleTaker::Vibration};

const std::vector<WaitingStep>& waitingSteps() {
  static const std::vector<WaitingStep> steps{
      {"welcome_ripe", &TakenBubbleRoadTest::ripePlant, "tap_to_harvest", {kVibration}},
      {"welcome_door", &TakenBubbleRoadTest::welcomeClient, "check_the_door", {kVibration}},
      {"level1_need_seeds", &TakenBubbleRoadTest::firstLevel<10>, "need_seeds", {kClient, kVibration}},
      {"level1_shop", &TakenBubbleRoadTest::firstLevel<11>, "buy_in_the_shop", {kClient, kVibration}},
      {"level1_water", &TakenBubbleRoadTest::firstLevel<13>, "dont_forget_to_water", {kClient, kVibration}},
      {"level1_fertiliser", &TakenBubbleRoadTest::firstLevel<16>, "tap_to_add_fert", {kClient, kVibration}},
      {"level1_faster", &TakenBubbleRoadTest::firstLevel<17>, "plant_will_grow_faster", {kClient, kVibration}},
      {"level1_blackboard", &TakenBubbleRoadTest::firstLevel<18>, "tap_chalkboard", {kClient, kVibration}},
      {"level1_tasks_pay", &TakenBubbleRoadTest::firstLevel<19>, "chalkboard", {kClient, kVibration}},
      {"level1_pot", &TakenBubbleRoadTest::firstLevel<20>, "buy_pot", {kClient, kVibration}},
      {"level1_fastest_way", &TakenBubbleRoadTest::firstLevel<21>, "tasks_best_way", {kClient, kVibration}},
      {"level1_leaf", &TakenBubbleRoadTest::firstLevel<22>, "tap_the_leaf", {kClient, kVibration}},
      {"level1_back_to_plant", &TakenBubbleRoadTest::firstLevel<23>, "back_to_plant", {kClient, kVibration}},
      {"level2_map", &TakenBubbleRoadTest::theMap, "check_out_map", {kClient, kVibration}},
      {"level3_rack", &TakenBubbleRoadTest::theRack, "check_out_rack", {kClient, kVibration}},
      {"fridge", &TakenBubbleRoadTest::theFridge, "buy_other_items", {kClient, kVibration}},
      {"vinyl", &TakenBubbleRoadTest::theVinyls, "liven_up_space", {kClient, kVibration}},
      {"backyard", &TakenBubbleRoadTest::theBackyard, "first_bush", {kVibration, {BubbleTaker::Hint, "backyard.bus"}}},
      {"locker_alien_weed",
       &TakenBubbleRoadTest::theAlienWeed,
       "grow_alien_weed_start",
       {kVibration, {BubbleTaker::Hint, "locker.plasmagun"}, {BubbleTaker::Hint, "locker.translator"}}},
      {"rv_grinder",
       &TakenBubbleRoadTest::theGrinder,
       "grinder_bought",
       {kVibration, {BubbleTaker::Client, "rv.client"}}},
      {"spacebar_vacuumizer",
       &TakenBubbleRoadTest::theVacuumizer,
       "vacuumizer_add_water",
       {kVibration, {BubbleTaker::Client, "spacebar.client.0"}}},
      // A tip itself: the vibration switch's replaces it, as a tip replaces a tip.
      {"basement_bundle", &TakenBubbleRoadTest::theBasement, "basement_bundle_full_tip", {kClient}},
      {"basketball",
       &TakenBubbleRoadTest::theBackboard,
       "tap_on_backboard",
       {kClient,
        kVibration,
        {BubbleTaker::Hint, "weedRoom.safe"},
        {BubbleTaker::MiniGame, "weedRoom.skaters", "skaters.exit"}}},
  };
  return steps;
}

std::vector<TakenCase> takenCases() {
  std::vector<TakenCase> all;
  for (const auto& step : waitingSteps())
    for (const auto& taker : step.takers) all.push_back({&step, taker});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Lessons, TakenBubbleRoadTest, ::testing::ValuesIn(takenCases()), [](const auto& each) {
  return std::string(each.param.step->name) + "_" + takerName(each.param.taker);
});

}  // namespace
}  // namespace app_test
