// A game in the backyard from end to end, through the root screen and real taps: the weed machine loaded on its
// screen, run on the clock and collected into the cash counter; the spaceship fuelled and flown to the spacebar;
// the bus to the RV and the back sign to the weed room; weeds coming up over a planted bed hour by hour, their
// lessons (ended too by weeds pulled early, and told at the stage found on coming back), the pulling, and two game
// days left to themselves.
#include <gtest/gtest.h>

#include "app/NewGameAtLevel.h"
#include "common/Helpers.h"
#include "devices/WeedMachineViewController.h"
#include "plants/BHBackyardWeedManager.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/view/Label.h"
#include "rooms_outer/BHBackyardFixture.h"
#include "tutorial/BHTutorialManager.h"

namespace backyard_test {
namespace {

class BHBackyardEndToEndTest : public BackyardFixture {
 protected:
  // A tap at the middle of a view, as the player makes it.
  void tapOn(const plat::View& view) {
    app.tap(view.convert(plat::Point{view.bounds().size.width / 2, view.bounds().size.height / 2}, nullptr));
  }
  // Back to the backyard from wherever the player went.
  void backToTheBackyard() {
    BHProfile::current()->setCurrentRoom(BHRoom::Backyard, false, std::nullopt);
    app.advance(1);
    room = std::dynamic_pointer_cast<BHBackyardRoomViewController>(main->locationViewController.lock());
    ASSERT_TRUE(room);
  }
  // The tutorial's bubble as the player reads it: the text of its key in the strings, or "" when none shows.
  std::string bubble() const {
    auto* box = app.find("tutorial.bubble");
    auto* label = dynamic_cast<plat::Label*>(app.find("tutorial.bubble.text"));
    return box && !box->isHidden() && label ? label->text() : std::string();
  }
  static std::string text(const char* key) { return plat::Localizer::shared().text(key); }
  void closeBubble() {
    ASSERT_TRUE(app.tap("tutorial.bubble.close"));
    app.advance(0.5);
  }
  // What greets the player in the backyard, read and closed as it comes: the lessons' bubbles, and the stickers,
  // which wait for each bubble to go.
  void closeWhatGreets() {
    for (int i = 0; i < 10 && (!bubble().empty() || app.find(BHAlertView::kAlertId)); ++i) {
      if (bubble().empty()) {
        closeAlerts();
      } else {
        closeBubble();
      }
    }
  }
  // The spaceship, in sight, fuelled from the picker and flown: the travel ends in the spacebar.
  void fuelAndFly() {
    tapOn(*room->spaceshipImageView);
    app.advance(0.3);
    ASSERT_TRUE(app.tap("backyard.fuel"));
    app.advance(1.2);
    EXPECT_TRUE(BHProfile::current()->ediblesContainer->spaceshipReady);
    tapOn(*room->spaceshipImageView);
    app.advance(12);
  }
  bool done(BHTutorialTaskType type) const {
    return BHProfile::user()->tasksContainer->completedTutorialTasks.count(type) > 0;
  }
  // A game started at the level where the backyard opens, as --start-level starts it: the first bush pulled and
  // its lesson closed, the first bed planted by touch and left dry, so that it grows on and weeds come up. The bed.
  std::shared_ptr<BHBackyardWeed> plantTheFirstBed() {
    startNewGameAtLevel(rawValue(BHLevel::Cutters));
    auto player = BHProfile::user();
    player->addItem(BHItem::Cutters);
    player->addStock("weed_og_kush", 2);
    showBackyard();
    // The lesson of the level's friends comes first.
    closeWhatGreets();
    BHBackyardWeedManager::shared().clearBushes(false);  // what the bush remover bought from a client does
    app.advance(0.5);
    EXPECT_EQ(bubble(), text("first_bush"));
    closeBubble();

    EXPECT_TRUE(app.tap("plants.pot.0"));
    app.advance(0.5);
    EXPECT_TRUE(app.tap("plants.picker.weed_og_kush"));
    app.advance(1);
    EXPECT_TRUE(done(BHTutorialTaskType::FirstBush));
    auto bed = BHBackyardWeedManager::shownPots()[0];
    EXPECT_TRUE(plant_growth::isGrowing(*bed)) << "planted and left dry, it waits";
    return bed;
  }
};

// A bed planted by touch and left to itself for hours, the weeds' lesson stage by stage and their pulling by touch;
// then, with the deweeder bought, its own lesson on the next weeds.
TEST_F(BHBackyardEndToEndTest, WeedsComeUpOverAPlantedBedHourByHourAndTheirLessonsEndWithThePulling) {
  const auto bed = plantTheFirstBed();
  ASSERT_FALSE(HasFailure());
  auto player = BHProfile::user();

  app.advance(BHBackyardWeedManager::kWeedSeconds);
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::State1);
  auto* plant = dynamic_cast<plat::ImageView*>(app.find("plants.pot.0")->find("pot.plant"));
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(imageOf(*plant), "backyard_uweed_0") << "the weeds stand over the bed";
  EXPECT_EQ(bubble(), text("u_weed_stage1"));
  closeBubble();
  app.advance(BHBackyardWeedManager::kWeedSeconds);
  EXPECT_EQ(bubble(), text("u_weed_stage2"));
  closeBubble();
  app.advance(BHBackyardWeedManager::kWeedSeconds);
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::State3);
  EXPECT_EQ(bubble(), text("u_weed_stage3"));
  closeBubble();
  EXPECT_TRUE(done(BHTutorialTaskType::UWeedStage));
  ASSERT_TRUE(app.tap("plants.pot.0"));
  app.advance(1);
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::None) << "a tap pulls them";

  // The deweeder, bought from Granny: the next weeds bring its lesson, which ends when they are pulled.
  player->addItem(BHItem::Deweeder);
  app.advance(BHBackyardWeedManager::kWeedSeconds);
  EXPECT_EQ(bubble(), text("deweed1"));
  closeBubble();
  EXPECT_EQ(bubble(), text("deweed2"));
  closeBubble();
  ASSERT_TRUE(app.tap("plants.pot.0"));
  app.advance(0.2);
  EXPECT_TRUE(room->deweederView->isHidden()) << "the deweeder is at work";
  app.advance(1);
  EXPECT_FALSE(room->deweederView->isHidden());
  EXPECT_EQ(bubble(), text("deweed3"));
  closeBubble();
  EXPECT_TRUE(done(BHTutorialTaskType::Deweed));

  // Two game days away: the weeds stand at their last stage, and the lessons, once learnt, stay quiet.
  app.advance(2 * 86400);
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::State3);
  EXPECT_EQ(bubble(), "");
}

// Weeds pulled before their third stage: the lesson, its first bubble closed, waits for the next stage and holds every
// other lesson back; the bus's remark, a tip, stands over it and gives it back. Pulling the weeds ends the lesson.
TEST_F(BHBackyardEndToEndTest, WeedsPulledBeforeTheirThirdStageEndTheirLessonAndLetTheNextCome) {
  const auto bed = plantTheFirstBed();
  ASSERT_FALSE(HasFailure());
  app.advance(BHBackyardWeedManager::kWeedSeconds);
  EXPECT_EQ(bubble(), text("u_weed_stage1"));
  closeBubble();
  ASSERT_TRUE(tapItem(room->busView));
  app.advance(0.5);
  EXPECT_EQ(bubble(), text("rv_tap1")) << "the bus's remark stands over the weeds' lesson";
  closeBubble();
  EXPECT_EQ(bubble(), "") << "closed, it gives back the lesson's bubble, which the player had closed";
  EXPECT_EQ(BHTutorialManager::shared().activeTask->type(), BHTutorialTaskType::UWeedStage);

  ASSERT_TRUE(app.tap("plants.pot.0"));
  app.advance(1);
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::None);
  EXPECT_TRUE(room->deweederView->isHidden()) << "pulled by hand: no deweeder was bought";
  EXPECT_TRUE(done(BHTutorialTaskType::UWeedStage));
  EXPECT_EQ(BHTutorialManager::shared().activeTask, nullptr);
  ASSERT_TRUE(tapItem(room->busView));
  app.advance(0.5);
  EXPECT_EQ(bubble(), text("rv_tap1"));

  // The weeds come back, and their lesson, learnt, stays quiet.
  closeBubble();
  app.advance(3 * BHBackyardWeedManager::kWeedSeconds);
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::State3);
  EXPECT_EQ(bubble(), "");
}

// A player who comes back to weeds that reached their third stage while nobody looked (hours in the weed room here;
// a restart, which forgets every lesson under way, comes back the same way): the backyard tells the lesson where
// they stand, the third stage's bubble shows, and closing it ends the lesson.
TEST_F(BHBackyardEndToEndTest, ComingBackToWeedsAtTheirThirdStageShowsItsBubbleWhoseClosingEndsTheLesson) {
  const auto bed = plantTheFirstBed();
  ASSERT_FALSE(HasFailure());
  // Hours in the weed room as a player spends them: the tracking question answered long ago, the bandits' comic
  // skipped and today's gift claimed as they come.
  plat::Settings::shared().set("services.tracking.status", "authorized");
  BHProfile::current()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
  for (int hour = 0; hour < 4; ++hour) {
    app.advance(BHBackyardWeedManager::kWeedSeconds);
    while (app.tap("comics.skip") || app.tap("dailyBonus.claim")) app.advance(1.5);
  }
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::State3);
  EXPECT_EQ(BHTutorialManager::shared().activeTask, nullptr) << "weeds away from the backyard start no lesson";

  backToTheBackyard();
  app.advance(1);  // the room fades in, then the bubble
  EXPECT_EQ(bubble(), text("u_weed_stage3"));
  closeBubble();
  EXPECT_TRUE(done(BHTutorialTaskType::UWeedStage));
  EXPECT_EQ(bubble(), "");
  EXPECT_EQ(BHTutorialManager::shared().activeTask, nullptr);
}

TEST_F(BHBackyardEndToEndTest, MachineSpaceshipBusAndSign) {
  auto player = BHProfile::user();
  for (BHItem item : {BHItem::WeedMachine, BHItem::UfoPad, BHItem::Spaceship, BHItem::Rv}) player->addItem(item);
  player->addValues({.weed = 20 - player->totalWeed(), .coins = 3 - player->coins()});
  player->addEdible(BHEdible::crystal, 1);
  showBackyard();

  // The machine: loaded on its screen, run, collected with the cones landing on the counter.
  closeWhatGreets();
  scrollToMachineAndShip();
  tapOn(*room->weedMachineView);
  app.advance(0.5);
  auto* screen = top<WeedMachineViewController>();
  ASSERT_NE(screen, nullptr) << "the idle machine opened its screen";
  screen->stockCollectionView->layoutIfNeeded();
  auto cell = screen->stockCollectionView->cellForItem({0, 0});
  ASSERT_TRUE(cell);
  tapOn(*cell);
  app.advance(0.3);
  ASSERT_TRUE(app.tap("weedMachine.start"));
  app.advance(2);
  EXPECT_EQ(top<WeedMachineViewController>(), nullptr);
  ASSERT_EQ(BHWeedMachine::shared().state, WeedMachineState::inProgress);
  EXPECT_FALSE(room->weedMachineTimeView->isHidden());
  const int64_t pay = BHWeedMachine::shared().loadedCash;
  app.advance(BHWeedMachine::shared().timeLeft() + 5);
  EXPECT_FALSE(room->weedMachineCashLabel->isHidden());
  const int64_t cash = player->totalCash();
  tapOn(*room->weedMachineView);
  EXPECT_EQ(player->totalCash(), cash + pay);
  app.advance(6);
  EXPECT_FALSE(hud()->conesAnimating);
  EXPECT_EQ(hud()->cashLabel->text(), shortStringValue(cash + pay)) << "the cones landed on the counter";
  EXPECT_TRUE(room->weedMachineCashLabel->isHidden());

  // The spaceship: fuelled with the crystal, then flown to the spacebar.
  fuelAndFly();
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Spacebar);
  EXPECT_EQ(player->spacebarVisitCount(), 1);
  EXPECT_NE(main->locationViewController.lock(), room) << "the spacebar replaced the backyard";

  // The bus to the RV, the back sign to the weed room.
  backToTheBackyard();
  ASSERT_TRUE(tapItem(room->busView));
  app.advance(1);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::RV);
  backToTheBackyard();
  room->scrollToStart();
  app.advance(1);
  tapOn(*room->signView);
  app.advance(1.5);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Weed);
}

// A game started past the level where the spaceship is sold flies it at once, on the crystals that level gave.
TEST_F(BHBackyardEndToEndTest, AGameStartedPastTheSpaceshipFliesToTheSpacebar) {
  startNewGameAtLevel(rawValue(BHLevel::spaceship) + 1);
  showBackyard();
  closeWhatGreets();
  scrollToMachineAndShip();
  fuelAndFly();
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Spacebar);
}

}  // namespace
}  // namespace backyard_test
