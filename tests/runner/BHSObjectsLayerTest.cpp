#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "runner/BHSTutorial.h"
#include "runner/RunnerFixture.h"

namespace {

using T = BHSRoadObjectType;
using Lane = BHSRoadPosition;

class BHSObjectsLayerTest : public runner_test::RunnerTest {
 protected:
  BHSObjectsLayer& objects() const { return *scene->objectsLayer; }
  // The object put at `percent` of its way, as the step before left it.
  static void placeAt(BHSRoadPseudoMovableNode& object, double percent) {
    object.currentSpeedMultiplier = 1;
    object.distanceFromStart = object.totalDistance * percent / 100 - 1;
    object.updateMovement(1);
  }
};

TEST_F(BHSObjectsLayerTest, ObjectsTravelTheirLaneGrowingAndFasterAndStackBehindEachOther) {
  open();
  EXPECT_TRUE(objects().prises.empty() && objects().obstacles.empty());
  objects().addObject(T::weed, Lane::left);
  auto first = objects().prises.back();
  EXPECT_EQ(first->zPosition(), 80);
  objects().addObject(T::coin, Lane::center);
  objects().addObject(T::trash, Lane::right);
  objects().addObject(T::bomb, Lane::center);
  EXPECT_EQ(objects().obstacles.back()->zPosition(), 77) << "two prizes and one obstacle ahead of it";

  const auto [start, end] = objects().lanePoints(Lane::left);
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  EXPECT_DOUBLE_EQ(first->totalDistance, length + 200);
  EXPECT_EQ(first->position(), start);
  first->updateMovement(10);
  EXPECT_EQ(first->distanceFromStart, 0) << "the first step only sets the pace";
  EXPECT_EQ(first->currentSpeedMultiplier, 1);
  first->updateMovement(10);
  app.drain();
  EXPECT_EQ(first->distanceFromStart, 10);
  EXPECT_NEAR(first->position().x, start.x + 10 * (end.x - start.x) / length, 1e-9);
  EXPECT_NEAR(first->size().height, (10 / first->totalDistance + 0.01) * first->finalSize.height, 1e-9);
  EXPECT_NEAR(first->currentSpeedMultiplier, 10 * 100 / first->totalDistance * 0.13 + 1, 1e-9);
}

TEST_F(BHSObjectsLayerTest, TheSkatersZoneRunsFrom23To53PercentAndPassedObjectsLoseTheirBody) {
  open();
  struct Case {
    T type;
    double percent;
    bool inZone, passed;
    double zRaise;
  };
  const Case cases[] = {
      {T::coin, 22.9, false, false, 0}, {T::coin, 23, true, false, 0},    {T::coin, 52.9, true, false, 0},
      {T::coin, 53, false, true, 100},  {T::trash, 60, false, true, 100}, {T::weed, 53, false, true, 100},
      {T::hatch, 53, false, true, 0},   {T::crime, 70, false, true, 0},   {T::bomb, 53, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.percent));
    objects().addObject(c.type, Lane::center);
    auto object = isPrize(c.type) ? std::static_pointer_cast<BHSRoadPseudoMovableNode>(objects().prises.back())
                                  : std::static_pointer_cast<BHSRoadPseudoMovableNode>(objects().obstacles.back());
    const double z = object->zPosition();
    placeAt(*object, c.percent);
    app.drain();
    EXPECT_EQ(object->isInPlayerZ, c.inZone);
    EXPECT_EQ(object->isObjectAfterPlayer, c.passed);
    EXPECT_EQ(object->physicsBody() == nullptr, c.passed);
    EXPECT_EQ(object->zPosition(), z + c.zRaise);
  }
}

TEST_F(BHSObjectsLayerTest, APrizeCountsInTheAirAnObstacleOnlyOnTheGround) {
  open();
  quietRoad();
  scene->playerIsInAir = true;
  objects().addObject(T::weed, Lane::center);
  objects().addObject(T::trash, Lane::center);
  auto prize = objects().prises.back();
  auto obstacle = objects().obstacles.back();
  for (BHSRoadPseudoMovableNode* object :
       {static_cast<BHSRoadPseudoMovableNode*>(prize.get()), static_cast<BHSRoadPseudoMovableNode*>(obstacle.get())}) {
    object->isContactedWithPlayer = true;
    placeAt(*object, 30);
  }
  app.drain();
  EXPECT_FALSE(prize->mustBeUpdated);
  EXPECT_EQ(prize->texture()->name(), "Prise_2_0_Final");
  EXPECT_EQ(scene->currentScore.currentScore, 1);
  EXPECT_TRUE(obstacle->mustBeUpdated) << "jumped over";
  EXPECT_EQ(scene->currentLives.numberOfLives, 5);

  scene->playerIsInAir = false;
  obstacle->updateMovement(1);
  app.drain();
  app.drain();
  EXPECT_FALSE(obstacle->mustBeUpdated);
  EXPECT_EQ(scene->currentLives.numberOfLives, 4);
  step(0.5);
  EXPECT_TRUE(objects().prises.empty()) << "removed once the final action is over";
  EXPECT_TRUE(objects().obstacles.empty());
}

TEST_F(BHSObjectsLayerTest, ACoveringHitRollsOnWithoutABodyUntilTheEndOfItsPath) {
  open();
  quietRoad();
  objects().addObject(T::hatch, Lane::center);
  auto hatch = objects().obstacles.back();
  hatch->isContactedWithPlayer = true;
  placeAt(*hatch, 30);
  app.drain();
  app.drain();
  EXPECT_TRUE(hatch->mustBeUpdated);
  EXPECT_FALSE(hatch->physicsBody());
  EXPECT_FALSE(hatch->isContactedWithPlayer);
  ASSERT_TRUE(scene->playerLayer->fullScreenCoverSprite);
  EXPECT_EQ(scene->playerLayer->fullScreenCoverSprite->texture()->name(), "Obstacle_2_0_Final");
  EXPECT_EQ(scene->currentLives.numberOfLives, 4);
  const double before = hatch->distanceFromStart;
  step(0.2);
  EXPECT_GT(hatch->distanceFromStart, before);
  EXPECT_FALSE(hatch->canBeRemoved);
  step(3);
  EXPECT_TRUE(objects().obstacles.empty());
  EXPECT_EQ(hatch->parent(), nullptr);
}

// ---- The tutorial ----

class BHSTutorialTest : public runner_test::RunnerTest {
 protected:
  BHSTutorial* tutorial() const { return scene->objectsLayer->tutorial.get(); }
  // Frames until the road holds no objects of the kind; what the emptying posts has not run yet.
  template <class List>
  void untilGone(const List& list) {
    ASSERT_TRUE(stepUntil([&list] { return list.empty(); }));
  }
};

TEST_F(BHSTutorialTest, FourStepsWithPracticeObjectsThenTheFlagIsStored) {
  open(false);
  ASSERT_NE(tutorial(), nullptr);
  EXPECT_EQ(tutorial()->currentTutorial, BHSTutorialType::leftT1);
  ASSERT_TRUE(tutorial()->textSprite);
  EXPECT_EQ(tutorial()->textSprite->texture()->name(), "surfers_tutorial_1");
  EXPECT_EQ(tutorial()->arrowSprite->xScale(), -1);
  scene->didSwipe(BHSGameScene::Right);
  step(0.5);
  scene->didSwipe(BHSGameScene::Up);
  step(1.5);
  EXPECT_EQ(tutorial()->currentTutorial, BHSTutorialType::leftT1) << "only a move to the left";
  scene->didSwipe(BHSGameScene::Left);
  EXPECT_EQ(tutorial()->currentTutorial, BHSTutorialType::rightT2);
  step(0.6);
  EXPECT_EQ(tutorial()->textSprite->texture()->name(), "surfers_tutorial_2");
  scene->didSwipe(BHSGameScene::Right);
  EXPECT_EQ(tutorial()->currentTutorial, BHSTutorialType::jumpT3);
  step(0.5);
  const auto& obstacles = scene->objectsLayer->obstacles;
  ASSERT_EQ(obstacles.size(), 3u) << "trash in the centre, left and right lanes";
  EXPECT_EQ(obstacles[0]->type, BHSRoadObjectType::trash);

  meet(BHSRoadObjectType::trash);  // a practice hit
  EXPECT_TRUE(tutorial()->wasCollision);
  EXPECT_EQ(scene->currentLives.numberOfLives, 5) << "costs no life";
  player().setPhysicsBody(nullptr);  // from now on he touches nothing
  untilGone(obstacles);
  app.drain();
  EXPECT_EQ(obstacles.size(), 3u) << "they come again";
  EXPECT_EQ(tutorial()->currentTutorial, BHSTutorialType::jumpT3);
  untilGone(obstacles);
  EXPECT_EQ(tutorial()->currentTutorial, BHSTutorialType::collectT4);
  step(0.5);
  EXPECT_FALSE(tutorial()->arrowSprite) << "collecting has no arrow";
  const auto& prises = scene->objectsLayer->prises;
  ASSERT_EQ(prises.size(), 1u);
  EXPECT_EQ(prises[0]->type, BHSRoadObjectType::weed);
  untilGone(prises);
  app.drain();
  EXPECT_EQ(prises.size(), 1u) << "a missed leaf is replaced";

  meet(BHSRoadObjectType::weed);
  EXPECT_TRUE(tutorial()->wasGathered);
  EXPECT_EQ(scene->currentScore.currentScore, 0);
  EXPECT_FALSE(plat::Defaults::standard().getBool(BHSObjectsLayer::kTutorialDoneKey));
  untilGone(prises);
  step(0.5);
  EXPECT_EQ(tutorial(), nullptr);
  EXPECT_TRUE(plat::Defaults::standard().getBool(BHSObjectsLayer::kTutorialDoneKey));
  step(1);
  EXPECT_GT(scene->objectsLayer->spawner->currentDistancePassed, 0) << "the spawner runs";
}

// Each step's arrow comes to rest under its text, which rests at the middle of the scene a 3.3th of its height
// from the top, whatever side the step slides in from.
TEST_F(BHSTutorialTest, EachArrowComesToRestUnderItsTextOnTheScreen) {
  open(false);
  const plat::Rect frame = scene->objectsLayer->sceneFrame;
  ASSERT_EQ(frame.size, (plat::Size{375, 667}));
  const plat::Point text{187.5, 667 - 667 / 3.3};
  struct Case {
    BHSTutorialType step;
    uint8_t swipeToLeave;
  };
  for (auto [stepShown, swipe] :
       {Case{BHSTutorialType::leftT1, BHSGameScene::Left}, Case{BHSTutorialType::rightT2, BHSGameScene::Right},
        Case{BHSTutorialType::jumpT3, 0}}) {
    SCOPED_TRACE(static_cast<int>(stepShown));
    step(1);  // past the leaving of the step before and the entrance
    ASSERT_EQ(tutorial()->currentTutorial, stepShown);
    ASSERT_TRUE(tutorial()->arrowSprite);
    EXPECT_NEAR(tutorial()->textSprite->position().x, text.x, 1e-9);
    EXPECT_NEAR(tutorial()->textSprite->position().y, text.y, 1e-9);
    const auto& arrow = *tutorial()->arrowSprite;
    const double arrowHeight = arrow.size().height;
    EXPECT_NEAR(arrow.position().x, text.x, 1e-9);
    EXPECT_NEAR(arrow.position().y, text.y - arrowHeight / 2 - 59, 1e-9);
    EXPECT_TRUE(frame.contains(arrow.position())) << "on the screen";
    EXPECT_EQ(arrow.alpha(), 1);
    if (swipe) scene->didSwipe(swipe);
  }
}

TEST_F(BHSTutorialTest, LeavingMidwayMarksItDoneAndTheNextRunHasNone) {
  plat::Defaults::standard().set(BHSObjectsLayer::kTutorialDoneKey, plat::Value(false));
  auto first = std::make_shared<BHSGameScene>(plat::Size{375, 667});
  first->setupLayers();
  ASSERT_TRUE(first->objectsLayer->tutorial);
  first.reset();
  EXPECT_TRUE(plat::Defaults::standard().getBool(BHSObjectsLayer::kTutorialDoneKey));
  auto second = std::make_shared<BHSGameScene>(plat::Size{375, 667});
  second->setupLayers();
  EXPECT_FALSE(second->objectsLayer->tutorial);
}

}  // namespace
