#pragma once
// What travels along the runner's road towards the viewer: a sprite on a straight line from a start point (on the
// horizon) through an end point, growing from nothing to its final size and speeding up as it comes. Road objects
// add a lane's game: the skater's zone (23 % to 53 % of the way), passing him, and the pick-up or hit.
#include <memory>

#include "platform/scene/Action.h"
#include "platform/scene/Node.h"
#include "runner/BHSRoadObjectType.h"

class BHSGameScene;

// The group run on an object (or on the cover of a hit) when it is picked up or hit.
plat::ActionPtr finalAction(BHSRoadObjectType type);

class BHSPseudoMovableNode : public plat::SpriteNode {
 public:
  static constexpr double MinObjectScale = 0.01;
  using plat::SpriteNode::SpriteNode;

  plat::Point startPoint, endPoint;
  double totalDistance = 0;  // may run past the end point
  double distanceFromStart = 0;
  plat::Size finalSize;
  double nextAppearanceDistance = 0;  // for the scenery: where the next of its kind follows
  double speedUpMultiplier = 0;       // moves 1 + this times as fast at the end as at the start
  double currentSpeedMultiplier = 0;  // 0 until the first step, so the first step does not move

  // One step of `delta` scene distance; the new place and size apply on a later turn.
  virtual void updateMovement(double delta);
  double progressPercent() const { return distanceFromStart * 100 / totalDistance; }
  bool finished() const { return distanceFromStart >= totalDistance; }
};

class BHSRoadPseudoMovableNode : public BHSPseudoMovableNode {
 public:
  static constexpr double PlayerZoneStart = 23, PlayerZoneEnd = 53;

  BHSRoadPseudoMovableNode(BHSRoadObjectType type, BHSGameScene* scene);

  bool isInPlayerZ = false;
  bool isObjectAfterPlayer = false;
  bool isContactedWithPlayer = false;
  bool mustBeUpdated = true;
  BHSRoadObjectType type;
  BHSGameScene* gameSceneType;  // unowned: the scene outlives its objects
  bool canBeRemoved = false;

  // Movement, the zone, passing the skater, then the subclass's test of a touch.
  void updateMovement(double delta) override;
  void checkPassedPlayer(double progress);
  // Plays the pick-up or hit unconditionally (on a later turn); the subclasses decide whether a touch counts.
  virtual void handleContact();

 protected:
  // Tells the scene on a later turn (after the effect).
  void report();
};

class BHSPrise : public BHSRoadPseudoMovableNode {
 public:
  using BHSRoadPseudoMovableNode::BHSRoadPseudoMovableNode;
  // Counts whenever touched in the zone, also while the skater is in the air.
  void handleContact() override;
  // The chameleon's pull: off the road, to above the point, then collected wherever it is.
  void flyToPlayer(plat::Point point);
  void collect();
};

class BHSObstacle : public BHSRoadPseudoMovableNode {
 public:
  using BHSRoadPseudoMovableNode::BHSRoadPseudoMovableNode;
  // Counts only while the skater is on the ground.
  void handleContact() override;
};
