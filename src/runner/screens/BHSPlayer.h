#pragma once
// The skater: three lanes at the foot of the road, a lane change on a side swipe (68 points between the left lane
// and the centre, 55 between the centre and the right), a jump on an up swipe that the road floor ends, a red blink
// while invulnerable after a hit, the chameleon that rides him and pulls weed, and the explosion at the end. His
// layer holds him, the invisible road floor, the invisible chameleon field and the covers some hits put over the
// view.
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/scene/Node.h"
#include "runner/BHSRoadObjectType.h"

class BHSGameScene;

// Physics categories of the runner's bodies; a contact is known by the sum of its two.
namespace BHSCategory {
constexpr uint32_t player = 1, roadFloor = 2, obstacle = 4, prise = 8, chameleonField = 16;
}

class BHSPlayer : public plat::SpriteNode {
 public:
  static constexpr double PlayerImagesWidth = 845, PlayerImagesHeight = 788, AnimationOneFrameDuration = 0.03,
                          SideMoveLength = 55, MoveLeftOffset = -13, BaseSideMoveDuration = 0.31,
                          QuickSideMoveDuration = 0.21, JumpUpDuration = 0.4, JumpHeight = 183,
                          RatioHeightHorizon = 1.59, ColorBlendRatio = 0.71, InvulnerableTick = 0.1975;

  using plat::SpriteNode::SpriteNode;
  ~BHSPlayer() override;

  BHSGameScene* gameSceneType = nullptr;  // unowned
  BHSPlayerState state = BHSPlayerState::idle;
  std::shared_ptr<plat::Timer> invulnerableTimer;
  bool isChameleonEnabled = false;
  std::shared_ptr<plat::SpriteNode> chameleonSprite, circleOfChameleon;
  plat::Rect sceneFrame;
  plat::Point circleOffset;
  double sideMoveDuration = BaseSideMoveDuration;
  BHSRoadPosition roadPosition = BHSRoadPosition::center;
  bool isInvulnerable = false;

  void configure(BHSGameScene* scene, const plat::Rect& frame);
  void moveLeft();
  void moveRight();
  void jump();
  void becomeIdle();
  void makeInvulnerable();
  void stopInvulnerability();
  void startChameleon();
  void endChameleon();
  void explode();
  void updateChameleonAppearance();
  void setupPhysicsBody(BHSRoadPosition lane);

 private:
  void move(bool left);
  void animate(BHSPlayerState frames);
  void onInvulnerableTimerTick(plat::Timer& timer);
};

class BHSPlayerLayer : public plat::Node {
 public:
  static std::shared_ptr<BHSPlayerLayer> make(BHSGameScene* scene, const plat::Rect& frame);

  plat::Rect sceneFrame;
  std::shared_ptr<BHSPlayer> player;
  std::shared_ptr<plat::SpriteNode> fullScreenCoverSprite;
  std::shared_ptr<plat::SpriteNode> chameleonPhysicsNode;  // in the layer only while the chameleon rides

  // Where a pulled weed leaf flies: the skater, a ninth of his width towards his lane's side.
  plat::Point attractionPoint() const;
  void removeFullScreenCover();
  // The type's final picture over the frame (a quarter of it for a puddle), gone with its final action.
  void showFullScreenCover(BHSRoadObjectType type);

  explicit BHSPlayerLayer(const plat::Rect& frame);  // use make
};
