// The lessons after the welcome on the whole game, by touch: Bob at the door as the level-1 lesson starts, served
// after the lesson's joint, and Jane after him; a player who left while Ian waited comes back to Ian alone, the
// ordinary clients held back; the seeds and the plastic pot the lesson asks for, bought in the shop the hand leads
// to; the tracking question and today's gift coming between the lesson's bubbles, never over one; a returning
// player past the lessons is greeted a second after entering the game; and a new game's first lessons played as
// they ask, each bubble with a close button or a hand whose taps move it on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/NewGameAtLevel.h"
#include "app/TutorialRoadFixture.h"
#include "catalogue/BHShopConfig.h"
#include "clients/BHClientItemViewController.h"
#include "clients/BHClientViewController.h"
#include "devices/BHRack.h"
#include "devices/BHRackManager.h"
#include "hud/BHDailyVipBonusPopup.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHATTViewController.h"
#include "plants/BHPlantsCell.h"
#include "plants/BHWeed.h"
#include "platform/core/Calendar.h"
#include "platform/core/Defaults.h"
#include "platform/core/Journal.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "progression/BHComicsViewController.h"
#include "shop/BHShopCell.h"
#include "shop/BHShopViewController.h"
#include "support/ScreenChecks.h"
#include "tasks/BHTaskCompleteViewController.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialBubble.h"
#include "tutorial/BHTutorialManager.h"
#include "tutorial/BHTutorialTaskFactory.h"
#include "tutorial/tasks/BHBuyFridgeTutorialTask.h"
#include "ui/BHAlertView.h"
#include "ui/BHDoorTextView.h"
#include "ui/BHEmptyPopupViewController.h"

namespace app_test {
namespace {

TEST_F(TutorialRoadTest, BobIsCalledAndServedThenJaneComes) {
  BHProfile::user()->setFreeWeed(0);
  // The first deal left the player at the door.
  standAtTheDoor();
  enter();
  ASSERT_EQ(bubble(), "roll_joint");
  ASSERT_EQ(doors(), (std::map<int64_t, BHClient>{{0, BHClient::Bob}}));
  ASSERT_TRUE(app.tap("client.bob"));
  app.advance(2);
  // The joint the lesson asks for takes a weed; the sale still finds the deal's weed.
  ASSERT_TRUE(app.tap("weedclient.joint"));
  app.advance(2);
  ASSERT_TRUE(app.tap("client.sell"));
  app.advance(4);
  EXPECT_EQ(bubble(), "get_on_with_it");
  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(1);
  EXPECT_EQ(bubble(), "respect_level");
  EXPECT_EQ(doors().at(0), BHClient::Jane);
}

TEST_F(TutorialRoadTest, APlayerWhoLeftWhileIanWaitedComesBackToIanAlone) {
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{5}));
  standAtTheDoor();
  enter();
  EXPECT_EQ(bubble(), "if_we_have_enough");
  app.advance(120);
  EXPECT_EQ(doors(), (std::map<int64_t, BHClient>{{0, BHClient::Ian}})) << "no ordinary client comes meanwhile";
  ASSERT_TRUE(app.tap("client.ian"));
  app.advance(2);
  ASSERT_TRUE(app.tap("client.pissoff"));
  app.advance(4);
  EXPECT_EQ(bubble(), "piss_off");
}

TEST_F(TutorialRoadTest, TheSeedsBoughtInTheShopTheHandLeadsToArePlanted) {
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{10}));
  emptyClayPotFirst();
  auto player = BHProfile::user();
  enter();
  ASSERT_EQ(bubble(), "need_seeds");
  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(1);
  ASSERT_EQ(bubble(), "buy_in_the_shop");
  ASSERT_NE(pointed(), nullptr);
  EXPECT_EQ(pointed()->accessibilityId(), "dashboard.shop");
  ASSERT_TRUE(followHand());
  auto* shop = top<BHShopViewController>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->selectedSection.section, BHShopSection::Seeds);

  const auto seeds = BHShopConfig::itemWithKey("weed_bush");
  ASSERT_NE(seeds, nullptr);
  const int64_t cash = player->totalCash(), stock = seedsHeld();
  ASSERT_TRUE(followHand()) << "the hand stands on the seeds' buy button";
  EXPECT_EQ(player->totalCash(), cash - seeds->price);
  EXPECT_EQ(seedsHeld(), stock + seeds->count);
  EXPECT_EQ(bubble(), "lets_plant");
  ASSERT_NE(pointed(), nullptr);
  EXPECT_EQ(pointed()->accessibilityId(), "shop.back");
  ASSERT_TRUE(followHand());
  app.advance(1);
  ASSERT_NE(top<BHMainViewController>(), nullptr);

  ASSERT_TRUE(app.tap("plants.pot.0"));
  app.advance(1);
  ASSERT_TRUE(app.tap("plants.picker.weed_bush")) << "the seeds bought are offered for the empty pot";
  app.advance(1);
  EXPECT_EQ(seedsHeld(), stock + seeds->count - 1);
  EXPECT_EQ(bubble(), "dont_forget_to_water");
}

// The lesson that asks for the shop button shows it, with its hand on it, before the player closes the bubble;
// seeds bought then move the lesson on as they would a step later.
TEST_F(TutorialRoadTest, TheShopButtonTheLessonAsksForShowsWithTheHandOnIt) {
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{9}));
  // Ian, sent away, left the player at the door.
  standAtTheDoor();
  enter();
  ASSERT_EQ(bubble(), "lets_grow");
  ASSERT_TRUE(followHand()) << "the hand leads to the pots";
  ASSERT_EQ(bubble(), "need_seeds");
  auto* pointedAt = pointed();
  ASSERT_NE(pointedAt, nullptr) << "the hand shows, and on a control that shows";
  EXPECT_EQ(pointedAt->accessibilityId(), "dashboard.shop");
  ASSERT_TRUE(followHand());
  auto* shop = top<BHShopViewController>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->selectedSection.section, BHShopSection::Seeds);
  const int64_t stock = seedsHeld();
  ASSERT_TRUE(followHand()) << "the hand stands on the seeds' buy button";
  EXPECT_GT(seedsHeld(), stock);
  EXPECT_EQ(bubble(), "lets_plant");
}

// What the lesson's bubble covers of the pots on screen and of the hands it shows with what they point at.
std::vector<std::string> coveredByTheBubble(plat::Window& window) {
  std::vector<std::string> covered;
  plat::View* bubble = nullptr;
  const std::function<void(plat::View&)> findBubble = [&](plat::View& v) {
    if (v.accessibilityId() == "tutorial.bubble" && !v.isHidden()) bubble = &v;
    for (const auto& sub : v.subviews()) findBubble(*sub);
  };
  findBubble(window);
  if (!bubble) return {"no bubble"};
  const plat::Rect said = bubble->convert(bubble->bounds(), nullptr);
  const std::function<void(plat::View&)> walk = [&](plat::View& v) {
    if (v.isHidden() || v.isDescendant(*bubble)) return;
    const auto check = [&](const plat::View& thing, const std::string& what) {
      if (said.intersects(thing.convert(thing.bounds(), nullptr))) covered.push_back(what);
    };
    if (auto* hand = dynamic_cast<BHHand*>(&v); hand && hand->isShown()) {
      check(*hand, "a hand");
      check(*hand->superview(), "what a hand points at: " + hand->superview()->accessibilityId());
    } else if (auto* pot = dynamic_cast<BHPotCell*>(&v); pot && !pot->potView().isHidden()) {
      check(pot->potView(), "a pot");
    }
    for (const auto& sub : v.subviews()) walk(*sub);
  };
  walk(window);
  return covered;
}

// The lesson's bubble stands clear of the pots it talks about and of the hand it shows, step after step.
TEST_F(TutorialRoadTest, TheLessonsBubbleLeavesThePotsAndTheHandInSight) {
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{9}));
  standAtTheDoor();
  enter();
  ASSERT_EQ(bubble(), "lets_grow");
  EXPECT_EQ(coveredByTheBubble(app.window()), std::vector<std::string>{});
  ASSERT_TRUE(followHand());
  app.advance(1);
  ASSERT_EQ(bubble(), "need_seeds");
  EXPECT_EQ(coveredByTheBubble(app.window()), std::vector<std::string>{});
  ASSERT_TRUE(followHand());
  ASSERT_TRUE(followHand());
  ASSERT_EQ(bubble(), "lets_plant");
  app.advance(2);
  EXPECT_EQ(coveredByTheBubble(app.window()), std::vector<std::string>{});
}

// The things of the room a lesson asks the player to tap, 4 to 6 screens from the door, scroll into view with their
// hand when the lesson asks for them, as the door and the pots do.
TEST_F(TutorialRoadTest, TheBlackboardTheLessonAsksForScrollsIntoView) {
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{17}));
  standAtTheDoor();
  enter();
  ASSERT_EQ(bubble(), "plant_will_grow_faster");
  ASSERT_FALSE(inView("weedRoom.blackboard")) << "the room stands at the door";
  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(2);
  ASSERT_EQ(bubble(), "tap_chalkboard");
  EXPECT_TRUE(inView("weedRoom.blackboard"));
  tapUpperPart("weedRoom.blackboard");
  EXPECT_NE(top<BHTaskCompleteViewController>(), nullptr) << "the tasks open";
}

struct Screen {
  const char* name;
  plat::Size size;
  plat::Idiom idiom;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class TutorialRoadOnEachScreenTest : public TutorialRoadTest, public ::testing::WithParamInterface<Screen> {
 protected:
  TutorialRoadOnEachScreenTest()
      : TutorialRoadTest(
            plat::HostOptions{.screen = GetParam().size, .idiom = GetParam().idiom, .mainStoryboard = "Main"}) {}
};

// The board the lesson brings into view from the door shows its tasks clear of the dashboard's counters and buttons.
TEST_P(TutorialRoadOnEachScreenTest, TheBlackboardTheLessonAsksForShowsItsTasksClearOfTheDashboard) {
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{17}));
  standAtTheDoor();
  enter();
  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(2);
  ASSERT_EQ(bubble(), "tap_chalkboard");
  auto* main = top<BHMainViewController>();
  ASSERT_NE(main, nullptr);
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(main->dashboardViewController.lock());
  auto* rows = app.find("weedRoom.blackboard.tasks");
  ASSERT_TRUE(dashboard && rows);
  const plat::Rect shown = rows->convert(rows->bounds(), &dashboard->view());
  EXPECT_TRUE(dashboard->view().bounds().contains(shown));
  EXPECT_FALSE(dashboard->coversTop(shown));
}

// Ian sent away and gone, the lesson's next bubbles talk of respect: a drag from the door towards the pots brings no
// reminder of someone at the empty door.
TEST_P(TutorialRoadOnEachScreenTest, NoReminderSendsThePlayerToTheDoorOnceIanHasGone) {
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{5}));
  standAtTheDoor();
  enter();
  ASSERT_EQ(bubble(), "if_we_have_enough");
  BHProfile::user()->setFreeWeed(0);
  ASSERT_TRUE(app.tap("client.ian"));
  app.advance(2);
  ASSERT_TRUE(app.tap("client.pissoff"));
  app.advance(4);
  for (const char* closing : {"piss_off", "respect_decrease_piss_off"}) {
    ASSERT_EQ(bubble(), closing);
    ASSERT_TRUE(testing_support::closeLessonBubble(app));
    app.advance(1);
  }
  ASSERT_EQ(bubble(), "low_respect_low_weed");
  ASSERT_TRUE(doors().empty());
  // A drag towards the pots, at the room's start.
  const plat::Rect screen = app.window().bounds();
  app.drag({screen.size.width * 0.2, screen.size.height * 0.55}, {screen.size.width * 0.9, screen.size.height * 0.55});
  app.advance(2);
  EXPECT_EQ(bubble(), "low_respect_low_weed");
  EXPECT_TRUE(bubbleOnScreen());
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialRoadOnEachScreenTest,
                         ::testing::Values(Screen{"phone", {375, 667}, plat::Idiom::Phone},
                                           Screen{"tablet", {768, 1024}, plat::Idiom::Pad}),
                         [](const auto& screen) { return std::string(screen.param.name); });

TEST_F(TutorialRoadTest, TheFridgeTheLessonAsksForScrollsIntoView) {
  auto player = BHProfile::user();
  player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Level1);
  player->addItem(BHItem::Fridge);
  player->setHigh(10);
  // The fridge's lesson resumed where the fridge has been bought from the client at the door.
  plat::Defaults::standard().set("BHBuyFridgeTutorialTaskStepIndex", plat::Value(int64_t{2}));
  fridgeLessonOnReturn();
  standAtTheDoor();
  enter();
  ASSERT_EQ(bubble(), "buy_other_items");
  ASSERT_FALSE(inView("weedRoom.fridge")) << "the room stands at the door";
  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(2);
  ASSERT_EQ(bubble(), "get_energy_from_fridge");
  EXPECT_TRUE(inView("weedRoom.fridge"));
  tapUpperPart("weedRoom.fridge");
  EXPECT_TRUE(player->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::BuyFridge));
}

// Whether `view` is laid exactly over `under` (a button over its picture), within half a point.
bool laidOver(const plat::View& view, const plat::View& under) {
  const plat::Rect own = under.convert(under.bounds(), nullptr), over = view.convert(view.bounds(), nullptr);
  return std::abs(over.minX() - own.minX()) < 0.5 && std::abs(over.minY() - own.minY()) < 0.5 &&
         std::abs(over.maxX() - own.maxX()) < 0.5 && std::abs(over.maxY() - own.maxY()) < 0.5;
}

// What a player reads over the point, drawn above `under` (its own parts aside, and what is laid exactly over it, as a
// button over its picture): a lesson's bubble, a button, a text or a client's door phrase.
std::vector<std::string> coveringAt(plat::View& root, const plat::View& under, plat::Point point) {
  std::vector<std::string> over;
  bool above = false;
  const std::function<void(plat::View&)> walk = [&](plat::View& v) {
    if (v.isHidden() || v.alpha() < 0.01) return;
    if (&v == &under) {
      above = true;
      return;
    }
    const auto* label = dynamic_cast<const plat::Label*>(&v);
    const bool reads = dynamic_cast<const BHTutorialBubble*>(&v) || dynamic_cast<const BHDoorTextView*>(&v) ||
                       (label && !label->text().empty()) || v.role() == plat::Role::Button ||
                       v.role() == plat::Role::Control;
    const plat::Rect frame = v.convert(v.bounds(), nullptr);
    if (above && reads && frame.contains(point) && !laidOver(v, under))
      over.push_back(v.accessibilityId().empty() ? (label ? label->text() : "a view") : v.accessibilityId());
    for (const auto& sub : v.subviews()) walk(*sub);
  };
  walk(root);
  return over;
}

// Every tutorial hand on the screen, as the player sees it: its finger on the view it points at, on the screen, and
// neither that view's middle nor the hand itself under a bubble, a button, a text or a door phrase. What is wrong,
// one line each.
std::vector<std::string> handsOffTheirTargets(plat::Window& window) {
  std::vector<std::string> wrong;
  const plat::Rect screen = window.bounds();
  const std::function<void(plat::View&)> walk = [&](plat::View& v) {
    if (v.isHidden()) return;
    if (auto* hand = dynamic_cast<BHHand*>(&v); hand && hand->isShown() && testing_support::shown(*hand)) {
      plat::View& target = *hand->superview();
      const std::string name =
          "the hand on " + (target.accessibilityId().empty() ? "a client" : target.accessibilityId());
      const plat::Rect aimed = target.convert(target.bounds(), nullptr);
      // A point of rounding either way.
      if (!aimed.insetBy(-1, -1).contains(target.convert(hand->fingertip(), nullptr)))
        wrong.push_back(name + ": its finger is off it");
      if (!screen.contains(aimed.center())) wrong.push_back(name + ": off the screen");
      // Whole: a hand cut by the screen's edge shows only part of its picture.
      const plat::Rect drawn = target.convert(hand->restingFrame(), nullptr);
      if (!screen.insetBy(-1, -1).contains(drawn)) wrong.push_back(name + ": the hand is cut by the screen's edge");
      for (const auto& over : coveringAt(window, target, aimed.center()))
        wrong.push_back(name + ": its middle is under " + over);
      for (const auto& over : coveringAt(window, *hand, drawn.center()))
        wrong.push_back(name + ": the hand is under " + over);
    }
    for (const auto& sub : v.subviews()) walk(*sub);
  };
  walk(window);
  return wrong;
}

// The pot the lesson asks for, bought where the hand leads, and the leaf's step after it seen along the hand's road.
TEST_F(TutorialRoadTest, APlasticPotBoughtInTheShopStandsInTheRoomAndTheLeafComes) {
  // From the board, whose task the pot is.
  enterTheFirstLevelAt(18);
  ASSERT_EQ(bubble(), "tap_chalkboard");
  ASSERT_TRUE(followHand());
  ASSERT_TRUE(app.tap(BHTaskCompleteViewController::kCloseId));
  app.advance(2);
  ASSERT_EQ(bubble(), "chalkboard");
  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(1);
  ASSERT_EQ(bubble(), "buy_pot");
  ASSERT_TRUE(followHand());
  auto* shop = top<BHShopViewController>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->selectedSection.section, BHShopSection::Pots);

  auto player = BHProfile::user();
  const auto& pots = player->weedPots();
  const auto free =
      std::ranges::find_if(pots, [](const auto& pot) { return pot && pot->potType == BHWeedPotType::None; });
  ASSERT_NE(free, pots.end());
  const int64_t cash = player->totalCash();
  ASSERT_TRUE(followHand()) << "the hand stands on the plastic pot's buy button";
  EXPECT_EQ(player->totalCash(), cash - BHShopConfig::itemWithKey("weed_pot_plastic")->price);
  EXPECT_EQ((*free)->potType, BHWeedPotType::Plastic) << "in the lowest free slot";
  EXPECT_EQ(bubble(), "tasks_best_way");
  ASSERT_TRUE(followHand()) << "the hand leads back to the room";
  app.advance(1);
  ASSERT_NE(top<BHMainViewController>(), nullptr);
  auto* leaf = app.find("dashboard.xpButton");
  ASSERT_NE(leaf, nullptr);
  EXPECT_FALSE(leaf->isHidden());

  // The pot's task, finished, opens its board by itself once the bubble has gone; its close is not the player's
  // answer to the leaf's bubble, which comes after it with its hand on the leaf, before the sticker the lesson's end
  // earns.
  for (int second = 0; second < 10 && !top<BHTaskCompleteViewController>(); ++second) app.advance(1);
  ASSERT_NE(top<BHTaskCompleteViewController>(), nullptr) << "the finished task's board";
  app.advance(1);
  ASSERT_TRUE(app.tap(BHTaskCompleteViewController::kCloseId));
  app.advance(2);
  EXPECT_EQ(seenOverTheRooms(app, bubble()), std::vector<std::string>{"bubble tap_the_leaf"});
  ASSERT_NE(pointed(), nullptr);
  EXPECT_EQ(pointed()->accessibilityId(), "dashboard.xpBackground");
  EXPECT_EQ(handsOffTheirTargets(app.window()), std::vector<std::string>{});
  ASSERT_TRUE(followHand());
  EXPECT_NE(top<BHTaskCompleteViewController>(), nullptr) << "the leaf opens the tasks";
  app.advance(1);
  ASSERT_TRUE(app.tap(BHTaskCompleteViewController::kCloseId));
  app.advance(2);
  EXPECT_EQ(seenOverTheRooms(app, bubble()), std::vector<std::string>{"alert New sticker!"});
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
  app.advance(1);
  EXPECT_EQ(bubble(), "back_to_plant");
  EXPECT_TRUE(bubbleOnScreen());
}

// The first hour's lessons that show hands, each walked from where its step brings a new player.
struct Lesson {
  const char* name;
  void (*walk)(class TutorialHandsTest&);
};

class TutorialHandsTest : public TutorialRoadTest, public ::testing::WithParamInterface<std::tuple<Screen, Lesson>> {
 public:
  TutorialHandsTest()
      : TutorialRoadTest(plat::HostOptions{
            .screen = std::get<0>(GetParam()).size, .idiom = std::get<0>(GetParam()).idiom, .mainStoryboard = "Main"}) {
  }

  // The one look every hand of every step goes through.
  void lookAtTheHands(std::string_view key) {
    ASSERT_EQ(bubble(), key);
    EXPECT_EQ(handsOffTheirTargets(app.window()), std::vector<std::string>{}) << "at \"" << key << "\"";
  }
  // The same on a screen that has taken the lesson's bubble.
  void lookAtTheHandsUnderTheScreen() {
    const plat::View* said = app.find("tutorial.bubble");
    EXPECT_FALSE(said && testing_support::shown(*said)) << bubble() << " stands over the screen";
    EXPECT_EQ(handsOffTheirTargets(app.window()), std::vector<std::string>{}) << "under " << bubble();
  }

  static void aJointForBob(TutorialHandsTest& t) {
    BHProfile::user()->setFreeWeed(0);
    standAtTheDoor();
    t.enterTheFirstLevelAt(0);
    t.app.advance(1);
    t.lookAtTheHands("roll_joint");
    ASSERT_TRUE(t.app.tap("client.bob"));
    t.app.advance(2);
    // The client's screen talks through its own hands: it has taken the lesson's bubble, which waits for it to go.
    t.lookAtTheHandsUnderTheScreen();
    ASSERT_TRUE(t.app.tap("weedclient.joint"));
    t.app.advance(2);
    t.lookAtTheHandsUnderTheScreen();
  }
  static void seedsAndPlanting(TutorialHandsTest& t) {
    standAtTheDoor();
    t.enterTheFirstLevelAt(9);
    t.lookAtTheHands("lets_grow");
    ASSERT_TRUE(t.followHand());
    t.lookAtTheHands("need_seeds");
    ASSERT_TRUE(t.followHand());
    t.lookAtTheHands("need_seeds");
    ASSERT_TRUE(t.followHand());
    t.lookAtTheHands("lets_plant");
  }
  static void aPlasticPot(TutorialHandsTest& t) {
    t.enterTheFirstLevelAt(20);
    t.lookAtTheHands("buy_pot");
    ASSERT_TRUE(t.followHand());
    t.lookAtTheHands("buy_pot");
    ASSERT_TRUE(t.followHand());
    t.lookAtTheHands("tasks_best_way");
  }
  static void theBoard(TutorialHandsTest& t) {
    t.enterTheFirstLevelAt(18);
    t.app.advance(1);
    t.lookAtTheHands("tap_chalkboard");
  }
  static void theLeaf(TutorialHandsTest& t) {
    t.enterTheFirstLevelAt(22);
    t.app.advance(1);
    // The sticker the lesson's board pays, over everything.
    if (t.app.find(BHAlertView::kAlertId)) {
      ASSERT_TRUE(t.app.tap(BHAlertView::buttonId(0)));
      t.app.advance(1);
    }
    t.lookAtTheHands("tap_the_leaf");
  }
  // Near the door, Ryan in sight at its end saying what he came for.
  static void energyAtTheDoor(TutorialHandsTest& t) {
    BHProfile::user()->setScrollPosition({{BHRoom::Weed, kNearTheDoor}});
    t.enterTheFridgeLesson();
    t.lookAtTheHands("get_energy");
    // The arrow to the door stands clear of the bubble that explains it and of what Ryan says.
    const plat::View* arrow = t.app.find("dashboard.scrollArrow");
    ASSERT_TRUE(arrow && testing_support::shown(*arrow));
    const plat::Rect at = arrow->convert(arrow->bounds(), nullptr);
    std::vector<const plat::View*> words;
    const std::function<void(const plat::View&)> walk = [&](const plat::View& v) {
      if (dynamic_cast<const BHTutorialBubble*>(&v) || dynamic_cast<const BHDoorTextView*>(&v)) words.push_back(&v);
      for (const auto& sub : v.subviews()) walk(*sub);
    };
    walk(t.app.window());
    ASSERT_GE(words.size(), 2u) << "the bubble and what Ryan says";
    for (const plat::View* said : words)
      EXPECT_FALSE(testing_support::shown(*said) && said->convert(said->bounds(), nullptr).intersects(at))
          << said->accessibilityId();
  }
  // Scrolled from the door end by more than the door's margin, on either screen.
  static constexpr double kNearTheDoor = 1300;
  static void ryansFridge(TutorialHandsTest& t) {
    standAtTheDoor();
    t.enterTheFridgeLesson();
    // At the door already: the lesson asks for Ryan himself.
    t.lookAtTheHands("buy_energy_item");
    ASSERT_TRUE(t.app.tap("client.ryan"));
    t.app.advance(2);
    // The client's screen talks through its own hands.
    t.lookAtTheHands("buy_energy_item");
    plat::View* offer = t.app.find("client.item");
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(pointedIn(*offer), nullptr) << "a hand on the fridge Ryan offers";
  }
  static void theMap(TutorialHandsTest& t) {
    t.enterTheSecondLevelAt(3);
    t.lookAtTheHands("check_out_map");
    plat::View* map = t.app.find("weedRoom.evacuationPlan");
    ASSERT_NE(map, nullptr);
    EXPECT_NE(pointedIn(*map), nullptr) << "a hand on the map itself";
    t.app.tap(map->convert(map->bounds(), nullptr).center());
    t.app.advance(2);
    EXPECT_EQ(bubble(), "more_dope_stuff");
  }
  static void theFriends(TutorialHandsTest& t) {
    t.enterTheSecondLevelAt(5);
    t.lookAtTheHands("stop_by_friends");
  }
  // The third level's lesson from the door end of the room: the rack's empty slot brought into view, the desk
  // button's hand once the player went away from it, the miner the slot offers, the rack started from the miner's
  // hand, and the bubbles read while it runs.
  static void theRack(TutorialHandsTest& t) {
    auto player = BHProfile::user();
    player->setLevel(BHLevel::Strains);
    player->setFreeCash(1000);
    player->setHigh(20);
    for (const auto lesson : {BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge, BHTutorialTaskType::Level2})
      player->tasksContainer->completedTutorialTasks.insert(lesson);
    standAtTheDoor();
    t.enter();
    t.app.advance(1);
    t.lookAtTheHands("check_out_rack");
    plat::View* desk = t.app.find("dashboard.scrollToTop");
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(pointedIn(*desk), nullptr) << "the room brought the rack into view: no hand on the desk button";
    // A player who went to the door then, and follows the hand on the desk button back.
    ASSERT_TRUE(t.app.tap("dashboard.scrollToBottom"));
    t.app.advance(1);
    ASSERT_NE(pointedIn(*desk), nullptr) << "a hand on the desk button, the rack out of view";
    ASSERT_TRUE(t.app.tap("dashboard.scrollToTop"));
    t.app.advance(1);
    t.lookAtTheHands("check_out_rack");
    plat::View* slot = t.pointed();
    ASSERT_NE(slot, nullptr) << "a hand on the rack";
    EXPECT_EQ(slot->accessibilityId().rfind("rack.miner.", 0), 0u) << slot->accessibilityId();
    t.app.tap(slot->convert(slot->bounds(), nullptr).center());
    t.app.advance(1);
    EXPECT_EQ(bubble(), "rack_tutorial1") << "the slot took the tap";
    ASSERT_TRUE(t.app.tap("item.buy"));
    t.app.advance(2);
    t.lookAtTheHands("rack_tutorial2");
    plat::View* miner = t.pointed();
    ASSERT_NE(miner, nullptr) << "a hand on the rack";
    EXPECT_EQ(miner->accessibilityId(), "rack.miner.0") << "on the miner bought, not the empty slot beside it";
    ASSERT_TRUE(t.followHand());
    t.lookAtTheHands("rack_tutorial3");
    EXPECT_TRUE(BHRackManager::shared().rack(RackType::right)->isProducing) << "the rack took the tap";
    EXPECT_EQ(t.top<BHClientItemViewController>(), nullptr) << "and no offer of another miner came";
    // The running rack takes no tap: the bubble asks for none and is read and closed.
    EXPECT_EQ(t.pointed(), nullptr);
    ASSERT_TRUE(testing_support::closeLessonBubble(t.app));
    t.app.advance(1);
    t.lookAtTheHands("rack_tutorial4");
    ASSERT_TRUE(testing_support::closeLessonBubble(t.app));
    t.app.advance(1);
    EXPECT_TRUE(player->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::Level3));
  }
};

TEST_P(TutorialHandsTest, EveryHandRestsOnWhatItPointsAt) { std::get<1>(GetParam()).walk(*this); }

INSTANTIATE_TEST_SUITE_P(Lessons, TutorialHandsTest,
                         ::testing::Combine(::testing::Values(Screen{"phone", {375, 667}, plat::Idiom::Phone},
                                                              Screen{"tablet", {768, 1024}, plat::Idiom::Pad}),
                                            ::testing::Values(Lesson{"joint", &TutorialHandsTest::aJointForBob},
                                                              Lesson{"seeds", &TutorialHandsTest::seedsAndPlanting},
                                                              Lesson{"board", &TutorialHandsTest::theBoard},
                                                              Lesson{"pot", &TutorialHandsTest::aPlasticPot},
                                                              Lesson{"leaf", &TutorialHandsTest::theLeaf},
                                                              Lesson{"energy", &TutorialHandsTest::energyAtTheDoor},
                                                              Lesson{"map", &TutorialHandsTest::theMap},
                                                              Lesson{"friends", &TutorialHandsTest::theFriends},
                                                              Lesson{"rack", &TutorialHandsTest::theRack},
                                                              Lesson{"ryan", &TutorialHandsTest::ryansFridge})),
                         [](const auto& each) {
                           return std::string(std::get<0>(each.param).name) + "_" + std::get<1>(each.param).name;
                         });

// The backboard stands screens from either end of the room: the lesson that asks the player to look at it brings it
// into view from the desk, where the room opens, clear of the dashboard's counters, and goes on to its tap there.
TEST_P(TutorialRoadOnEachScreenTest, TheBackboardTheLessonAsksForScrollsIntoView) {
  auto player = BHProfile::user();
  for (const auto lesson : {BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge})
    player->tasksContainer->completedTutorialTasks.insert(lesson);
  player->addItem(BHItem::BasketballGame);
  BHTutorialManager::shared().taskFactory = [](const BHTutorialEvent& event) -> std::shared_ptr<BHTutorialTask> {
    // No greeting of a returning player before it.
    if (event.kind == BHTutorialEvent::Kind::ReturnToGame) return nullptr;
    return makeNextTutorialTask(event);
  };
  enter();
  EXPECT_EQ(bubble(), "tap_on_backboard");
  EXPECT_TRUE(inView("weedRoom.backboard"));
  auto* main = top<BHMainViewController>();
  ASSERT_NE(main, nullptr);
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(main->dashboardViewController.lock());
  const plat::View* backboard = app.find("weedRoom.backboard");
  ASSERT_TRUE(dashboard && backboard);
  EXPECT_FALSE(dashboard->coversTop(backboard->convert(backboard->bounds(), &dashboard->view())))
      << "its ring and net in sight, clear of the counters along the top";
  EXPECT_EQ(handsOffTheirTargets(app.window()), std::vector<std::string>{});
  EXPECT_EQ(pointedIn(*app.find("dashboard.scrollToTop")), nullptr) << "the desk button leads away from it";
}

// The pot the planting bubble's hand is on offers its seeds in a row right above it. While the row is open the lesson
// asks for a choice in it, its hand's finger on the first choice and the seeds' count in sight, and a tap there
// plants them.
TEST_P(TutorialRoadOnEachScreenTest, TheSeedsRowOpensByItsPotAndTheLessonAsksForTheChoice) {
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{12}));
  emptyClayPotFirst();
  BHProfile::user()->shopContainer->stock["weed_bush"] = 3;
  enter();
  ASSERT_EQ(bubble(), "lets_plant");
  ASSERT_NE(pointed(), nullptr);
  ASSERT_EQ(pointed()->accessibilityId(), "plants.pot.0");
  ASSERT_TRUE(followHand());
  EXPECT_EQ(bubble(), "pick_a_seed");

  auto* pot = dynamic_cast<BHPotCell*>(app.find("plants.pot.0"));
  const plat::View* row = app.find("plants.picker");
  ASSERT_TRUE(pot && row && testing_support::shown(*row));
  const plat::Rect potFrame = pot->potView().convert(pot->potView().bounds(), nullptr);
  const plat::Rect rowFrame = row->convert(row->bounds(), nullptr);
  EXPECT_LE(rowFrame.maxY(), potFrame.minY()) << "above its pot";
  EXPECT_LT(potFrame.minY() - rowFrame.maxY(), 20) << "right above it";
  EXPECT_TRUE(rowFrame.minX() < potFrame.maxX() && potFrame.minX() < rowFrame.maxX()) << "over it";

  plat::View* choice = pointed();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->accessibilityId(), "plants.picker.weed_bush");
  EXPECT_EQ(handsOffTheirTargets(app.window()), std::vector<std::string>{});
  const auto labels = app.findAll(plat::Role::Label, "3");
  ASSERT_EQ(labels.size(), 1u) << "the seeds' count";
  const auto* hand = dynamic_cast<const BHHand*>(pointedHand(*choice));
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(choice->convert(hand->restingFrame(), nullptr)
                   .intersects(labels.front()->convert(labels.front()->bounds(), nullptr)))
      << "the hand off the count";
  ASSERT_TRUE(followHand());
  EXPECT_EQ(seedsHeld(), 2);
  EXPECT_EQ(bubble(), "dont_forget_to_water");
}

// The lessons' bubbles that send the player to one end of the room: the door (where the client waits), the pots.
// Each entered with the player standing there already, and at the other end.
struct Errand {
  const char* name;
  // Enters the game up to the bubble that sends the player.
  void (*enter)(class ErrandTest&);
  // Whether the place is the door end of the room (else the desk end, where the room opens).
  bool atTheDoor;
  // The bubble that sends the player there, the one that follows once there, and the button that takes him.
  const char* sending;
  const char* there;
  const char* way;
};

void PrintTo(const Errand& errand, std::ostream* out) { *out << errand.name; }

class ErrandTest : public TutorialRoadTest, public ::testing::WithParamInterface<std::tuple<Screen, Errand>> {
 public:
  ErrandTest()
      : TutorialRoadTest(plat::HostOptions{
            .screen = std::get<0>(GetParam()).size, .idiom = std::get<0>(GetParam()).idiom, .mainStoryboard = "Main"}) {
  }
  static const Errand& errand() { return std::get<1>(GetParam()); }
  // Enters the game standing where the errand's bubble sends the player (or at the other end of the room).
  void enterStanding(bool there) {
    if (there == errand().atTheDoor) standAtTheDoor();
    errand().enter(*this);
    app.advance(2);
  }
  // Whether a hand or the door's hint shows the player the way to `id`: a finger on it, or the arrow to the door.
  bool ledTo(std::string_view id) {
    const plat::View* way = app.find(id);
    if (!way) return false;
    const plat::Rect frame = way->convert(way->bounds(), nullptr);
    bool led = false;
    const std::function<void(plat::View&)> walk = [&](plat::View& v) {
      if (v.isHidden()) return;
      if (auto* hand = dynamic_cast<BHHand*>(&v); hand && testing_support::shown(*hand) && hand->superview())
        led = led || frame.contains(hand->superview()->convert(hand->fingertip(), nullptr));
      for (const auto& sub : v.subviews()) walk(*sub);
    };
    walk(app.window());
    const plat::View* arrow = app.find("dashboard.scrollArrow");
    return led || (id == "dashboard.scrollToBottom" && arrow && testing_support::shown(*arrow));
  }

  static void welcomeClient(ErrandTest& t) { t.enterTheWelcomeAt(4); }
  static void thePots(ErrandTest& t) { t.enterTheFirstLevelAt(9); }
  // The fridge's lesson at its start, as the high runs out: its first remark closed.
  static void ryan(ErrandTest& t) {
    auto player = BHProfile::user();
    player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Level1);
    player->setHigh(0);
    fridgeLessonOnReturn();
    t.enter();
    ASSERT_EQ(bubble(), "need_energy");
    ASSERT_TRUE(testing_support::closeLessonBubble(t.app));
  }
};

// Standing where the bubble would send him, the player meets the next bubble at once, and nothing shows him the
// way to where he is.
TEST_P(ErrandTest, APlayerStandingWhereTheBubbleSendsHimMeetsTheNextOneAtOnce) {
  enterStanding(true);
  EXPECT_EQ(bubble(), errand().there);
  EXPECT_FALSE(ledTo(errand().way)) << "the way to where the player stands";
  EXPECT_EQ(handsOffTheirTargets(app.window()), std::vector<std::string>{});
}

// Standing elsewhere, the player is sent, and the button that takes him there moves the lesson on. The arrow to the
// door points there from the right half of the screen, the door being at the room's right end, whole on the screen.
TEST_P(ErrandTest, APlayerStandingElsewhereIsSentAndTheWayThereMovesTheLessonOn) {
  enterStanding(false);
  ASSERT_EQ(bubble(), errand().sending);
  EXPECT_TRUE(ledTo(errand().way));
  if (const plat::View* arrow = app.find("dashboard.scrollArrow"); errand().atTheDoor) {
    ASSERT_TRUE(arrow && testing_support::shown(*arrow));
    const plat::Rect at = arrow->convert(arrow->bounds(), nullptr), screen = app.window().bounds();
    EXPECT_TRUE(screen.contains(at));
    EXPECT_GT(at.midX(), screen.midX());
  }
  ASSERT_TRUE(app.tap(errand().way));
  app.advance(2);
  EXPECT_EQ(bubble(), errand().there);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, ErrandTest,
    ::testing::Combine(::testing::Values(Screen{"phone", {375, 667}, plat::Idiom::Phone},
                                         Screen{"tablet", {768, 1024}, plat::Idiom::Pad}),
                       ::testing::Values(Errand{"client", &ErrandTest::welcomeClient, true, "check_the_door",
                                                "tap_the_client", "dashboard.scrollToBottom"},
                                         Errand{"pots", &ErrandTest::thePots, false, "lets_grow", "need_seeds",
                                                "dashboard.scrollToTop"},
                                         Errand{"ryan", &ErrandTest::ryan, true, "get_energy", "buy_energy_item",
                                                "dashboard.scrollToBottom"})),
    [](const auto& each) { return std::string(std::get<0>(each.param).name) + "_" + std::get<1>(each.param).name; });

// A new player's first lessons played as they ask, or taking the other choice wherever one is offered, at a person's
// pace: a second or two of game time between two taps, so the plants drink and grow and their water runs out between
// them. At every bubble the one look of `lookAtTheScreen`: a close button, or a hand whose finger rests on what its
// tap reaches and whose taps there move the lesson on; on every screen at most one pop-up, none over a bubble; and a
// lesson under way never leaves the rooms without a bubble for long.
class FirstLessonsRoadTest : public AppShellTest, public ::testing::WithParamInterface<Screen> {
 protected:
  FirstLessonsRoadTest()
      : AppShellTest(
            plat::HostOptions{.screen = GetParam().size, .idiom = GetParam().idiom, .mainStoryboard = "Main"}) {}

  // A new game played through its first thirteen minutes: no fault seen, the welcome and the first level's lesson
  // finished.
  void playTheFirstLessons() {
    app.launch(BHAppDelegate::sharedPtr());
    app.advance(3);
    play(13);
    EXPECT_EQ(faults, std::vector<std::string>{});
    const auto& done = BHProfile::user()->tasksContainer->completedTutorialTasks;
    for (const auto lesson : {BHTutorialTaskType::Welcome, BHTutorialTaskType::Level1})
      EXPECT_TRUE(done.contains(lesson)) << rawValue(lesson) << " never finished";
  }

  // Plays `minutes` of game time: a look at the screen after each pause, and the chores the lessons taught when
  // the look moved nothing on.
  void play(double minutes) {
    const plat::Date until = plat::now() + minutes * 60;
    while (plat::now() < until) {
      pace();
      listen();
      if (!lookAtTheScreen()) doChores();
    }
  }

  // A lesson under way that leaves the rooms without a bubble, nothing over them, for longer than a plant takes to
  // grow a stage waits for what nobody tells the player.
  void listen() {
    const auto& lesson = BHTutorialManager::shared().activeTask;
    const auto [screen, popUps] = screens();
    if (!lesson || !dynamic_cast<BHMainViewController*>(screen) || !popUps.empty() || !saying().empty()) {
      quietSince_.reset();
      return;
    }
    if (!quietSince_) quietSince_ = plat::now();
    if (plat::now() - *quietSince_ > kLongestQuiet)
      fault("", "the lesson " + std::string(rawValue(lesson->type())) + " says nothing while it waits");
  }

  // The one look at the screen after each move; whether it moved the lesson's bubble on.
  bool lookAtTheScreen() {
    const auto popUps = screens().second;
    if (popUps.size() > 1) fault("", "two pop-ups at once: " + joined(popUps));
    const std::string said = saying();
    if (said.empty()) return false;
    if (!popUps.empty()) {
      // The player answers what stands in front first.
      fault(said, "a pop-up over it: " + joined(popUps));
      return false;
    }
    const auto hands = handsSeen(said);
    const plat::View* close = app.find("tutorial.bubble.close");
    // A client the lesson points at, coming back to the door as its bubble comes back, brings the hand when it has
    // slid in: a bubble is bare when it stays so at the next look.
    const bool bare = hands.empty() && !(close && testing_support::shown(*close));
    if (bare && bare_ == said) fault(said, "neither a close button nor a hand");
    bare_ = bare ? said : "";
    if (said != read_) {
      // A new bubble is read before anything is done about it.
      read_ = said;
      heard.push_back(said);
      return true;
    }
    if (otherChoice) {
      // A bubble that goes by itself is left to go; one with a close button is closed rather than followed.
      if (bubbleShown()->bubbleText->disappearing) return false;
      if (testing_support::closeLessonBubble(app)) {
        pace();
        return true;
      }
    }
    if (!hands.empty()) {
      // A person taps where the finger is, again while the hand stays: a pot fills in a few pours, the shop
      // button leads on to the seeds' own button.
      for (int tap = 0; tap < kTapsAHandMayAsk; ++tap) {
        const auto now = tap == 0 ? hands : handsSeen(said);
        if (now.empty()) break;
        app.tap(now.front().tip);
        pace();
        if (saying() != said) return true;
      }
      fault(said, "the taps where its hand points leave it as it was");
      return false;
    }
    if (testing_support::closeLessonBubble(app)) {
      pace();
      if (saying() == said) fault(said, "its close button leaves it on the screen");
      return true;
    }
    return false;
  }

  // What a hand shows the player: where its finger touches the screen and what a tap there reaches, and what a tap
  // on the hand's picture itself reaches.
  struct Finger {
    std::string name;
    plat::Point tip;
    plat::View* reached;
    // The view the hand was put on; none for a hint that stands on the screen by itself.
    plat::View* target;
    // The controls a third of the hand's picture or more lies over.
    std::vector<plat::View*> under;
    // On the target, or on what is laid exactly over it (a button over its picture).
    bool rests() const {
      if (!reached || !target || reached->isDescendant(*target)) return reached != nullptr;
      return laidOver(*reached, *target);
    }
    // A control other than the one it points at, under the hand's picture.
    const plat::View* liesOver() const {
      for (const plat::View* view : under) {
        if (view != reached && !(target && (view->isDescendant(*target) || target->isDescendant(*view)))) return view;
      }
      return nullptr;
    }
  };
  static std::string name(const plat::View* view) {
    if (!view) return "nothing";
    return view->accessibilityId().empty() ? plat::text::typeName(typeid(*view)) : view->accessibilityId();
  }
  std::vector<Finger> fingers() {
    std::vector<Finger> found;
    auto* screen = app.topControllerAny();
    if (!screen) return found;
    const std::function<void(plat::View&)> walk = [&](plat::View& v) {
      if (v.isHidden()) return;
      if (auto* hand = dynamic_cast<BHHand*>(&v); hand && testing_support::shown(*hand)) {
        plat::View* target = hand->isShown() ? hand->superview() : nullptr;
        const plat::Point tip = hand->superview()->convert(hand->fingertip(), nullptr);
        const plat::Rect picture = hand->superview()->convert(hand->restingFrame(), nullptr);
        found.push_back({name(target ? target : hand), tip, app.window().hitTest(tip), target,
                         controlsUnder(screen->view(), picture)});
      }
      for (const auto& sub : v.subviews()) walk(*sub);
    };
    walk(screen->view());
    return found;
  }

  // The hands on the screen as the bubble `said` shows with them, each looked at: its finger rests on what it points
  // at, outside the bubble, and its picture lies over no other control.
  std::vector<Finger> handsSeen(const std::string& said) {
    const auto hands = fingers();
    const plat::Rect bubble = bubbleFrame();
    for (const Finger& finger : hands) {
      if (!finger.rests()) fault(said, "the hand on " + finger.name + " rests its finger on " + name(finger.reached));
      const bool onTheBubble = finger.target && dynamic_cast<const BHTutorialBubble*>(finger.target);
      if (!onTheBubble && bubble.contains(finger.tip))
        fault(said, "the hand on " + finger.name + " points under the bubble");
      if (const plat::View* over = finger.liesOver())
        fault(said, "the hand on " + finger.name + " lies over " + name(over) + ", which it does not point at");
    }
    return hands;
  }

  // The controls shown under `root` that a third of `picture` (in the window) or more lies over.
  static std::vector<plat::View*> controlsUnder(plat::View& root, const plat::Rect& picture) {
    std::vector<plat::View*> found;
    testing_support::eachShown(root, [&](plat::View& v) {
      if ((v.role() == plat::Role::Button || v.role() == plat::Role::Control) && v.userInteractionEnabled()) {
        const plat::Rect overlap = v.convert(v.bounds(), nullptr).intersection(picture);
        if (overlap.size.width * overlap.size.height * 3 >= picture.size.width * picture.size.height)
          found.push_back(&v);
      }
    });
    return found;
  }

  // The lesson's bubble standing on the screen the player is on (under the pop-ups, if any), if any.
  const BHTutorialBubble* bubbleShown() {
    const std::function<const BHTutorialBubble*(const plat::View&)> find =
        [&](const plat::View& v) -> const BHTutorialBubble* {
      if (auto* bubble = dynamic_cast<const BHTutorialBubble*>(&v); bubble && testing_support::shown(*bubble))
        return bubble->alpha() > 0.99 && bubble->bubbleText ? bubble : nullptr;
      for (const auto& sub : v.subviews())
        if (auto* found = find(*sub)) return found;
      return nullptr;
    };
    plat::ViewController* screen = screens().first;
    return screen && screen->isViewLoaded() ? find(screen->view()) : nullptr;
  }
  // Its text, "" when none stands there.
  std::string saying() {
    const BHTutorialBubble* bubble = bubbleShown();
    return bubble ? bubble->bubbleText->text() : "";
  }
  plat::Rect bubbleFrame() {
    const BHTutorialBubble* bubble = bubbleShown();
    return bubble ? bubble->convert(bubble->bounds(), nullptr) : plat::Rect{};
  }

  // The screen the player is on (the rooms, or one the player opened: the shop, a client's, the intro comic) and the
  // pop-ups over it: the screens presented over it, and the alerts.
  std::pair<plat::ViewController*, std::vector<std::string>> screens() {
    plat::ViewController* screen = nullptr;
    std::vector<std::string> popUps;
    plat::ViewController* c = app.window().rootViewController().get();
    while (c) {
      // A screen presents through the navigation that holds it.
      if (auto* stack = dynamic_cast<plat::NavigationController*>(c); stack && stack->top()) {
        c = stack->top().get();
      } else if (auto presented = c->presented()) {
        c = presented.get();
      } else {
        break;
      }
      if (dynamic_cast<BHMainViewController*>(c) || dynamic_cast<BHShopViewController*>(c) ||
          dynamic_cast<BHClientViewController*>(c) || dynamic_cast<BHComicsViewController*>(c)) {
        screen = c;
        popUps.clear();
      } else {
        popUps.push_back(plat::text::typeName(typeid(*c)));
      }
    }
    for (const auto& view : app.window().subviews()) {
      if (auto* alert = dynamic_cast<const BHAlertView*>(view.get()); alert && testing_support::shown(*alert))
        popUps.push_back("alert \"" + alert->title.value_or("") + "\"");
    }
    return {screen, popUps};
  }

  // The chores: pop-ups answered, clients served, and the pots planted, watered when dry and harvested.
  void doChores() {
    auto* screen = app.topControllerAny();
    if (tapShown("alert.close") || tapShown(BHAlertView::buttonId(0))) {
      // Over a client's screen, an alert says the deal cannot be made.
      refusedBy_ = screen;
      return;
    }
    if (!dynamic_cast<BHMainViewController*>(screen)) {
      if (otherChoice && takeTheOtherChoice(screen)) return;
      if (const auto hands = fingers(); !hands.empty()) {
        app.tap(hands.front().tip);
        return;
      }
      // A client the player cannot serve is sent away.
      if (refusedBy_ == screen && tapShown("client.pissoff")) return;
      for (const char* id :
           {"comics.skip", "levelcomplete.close", "levelcomplete.joint", "att.proceed", "dailyBonus.claim",
            "claimReward.ok", "firstLaunch.close", "taskComplete.close", "client.sell", "shop.back"})
        if (tapShown(id)) return;
      return;
    }
    // A hand that stands with a bubble was followed at the bubble's look.
    if (const auto hands = fingers(); !hands.empty() && saying().empty()) {
      app.tap(hands.front().tip);
      return;
    }
    if (auto* picker = app.find("plants.picker"); picker && testing_support::shown(*picker)) {
      for (const auto& choice : picker->subviews()) {
        if (testing_support::shown(*choice)) {
          app.tap(choice->convert(choice->bounds(), nullptr).center());
          return;
        }
      }
    }
    const auto& pots = BHProfile::user()->weedPots();
    for (size_t i = 0; i < pots.size(); ++i) {
      const BHWeed& pot = *pots[i];
      if (!pot.takesPlants()) continue;
      const bool empty = pot.weedType == BHWeedType::None;
      if ((empty && !seedsHeld()) || (!empty && pot.weedState != BHWeedState::Weed8 && pot.water > 0)) continue;
      // The pots stand at the desk's end of the room.
      if (tapShown("plants.pot." + std::to_string(i)) || tapShown("dashboard.scrollToTop")) return;
    }
    for (const auto& [door, client] : BHProfile::user()->clientsContainer->weedClients) {
      if (tapShown("client." + std::string(rawValue(client)))) return;
    }
    if (!BHProfile::user()->clientsContainer->weedClients.empty()) tapShown("dashboard.scrollToBottom");
  }

  // Where a screen offers a choice besides the hand's: a client's deal made without the joint the hand asks for (the
  // weed kept, the lesson's third client is served rather than sent away), and in the shop the room filled with
  // pots before the seeds the hand points at are bought.
  bool takeTheOtherChoice(plat::ViewController* screen) {
    if (dynamic_cast<BHClientViewController*>(screen))
      return refusedBy_ == screen ? tapShown("client.pissoff") : tapShown("client.sell");
    auto* shop = dynamic_cast<BHShopViewController*>(screen);
    if (!shop) return false;
    if (BHProfile::user()->standingWeedPots() >= BHShopViewController::kPotsWithoutLamp || tapShown("alert.close"))
      return false;
    if (shop->selectedSection.section != BHShopSection::Pots) {
      // The tab's lower part stands behind the list.
      auto* tab = app.find("shop.tab.pots");
      if (!tab || !testing_support::shown(*tab)) return false;
      const plat::Rect frame = tab->convert(tab->bounds(), nullptr);
      app.tap({frame.midX(), frame.minY() + frame.size.height / 6});
      return true;
    }
    BHShopCell* plastic = nullptr;
    testing_support::eachShown(screen->view(), [&](plat::View& v) {
      if (auto* cell = dynamic_cast<BHShopCell*>(&v);
          cell && cell->item && cell->item->shopItem->key == "weed_pot_plastic")
        plastic = cell;
    });
    if (!plastic || !testing_support::shown(*plastic->buyButton)) return false;
    app.tap(plastic->buyButton->convert(plastic->buyButton->bounds(), nullptr).center());
    return true;
  }

  bool tapShown(const std::string& id) {
    auto* view = app.find(id);
    if (!view || !testing_support::shown(*view)) return false;
    const plat::Rect frame = view->convert(view->bounds(), nullptr);
    if (!app.window().bounds().contains(frame.center())) return false;
    app.tap(frame.center());
    return true;
  }
  static bool seedsHeld() {
    for (const auto& [key, count] : BHProfile::user()->shopContainer->stock)
      if (count > 0 && key.starts_with("weed_")) return true;
    return false;
  }
  void pace() { app.advance(1 + pace_.unit()); }
  void fault(const std::string& said, const std::string& what) {
    const std::string line = (said.empty() ? "" : "at \"" + said + "\": ") + what;
    if (std::ranges::find(faults, line) == faults.end()) faults.push_back(line);
  }
  static std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& each : names) out += (out.empty() ? "" : ", ") + each;
    return out;
  }

  // Taps a person gives a hand that stays where it is before taking it for one that leads nowhere.
  static constexpr int kTapsAHandMayAsk = 6;
  // Longer than the first plant takes to grow a stage while the welcome waits for it.
  static constexpr double kLongestQuiet = 60;
  // The player takes the other choice wherever a screen offers one.
  bool otherChoice = false;
  std::optional<plat::Date> quietSince_;
  // Every bubble read, in order.
  std::vector<std::string> heard;
  plat::Pcg32 pace_{1};
  // The last bubble read, and the one seen without a close button or a hand at the last look.
  std::string read_, bare_;
  // The screen over which the last alert was answered.
  const plat::ViewController* refusedBy_ = nullptr;
  std::vector<std::string> faults;
};

TEST_P(FirstLessonsRoadTest, EveryBubbleOfTheFirstMinutesAsksForWhatTheScreenOffers) { playTheFirstLessons(); }

// The welcome's and the first level's bubbles that go by themselves are left to go, those with a close button are
// closed rather than followed, the clients are sold to without the joint the hand asks for (so the third one, Ian, is
// served rather than sent away), and the room is filled with six pots before the seeds are bought, so the lesson's
// pot step finds no room: each lesson still ends, saying meanwhile what it waits for.
TEST_P(FirstLessonsRoadTest, TheOtherChoiceWhereverOneIsOfferedStillLeadsThroughTheFirstLessons) {
  otherChoice = true;
  playTheFirstLessons();
  const std::string sendHimAway = plat::Localizer::shared().text("piss_off");
  EXPECT_EQ(std::ranges::count(heard, sendHimAway), 0) << "Ian was sent away";
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstLessonsRoadTest,
                         ::testing::Values(Screen{"phone", {375, 667}, plat::Idiom::Phone},
                                           Screen{"tablet", {768, 1024}, plat::Idiom::Pad}),
                         [](const auto& screen) { return std::string(screen.param.name); });

// The second level reached as a player reaches it: a new game started at it, or the first level's experience earned
// and its level-up screen closed.
struct SecondLevelRoad {
  const char* name;
  void (*reach)(class SecondLevelRoadTest&);
};

void PrintTo(const SecondLevelRoad& road, std::ostream* out) { *out << road.name; }

class SecondLevelRoadTest : public TutorialRoadTest, public ::testing::WithParamInterface<SecondLevelRoad> {
 public:
  static void startedThere(SecondLevelRoadTest& t) {
    startNewGameAtLevel(rawValue(BHLevel::High));
    t.enter();
  }
  static void levelledUp(SecondLevelRoadTest& t) {
    auto player = BHProfile::user();
    for (const auto lesson : {BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge})
      player->tasksContainer->completedTutorialTasks.insert(lesson);
    t.enter();
    t.closeShown();  // the greeting of a returning player
    player->addXp(*BHProfile::levelXpRequirement(BHLevel::Shop) - player->xp());
    t.app.advance(5);
    ASSERT_TRUE(t.tapShown("levelcomplete.joint"));
    t.app.advance(4);
    ASSERT_TRUE(t.tapShown("levelcomplete.close"));
    t.app.advance(2);
  }
  bool tapShown(std::string_view id) {
    const plat::View* view = app.find(id);
    return view && testing_support::shown(*view) && app.tap(id);
  }
  void closeShown() {
    if (testing_support::closeLessonBubble(app)) app.advance(2);
  }
  // Reads and closes the lesson's bubbles, claiming the gift that comes between them, up to the one `key`.
  bool readUpTo(std::string_view key) {
    for (int look = 0; look < 12; ++look) {
      if (bubble() == key && bubbleOnScreen()) return true;
      if (!tapShown("dailyBonus.claim")) testing_support::closeLessonBubble(app);
      app.advance(2);
    }
    return false;
  }
  // Whether the view of that identifier stands on the screen.
  bool shows(std::string_view id) const {
    const plat::View* view = app.find(id);
    return view && testing_support::shown(*view);
  }
};

// The map the lesson asks for is on the wall when its bubble comes, the hand on it, or on the desk button while the
// map is out of sight, which brings it into view; the map read, what the lesson opens next (the lamp, the wheel, the
// friends' three-wheeler, the alien weed's counter) stands in the room with the bubble that tells of it.
TEST_P(SecondLevelRoadTest, WhatTheLessonTellsOfIsDrawnWithItsBubble) {
  GetParam().reach(*this);
  ASSERT_TRUE(readUpTo("check_out_map")) << "at " << bubble();
  auto* map = app.find("weedRoom.evacuationPlan");
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(testing_support::shown(*map)) << "the map on the wall";
  if (!pointedIn(*map)) {
    ASSERT_NE(pointed(), nullptr);
    EXPECT_EQ(pointed()->accessibilityId(), "dashboard.scrollToTop") << "the way to the map";
    EXPECT_FALSE(inView("weedRoom.evacuationPlan"));
    ASSERT_TRUE(followHand());
    app.advance(1);
  }
  EXPECT_TRUE(inView("weedRoom.evacuationPlan"));
  EXPECT_NE(pointedIn(*map), nullptr) << "the hand on the map";
  EXPECT_EQ(handsOffTheirTargets(app.window()), std::vector<std::string>{});

  ASSERT_TRUE(followHand());
  app.advance(1);
  ASSERT_TRUE(tapShown(BHEmptyPopupViewController::kBackButtonId)) << "the map opened";
  app.advance(2);
  ASSERT_EQ(bubble(), "more_dope_stuff");
  EXPECT_TRUE(bubbleOnScreen());
  for (const char* opened : {"weedRoom.leftLamp", "weedRoom.weedOfFortune", "dashboard.friends", "dashboard.alienWeed"})
    EXPECT_TRUE(shows(opened)) << opened;
}

INSTANTIATE_TEST_SUITE_P(Roads, SecondLevelRoadTest,
                         ::testing::Values(SecondLevelRoad{"startedThere", &SecondLevelRoadTest::startedThere},
                                           SecondLevelRoad{"levelledUp", &SecondLevelRoadTest::levelledUp}),
                         [](const auto& road) { return std::string(road.param.name); });

// Offline (no server set), the friends the lesson sends the player to are not there to visit: the game says so
// plainly, and the lesson goes on.
TEST_F(TutorialRoadTest, OfflineTheFriendsButtonSaysSoAndTheLessonGoesOn) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::High);
  for (const auto lesson : {BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge})
    player->tasksContainer->completedTutorialTasks.insert(lesson);
  plat::Defaults::standard().set("BHLevel2TutorialTaskStepIndex", plat::Value(int64_t{5}));
  enter();
  ASSERT_EQ(bubble(), "stop_by_friends");
  ASSERT_NE(pointed(), nullptr);
  EXPECT_EQ(pointed()->accessibilityId(), "dashboard.friends");
  ASSERT_TRUE(followHand());
  EXPECT_TRUE(player->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::Level2));
  auto* alert = app.find(BHAlertView::kAlertId);
  ASSERT_NE(alert, nullptr) << "the player is told why no friends show";
  EXPECT_NE(top<BHMainViewController>(), nullptr) << "no friends screen of sign-in buttons";
  EXPECT_FALSE(app.findAll(plat::Role::Label, "PLAYING OFFLINE").empty()) << "its title, upper-cased";
}

// The tracking question and today's gift, due while the lesson talks, never come over its bubble: the first opens
// the moment the bubble goes, the lesson's next bubble waiting behind it, and the second at the next bubble's end,
// though the lesson's bubbles follow one another without a pause.
TEST_F(TutorialRoadTest, PopUpsDueComeBetweenTheLessonsBubblesInTheirOrder) {
  BHProfile::user()->setVip2BonusRecieveDate(plat::Calendar::current().adding(plat::now(), plat::Unit::Day, -1));
  plat::Defaults::standard().set("Level1StepIndex", plat::Value(int64_t{6}));
  standAtTheDoor();
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ASSERT_EQ(bubble(), "piss_off");
  EXPECT_NE(top<BHMainViewController>(), nullptr) << "nothing over the bubble";
  EXPECT_TRUE(bubbleOnScreen());

  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(1);
  EXPECT_NE(top<BHATTViewController>(), nullptr) << "the tracking question first";
  EXPECT_EQ(bubble(), "respect_decrease_piss_off");
  EXPECT_FALSE(bubbleOnScreen()) << "the lesson's next bubble waits for the answer";

  ASSERT_TRUE(app.tap("att.proceed"));
  app.advance(3);
  EXPECT_NE(top<BHMainViewController>(), nullptr) << "the gift waits for the bubble that came";
  EXPECT_TRUE(bubbleOnScreen());

  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(1);
  EXPECT_NE(top<BHDailyVipBonusPopup>(), nullptr) << "then today's gift";
  EXPECT_EQ(bubble(), "low_respect_low_weed");
  EXPECT_FALSE(bubbleOnScreen());
}

TEST_F(TutorialRoadTest, AReturningPlayerIsGreetedASecondAfterEnteringTheGame) {
  auto player = BHProfile::user();
  player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Level1);
  player->setFreeWeed(0);
  enter();
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "ReturnToGame"));
  EXPECT_EQ(bubble(), "welcome_back_no_weed");
  ASSERT_TRUE(testing_support::closeLessonBubble(app));
  app.advance(1);
  EXPECT_TRUE(player->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::WelcomeBackNoWeed));
}

// The pop-ups a new player meets among the first levels' lessons, each walked by touch from where its step brings
// the player: the level-up of the first deal, the board the lesson asks for, the sticker of the lesson's end, today's
// gift due with that sticker, and the completed task of the fridge bought from the client at the door.
struct PopUpRoad {
  const char* name;
  void (*walk)(class PopUpRoadTest&);
};

void PrintTo(const PopUpRoad& road, std::ostream* out) { *out << road.name; }

class PopUpRoadTest : public TutorialRoadTest, public ::testing::WithParamInterface<PopUpRoad> {
 public:
  // What the player sees now is `seen`: a pop-up never stands over a bubble, nor over another pop-up.
  void look(const std::vector<std::string>& seen, std::string_view when) {
    EXPECT_EQ(seenOverTheRooms(app, bubble()), seen) << when;
  }
  void tapAndWait(std::string_view id, double seconds) {
    ASSERT_TRUE(app.tap(id)) << id;
    app.advance(seconds);
  }
  void closeTheBubble() {
    ASSERT_TRUE(testing_support::closeLessonBubble(app));
    app.advance(1);
  }

  // The welcome lesson's client, whose deal makes the first level.
  static void theFirstDeal(PopUpRoadTest& t) {
    BHProfile::user()->setXp(*BHProfile::levelXpRequirement(BHLevel::Tutorial) - 1);
    standAtTheDoor();
    t.enterTheWelcomeAt(4);
    t.tapAndWait("client.melony", 2);
    t.tapAndWait("client.sell", 4);
    t.look({"levelcomplete"}, "the deal's level-up, the lesson's next bubble held back");
    t.app.advance(5);
    t.tapAndWait("levelcomplete.joint", 4);
    t.tapAndWait("levelcomplete.close", 2);
    t.look({"bubble first_deal"}, "the lesson goes on");
  }
  // The level-1 lesson at the step `step` that asks, in `asking`, for the board, which the player opens by its hand
  // and closes again: the board alone meanwhile, the bubble gone.
  void openTheBoardTheLessonAsksFor(int64_t step, const std::string& asking) {
    enterTheFirstLevelAt(step);
    look({"bubble " + asking}, "the lesson asks for the board; what is due waits for the bubble");
    ASSERT_TRUE(followHand());
    look({"taskComplete"}, "the board the player opened takes the bubble away");
    tapAndWait(BHTaskCompleteViewController::kCloseId, 2);
  }
  static void theChalkboard(PopUpRoadTest& t) {
    t.openTheBoardTheLessonAsksFor(18, "tap_chalkboard");
    t.look({"bubble chalkboard"}, "the lesson goes on");
  }
  // The sticker of the lesson's end, earned as the lesson asks for the board by the leaf.
  static void theLeafAndTheSticker(PopUpRoadTest& t) {
    t.openTheBoardTheLessonAsksFor(22, "tap_the_leaf");
    t.look({"alert New sticker!"}, "then the sticker");
    t.tapAndWait(BHAlertView::buttonId(0), 1);
    t.look({"bubble back_to_plant"}, "the lesson goes on");
  }
  static void theGiftAndTheSticker(PopUpRoadTest& t) {
    BHProfile::user()->setVip2BonusRecieveDate(plat::Calendar::current().adding(plat::now(), plat::Unit::Day, -1));
    t.openTheBoardTheLessonAsksFor(22, "tap_the_leaf");
    t.look({"alert New sticker!"}, "the sticker, earned first");
    t.tapAndWait(BHAlertView::buttonId(0), 1);
    t.look({"dailyBonus"}, "then the gift, alone");
    t.tapAndWait("dailyBonus.claim", 3);
    t.look({"bubble back_to_plant"}, "the lesson goes on");
  }
  // The second level's lesson at the step that sends the player to the map on the wall.
  static void theMap(PopUpRoadTest& t) {
    auto player = BHProfile::user();
    player->setLevel(BHLevel::High);
    for (const auto lesson : {BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge})
      player->tasksContainer->completedTutorialTasks.insert(lesson);
    plat::Defaults::standard().set("BHLevel2TutorialTaskStepIndex", plat::Value(int64_t{3}));
    t.enter();
    t.look({"bubble check_out_map"}, "the lesson asks for the map");
    ASSERT_TRUE(t.followHand()) << "the map";
    t.look({BHEmptyPopupViewController::kId}, "the map the player opened, the lesson's next bubble held back");
    t.tapAndWait(BHEmptyPopupViewController::kBackButtonId, 2);
    t.look({"bubble more_dope_stuff"}, "the lesson goes on");
  }
  // The fridge's lesson comes with the eleventh client a player meets, once the energy has run out.
  static void theFridgesTask(PopUpRoadTest& t) {
    auto player = BHProfile::user();
    player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Level1);
    player->setHigh(0);
    player->setFreeCash(10000);
    for (const auto client :
         {BHClient::Bob, BHClient::Jane, BHClient::Ian, BHClient::Melony, BHClient::Mary, BHClient::Ryan,
          BHClient::Dean, BHClient::Dae, BHClient::Jose, BHClient::Lee, BHClient::Lora})
      player->clientsContainer->setClientVisits(1, client);
    t.enter();
    t.closeTheBubble();  // the welcome back
    for (int wait = 0; wait < 60 && bubble() != "need_energy"; ++wait) t.app.advance(5);
    t.app.advance(1);
    t.closeTheBubble();
    ASSERT_EQ(bubble(), "get_energy");
    t.app.advance(2);
    t.tapAndWait("client.ryan", 2);
    t.tapAndWait("client.item", 2);
    t.tapAndWait("item.buy", 12);
    t.tapAndWait("client.sell", 4);
    t.look({"bubble buy_other_items"}, "the completed task waits for the bubble");
    t.closeTheBubble();
    t.look({"taskComplete"}, "then it opens, alone");
    t.tapAndWait(BHTaskCompleteViewController::kCloseId, 2);
    t.look({"bubble get_energy_from_fridge"}, "the lesson goes on");
  }
};

TEST_P(PopUpRoadTest, NoPopUpStandsOverABubbleNorOverAnother) { GetParam().walk(*this); }

INSTANTIATE_TEST_SUITE_P(Lessons, PopUpRoadTest,
                         ::testing::Values(PopUpRoad{"firstDeal", &PopUpRoadTest::theFirstDeal},
                                           PopUpRoad{"chalkboard", &PopUpRoadTest::theChalkboard},
                                           PopUpRoad{"leaf", &PopUpRoadTest::theLeafAndTheSticker},
                                           PopUpRoad{"gift", &PopUpRoadTest::theGiftAndTheSticker},
                                           PopUpRoad{"map", &PopUpRoadTest::theMap},
                                           PopUpRoad{"fridge", &PopUpRoadTest::theFridgesTask}),
                         [](const auto& road) { return std::string(road.param.name); });

}  // namespace
}  // namespace app_test
