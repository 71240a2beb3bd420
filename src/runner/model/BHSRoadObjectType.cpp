#include "runner/BHSRoadObjectType.h"

#include <limits>

namespace {

using T = BHSRoadObjectType;

BHSFrames numbered(std::string atlas, int count) {
  BHSFrames frames{std::move(atlas), {}};
  for (int n = 1; n <= count; ++n) frames.names.push_back(frames.atlas + "_" + std::to_string(n));
  return frames;
}

}  // namespace

std::string_view name(BHSSoundEventType event) {
  static constexpr std::string_view kNames[] = {
      "skateSwipe",       "skateJump", "endGame",  "collectCoin", "collectWeed", "collectJoint", "collectBong",
      "collectChameleon", "hitTrash",  "hitHatch", "hitCrime",    "hitPuddle",   "hitSpaceBomb", "hitSpaceVortex"};
  return kNames[static_cast<size_t>(event)];
}

BHSFrames idleFrames(BHSRoadObjectType t) {
  switch (t) {
    case T::coin: return numbered("Prise_1_0_Idle", 8);
    case T::weed: return numbered("Prise_2_0_Idle", 8);
    case T::joint: return numbered("Prise_3_0_Idle", 8);
    case T::bong: return numbered("Prise_4_0_Idle", 8);
    case T::chameleon: return numbered("Prise_5_0_Idle", 10);
    case T::trash: return numbered("Obstacle_1_0_Idle", 8);
    case T::hatch: return numbered("Obstacle_2_0_Idle", 8);
    case T::crime: return numbered("Obstacle_3_0_Idle", 1);
    case T::puddle: return numbered("Obstacle_4_0_Idle", 1);
    case T::blackHole: return numbered("Obstacle_2_2_Idle", 8);
    case T::bomb: return numbered("Obstacle_1_2_Idle", 7);
  }
  return {};
}

std::string finalTextureName(BHSRoadObjectType t) {
  switch (t) {
    case T::coin: return "Prise_1_0_Final";
    case T::weed: return "Prise_2_0_Final";
    case T::joint:
    case T::bong: return "Prise_3_0_Final";  // the bong shows the joint's picture
    case T::chameleon: return "Prise_5_0_Final";
    case T::trash: return "Obstacle_1_0_Final";
    case T::hatch: return "Obstacle_2_0_Final";
    case T::crime: return "Obstacle_3_0_Final";
    case T::puddle: return "Obstacle_4_0_Final";
    case T::blackHole: return "Obstacle_2_2_Final";
    case T::bomb: return "Obstacle_1_2_Final";
  }
  return {};
}

std::vector<std::pair<BHSRewardType, int64_t>> rewards(BHSRoadObjectType t) {
  switch (t) {
    case T::coin: return {{BHSRewardType::coin, 1}};
    case T::weed: return {{BHSRewardType::score, 1}};
    case T::joint: return {{BHSRewardType::live, 1}};
    case T::bong: return {{BHSRewardType::live, 2}};
    case T::chameleon: return {{BHSRewardType::chameleon, 1}};
    case T::crime: return {{BHSRewardType::live, -1}, {BHSRewardType::score, -50}};
    default: return {{BHSRewardType::live, -1}};
  }
}

BHSSoundEventType soundEvent(BHSRoadObjectType t) {
  using S = BHSSoundEventType;
  static constexpr S kSounds[] = {S::collectCoin,      S::collectWeed,    S::collectJoint, S::collectBong,
                                  S::collectChameleon, S::hitTrash,       S::hitHatch,     S::hitCrime,
                                  S::hitPuddle,        S::hitSpaceVortex, S::hitSpaceBomb};
  return kSounds[static_cast<size_t>(t)];
}

BHSFrames playerFrames(BHSPlayerState state, BHSRoadPosition lane, int skin) {
  const std::string l = std::to_string(ordinal(lane)), s = std::to_string(skin);
  switch (state) {
    case BHSPlayerState::idle: {
      const std::string stem = "idle_" + l + "_" + s + "_";
      return {"PlayerIdle_" + s, {stem + "0", stem + "1", stem + "2"}};
    }
    case BHSPlayerState::jump: return {"PlayerJump_" + s, {"jump_" + l + "_" + s}};
    case BHSPlayerState::endGame: return {"PlayerBroke_" + s, {"broke_" + l + "_" + s}};
    case BHSPlayerState::moveLeft:
    case BHSPlayerState::moveRight: break;
  }
  return {};
}

std::string chameleonTextureName(BHSPlayerState state, BHSRoadPosition lane) {
  if (state == BHSPlayerState::endGame) return "ChameleonEarthCenter";
  static constexpr const char* kSides[] = {"Left", "Center", "Right"};
  return std::string(state == BHSPlayerState::jump ? "ChameleonJump" : "ChameleonEarth") + kSides[ordinal(lane)];
}

const BHSWorldRule& worldRule(BHSWorld w) {
  static const BHSWorldRule kRules[] = {{63, 200, BHSWorld::Desert},
                                        {71, 500, BHSWorld::Space},
                                        {79, std::numeric_limits<int64_t>::max(), BHSWorld::Space}};
  return kRules[ordinal(w)];
}
