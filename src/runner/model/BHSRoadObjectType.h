#pragma once
// The runner's vocabulary: what lies on the road, what the skater does, lanes, worlds, rewards, sound events,
// tutorial steps and the counters that keep score and lives in range, with the fixed data each kind carries
// (picture names, rewards, sounds). Pictures are named here; the scene turns names into textures.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class BHSRoadObjectType : uint8_t {
  coin,
  weed,
  joint,
  bong,
  chameleon,
  trash,
  hatch,
  crime,
  puddle,
  blackHole,
  bomb
};
enum class BHSPlayerState : uint8_t { idle, moveLeft, moveRight, jump, endGame };
enum class BHSRoadPosition : uint8_t { left, center, right };
enum class BHSWorld : uint8_t { Park, Desert, Space };
enum class BHSRewardType : uint8_t { score, live, coin, chameleon };
enum class BHSSoundEventType : uint8_t {
  skateSwipe,
  skateJump,
  endGame,
  collectCoin,
  collectWeed,
  collectJoint,
  collectBong,
  collectChameleon,
  hitTrash,
  hitHatch,
  hitCrime,
  hitPuddle,
  hitSpaceBomb,
  hitSpaceVortex,
};
enum class BHSTutorialType : uint8_t { leftT1, rightT2, jumpT3, collectT4 };

constexpr BHSRoadPosition kBHSRoadPositions[] = {BHSRoadPosition::left, BHSRoadPosition::center,
                                                 BHSRoadPosition::right};
constexpr int ordinal(BHSRoadPosition p) { return static_cast<int>(p); }
constexpr int ordinal(BHSWorld w) { return static_cast<int>(w); }

// The case's name, for diagnostics ("collectBong").
std::string_view name(BHSSoundEventType event);

// Coin to chameleon are prizes; the rest are obstacles.
constexpr bool isPrize(BHSRoadObjectType t) { return t <= BHSRoadObjectType::chameleon; }
// A hit of these puts a cover over the view, and the object rolls on.
constexpr bool isCovering(BHSRoadObjectType t) {
  return t == BHSRoadObjectType::hatch || t == BHSRoadObjectType::puddle || t == BHSRoadObjectType::blackHole;
}
// Once passed, these stay drawn behind the skater; the others come in front of him.
constexpr bool staysBehind(BHSRoadObjectType t) {
  return t == BHSRoadObjectType::hatch || t == BHSRoadObjectType::crime || t == BHSRoadObjectType::puddle ||
         t == BHSRoadObjectType::blackHole || t == BHSRoadObjectType::bomb;
}

// An animation's frames: the atlas they belong to and the pictures in order.
struct BHSFrames {
  std::string atlas;
  std::vector<std::string> names;
};

// The looping frames of a road object ("Prise_1_0_Idle_1" ...).
BHSFrames idleFrames(BHSRoadObjectType t);
// The picture shown once the object is picked up or hit (atlas and picture share the name).
std::string finalTextureName(BHSRoadObjectType t);
// What picking up or hitting it changes, applied in order: crime takes a life, then 50 points.
std::vector<std::pair<BHSRewardType, int64_t>> rewards(BHSRoadObjectType t);
BHSSoundEventType soundEvent(BHSRoadObjectType t);

// The skater's frames in a state, lane and skin (0 to 5); none while he changes lanes.
BHSFrames playerFrames(BHSPlayerState state, BHSRoadPosition lane, int skin);
// The chameleon riding the skater while its power-up lasts.
std::string chameleonTextureName(BHSPlayerState state, BHSRoadPosition lane);

// The run's score and coin count: never below 0.
struct BHSScore {
  int64_t currentScore = 0;
  void set(int64_t value) { currentScore = std::max<int64_t>(0, value); }
};

// The run's lives: 0 to 5.
struct BHSLives {
  static constexpr int8_t kMax = 5;
  int8_t numberOfLives = kMax;
  void set(int64_t value) { numberOfLives = static_cast<int8_t>(std::clamp<int64_t>(value, 0, kMax)); }
};

namespace BHSConstantsPublic {
// The margin of the score and coin labels from the screen's edges, and their font size.
constexpr double InterfaceSpacing = 11.0;
constexpr double GUIFontSize = 21.0;
}  // namespace BHSConstantsPublic

// How fast a world runs (distance units a second), the score that leaves it and the world after it.
struct BHSWorldRule {
  double speed;
  int64_t leavingScore;
  BHSWorld next;
};
const BHSWorldRule& worldRule(BHSWorld w);
