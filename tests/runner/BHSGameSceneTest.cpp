#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Journal.h"
#include "runner/BHSGroundLayer.h"
#include "runner/BHSRoadLayer.h"
#include "runner/BHSTutorial.h"
#include "runner/RunnerFixture.h"
#include "support/SoundChecks.h"

namespace {

using T = BHSRoadObjectType;

class BHSGameSceneTest : public runner_test::RunnerTest {};

TEST_F(BHSGameSceneTest, PickUpsAndHitsChangeScoreCoinsAndLivesWithinTheirRange) {
  open();
  struct Case {
    const char* name;
    int lives, score;
    T met;
    int livesAfter, scoreAfter, coinsAfter;
  };
  const Case cases[] = {
      {"a coin", 5, 0, T::coin, 5, 0, 1},
      {"a weed leaf", 5, 7, T::weed, 5, 8, 0},
      {"a joint", 3, 0, T::joint, 4, 0, 0},
      {"a bong at four lives gives five", 4, 0, T::bong, 5, 0, 0},
      {"a bong at five", 5, 0, T::bong, 5, 0, 0},
      {"a crime takes a life and 50 points", 5, 80, T::crime, 4, 30, 0},
      {"a crime never leaves the score below 0", 5, 10, T::crime, 4, 0, 0},
      {"trash", 3, 4, T::trash, 2, 4, 0},
      {"a black hole", 2, 0, T::blackHole, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->currentLives.set(c.lives);
    scene->guiLayer->livesGUI->currentLives = c.lives;
    scene->currentScore.set(c.score);
    scene->currentCoins.set(0);
    meet(c.met);
    EXPECT_EQ(scene->currentLives.numberOfLives, c.livesAfter);
    EXPECT_EQ(scene->guiLayer->livesGUI->currentLives, c.livesAfter);
    EXPECT_EQ(scene->currentScore.currentScore, c.scoreAfter);
    EXPECT_EQ(scene->currentCoins.currentScore, c.coinsAfter);
    player().stopInvulnerability();
  }
  EXPECT_EQ(vc->coinLabel->text(), "1") << "the coin reached the label";
  EXPECT_FALSE(scene->isGameEnded);
}

TEST_F(BHSGameSceneTest, TheScoreMovesTheRunToTheDesertAt200AndToSpaceAt500) {
  open();
  scene->currentScore.set(199);
  meet(T::weed);
  EXPECT_EQ(scene->currentWorld, BHSWorld::Desert);
  EXPECT_EQ(guiSprites("desert_storm"), 1) << "the banner at once";
  EXPECT_EQ(scene->gameSpeed, 63) << "the new world only after the banner";
  app.advance(0.3);
  EXPECT_EQ(scene->gameSpeed, 71);
  EXPECT_EQ(scene->skyLayer->background->texture()->name(), "SkyGradient_1");
  EXPECT_EQ(scene->roadLayer->roadBorder->borderShadow->fillTexture()->name(), "BordersShadowTexture_1");
  EXPECT_EQ(scene->roadLayer->grassHeightNode->fillTexture()->name(), "GrassBorderGradient_1");
  EXPECT_EQ(scene->groundLayer->background->texture()->name(), "GrassGradient_1");
  EXPECT_EQ(scene->objectsLayer->spawner->currentWorld, BHSWorld::Desert);
  EXPECT_GE(scene->objectsLayer->spawner->complexityIndex, 10);

  scene->currentScore.set(499);
  meet(T::weed);
  app.advance(0.3);
  EXPECT_EQ(scene->currentWorld, BHSWorld::Space);
  EXPECT_EQ(guiSprites("star_storm"), 1);
  EXPECT_EQ(scene->gameSpeed, 79);
  const auto& road = *scene->roadLayer;
  EXPECT_FALSE(road.roadBackground || road.sidewalkNode || road.middleLine || road.grassHeightNode);
  EXPECT_FALSE(road.roadBorder->borderMain || road.roadBorder->borderShadow);
  EXPECT_EQ(road.roadBorder->borderHeight->fillTexture()->name(), "BordersHeightTexture_2");
  EXPECT_FALSE(scene->groundLayer->background);
  EXPECT_FALSE(scene->skyLayer->leftCityNode);
  ASSERT_TRUE(scene->skyLayer->spaceCity);
  EXPECT_EQ(scene->skyLayer->currentCityPercent, 1);

  scene->currentScore.set(5000);
  meet(T::weed);
  step(1.2);  // the banner is gone
  EXPECT_EQ(guiSprites("star_storm"), 0) << "Space never switches again";
  EXPECT_EQ(scene->gameSpeed, 79);
}

TEST_F(BHSGameSceneTest, WithSpaceFromTheStartTheThresholdsOnlyRaiseTheSpeed) {
  BHProfile::user()->setHigh(100);
  BHProfile::user()->addNewCustomize(BHCustomize::skateSilver);
  open();
  EXPECT_TRUE(scene->wasSpaceEnabledFromBeginning);
  EXPECT_EQ(scene->skateCustomizationId, 4);
  EXPECT_EQ(scene->currentWorld, BHSWorld::Park);
  EXPECT_TRUE(scene->skyLayer->spaceCity);
  EXPECT_EQ(scene->objectsLayer->spawner->currentWorld, BHSWorld::Space);
  scene->currentScore.set(199);
  meet(T::weed);
  EXPECT_EQ(scene->gameSpeed, 71) << "at once";
  EXPECT_EQ(guiSprites("desert_storm"), 0);
  app.advance(0.3);
  EXPECT_TRUE(scene->skyLayer->spaceCity) << "no desert look";
  EXPECT_FALSE(scene->roadLayer->roadBackground);
  scene->currentScore.set(499);
  meet(T::weed);
  EXPECT_EQ(scene->gameSpeed, 79);
}

TEST_F(BHSGameSceneTest, AFrameAfterAGapOfMoreThanThreeSecondsMovesNothing) {
  open();
  auto& spawner = *scene->objectsLayer->spawner;
  spawner.currentDistancePassed = 0;
  scene->update(200);
  const double distance = spawner.currentDistancePassed;
  scene->update(203.5);
  EXPECT_EQ(scene->deltaTime, 0);
  EXPECT_EQ(spawner.currentDistancePassed, distance);
  scene->update(203.8);
  EXPECT_NEAR(scene->deltaTime, 0.3, 1e-9);
  EXPECT_NEAR(spawner.currentDistancePassed, distance + 0.3 * 63, 1e-6);
}

TEST_F(BHSGameSceneTest, TheChameleonPullsWeedUntilAHitEndsItAndTheHitStillCostsALife) {
  open();
  meet(T::chameleon);
  auto& layer = *scene->playerLayer;
  EXPECT_TRUE(player().isChameleonEnabled);
  EXPECT_TRUE(scene->objectsLayer->spawner->isChameleonEnabled);
  EXPECT_EQ(layer.chameleonPhysicsNode->parent(), &layer);
  ASSERT_TRUE(player().circleOfChameleon);
  step(0.1);
  EXPECT_EQ(player().circleOfChameleon->position(), player().position() + player().circleOffset);

  // The field meets a weed leaf and a coin: only the leaf flies to the skater, and counts.
  scene->objectsLayer->addObject(T::weed, BHSRoadPosition::left);
  scene->objectsLayer->addObject(T::coin, BHSRoadPosition::right);
  auto leaf = scene->objectsLayer->prises[0], coin = scene->objectsLayer->prises[1];
  scene->didBegin({layer.chameleonPhysicsNode->physicsBody(), leaf->physicsBody()});
  scene->didBegin({layer.chameleonPhysicsNode->physicsBody(), coin->physicsBody()});
  EXPECT_FALSE(leaf->mustBeUpdated);
  EXPECT_TRUE(coin->mustBeUpdated);
  step(0.5);
  EXPECT_EQ(scene->currentScore.currentScore, 1) << "collected far from the skater's zone";

  meet(T::trash);
  EXPECT_FALSE(player().isChameleonEnabled);
  EXPECT_FALSE(scene->objectsLayer->spawner->isChameleonEnabled);
  EXPECT_EQ(layer.chameleonPhysicsNode->parent(), nullptr);
  EXPECT_TRUE(player().isInvulnerable);
  EXPECT_EQ(scene->currentLives.numberOfLives, 4);
}

TEST_F(BHSGameSceneTest, DuringTheTutorialPickUpsShowButCountNothingAndHitsStillProtect) {
  open(false);
  ASSERT_TRUE(scene->objectsLayer->tutorial);
  plat::Journal::shared().clear();
  meet(T::weed);
  EXPECT_EQ(guiSprites("surfers_plus_xp"), 1) << "the indicator flies";
  EXPECT_TRUE(testing_support::soundAsked(name(BHSound::SkatersCollectXP))) << "and its sound plays";
  meet(T::trash);
  EXPECT_TRUE(player().isInvulnerable);
  EXPECT_EQ(scene->currentScore.currentScore, 0);
  EXPECT_EQ(scene->currentLives.numberOfLives, 5);
  EXPECT_EQ(scene->objectsLayer->spawner->currentDistancePassed, 0) << "the spawner stands still";
  step(1);
  EXPECT_EQ(scene->objectsLayer->spawner->currentDistancePassed, 0);
}

TEST_F(BHSGameSceneTest, TheLastLifeEndsTheRunOnceAndTheRoadCreepsToAHalt) {
  open();
  scene->currentLives.set(1);
  meet(T::trash);
  EXPECT_TRUE(scene->isGameEnded);
  EXPECT_EQ(analytics("skateGameEnd").size(), 1u);
  EXPECT_FALSE(player().physicsBody());
  EXPECT_FALSE(player().isInvulnerable);
  meet(T::bomb);  // touched before the skater turned invulnerable
  EXPECT_EQ(analytics("skateGameEnd").size(), 1u) << "the run ends once";

  const double x = player().position().x;
  scene->didSwipe(BHSGameScene::Left);
  scene->didSwipe(BHSGameScene::Up);
  step(0.5);
  EXPECT_EQ(player().position().x, x) << "swipes do nothing after the end";
  double speed = scene->gameSpeed;
  for (int i = 0; i < 30; ++i) {
    step(1.0 / 60);
    EXPECT_NEAR(scene->gameSpeed, speed * 8 / 9, 1e-9);
    speed = scene->gameSpeed;
  }
  EXPECT_GT(scene->gameSpeed, 0);
}

TEST_F(BHSGameSceneTest, AWorldSwitchJustBeforeTheEndStillSetsItsSpeed) {
  open();
  scene->currentScore.set(199);
  scene->currentLives.set(1);
  meet(T::weed);
  meet(T::trash);
  EXPECT_TRUE(scene->isGameEnded);
  app.advance(0.3);
  EXPECT_EQ(scene->gameSpeed, 71);
  step(1.0 / 60);
  EXPECT_NEAR(scene->gameSpeed, 71.0 * 8 / 9, 1e-9);
}

TEST_F(BHSGameSceneTest, ASecondSceneUsesTheRoadHeightOfTheFirst) {
  const double first = BHSRoadHeightCache::roadHeight({0, 0, 375, 667});
  EXPECT_DOUBLE_EQ(first, 667.0 / 100 * 49);
  EXPECT_EQ(BHSRoadHeightCache::roadHeight({0, 0, 1024, 768}), first);
}

}  // namespace
