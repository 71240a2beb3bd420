#pragma once
// What comes down the runner's road: every 27 units of distance the next row of a lane pattern ("x . t": weed in
// the left lane, trash in the right) is handed to the delegate, last row of the pattern first. Three easy
// patterns, then three medium ones, then hard ones (a set of their own in Space); a world change jumps to hard.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/BHSRoadObjectType.h"

class BHSObjectsSpawnerDelegate {
 public:
  virtual ~BHSObjectsSpawnerDelegate() = default;
  virtual void addObject(BHSRoadObjectType type, BHSRoadPosition lane) = 0;
};

class BHSObjectsSpawner {
 public:
  static constexpr double CleanDistanceSpawnLimit = 27;

  // Chooses the first pattern at once; its first row comes 27 units later.
  explicit BHSObjectsSpawner(BHSObjectsSpawnerDelegate& delegate);

  BHSObjectsSpawnerDelegate& objectsSpawnerDelegate;
  double currentDistancePassed = 0;
  std::vector<std::string> currentPattern;  // the last row is placed next
  int8_t complexityIndex = 0;
  BHSWorld currentWorld = BHSWorld::Park;
  bool isChameleonEnabled = false;

  void update(double delta);
  void choosePattern();

  // What a row's letter places in a world (c coin, x weed, j joint, h chameleon, t trash or bomb, r hatch or black
  // hole, in either case); nothing for any other piece, and for h while the chameleon mode is on.
  static std::optional<BHSRoadObjectType> objectFor(std::string_view piece, BHSWorld world, bool chameleonEnabled);
  // The pattern sets by difficulty: 0 easy, 1 medium, 2 hard, 3 hard in Space; three patterns each.
  static const std::vector<std::vector<std::string>>& patterns(int set);

 private:
  void placeRow();
};
