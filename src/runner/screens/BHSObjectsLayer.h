#pragma once
// The layer of the road objects: places prizes and obstacles in the three lanes with their path, body and frames,
// steps them every frame and removes the finished ones; owns the spawner that says what comes, and the tutorial
// with its practice objects.
#include <memory>
#include <vector>

#include "platform/scene/Node.h"
#include "runner/BHSObjectsSpawner.h"
#include "runner/BHSPseudoMovableNode.h"

class BHSGameScene;
class BHSTutorial;

class BHSObjectsLayer : public plat::Node, public BHSObjectsSpawnerDelegate {
 public:
  // The user-defaults flag of a finished tutorial.
  static constexpr char kTutorialDoneKey[] = "DavoZivoredTutorialDefault";

  static std::shared_ptr<BHSObjectsLayer> make(BHSGameScene* scene, const plat::Rect& frame);
  ~BHSObjectsLayer() override;

  plat::Rect sceneFrame;
  std::vector<std::shared_ptr<BHSPrise>> prises;
  std::vector<std::shared_ptr<BHSObstacle>> obstacles;
  std::unique_ptr<BHSObjectsSpawner> spawner;
  BHSGameScene* gameSceneType;  // unowned
  std::shared_ptr<BHSTutorial> tutorial;

  void updatePrises(double delta);
  void updateObstacles(double delta);
  void addObject(BHSRoadObjectType type, BHSRoadPosition lane) override;
  // Practice objects of the tutorial, placed on a later turn: trash in a lane, weed in a random one.
  void addTutorialObstacle(BHSRoadPosition lane);
  void addTutorialPrise();

  // A lane's path from the horizon to the bottom edge.
  std::pair<plat::Point, plat::Point> lanePoints(BHSRoadPosition lane) const;

  BHSObjectsLayer(BHSGameScene* scene, const plat::Rect& frame);  // use make

 private:
  template <class Object>
  bool update(std::vector<std::shared_ptr<Object>>& objects, double delta);
};
