#include "runner/BHSGroundLayer.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/scene/Texture.h"
#include "runner/BHSNodes.h"
#include "runner/BHSRoadLayer.h"

const BHSSceneryPath BHSRightPeople::kPath{60, 120.5, 371.5, 550, 3, 15, 1};
const BHSSceneryPath BHSLeftPeople::kPath{60, 62.5, -372.5, 650, 3, 17, 1.1};
const BHSSceneryPath BHSRightPark::kPath{50, 126, 615, 600, 2.5, 12, 1.7};
const BHSSceneryPath BHSRightTree::kPath{50, 170.5 + 70.0 / 3, 740.5, 250, 10, 12, 1.9};
const BHSSceneryPath BHSLeftTree::kPath{50, 46, -633, 250, 15, 14, 2.3};

BHSSceneryNode::BHSSceneryNode(const std::string& picture, const BHSSceneryPath& path)
    : BHSPseudoMovableNode(plat::Texture::named(picture)), path_(path) {}

void BHSSceneryNode::setupWithSceneFrame(const plat::Rect& frame) {
  setZPosition(path_.z);
  const double h = BHSRoadHeightCache::roadHeight(frame);
  startPoint = {frame.width() / 2 + path_.startOffset, h};
  endPoint = {frame.width() / 2 + path_.endOffset, 0};
  totalDistance = std::hypot(startPoint.x - endPoint.x, h) + path_.runOut;
  nextAppearanceDistance = totalDistance / path_.appearanceDivisor;
  distanceFromStart = 0;
  speedUpMultiplier = path_.speedUp;
  const plat::Size picture = size();
  const double height = h * path_.heightFactor;
  finalSize = {picture.height > 0 ? height * picture.width / picture.height : height, height};
  setAnchorPoint({0.5, 0});
  setPosition(startPoint);
  setSize({0.1, 0.1});
}

BHSGroundLayer::BHSGroundLayer(const plat::Rect& frame) : sceneFrame(frame) { setupBackground("GrassGradient_0"); }

void BHSGroundLayer::setWorld(BHSWorld world) {
  currentWorld = world;
  if (world == BHSWorld::Space) {
    if (background) background->removeFromParent();
    background.reset();
    return;
  }
  setupBackground("GrassGradient_" + std::to_string(ordinal(world)));
}

void BHSGroundLayer::setupBackground(const std::string& picture) {
  if (background) background->removeFromParent();
  background = spriteNamed(picture);
  background->setAnchorPoint({0.5, 0});
  background->setSize({sceneFrame.width(), sceneFrame.height() / 100 * 49});
  background->setPosition({sceneFrame.midX(), sceneFrame.minY()});
  background->setZPosition(4);
  addChild(background);
}

void BHSGroundLayer::moveNodes(List& list, double step) {
  for (size_t i = 0; i < list.size();) {
    list[i]->updateMovement(step);
    if (list[i]->finished()) {
      later(*list[i], [](BHSSceneryNode& gone) { gone.removeFromParent(); });
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

template <class Kind>
void BHSGroundLayer::add(List& list, const char* stem, double zBase) {
  auto sprite = std::make_shared<Kind>(stem + std::to_string(ordinal(currentWorld)));
  sprite->setupWithSceneFrame(sceneFrame);
  addChild(sprite);
  list.push_back(std::move(sprite));
  for (size_t i = 0; i < list.size(); ++i) list[i]->setZPosition(zBase - static_cast<double>(i));
}

bool BHSGroundLayer::gateOpen(const List& list) {
  return list.back()->distanceFromStart >= list.back()->nextAppearanceDistance;
}

int BHSGroundLayer::roll() { return static_cast<int>(plat::Random::shared().inRange(0, kRollTop)); }

void BHSGroundLayer::spawnLeftTree() {
  if (leftTrees.empty() || (gateOpen(leftTrees) && roll() <= 20)) add<BHSLeftTree>(leftTrees, "LeftTree_", 50);
}

void BHSGroundLayer::spawnRightPark() {
  if (rightParks.empty() || gateOpen(rightParks)) add<BHSRightPark>(rightParks, "RightPark_", 56);
}

void BHSGroundLayer::spawnRightTree() {
  if (rightTrees.empty() || (gateOpen(rightTrees) && roll() <= 13)) add<BHSRightTree>(rightTrees, "RightTree_", 50);
}

void BHSGroundLayer::spawnRightPeople() { spawnPeople(rightPeoples, true); }
void BHSGroundLayer::spawnLeftPeople() { spawnPeople(leftPeoples, false); }

void BHSGroundLayer::spawnPeople(List& list, bool right) {
  if (list.size() > 2 || roll() > 5) return;
  if (!list.empty() && !gateOpen(list)) return;
  if (right) {
    add<BHSRightPeople>(list, "RightPeople_", 60);
  } else {
    add<BHSLeftPeople>(list, "LeftPeople_", 60);
  }
}
