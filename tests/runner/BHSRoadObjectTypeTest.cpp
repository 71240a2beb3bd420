#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "runner/BHSObjectsSpawner.h"
#include "runner/BHSRoadObjectType.h"

namespace {

using T = BHSRoadObjectType;
using R = BHSRewardType;
using Lane = BHSRoadPosition;

TEST(BHSRoadObjectTypeTest, EachKindCarriesItsPicturesRewardsAndSound) {
  struct Case {
    T type;
    std::string firstFrame;
    size_t frames;
    std::string final;
    std::vector<std::pair<R, int64_t>> rewards;
    BHSSoundEventType sound;
  };
  const Case cases[] = {
      {T::coin, "Prise_1_0_Idle_1", 8, "Prise_1_0_Final", {{R::coin, 1}}, BHSSoundEventType::collectCoin},
      {T::weed, "Prise_2_0_Idle_1", 8, "Prise_2_0_Final", {{R::score, 1}}, BHSSoundEventType::collectWeed},
      {T::joint, "Prise_3_0_Idle_1", 8, "Prise_3_0_Final", {{R::live, 1}}, BHSSoundEventType::collectJoint},
      {T::bong, "Prise_4_0_Idle_1", 8, "Prise_3_0_Final", {{R::live, 2}}, BHSSoundEventType::collectBong},
      {T::chameleon,
       "Prise_5_0_Idle_1",
       10,
       "Prise_5_0_Final",
       {{R::chameleon, 1}},
       BHSSoundEventType::collectChameleon},
      {T::trash, "Obstacle_1_0_Idle_1", 8, "Obstacle_1_0_Final", {{R::live, -1}}, BHSSoundEventType::hitTrash},
      {T::hatch, "Obstacle_2_0_Idle_1", 8, "Obstacle_2_0_Final", {{R::live, -1}}, BHSSoundEventType::hitHatch},
      {T::crime,
       "Obstacle_3_0_Idle_1",
       1,
       "Obstacle_3_0_Final",
       {{R::live, -1}, {R::score, -50}},
       BHSSoundEventType::hitCrime},
      {T::puddle, "Obstacle_4_0_Idle_1", 1, "Obstacle_4_0_Final", {{R::live, -1}}, BHSSoundEventType::hitPuddle},
      {T::blackHole,
       "Obstacle_2_2_Idle_1",
       8,
       "Obstacle_2_2_Final",
       {{R::live, -1}},
       BHSSoundEventType::hitSpaceVortex},
      {T::bomb, "Obstacle_1_2_Idle_1", 7, "Obstacle_1_2_Final", {{R::live, -1}}, BHSSoundEventType::hitSpaceBomb},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstFrame);
    const BHSFrames idle = idleFrames(c.type);
    ASSERT_EQ(idle.names.size(), c.frames);
    EXPECT_EQ(idle.names.front(), c.firstFrame);
    EXPECT_EQ(idle.atlas + "_" + std::to_string(c.frames), idle.names.back());
    EXPECT_EQ(finalTextureName(c.type), c.final);
    EXPECT_EQ(rewards(c.type), c.rewards);
    EXPECT_EQ(soundEvent(c.type), c.sound);
    EXPECT_EQ(isPrize(c.type), c.type <= T::chameleon);
  }
}

TEST(BHSRoadObjectTypeTest, TheSkaterFramesNameLaneBeforeSkin) {
  EXPECT_EQ(playerFrames(BHSPlayerState::idle, Lane::right, 0).atlas, "PlayerIdle_0");
  EXPECT_EQ(playerFrames(BHSPlayerState::idle, Lane::right, 4).names,
            (std::vector<std::string>{"idle_2_4_0", "idle_2_4_1", "idle_2_4_2"}));
  EXPECT_EQ(playerFrames(BHSPlayerState::jump, Lane::left, 0).atlas, "PlayerJump_0");
  EXPECT_EQ(playerFrames(BHSPlayerState::jump, Lane::left, 3).names, std::vector<std::string>{"jump_0_3"});
  EXPECT_EQ(playerFrames(BHSPlayerState::endGame, Lane::center, 5).names, std::vector<std::string>{"broke_1_5"});
  EXPECT_EQ(playerFrames(BHSPlayerState::endGame, Lane::center, 0).atlas, "PlayerBroke_0");
  for (Lane lane : kBHSRoadPositions) {
    for (int skin = 0; skin <= 5; ++skin) {
      EXPECT_TRUE(playerFrames(BHSPlayerState::moveLeft, lane, skin).names.empty());
      EXPECT_TRUE(playerFrames(BHSPlayerState::moveRight, lane, skin).names.empty());
    }
    EXPECT_EQ(chameleonTextureName(BHSPlayerState::endGame, lane), "ChameleonEarthCenter");
  }
  EXPECT_EQ(chameleonTextureName(BHSPlayerState::moveLeft, Lane::left), "ChameleonEarthLeft");
  EXPECT_EQ(chameleonTextureName(BHSPlayerState::jump, Lane::right), "ChameleonJumpRight");
}

TEST(BHSRoadObjectTypeTest, ScoreNeverGoesBelowZeroAndLivesStayWithinFive) {
  BHSScore score;
  score.set(-3);
  EXPECT_EQ(score.currentScore, 0);
  score.set(12);
  EXPECT_EQ(score.currentScore, 12);
  BHSLives lives;
  EXPECT_EQ(lives.numberOfLives, 5);
  for (auto [written, kept] : {std::pair{7, 5}, {-1, 0}, {3, 3}, {0, 0}, {5, 5}}) {
    lives.set(written);
    EXPECT_EQ(lives.numberOfLives, kept) << written;
  }
}

TEST(BHSRoadObjectTypeTest, WorldsSpeedUpAt200And500AndSpaceNeverEnds) {
  EXPECT_EQ(worldRule(BHSWorld::Park).speed, 63);
  EXPECT_EQ(worldRule(BHSWorld::Park).leavingScore, 200);
  EXPECT_EQ(worldRule(BHSWorld::Desert).speed, 71);
  EXPECT_EQ(worldRule(BHSWorld::Desert).leavingScore, 500);
  EXPECT_EQ(worldRule(BHSWorld::Space).speed, 79);
  EXPECT_EQ(worldRule(BHSWorld::Space).next, BHSWorld::Space);
  EXPECT_GT(worldRule(BHSWorld::Space).leavingScore, int64_t{1} << 62);
}

// ---- The spawner ----

class Placed : public BHSObjectsSpawnerDelegate {
 public:
  void addObject(BHSRoadObjectType type, BHSRoadPosition lane) override { objects.emplace_back(type, lane); }
  std::vector<std::pair<BHSRoadObjectType, BHSRoadPosition>> objects;
};

class BHSObjectsSpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::Random::install(std::make_shared<plat::Pcg32>(7)); }
  void TearDown() override { plat::Random::install(nullptr); }
  Placed placed;
};

TEST_F(BHSObjectsSpawnerTest, RowsComeEvery27UnitsAndAnExcessIsDropped) {
  BHSObjectsSpawner spawner(placed);
  EXPECT_EQ(spawner.complexityIndex, 1) << "the first pattern is chosen at creation";
  ASSERT_EQ(spawner.currentPattern.size(), 13u);
  spawner.currentPattern = {"x . t", "c j h"};
  spawner.update(26.9);
  EXPECT_TRUE(placed.objects.empty());
  spawner.update(0.1);
  EXPECT_EQ(placed.objects,
            (decltype(placed.objects){{T::coin, Lane::left}, {T::joint, Lane::center}, {T::chameleon, Lane::right}}))
      << "the last row first";
  spawner.update(20);
  spawner.update(40);  // 60 in all: one row, and counting starts again
  EXPECT_EQ(placed.objects.size(), 5u);
  EXPECT_EQ(spawner.currentDistancePassed, 0);
  EXPECT_EQ(spawner.complexityIndex, 2) << "the row that emptied the pattern chose the next";
  EXPECT_EQ(spawner.currentPattern.size(), 13u);
}

TEST_F(BHSObjectsSpawnerTest, LettersPlaceByWorldAndChameleonMode) {
  struct Case {
    const char* piece;
    BHSWorld world;
    bool chameleon;
    std::optional<T> placed;
  };
  const Case cases[] = {
      {"c", BHSWorld::Park, false, T::coin},      {"X", BHSWorld::Park, false, T::weed},
      {"j", BHSWorld::Desert, false, T::joint},   {"h", BHSWorld::Park, false, T::chameleon},
      {"H", BHSWorld::Park, false, T::chameleon}, {"h", BHSWorld::Park, true, std::nullopt},
      {"t", BHSWorld::Desert, false, T::trash},   {"T", BHSWorld::Space, false, T::bomb},
      {"r", BHSWorld::Park, false, T::hatch},     {"R", BHSWorld::Space, false, T::blackHole},
      {".", BHSWorld::Park, false, std::nullopt}, {"xx", BHSWorld::Park, false, std::nullopt},
      {"b", BHSWorld::Park, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BHSObjectsSpawner::objectFor(c.piece, c.world, c.chameleon), c.placed) << c.piece;
  }
  BHSObjectsSpawner spawner(placed);
  spawner.currentPattern = {". . .", "x  .  t  c", "x"};
  for (int i = 0; i < 3; ++i) spawner.update(27);
  EXPECT_EQ(placed.objects,
            (decltype(placed.objects){{T::weed, Lane::left}, {T::weed, Lane::left}, {T::trash, Lane::right}}))
      << "short rows fill the first lanes, a fourth piece is ignored, an empty row places nothing";
}

TEST_F(BHSObjectsSpawnerTest, ThreeEasyThreeMediumThenHardAndAWorldChangeJumpsToHard) {
  const auto inSet = [](const std::vector<std::string>& pattern, int set) {
    for (const auto& p : BHSObjectsSpawner::patterns(set))
      if (p == pattern) return true;
    return false;
  };
  BHSObjectsSpawner spawner(placed);
  std::vector<int> sets;
  for (int i = 0; i < 8; ++i) {
    int set = -1;
    for (int s = 0; s < 4; ++s)
      if (inSet(spawner.currentPattern, s)) set = s;
    sets.push_back(set);
    spawner.choosePattern();
  }
  EXPECT_EQ(sets, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2}));
  EXPECT_EQ(spawner.complexityIndex, 6) << "it stops growing at 6";
  for (int s = 0; s < 4; ++s) {
    const auto& set = BHSObjectsSpawner::patterns(s);
    ASSERT_EQ(set.size(), 3u);
    for (const auto& pattern : set) EXPECT_EQ(pattern.size(), s == 0 ? 13u : s == 1 ? 23u : 37u);
  }

  BHSObjectsSpawner space(placed);
  space.currentWorld = BHSWorld::Space;
  space.complexityIndex = static_cast<int8_t>(space.complexityIndex + 10);
  space.choosePattern();
  EXPECT_TRUE(inSet(space.currentPattern, 3)) << "after a world change the next pattern is hard, Space's own";
}

}  // namespace
