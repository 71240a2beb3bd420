#include "runner/BHSObjectsSpawner.h"

#include <cctype>
#include <sstream>

#include "platform/core/Random.h"

namespace {

using Patterns = std::vector<std::vector<std::string>>;

const Patterns kEasy = {{"x . .", "x . .", "x . .", ". r .", ". x .", ". x .", ". x .", "t x .", "x . .", "x . .",
                         "x . .", "r . .", "t . ."},
                        {". r .", ". r .", "t x .", ". x .", ". x .", ". x .", ". . r", ". . x", ". . x", ". . t",
                         ". . x", ". . x", ". . x"},
                        {". . t", ". . x", ". . x", "t . x", ". x .", ". x .", "r . r", "x . .", "x . .", "x t .",
                         ". x .", ". x .", ". x ."}};

const Patterns kMedium = {
    {"r x .", "t x .", ". x .", ". r t", ". x .", ". x t", ". . .", ". . x", ". r x", ". . x", "t . x", ". x .",
     "x . .", "t r .", "j . .", "x . .", "x . .", "x t .", "x t .", "x r .", ". x .", ". x .", "t x ."},
    {"r . t", ". . x", ". . x", ". . x", "t r x", ". x .", "r x .", "x . .", "x . r", "x t .", "x . .", "x r t",
     ". x .", ". x .", ". t .", ". t r", ". t c", ". r x", ". . x", ". . x", "r . x", ". t x", ". . x"},
    {". . t", "r . x", ". . x", ". . x", "r t x", "j . x", ". x .", ". x .", ". r t", ". x .", ". x .", "t x .",
     "r x .", "x . .", "x t r", "x t c", "x . .", "x . .", "x . r", "t . .", "x . .", "x . .", "x . ."}};

const Patterns kHard = {{". . x", ". . x", "r t x", "c t x", ". . x", ". . x", ". . x", "t r x", "x . .", ". j .",
                         "x r .", "x t .", "x t .", "x t .", ". x .", ". x .", "r x .", ". x r", "t x .", ". x .",
                         "t x t", ". . x", ". . x", "t r x", "c t x", ". t x", ". x .", ". x .", ". x .", "x t .",
                         "x t .", "x t .", "r t .", "x . .", "x . .", "x . .", "r t r"},
                        {"x . .", "x . t", "x r t", ". x x", ". x x", "t x .", ". x r", ". x .", ". . x", ". . x",
                         ". . j", "t r t", "j . x", ". . x", ". . x", "r x t", ". . x", ". . x", "r . x", ". x t",
                         ". x .", ". . x", "c . x", "r t r", ". . x", "r . x", ". . x", ". . x", "c t x", "t r x",
                         ". x .", ". x t", "t x h", ". x t", "t x .", ". x t", "t x ."},
                        {"x . t", "x . .", "x . .", "r t r", "x . j", ". x .", ". x t", ". x .", "r x .", "x . .",
                         "x . .", "x . .", "t r t", "c x j", ". x h", "t x t", ". x .", ". x .", "t r .", "r x .",
                         ". x t", ". . x", ". . x", ". r t", "t . x", ". . x", ". . x", "r t x", "c r x", ". x .",
                         ". x .", "r x .", "x . t", "x . .", "x r t", "x . r", "x . ."}};

const Patterns kHardSpace = {{". . x", "r . x", ". . x", "c t r", ". . t", ". . x", ". . x", "t r x", ". . .", ". j .",
                              "x r .", "x t .", "x t .", ". r t", ". x .", ". x t", "r x .", ". . r", "t x .", ". x .",
                              "t r t", "h . t", "t . x", ". . x", "c t x", ". t x", "t . .", ". x .", ". x .", "x . .",
                              "x t .", "x t .", "t r t", "r . t", "x . .", "x . .", "x . t"},
                             {"x . .", "x . t", "x r t", ". . x", ". . x", "x . t", "t x r", "t x t", ". . x", ". . x",
                              ". x j", "t . t", "j . r", "t . .", "x . .", "x t r", "x t r", "x . .", "r x .", ". t r",
                              "t . x", ". . x", "c . x", "r t .", ". . t", "r . t", "t . x", ". . x", "c . x", "t r x",
                              "t . .", ". x t", ". x .", ". r t", ". x t", ". x t", "t x ."},
                             {"t . t", "x . .", "x . .", "r . t", "x . j", ". r .", "t x t", ". x .", ". x .", ". r t",
                              "x . .", "x . .", "t . t", "c x j", "t x t", ". r t", ". x .", ". x .", "t r .", "r x .",
                              "t x t", "h . x", ". . x", "t . t", "r . t", ". . x", ". . x", "t t x", "c r t", ". t .",
                              ". x .", "r x .", "x . t", "x . .", ". r t", "x . r", "x t ."}};

}  // namespace

const std::vector<std::vector<std::string>>& BHSObjectsSpawner::patterns(int set) {
  static const Patterns* kSets[] = {&kEasy, &kMedium, &kHard, &kHardSpace};
  return *kSets[std::clamp(set, 0, 3)];
}

BHSObjectsSpawner::BHSObjectsSpawner(BHSObjectsSpawnerDelegate& delegate) : objectsSpawnerDelegate(delegate) {
  choosePattern();
}

std::optional<BHSRoadObjectType> BHSObjectsSpawner::objectFor(std::string_view piece, BHSWorld world,
                                                              bool chameleonEnabled) {
  if (piece.size() != 1) return std::nullopt;
  const bool space = world == BHSWorld::Space;
  switch (std::tolower(static_cast<unsigned char>(piece.front()))) {
    case 'c': return BHSRoadObjectType::coin;
    case 'x': return BHSRoadObjectType::weed;
    case 'j': return BHSRoadObjectType::joint;
    case 'h': return chameleonEnabled ? std::nullopt : std::optional(BHSRoadObjectType::chameleon);
    case 't': return space ? BHSRoadObjectType::bomb : BHSRoadObjectType::trash;
    case 'r': return space ? BHSRoadObjectType::blackHole : BHSRoadObjectType::hatch;
    default: return std::nullopt;
  }
}

void BHSObjectsSpawner::update(double delta) {
  currentDistancePassed += delta;
  if (currentDistancePassed < CleanDistanceSpawnLimit) return;
  currentDistancePassed = 0;  // the excess over a row's distance is dropped
  if (!currentPattern.empty()) {
    placeRow();
    if (!currentPattern.empty()) return;
  }
  choosePattern();
}

void BHSObjectsSpawner::placeRow() {
  std::istringstream row(currentPattern.back());
  currentPattern.pop_back();
  std::string piece;
  for (BHSRoadPosition lane : kBHSRoadPositions) {
    if (!(row >> piece)) return;
    if (auto type = objectFor(piece, currentWorld, isChameleonEnabled)) objectsSpawnerDelegate.addObject(*type, lane);
  }
}

void BHSObjectsSpawner::choosePattern() {
  int set = 0;
  if (complexityIndex <= 2) {
    ++complexityIndex;
  } else if (complexityIndex <= 5) {
    set = 1;
    ++complexityIndex;
  } else {
    set = currentWorld == BHSWorld::Space ? 3 : 2;
  }
  const auto& choices = patterns(set);
  currentPattern = choices[plat::Random::shared().below(static_cast<uint32_t>(choices.size()))];
}
