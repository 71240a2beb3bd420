#include "runner/BHSPlayer.h"

#include <cmath>
#include <numbers>

#include "platform/scene/Action.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Texture.h"
#include "runner/BHSGameScene.h"
#include "runner/BHSNodes.h"
#include "runner/BHSObjectsLayer.h"
#include "runner/BHSPseudoMovableNode.h"
#include "runner/BHSRoadLayer.h"
#include "runner/BHSTutorial.h"

namespace {

using A = plat::Action;
constexpr double kFloorHeight = 127;

// The ticks the invulnerability timer has fired; a new one each time invulnerability starts.
struct BHSTimerCounter {
  int8_t count = 0;
};

// The invisible floor and chameleon field: clear, the frame's width, standing on their anchor.
std::shared_ptr<plat::SpriteNode> band(const plat::Rect& frame, double y, double z) {
  auto node = std::make_shared<plat::SpriteNode>(plat::Color::clear(), plat::Size{frame.width(), kFloorHeight});
  node->setZPosition(z);
  node->setAnchorPoint({0.5, 0});
  node->setPosition({frame.midX(), y});
  return node;
}

}  // namespace

BHSPlayer::~BHSPlayer() {
  if (invulnerableTimer) invulnerableTimer->invalidate();
}

void BHSPlayer::configure(BHSGameScene* scene, const plat::Rect& frame) {
  sceneFrame = frame;
  gameSceneType = scene;
  setAnchorPoint({0.5, 0});
  setName("Player");
  setZPosition(101);
  setColor(plat::Color::rgb255(255, 0, 0));
  const double h = BHSRoadHeightCache::roadHeight(frame) / RatioHeightHorizon;
  setSize({h / (PlayerImagesHeight / PlayerImagesWidth), h});
  setPosition({frame.midX() + 13, kFloorHeight});
  becomeIdle();
  setupPhysicsBody(BHSRoadPosition::center);
}

void BHSPlayer::setupPhysicsBody(BHSRoadPosition lane) {
  static constexpr double kDivisor[] = {4.7, 5.3, 4.6}, kCentreX[] = {-13, 23, 59};
  const int i = ordinal(lane);
  // The pictures of the 375 x 667 screen stand a little further left in their frames.
  const bool smallPhone = sceneFrame.width() == 375 && sceneFrame.height() == 667;
  const plat::Size s = size();
  auto body = plat::PhysicsBody::rectangle({s.width / kDivisor[i], s.height / 2.5},
                                           {kCentreX[i] + (smallPhone ? 7 : 0), s.height / 3.6});
  body->setDynamic(true);
  body->setAffectedByGravity(true);
  body->setRestitution(0);
  body->setAllowsRotation(false);
  body->setCategory(BHSCategory::player);
  body->setCollisionMask(BHSCategory::roadFloor);
  body->setContactTestMask(0xFFFFFFFF);
  setPhysicsBody(std::move(body));
}

void BHSPlayer::animate(BHSPlayerState frames) {
  const int skin = gameSceneType ? gameSceneType->skateCustomizationId : 0;
  auto pictures = textures(playerFrames(frames, roadPosition, skin));
  if (pictures.empty()) return;
  setTexture(pictures.front());
  run(A::repeatForever(A::animate(std::move(pictures), AnimationOneFrameDuration, false, false)), "frames");
}

void BHSPlayer::becomeIdle() {
  state = BHSPlayerState::idle;
  updateChameleonAppearance();
  animate(BHSPlayerState::idle);
}

void BHSPlayer::moveLeft() { move(true); }
void BHSPlayer::moveRight() { move(false); }

void BHSPlayer::move(bool left) {
  if (state != BHSPlayerState::idle) return;
  if (roadPosition == (left ? BHSRoadPosition::left : BHSRoadPosition::right)) return;
  BHSRoadPosition target = BHSRoadPosition::center;
  double distance = SideMoveLength;
  if (roadPosition == BHSRoadPosition::center) {
    target = left ? BHSRoadPosition::left : BHSRoadPosition::right;
    distance = left ? SideMoveLength - MoveLeftOffset : SideMoveLength;
  } else if (roadPosition == BHSRoadPosition::left) {
    distance = SideMoveLength - MoveLeftOffset;
  }
  if (gameSceneType) gameSceneType->playSound(BHSSoundEventType::skateSwipe);
  state = left ? BHSPlayerState::moveLeft : BHSPlayerState::moveRight;
  updateChameleonAppearance();
  if (auto* tutorial =
          gameSceneType && gameSceneType->objectsLayer ? gameSceneType->objectsLayer->tutorial.get() : nullptr) {
    const auto step = tutorial->currentTutorial;
    if ((left && step == BHSTutorialType::leftT1) || (!left && step == BHSTutorialType::rightT2)) tutorial->advance();
  }
  auto weak = std::weak_ptr<BHSPlayer>(std::static_pointer_cast<BHSPlayer>(shared_from_this()));
  run(A::moveBy(left ? -distance : distance, 0, sideMoveDuration)->withTiming(plat::Curve::EaseInOut), "move", [weak] {
    if (auto player = weak.lock()) player->becomeIdle();
  });
  // Half-way the skater is in the new lane: its body and frames follow.
  laterAfter(sideMoveDuration / 2, *this, [target](BHSPlayer& player) {
    player.roadPosition = target;
    player.updateChameleonAppearance();
    player.setupPhysicsBody(target);
    player.animate(BHSPlayerState::idle);
  });
}

void BHSPlayer::jump() {
  if (state != BHSPlayerState::idle) return;
  if (gameSceneType) gameSceneType->playSound(BHSSoundEventType::skateJump);
  state = BHSPlayerState::jump;
  updateChameleonAppearance();
  animate(BHSPlayerState::jump);
  if (auto* body = physicsBody()) body->setAffectedByGravity(false);
  auto weak = std::weak_ptr<BHSPlayer>(std::static_pointer_cast<BHSPlayer>(shared_from_this()));
  // Up by action; gravity brings him down onto the floor, whose contact makes him idle.
  run(A::moveBy(0, JumpHeight, JumpUpDuration)->withTiming(plat::Curve::EaseOut), "jump", [weak] {
    if (auto player = weak.lock(); player && player->physicsBody()) player->physicsBody()->setAffectedByGravity(true);
  });
}

void BHSPlayer::makeInvulnerable() {
  if (invulnerableTimer || isInvulnerable) return;
  isInvulnerable = true;
  auto weak = std::weak_ptr<BHSPlayer>(std::static_pointer_cast<BHSPlayer>(shared_from_this()));
  invulnerableTimer = plat::Timer::schedule(
      InvulnerableTick, true,
      [weak](plat::Timer& timer) {
        if (auto player = weak.lock()) player->onInvulnerableTimerTick(timer);
      },
      plat::Mode::Default, std::make_shared<BHSTimerCounter>());
  setColorBlendFactor(ColorBlendRatio);
}

void BHSPlayer::onInvulnerableTimerTick(plat::Timer& timer) {
  const auto* counter = std::any_cast<std::shared_ptr<BHSTimerCounter>>(&timer.userInfo());
  if (!counter || !*counter) return;
  const int8_t count = ++(*counter)->count;
  if (count > 3) {
    stopInvulnerability();
    return;
  }
  setColorBlendFactor(count % 2 == 0 ? ColorBlendRatio : 0);
}

void BHSPlayer::stopInvulnerability() {
  if (invulnerableTimer) invulnerableTimer->invalidate();
  invulnerableTimer.reset();
  setColorBlendFactor(0);
  isInvulnerable = false;
}

void BHSPlayer::startChameleon() {
  if (isChameleonEnabled) return;
  isChameleonEnabled = true;
  for (auto* node : {&chameleonSprite, &circleOfChameleon}) {
    if (*node) {
      (*node)->removeAllActions();
      (*node)->removeFromParent();
    }
    node->reset();
  }
  chameleonSprite = std::make_shared<plat::SpriteNode>(plat::Color::clear(), size());
  chameleonSprite->setZPosition(102);
  chameleonSprite->setPosition({0, size().height * 0.5});
  addChild(chameleonSprite);
  circleOfChameleon = std::make_shared<plat::SpriteNode>(plat::Texture::named("ChameleonCircle"), size());
  circleOfChameleon->setZPosition(100);
  circleOfChameleon->setPosition(position());
  if (parent()) parent()->addChild(circleOfChameleon);
  updateChameleonAppearance();
  circleOfChameleon->run(A::repeatForever(A::rotateBy(-std::numbers::pi, 0.3)));
}

void BHSPlayer::updateChameleonAppearance() {
  if (isChameleonEnabled && chameleonSprite)
    chameleonSprite->setTexture(plat::Texture::named(chameleonTextureName(state, roadPosition)));
  const plat::Size s = size();
  const double x = roadPosition == BHSRoadPosition::left    ? s.width / -10
                   : roadPosition == BHSRoadPosition::right ? s.width / 6.5
                                                            : 0;
  circleOffset = {x, state == BHSPlayerState::jump ? s.height / 2.3 : s.height / 3.6};
}

void BHSPlayer::endChameleon() {
  if (!isChameleonEnabled) return;
  isChameleonEnabled = false;
  if (circleOfChameleon) {
    circleOfChameleon->removeAllActions();
    circleOfChameleon->removeFromParent();
    circleOfChameleon.reset();
  }
  auto chameleon = chameleonSprite;
  if (!chameleon) return;
  chameleon->setScale(0.65);
  chameleon->setTexture(plat::Texture::named("ChameleonEnd"));
  const plat::Point at = chameleon->position();
  auto weak = std::weak_ptr<BHSPlayer>(std::static_pointer_cast<BHSPlayer>(shared_from_this()));
  auto leaving = std::weak_ptr<plat::SpriteNode>(chameleon);
  chameleon->run(A::group({A::moveTo({at.x + 130, at.y + sceneFrame.height()}, 0.37), A::scaleTo(2, 0.37)})
                     ->withTiming(plat::Curve::EaseIn),
                 {}, [weak, leaving] {
                   auto gone = leaving.lock();
                   if (gone) gone->removeFromParent();
                   if (auto player = weak.lock(); player && player->chameleonSprite == gone)
                     player->chameleonSprite.reset();
                 });
}

void BHSPlayer::explode() {
  auto explosion = std::make_shared<plat::SpriteNode>(plat::Texture::named("surfers_final_explosion"), size());
  explosion->setPosition({0, size().height / 3});
  explosion->setZPosition(1);  // one above the skater: a child's depth adds to its parent's
  explosion->setScale(0);
  explosion->setAlpha(0);
  addChild(explosion);
  auto weak = std::weak_ptr<BHSPlayer>(std::static_pointer_cast<BHSPlayer>(shared_from_this()));
  auto boom = std::weak_ptr<plat::SpriteNode>(explosion);
  explosion->run(A::group({A::scaleTo(1, 0.03), A::fadeIn(0.03)})->withTiming(plat::Curve::EaseOut), {}, [weak, boom] {
    if (auto player = weak.lock()) {
      player->removeAllActions();
      player->animate(BHSPlayerState::endGame);
    }
    if (auto e = boom.lock())
      e->run(A::sequence({A::group({A::fadeOut(0.47), A::scaleTo(2, 0.47), A::rotateBy(0.2, 0.47)})
                              ->withTiming(plat::Curve::EaseInOut),
                          A::removeFromParent()}));
  });
}

// ---- BHSPlayerLayer ----

BHSPlayerLayer::BHSPlayerLayer(const plat::Rect& frame) : sceneFrame(frame) {}

std::shared_ptr<BHSPlayerLayer> BHSPlayerLayer::make(BHSGameScene* scene, const plat::Rect& frame) {
  auto layer = std::make_shared<BHSPlayerLayer>(frame);
  layer->player = std::make_shared<BHSPlayer>(plat::Texture::named("idle_0_0"));

  auto floor = band(frame, frame.minY(), 30);
  auto floorBody = plat::PhysicsBody::rectangle({frame.width(), kFloorHeight}, {0, kFloorHeight / 2});
  floorBody->setRestitution(0);
  floorBody->setAffectedByGravity(false);
  floorBody->setDynamic(false);
  floorBody->setCategory(BHSCategory::roadFloor);
  floorBody->setCollisionMask(BHSCategory::player);
  floor->setPhysicsBody(std::move(floorBody));
  layer->addChild(floor);

  layer->player->configure(scene, frame);
  layer->addChild(layer->player);

  layer->chameleonPhysicsNode = band(frame, kFloorHeight, 31);
  auto field = plat::PhysicsBody::rectangle({frame.width(), kFloorHeight}, {0, kFloorHeight / 2});
  field->setRestitution(0);
  field->setAffectedByGravity(false);
  field->setAllowsRotation(false);
  field->setCategory(BHSCategory::chameleonField);
  field->setCollisionMask(0);
  field->setContactTestMask(BHSCategory::prise);
  layer->chameleonPhysicsNode->setPhysicsBody(std::move(field));
  return layer;
}

plat::Point BHSPlayerLayer::attractionPoint() const {
  const double w = player->size().width;
  const double dx = player->roadPosition == BHSRoadPosition::left    ? w / -9
                    : player->roadPosition == BHSRoadPosition::right ? w / 9
                                                                     : 0;
  return {player->position().x + dx, player->position().y};
}

void BHSPlayerLayer::removeFullScreenCover() {
  if (!fullScreenCoverSprite) return;
  fullScreenCoverSprite->removeAllActions();
  fullScreenCoverSprite->removeFromParent();
  fullScreenCoverSprite.reset();
}

void BHSPlayerLayer::showFullScreenCover(BHSRoadObjectType type) {
  const bool puddle = type == BHSRoadObjectType::puddle;
  const plat::Size size = puddle ? plat::Size{sceneFrame.width() / 2, sceneFrame.height() / 2} : sceneFrame.size;
  auto cover = std::make_shared<plat::SpriteNode>(plat::Texture::named(finalTextureName(type)), size);
  cover->setPosition(sceneFrame.center());
  cover->setZPosition(999);
  addChild(cover);
  fullScreenCoverSprite = cover;
  auto weak = std::weak_ptr<BHSPlayerLayer>(std::static_pointer_cast<BHSPlayerLayer>(shared_from_this()));
  auto shown = std::weak_ptr<plat::SpriteNode>(cover);
  cover->run(finalAction(type), {}, [weak, shown] {
    auto node = shown.lock();
    if (node) {
      node->removeAllActions();
      node->removeFromParent();
    }
    if (auto layer = weak.lock(); layer && layer->fullScreenCoverSprite == node) layer->fullScreenCoverSprite.reset();
  });
}
