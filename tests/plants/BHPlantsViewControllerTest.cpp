#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plants/BHAlienWeedViewController.h"
#include "plants/BHBackyardViewController.h"
#include "plants/BHBasementWeedViewController.h"
#include "plants/BHWeedInfoViewController.h"
#include "plants/BHWeedViewController.h"
#include "plants/PlantsFixture.h"
#include "platform/host/Headless.h"
#include "platform/view/Label.h"
#include "platform/view/Window.h"
#include "support/ScreenChecks.h"

namespace {

using plants_test::PlantsFixture;

// The plant room as the screens see it: records every call and shows pickers in a row over the plants.
class RoomStub : public BHPlantsDelegate {
 public:
  std::vector<std::string> calls;
  BHHarvestCones flownCones;
  int64_t flownAmount = 0;
  int wateredPot = -1;
  plat::View* host = nullptr;

  void plantsDidScroll(plat::ScrollView&) override { calls.push_back("plantsDidScroll"); }
  void flyProductIcons(const BHHarvestCones& cones, plat::View&, int64_t amount, bool) override {
    calls.push_back("flyProductIcons");
    flownCones = cones;
    flownAmount = amount;
  }
  void showPicker(std::shared_ptr<plat::ScrollView> picker, plat::View&) override {
    calls.push_back("showPicker");
    double x = 10;
    for (const auto& choice : picker->subviews()) {
      choice->setFrame(plat::Rect(x, 10, choice->frame().size.width, choice->frame().size.height));
      x += choice->frame().size.width + 10;
    }
    picker->setFrame(plat::Rect(0, 200, x, 104));
    host->addSubview(picker);
  }
  void waterRequested(int potIndex) override {
    calls.push_back("waterRequested");
    wateredPot = potIndex;
  }
  void deweederAnimationStarted() override { calls.push_back("deweederAnimationStarted"); }
  void deweederAnimationEnded() override { calls.push_back("deweederAnimationEnded"); }
  void emptyLampTapped() override { calls.push_back("emptyLampTapped"); }
};

class BHPlantsViewControllerTest : public PlantsFixture {
 protected:
  void SetUp() override {
    app = std::make_unique<plat::HeadlessApp>();  // first: it starts the platform afresh
    PlantsFixture::SetUp();
  }
  void TearDown() override {
    screen.reset();
    app.reset();
    PlantsFixture::TearDown();
  }

  template <class Screen>
  std::shared_ptr<Screen> show() {
    auto shown = std::make_shared<Screen>();
    screen = shown;
    shown->delegate = room;
    room->host = &shown->view();
    app->setRoot(shown);
    app->drain();
    return shown;
  }
  BHPotCell& cell(int index) {
    auto found = dynamic_cast<BHPotCell*>(app->find("plants.pot." + std::to_string(index)));
    EXPECT_NE(found, nullptr) << index;
    return *found;
  }
  void tap(const std::string& id) {
    ASSERT_TRUE(app->tap(id)) << id;
    app->drain();
  }

  std::unique_ptr<plat::HeadlessApp> app;
  std::shared_ptr<RoomStub> room = std::make_shared<RoomStub>();
  std::shared_ptr<BHPlantsViewController> screen;
};

TEST_F(BHPlantsViewControllerTest, TheWeedRoomShowsItsPotsAndRenders) {
  auto weed = show<BHWeedViewController>();
  EXPECT_EQ(weed->collectionView->numberOfItems(0), 12);
  const BHPotCellModel& bush = cell(0).model();
  EXPECT_EQ(bush.potImage, "weed_pot_clay");
  EXPECT_EQ(bush.plantImage, "weed_bush_4");
  EXPECT_EQ(bush.title, "Bush");
  EXPECT_EQ(bush.water, 0.0);
  EXPECT_FALSE(cell(0).waterView().isHidden());
  EXPECT_EQ(cell(1).model(), BHPotCellModel{}) << "an unbought slot shows nothing";
  EXPECT_TRUE(weed->layoutCompleted);
  EXPECT_GT(weed->contentSize().width, app->window().bounds().size.width);
  const auto png = std::filesystem::path(::testing::TempDir()) / "weed-plants.png";
  EXPECT_TRUE(app->renderPng(png, 1).ok());
}

TEST_F(BHPlantsViewControllerTest, TappingWatersPlantsAndHarvestsThePotsOfTheWeedRoom) {
  show<BHWeedViewController>();
  BHPlantScreensState::shared().selectedWateringBottle = BHWateringBottleType::Big;
  tap("plants.pot.0");
  auto bush = profile()->weedPots()[0];
  EXPECT_EQ(bush->water, 20) << "the selected bottle";
  EXPECT_NEAR(cell(0).waterView().progress(), 20.0 / 54, 1e-9) << "the cell shows the new water";

  // A full pot offers the fertilisers, but the bush has one already: nothing shows.
  while (BHWeedManager::shared().water(bush, BHWateringBottleType::XL) > 0) {
  }
  tap("plants.pot.0");
  EXPECT_EQ(std::count(room->calls.begin(), room->calls.end(), "showPicker"), 0);
  BHWeedTimerManager::shared().start();
  app->advance(21);
  EXPECT_TRUE(cell(0).model().ready);
  EXPECT_FALSE(cell(0).glowView().isHidden()) << "the ready glow";
  tap("plants.pot.0");
  EXPECT_EQ(room->flownCones.count, 2);
  EXPECT_EQ(room->flownAmount, 10);
  EXPECT_EQ(cell(0).model().plantImage, "");

  // The empty pot offers the seeds the player has; choosing one plants it.
  stock("weed_indica", 2);
  tap("plants.pot.0");
  ASSERT_NE(app->find("plants.picker.weed_indica"), nullptr);
  EXPECT_EQ(app->find("plants.picker.weed_sativa"), nullptr) << "no seeds of it";
  {
    // The choice shows how many seeds are held, whole, beside nothing: under its picture, inside the choice.
    auto& choice = dynamic_cast<plat::Button&>(*app->find("plants.picker.weed_indica"));
    choice.layoutIfNeeded();
    std::vector<std::string> texts;
    for (const auto& sub : choice.subviews()) {
      auto* label = dynamic_cast<plat::Label*>(sub.get());
      if (!label || label->isHidden() || label->text().empty()) continue;
      texts.push_back(label->text());
      EXPECT_TRUE(choice.bounds().contains(label->frame())) << label->text();
      EXPECT_FALSE(label->frame().intersects(choice.imageView().frame())) << label->text();
    }
    EXPECT_EQ(texts, std::vector<std::string>{"2"});
    EXPECT_EQ(testing_support::clippedTexts(choice), std::vector<std::string>{});
  }
  tap("plants.picker.weed_indica");
  EXPECT_EQ(bush->weedType, BHWeedType::Indica);
  EXPECT_EQ(cell(0).model().plantImage, "weed_indica_0");
  EXPECT_EQ(app->find("plants.picker"), nullptr) << "choosing closes the picker";
}

// The plant drinks between taps: a pot filled a moment ago has room for a sip again, and a player tapping at a
// person's pace gets the fertilisers at the next tap all the same.
TEST_F(BHPlantsViewControllerTest, APotWithoutFertiliserWithinAPourOfFullIsToppedUpAndOffersTheFertilisers) {
  // Purple haze at its last growing stage drinks a unit every 1.5 s (0.75 s with the booster); the small bottle
  // pours 10 units into the clay pot's 66, an Alien pot takes its whole 46.
  struct Case {
    const char* what;
    BHWeedPotType potType;
    bool fertilised;
    bool filledFirst;
    double seconds;
    bool offers;
    int64_t waterAfterTap;
  };
  const Case cases[] = {
      {"1 s after filling: nothing drunk, nothing poured", BHWeedPotType::Clay, false, true, 1, true, 66},
      {"2 s after filling: a sip topped up", BHWeedPotType::Clay, false, true, 2, true, 66},
      {"4 s after filling: two sips topped up", BHWeedPotType::Clay, false, true, 4, true, 66},
      {"a whole pour drunk: it takes the pour", BHWeedPotType::Clay, false, true, 15, false, 66},
      {"clearly below full: it only waters", BHWeedPotType::Clay, false, true, 20, false, 63},
      {"fertilised already: the sips are topped up", BHWeedPotType::Clay, true, true, 4, false, 66},
      {"an empty Alien pot takes its capacity first", BHWeedPotType::Alien, false, false, 0, false, 46},
      {"an Alien pot filled a moment ago", BHWeedPotType::Alien, false, true, 4, true, 46},
  };
  stock("fertilizer_booster", 1);
  show<BHWeedViewController>();
  BHPlantScreensState::shared().selectedWateringBottle = BHWateringBottleType::Small;
  auto pot = profile()->weedPots()[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pot->potType = c.potType;
    pot->weedType = BHWeedType::PurpleHaze;
    pot->weedState = BHWeedState::Weed7;
    pot->fertilizerType = c.fertilised ? BHWeedFertilizerType::Booster : BHWeedFertilizerType::None;
    pot->water = 0;
    pot->waterTime = pot->stateTime = now();
    if (c.filledFirst) {
      while (BHWeedManager::shared().water(pot, BHWateringBottleType::XL) > 0) {
      }
    }
    app->advance(c.seconds);
    room->calls.clear();
    tap("plants.pot.0");
    EXPECT_EQ(pot->water, c.waterAfterTap);
    EXPECT_EQ(std::count(room->calls.begin(), room->calls.end(), "showPicker"), c.offers ? 1 : 0);
    EXPECT_EQ(app->find("plants.picker.fertilizer_booster") != nullptr, c.offers);
    if (auto* picker = app->find("plants.picker")) picker->removeFromSuperview();
  }
}

TEST_F(BHPlantsViewControllerTest, EachRoomSendsItsOwnRequestsToTheRoom) {
  show<BHBasementWeedViewController>();
  EXPECT_EQ(cell(0).model().potImage, "basement_lamp_off");
  tap("plants.pot.0");
  EXPECT_EQ(room->calls.back(), "emptyLampTapped");

  auto backyard = show<BHBackyardViewController>();
  EXPECT_EQ(cell(0).model().plantImage, "backyard_bush");
  tap("plants.pot.0");
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "BushTap"));
  BHBackyardWeedManager::shared().clearBushes(true);
  stock("weed_miau_thai", 1);
  ASSERT_TRUE(BHBackyardWeedManager::shared().plant(backyard->weedPots[1], BHBackyardWeedType::MiauThai));
  EXPECT_EQ(cell(1).model().plantImage, "weed_miau_thai_0") << "redrawn from the manager's news";
  tap("plants.pot.1");
  EXPECT_EQ(room->wateredPot, 1) << "the backyard waters with the sprinkler";
  backyard->setShowSprinklerHint(true);
  EXPECT_FALSE(cell(1).hintView().isHidden());
  EXPECT_TRUE(cell(0).hintView().isHidden()) << "only over a bed that waits for water";

  backyard->weedPots[1]->uWeedState = BHBackyardUWeedState::State2;
  tap("plants.pot.1");
  EXPECT_EQ(room->calls.back(), "deweederAnimationStarted");
  EXPECT_EQ(backyard->weedPots[1]->uWeedState, BHBackyardUWeedState::None);
  app->advance(1);
  EXPECT_EQ(room->calls.back(), "deweederAnimationEnded");

  show<BHAlienWeedViewController>();
  EXPECT_EQ(cell(0).model().plantImage,
            "garbage_" + profile()->alienWeedContainer->alienWeedPots[0]->garbageBoxes.back());
}

TEST_F(BHPlantsViewControllerTest, ACrackedBasementPotDrawsCrackedAndOffersItsRemovalOnThePlayersOwnFarmOnly) {
  const auto crack = [](BHBasementWeed& pot) {
    pot.bought = true;
    pot.potType = BHWeedPotType::Plastic;
    pot.useCount = 20;
  };
  crack(*profile()->basementWeedPots()[0]);
  show<BHBasementWeedViewController>();
  EXPECT_EQ(cell(0).model().potImage, "weed_pot_plastic_cracked");
  tap("plants.pot.0");
  EXPECT_TRUE(plat::Journal::shared().has("tutorial", "ShowRemovePotDialog"));
  EXPECT_TRUE(room->calls.empty()) << "nothing to plant";

  auto visited = BHProfile::create(profile_test::Dict{{"kGameId", "friend-5"}}, true);
  crack(*visited->basementWeedPots()[0]);
  BHProfile::setCurrent(visited);
  app->drain();
  plat::Journal::shared().clear();
  EXPECT_EQ(cell(0).model().potImage, "weed_pot_plastic_cracked") << "a friend's cracked pot shows as one";
  tap("plants.pot.0");
  EXPECT_FALSE(plat::Journal::shared().has("tutorial", "ShowRemovePotDialog")) << "the friend's to replace";
}

TEST_F(BHPlantsViewControllerTest, TheFirstLayoutCentresTheSecondPlantAfterTheRv) {
  BHPlantScreensState::shared().centerSecondPlantOnNextLayout = true;
  auto weed = show<BHWeedViewController>();
  const auto frame = *weed->collectionView->frameForItem({0, 1});
  const double centre = weed->collectionView->contentOffset().x + weed->collectionView->bounds().size.width / 2;
  EXPECT_NEAR(frame.midX(), centre, 0.5);
  app->advance(0.1);
  EXPECT_FALSE(BHPlantScreensState::shared().centerSecondPlantOnNextLayout) << "cleared when the screen appeared";

  weed->scrollToEnd(false);
  EXPECT_EQ(weed->collectionView->contentOffset().x, weed->collectionView->maximumOffset().x);
  weed->scrollToFirstItem(false);
  EXPECT_EQ(weed->collectionView->contentOffset().x, weed->collectionView->minimumOffset().x);
}

TEST_F(BHPlantsViewControllerTest, AFriendsFarmShowsTheFriendsPots) {
  auto backyard = show<BHBackyardViewController>();
  auto visited = BHProfile::create(profile_test::Dict{{"kGameId", "friend-9"}}, true);
  BHBackyardWeed planted;
  planted.weedType = BHBackyardWeedType::RazerBlade;
  planted.weedState = BHBackyardWeedState::Grow3;
  visited->backyardWeedPots()[0] = std::make_shared<BHBackyardWeed>(planted);
  BHProfile::setCurrent(visited);
  app->drain();
  EXPECT_EQ(backyard->weedPots, visited->backyardWeedPots());
  EXPECT_EQ(cell(0).model().plantImage, "weed_razer_blade_3");
  BHProfile::setCurrent(BHProfile::user());
  app->drain();
  EXPECT_EQ(cell(0).model().plantImage, "backyard_bush");
}

TEST_F(BHPlantsViewControllerTest, ScrollNewsRedrawsTheVisibleCells) {
  show<BHWeedViewController>();
  auto bush = profile()->weedPots()[0];
  bush->weedState = BHWeedState::Weed7;  // changed behind the screen's back
  screen->notifyVisibleCellsScrolled();
  EXPECT_EQ(cell(0).model().plantImage, "weed_bush_7");
}

TEST_F(BHPlantsViewControllerTest, TouchesGoToTheRoomFirst) {
  struct Router : BHCollectionViewDelegate {
    plat::View* answer = nullptr;
    plat::View* hitView(BHCollectionView&, const plat::TouchEvent*, plat::Point) override { return answer; }
  };
  auto weed = show<BHWeedViewController>();
  auto router = std::make_shared<Router>();
  weed->collectionView->touchDelegate = router;
  auto& plants = *weed->collectionView;
  const plat::Point middle{plants.bounds().size.width / 2, plants.bounds().size.height / 2};
  EXPECT_TRUE(plants.hitTest(middle)->isDescendant(plants)) << "nothing taken: the plants decide";
  plat::View door;
  router->answer = &door;
  EXPECT_EQ(plants.hitTest(middle), &door);
  EXPECT_TRUE(cell(0).touchViews().size() == 2u && cell(0).touchViews()[0] == &cell(0).plantView());
}

TEST_F(BHPlantsViewControllerTest, TheWaterBarFillsFromTheBottom) {
  struct Case {
    double progress;
    plat::Rect fill;
  };
  const Case cases[] = {
      {0, {1, 59, 10, 0}}, {0.5, {1, 31, 10, 28}}, {1, {1, 1, 10, 58}}, {1.7, {1, 1, 10, 58}}, {0.01, {1, 59, 10, 0}}};
  BHWaterView bar(plat::Rect(0, 0, 12, 60));
  for (const auto& c : cases) {
    bar.setProgress(c.progress);
    EXPECT_EQ(bar.progressView().frame(), c.fill) << c.progress;
  }
  EXPECT_EQ(bar.layer().borderWidth(), 1);
  EXPECT_EQ(BHWaterView::emptyColor(), plat::Color::rgb255(0xe0, 0x6e, 0x6e));
  bar.setProgress(0.5, true);
  EXPECT_EQ(bar.progressView().frame(), (plat::Rect{1, 31, 10, 28})) << "the model takes the end value at once";
}

TEST_F(BHPlantsViewControllerTest, TheInfoPopUpShowsWhatItIsGiven) {
  auto info = std::make_shared<BHWeedInfoViewController>();
  info->weedInfo = BHWeedInfo::AlienWeed;
  app->setRoot(info);
  app->drain();
  EXPECT_TRUE(info->addEdibleButton->isHidden());
  EXPECT_EQ(info->okButton->currentTitle(), "OK");
  EXPECT_EQ(info->titleLabel->text(), "Alien weed");
  EXPECT_EQ(info->backgroundView->frame().size.width, app->window().bounds().size.width * 0.8);
  EXPECT_NEAR(info->backgroundView->frame().size.height, info->backgroundView->frame().size.width * 1.3, 1e-9);
}

}  // namespace
