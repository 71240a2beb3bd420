#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Journal.h"
#include "runner/BHSTutorial.h"
#include "runner/RunnerFixture.h"

namespace {

using Lane = BHSRoadPosition;
using State = BHSPlayerState;

class BHSPlayerTest : public runner_test::RunnerTest {};

TEST_F(BHSPlayerTest, LaneChangesAre68And55PointsAndTheLaneSwitchesHalfWay) {
  open();
  BHSPlayer& p = player();
  ASSERT_EQ(p.state, State::idle);
  const double x0 = p.position().x;
  scene->didSwipe(BHSGameScene::Left);
  EXPECT_EQ(p.state, State::moveLeft);
  step(0.1);
  EXPECT_EQ(p.roadPosition, Lane::center) << "not yet half-way";
  scene->didSwipe(BHSGameScene::Right);
  EXPECT_EQ(p.state, State::moveLeft) << "a swipe during a lane change is ignored";
  step(0.1);
  EXPECT_EQ(p.roadPosition, Lane::left);
  step(0.3);
  EXPECT_EQ(p.state, State::idle);
  EXPECT_NEAR(p.position().x, x0 - 68, 0.01);

  plat::Journal::shared().clear();
  scene->didSwipe(BHSGameScene::Left);
  EXPECT_EQ(p.state, State::idle) << "nothing further left";
  for (int i = 0; i < 2; ++i) {
    scene->didSwipe(BHSGameScene::Right);
    step(0.5);
  }
  EXPECT_EQ(p.roadPosition, Lane::right);
  EXPECT_NEAR(p.position().x, x0 + 55, 0.01) << "123 points right of the left lane";
  scene->didSwipe(BHSGameScene::Right);
  EXPECT_EQ(p.state, State::idle) << "nothing further right";
  scene->didSwipe(BHSGameScene::Down);
  EXPECT_EQ(p.state, State::idle);
}

TEST_F(BHSPlayerTest, TheHoverboardTurnsIn021Seconds) {
  BHProfile::user()->addNewCustomize(BHCustomize::skateHoverboard);
  open();
  EXPECT_EQ(player().sideMoveDuration, BHSPlayer::QuickSideMoveDuration);
  EXPECT_EQ(scene->skateCustomizationId, 2);
  EXPECT_FALSE(scene->wasSpaceEnabledFromBeginning) << "no Space below a full high";
  const double x0 = player().position().x;
  scene->didSwipe(BHSGameScene::Right);
  step(0.25);
  EXPECT_EQ(player().state, State::idle);
  EXPECT_NEAR(player().position().x, x0 + 55, 0.01);
}

TEST_F(BHSPlayerTest, AJumpLeavesTheFloorAndTheLandingMakesTheSkaterIdle) {
  open();
  BHSPlayer& p = player();
  const double y0 = p.position().y;
  scene->didSwipe(BHSGameScene::Up);
  EXPECT_EQ(p.state, State::jump);
  EXPECT_EQ(p.texture()->name(), "jump_1_0");
  step(0.4);
  EXPECT_TRUE(scene->playerIsInAir);
  EXPECT_NEAR(p.position().y, y0 + BHSPlayer::JumpHeight, 5);
  scene->didSwipe(BHSGameScene::Left);
  EXPECT_EQ(p.state, State::jump) << "no swipes in the air";
  step(1.5);
  EXPECT_FALSE(scene->playerIsInAir);
  EXPECT_EQ(p.state, State::idle);
  EXPECT_NEAR(p.position().y, y0, 2);
}

TEST_F(BHSPlayerTest, InvulnerabilityBlinksIn01975SecondStepsAndEndsPlainAt079) {
  open();
  BHSPlayer& p = player();
  p.makeInvulnerable();
  EXPECT_TRUE(p.isInvulnerable);
  EXPECT_EQ(p.colorBlendFactor(), BHSPlayer::ColorBlendRatio);
  const double blends[] = {0, BHSPlayer::ColorBlendRatio, 0};
  for (double blend : blends) {
    app.advance(BHSPlayer::InvulnerableTick);
    EXPECT_EQ(p.colorBlendFactor(), blend);
    p.makeInvulnerable();  // a second hit does not start again
    EXPECT_TRUE(p.isInvulnerable);
  }
  app.advance(BHSPlayer::InvulnerableTick);
  EXPECT_FALSE(p.isInvulnerable);
  EXPECT_EQ(p.colorBlendFactor(), 0);
  EXPECT_FALSE(p.invulnerableTimer);
}

TEST_F(BHSPlayerTest, AnInvulnerableSkaterMarksNoObstacleButStillPrizes) {
  open();
  auto& objects = *scene->objectsLayer;
  objects.addObject(BHSRoadObjectType::trash, Lane::center);
  objects.addObject(BHSRoadObjectType::coin, Lane::center);
  auto obstacle = objects.obstacles.back();
  auto prize = objects.prises.back();
  plat::PhysicsBody* skater = player().physicsBody();
  player().makeInvulnerable();
  scene->didBegin({skater, obstacle->physicsBody()});
  scene->didBegin({prize->physicsBody(), skater});
  EXPECT_FALSE(obstacle->isContactedWithPlayer);
  EXPECT_TRUE(prize->isContactedWithPlayer);
  player().stopInvulnerability();
  scene->didBegin({skater, obstacle->physicsBody()});
  EXPECT_TRUE(obstacle->isContactedWithPlayer);
  scene->didEnd({skater, obstacle->physicsBody()});
  EXPECT_FALSE(obstacle->isContactedWithPlayer);
}

TEST_F(BHSPlayerTest, CoversReplaceEachOtherAndAPuddleCoversAQuarter) {
  open();
  auto& layer = *scene->playerLayer;
  layer.showFullScreenCover(BHSRoadObjectType::hatch);
  auto first = layer.fullScreenCoverSprite;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), layer.sceneFrame.size);
  layer.removeFullScreenCover();
  layer.showFullScreenCover(BHSRoadObjectType::puddle);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(layer.fullScreenCoverSprite->size(),
            (plat::Size{layer.sceneFrame.width() / 2, layer.sceneFrame.height() / 2}));
  EXPECT_EQ(layer.fullScreenCoverSprite->texture()->name(), "Obstacle_4_0_Final");
  step(3.2);
  EXPECT_FALSE(layer.fullScreenCoverSprite) << "gone with its final action";
}

TEST_F(BHSPlayerTest, TheEndExplodesTheSkaterIntoHisBrokenFrames) {
  open();
  scene->currentLives.set(1);
  meet(BHSRoadObjectType::crime);
  step(0.1);
  EXPECT_EQ(player().texture()->name(), "broke_1_0");
  step(0.6);
  for (const auto& child : player().children())
    EXPECT_NE(std::dynamic_pointer_cast<plat::SpriteNode>(child)->texture()->name(), "surfers_final_explosion");
}

}  // namespace
