#pragma once
// The grass beside the road and the scenery that passes it: trees, parks and people appear near the road's
// vanishing point, grow and slide out and down towards the viewer, and are dropped once past. Older sprites, being
// nearer, are drawn above newer ones.
#include <memory>
#include <string>
#include <vector>

#include "runner/BHSPseudoMovableNode.h"

// Where one kind of scenery runs, how far it runs past the screen's edge, how soon the next follows, how much it
// speeds up and how tall it grows (times the road height).
struct BHSSceneryPath {
  double z, startOffset, endOffset, runOut, appearanceDivisor, speedUp, heightFactor;
};

class BHSSceneryNode : public BHSPseudoMovableNode {
 public:
  BHSSceneryNode(const std::string& picture, const BHSSceneryPath& path);
  void setupWithSceneFrame(const plat::Rect& frame);

 private:
  const BHSSceneryPath& path_;
};

// The five kinds, each its own path.
class BHSRightPeople : public BHSSceneryNode {
 public:
  static const BHSSceneryPath kPath;
  explicit BHSRightPeople(const std::string& picture) : BHSSceneryNode(picture, kPath) {}
};
class BHSLeftPeople : public BHSSceneryNode {
 public:
  static const BHSSceneryPath kPath;
  explicit BHSLeftPeople(const std::string& picture) : BHSSceneryNode(picture, kPath) {}
};
class BHSRightPark : public BHSSceneryNode {
 public:
  static const BHSSceneryPath kPath;
  explicit BHSRightPark(const std::string& picture) : BHSSceneryNode(picture, kPath) {}
};
class BHSRightTree : public BHSSceneryNode {
 public:
  static const BHSSceneryPath kPath;
  explicit BHSRightTree(const std::string& picture) : BHSSceneryNode(picture, kPath) {}
};
class BHSLeftTree : public BHSSceneryNode {
 public:
  static const BHSSceneryPath kPath;
  explicit BHSLeftTree(const std::string& picture) : BHSSceneryNode(picture, kPath) {}
};

class BHSGroundLayer : public plat::Node {
 public:
  using List = std::vector<std::shared_ptr<BHSSceneryNode>>;
  // Rolls are uniform in 0...1000.
  static constexpr int kRollTop = 1000;

  explicit BHSGroundLayer(const plat::Rect& sceneFrame);

  plat::Rect sceneFrame;
  List leftTrees, leftPeoples, rightPeoples, rightParks, rightTrees;
  std::shared_ptr<plat::SpriteNode> background;
  BHSWorld currentWorld = BHSWorld::Park;

  // New scenery takes the world's pictures; Space has no grass.
  void setWorld(BHSWorld world);
  void setupBackground(const std::string& picture);

  void moveLeftTrees(double step) { moveNodes(leftTrees, step); }
  void moveRightParks(double step) { moveNodes(rightParks, step); }
  void moveRightTrees(double step) { moveNodes(rightTrees, step); }
  void moveRightPeoples(double step) { moveNodes(rightPeoples, step); }
  void moveLeftPeoples(double step) { moveNodes(leftPeoples, step); }
  void spawnLeftTree();
  void spawnRightPark();
  void spawnRightTree();
  void spawnRightPeople();
  void spawnLeftPeople();

 private:
  void moveNodes(List& list, double step);
  template <class Kind>
  void add(List& list, const char* stem, double zBase);
  // The newest sprite has come far enough for the next to follow.
  static bool gateOpen(const List& list);
  static int roll();
  void spawnPeople(List& list, bool right);
};
