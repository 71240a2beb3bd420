#include "runner/BHSPseudoMovableNode.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Image.h"
#include "platform/scene/Texture.h"
#include "runner/BHSGameScene.h"
#include "runner/BHSNodes.h"
#include "runner/BHSPlayer.h"

namespace {

using A = plat::Action;
constexpr double kQuick = 0.29, kSlow = 3.0;

// The picture road objects take their proportions from; the objects layer sizes them by its ratio.
plat::Size initialObjectSize() {
  auto picture = plat::Image::named("Prise_1_1");
  if (!picture) return {4, 3};
  return {picture->size().width / 200, picture->size().height / 200};
}

}  // namespace

plat::ActionPtr finalAction(BHSRoadObjectType type) {
  using T = BHSRoadObjectType;
  switch (type) {
    case T::coin:
    case T::weed:
    case T::chameleon: return A::group({A::fadeOut(kQuick), A::scaleTo(0, kQuick)});
    case T::joint:
    case T::bong: return A::group({A::fadeOut(kQuick), A::scaleTo(1.45, kQuick), A::moveToY(-100, kQuick)});
    case T::trash:
    case T::bomb: return A::group({A::fadeOut(kQuick), A::scaleTo(1.71, kQuick), A::rotateBy(-0.29, kQuick)});
    case T::crime: return A::group({A::fadeOut(kQuick), A::scaleTo(1.71, kQuick), A::rotateBy(0.29, kQuick)});
    case T::hatch:
    case T::blackHole: return A::group({A::fadeOut(kSlow), A::scaleTo(3.97, kSlow)});
    case T::puddle: return A::group({A::scaleBy(2.0, 0.13), A::fadeAlphaTo(0.99, kSlow), A::moveBy(0, -31, kSlow)});
  }
  return A::group({});
}

// ---- BHSPseudoMovableNode ----

void BHSPseudoMovableNode::updateMovement(double delta) {
  distanceFromStart += currentSpeedMultiplier * delta;
  if (finished()) return;
  const double p = progressPercent();
  currentSpeedMultiplier = p * (speedUpMultiplier / 100) + 1;
  const double s = std::min(p / 100 + MinObjectScale, 1.0);
  const plat::Size size{s * finalSize.width, s * finalSize.height};
  const double length = std::hypot(endPoint.x - startPoint.x, endPoint.y - startPoint.y);
  const double along = length > 0 ? distanceFromStart / length : 0;
  const plat::Point at{startPoint.x + along * (endPoint.x - startPoint.x),
                       startPoint.y + along * (endPoint.y - startPoint.y)};
  later(*this, [at, size](BHSPseudoMovableNode& node) {
    node.setPosition(at);
    node.setSize(size);
  });
}

// ---- BHSRoadPseudoMovableNode ----

BHSRoadPseudoMovableNode::BHSRoadPseudoMovableNode(BHSRoadObjectType t, BHSGameScene* scene)
    : BHSPseudoMovableNode(plat::Color::white(), initialObjectSize()), type(t), gameSceneType(scene) {}

void BHSRoadPseudoMovableNode::updateMovement(double delta) {
  if (!mustBeUpdated) return;
  BHSPseudoMovableNode::updateMovement(delta);
  const double p = progressPercent();
  isInPlayerZ = p >= PlayerZoneStart && p < PlayerZoneEnd;
  checkPassedPlayer(p);
  handleContact();
}

void BHSRoadPseudoMovableNode::checkPassedPlayer(double progress) {
  if (isObjectAfterPlayer) return;
  isObjectAfterPlayer = progress >= PlayerZoneEnd;
  if (!isObjectAfterPlayer) return;
  later(*this, [](BHSRoadPseudoMovableNode& node) {
    if (!staysBehind(node.type)) node.setZPosition(node.zPosition() + 100);
    node.setPhysicsBody(nullptr);
  });
}

void BHSRoadPseudoMovableNode::handleContact() {
  later(*this, [](BHSRoadPseudoMovableNode& node) {
    node.setPhysicsBody(nullptr);
    if (isCovering(node.type)) {
      // The cover shows the hit; the object rolls on to the end of its path.
      node.isContactedWithPlayer = false;
      if (auto* layer = node.gameSceneType ? node.gameSceneType->playerLayer.get() : nullptr) {
        layer->removeFullScreenCover();
        layer->showFullScreenCover(node.type);
      }
      return;
    }
    node.mustBeUpdated = false;
    node.removeAllActions();
    node.setTexture(plat::Texture::named(finalTextureName(node.type)));
    node.setZPosition(node.zPosition() + 100);
    auto weak = std::weak_ptr<BHSRoadPseudoMovableNode>(
        std::static_pointer_cast<BHSRoadPseudoMovableNode>(node.shared_from_this()));
    node.run(finalAction(node.type), {}, [weak] {
      if (auto n = weak.lock()) n->canBeRemoved = true;
    });
  });
}

void BHSRoadPseudoMovableNode::report() {
  later(*this, [](BHSRoadPseudoMovableNode& node) {
    if (!node.gameSceneType) return;
    const plat::Point at = node.position();
    const plat::Size size = node.size();
    node.gameSceneType->handleRoadObject(node.type, at.x, at.y, size.width, size.height);
  });
}

// ---- BHSPrise ----

void BHSPrise::handleContact() {
  if (!isInPlayerZ || !isContactedWithPlayer) return;
  BHSRoadPseudoMovableNode::handleContact();
  report();
}

void BHSPrise::flyToPlayer(plat::Point point) {
  mustBeUpdated = false;
  setPhysicsBody(nullptr);
  auto weak = std::weak_ptr<BHSPrise>(std::static_pointer_cast<BHSPrise>(shared_from_this()));
  run(A::group({A::scaleTo(0.75, 0.31), A::moveTo({point.x, point.y + 100}, 0.31)}), {}, [weak] {
    if (auto prize = weak.lock()) prize->collect();
  });
}

void BHSPrise::collect() {
  isContactedWithPlayer = true;
  BHSRoadPseudoMovableNode::handleContact();
  report();
}

// ---- BHSObstacle ----

void BHSObstacle::handleContact() {
  if (!isInPlayerZ || !isContactedWithPlayer) return;
  if (!gameSceneType || gameSceneType->playerIsInAir) return;
  BHSRoadPseudoMovableNode::handleContact();
  report();
}
