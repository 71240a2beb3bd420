#include "runner/BHSObjectsLayer.h"

#include <cmath>

#include "platform/core/Defaults.h"
#include "platform/core/Random.h"
#include "platform/scene/Physics.h"
#include "runner/BHSNodes.h"
#include "runner/BHSPlayer.h"
#include "runner/BHSRoadLayer.h"
#include "runner/BHSTutorial.h"

namespace {

constexpr double kRunOut = 200, kSpeedUp = 13, kSecondsPerFrame = 0.07;

plat::Size bodySize(BHSRoadObjectType type) {
  using T = BHSRoadObjectType;
  switch (type) {
    case T::trash:
    case T::bomb: return {30, 47};
    case T::hatch:
    case T::blackHole: return {33, 43};
    case T::crime: return {43, 71};
    case T::puddle: return {41, 41};
    default: return {31, 31};
  }
}

}  // namespace

BHSObjectsLayer::BHSObjectsLayer(BHSGameScene* scene, const plat::Rect& frame)
    : sceneFrame(frame), gameSceneType(scene) {}

BHSObjectsLayer::~BHSObjectsLayer() = default;

std::shared_ptr<BHSObjectsLayer> BHSObjectsLayer::make(BHSGameScene* scene, const plat::Rect& frame) {
  auto layer = std::make_shared<BHSObjectsLayer>(scene, frame);
  layer->spawner = std::make_unique<BHSObjectsSpawner>(*layer);
  if (!plat::Defaults::standard().getBool(kTutorialDoneKey)) layer->tutorial = BHSTutorial::make(*layer);
  return layer;
}

std::pair<plat::Point, plat::Point> BHSObjectsLayer::lanePoints(BHSRoadPosition lane) const {
  static constexpr double kStartX[] = {83.75, 94.5, 102.25}, kEndX[] = {-169.5, -29, 113};
  const double m = sceneFrame.midX(), h = BHSRoadHeightCache::roadHeight(sceneFrame);
  const int i = ordinal(lane);
  return {{m + kStartX[i], h}, {m + kEndX[i], 0}};
}

void BHSObjectsLayer::addObject(BHSRoadObjectType type, BHSRoadPosition lane) {
  const auto [start, end] = lanePoints(lane);
  std::shared_ptr<BHSRoadPseudoMovableNode> object;
  std::shared_ptr<BHSPrise> prize;
  std::shared_ptr<BHSObstacle> obstacle;
  if (isPrize(type)) {
    object = prize = std::make_shared<BHSPrise>(type, gameSceneType);
  } else {
    object = obstacle = std::make_shared<BHSObstacle>(type, gameSceneType);
  }
  auto body = plat::PhysicsBody::rectangle(bodySize(type));
  body->setCategory(prize ? BHSCategory::prise : BHSCategory::obstacle);
  body->setContactTestMask(BHSCategory::player);
  // Touches only report: nothing pushes the skater or is pushed.
  body->setCollisionMask(0);
  body->setDynamic(false);
  object->setPhysicsBody(std::move(body));
  object->run(
      plat::Action::repeatForever(plat::Action::animate(textures(idleFrames(type)), kSecondsPerFrame, false, true)));
  object->distanceFromStart = 0;
  object->startPoint = start;
  object->endPoint = end;
  object->totalDistance = std::hypot(end.x - start.x, end.y - start.y) + kRunOut;
  object->speedUpMultiplier = kSpeedUp;
  const plat::Size initial = object->size();
  const double height = BHSRoadHeightCache::roadHeight(sceneFrame) / 1.01;
  object->finalSize = {initial.height > 0 ? height * initial.width / initial.height : height, height};
  object->setAnchorPoint({0.5, 0});
  object->setPosition(start);
  object->setSize({0.1, 0.1});
  object->setZPosition(80 - static_cast<double>(prises.size() + obstacles.size()));
  addChild(object);
  if (prize) {
    prises.push_back(std::move(prize));
  } else {
    obstacles.push_back(std::move(obstacle));
  }
}

void BHSObjectsLayer::addTutorialObstacle(BHSRoadPosition lane) {
  later(*this, [lane](BHSObjectsLayer& layer) { layer.addObject(BHSRoadObjectType::trash, lane); });
}

void BHSObjectsLayer::addTutorialPrise() {
  const auto lane = kBHSRoadPositions[plat::Random::shared().below(3)];
  later(*this, [lane](BHSObjectsLayer& layer) { layer.addObject(BHSRoadObjectType::weed, lane); });
}

template <class Object>
bool BHSObjectsLayer::update(std::vector<std::shared_ptr<Object>>& objects, double delta) {
  bool emptied = false;
  for (size_t i = 0; i < objects.size();) {
    auto& object = objects[i];
    object->updateMovement(delta);
    if (object->finished() || object->canBeRemoved) {
      later(*object, [](Object& gone) { gone.removeFromParent(); });
      objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
      emptied = objects.empty();
    } else {
      ++i;
    }
  }
  return emptied;
}

void BHSObjectsLayer::updatePrises(double delta) {
  if (!update(prises, delta) || !tutorial) return;
  if (tutorial->wasGathered) {
    tutorial->advance();
  } else {
    addTutorialPrise();  // missed: another comes
  }
}

void BHSObjectsLayer::updateObstacles(double delta) {
  if (!update(obstacles, delta) || !tutorial) return;
  if (tutorial->wasCollision) {
    // A practice obstacle was hit: the three come again.
    tutorial->wasCollision = false;
    for (auto lane : {BHSRoadPosition::center, BHSRoadPosition::left, BHSRoadPosition::right})
      addTutorialObstacle(lane);
  } else {
    tutorial->advance();
  }
}
