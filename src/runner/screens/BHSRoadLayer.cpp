#include "runner/BHSRoadLayer.h"

#include <array>

#include "common/Shared.h"
#include "platform/draw/Image.h"
#include "platform/scene/Texture.h"
#include "runner/BHSNodes.h"

namespace {

std::optional<double> cachedRoadHeight;
void forgetRoadHeight() { cachedRoadHeight.reset(); }
[[maybe_unused]] const bool roadHeightResetsWithTheGame = game::testing::addReset(&forgetRoadHeight);

// A filled polygon textured with a picture stretched over its bounds.
std::shared_ptr<plat::ShapeNode> polygon(std::span<const plat::Point> points, const std::string& texture, double z) {
  auto shape = plat::ShapeNode::fromPoints(points, true);
  shape->setFillColor(plat::Color::white());
  shape->setStrokeColor(std::nullopt);
  shape->setFillTexture(plat::Texture::named(texture));
  shape->setZPosition(z);
  return shape;
}

// Two strips, left and right, from the bottom edge (y -1) up to the horizon: x offsets from the frame's middle of
// P1 to P8 (P1, P4, P5, P8 at the bottom).
std::shared_ptr<plat::ShapeNode> strips(const plat::Rect& frame, const std::array<double, 8>& dx,
                                        const std::string& texture, double z) {
  const double m = frame.midX(), h = BHSRoadHeightCache::roadHeight(frame);
  static constexpr bool kTop[] = {false, true, true, false, false, true, true, false};
  std::array<plat::Point, 8> points;
  for (size_t i = 0; i < 8; ++i) points[i] = {m + dx[i], kTop[i] ? h : -1};
  return polygon(points, texture, z);
}

constexpr std::array<double, 8> kSidewalks{-592, 57, 68, -369, 353, 112.5, 118, 464.5};
constexpr std::array<double, 8> kMiddleLine{-69, 92.5, 93.5, -38, -20, 95.5, 96.5, 11};
constexpr std::array<double, 8> kGrassEdge{-633, 46, 57, -592, 464.5, 118, 123.5, 485};
constexpr std::array<double, 8> kKerb{-369, 68, 73, -310, 310, 110, 112.5, 353};
constexpr std::array<double, 8> kKerbSide{-331, 72, 73, -310, 310, 110, 110.5, 320.5};
constexpr std::array<double, 8> kKerbShadow{-310, 73, 74, -291, 300.5, 109.5, 110, 310};

template <class Field>
void drop(Field& node) {
  if (node) node->removeFromParent();
  node.reset();
}

}  // namespace

double BHSRoadHeightCache::roadHeight(const plat::Rect& sceneFrame) {
  if (!cachedRoadHeight) cachedRoadHeight = sceneFrame.height() / 100 * 49;
  return *cachedRoadHeight;
}

// ---- BHSRoadBorder ----

BHSRoadBorder::BHSRoadBorder(const plat::Rect& frame) : sceneFrame(frame) {
  setupBorderMain();
  setupBorderHeight("BordersHeightTexture_0");
  setupBorderShadow("BordersShadowTexture_0");
}

void BHSRoadBorder::setupBorderMain() {
  borderMain = strips(sceneFrame, kKerb, "BordersTexture_0", 6);
  addChild(borderMain);
}

void BHSRoadBorder::setupBorderHeight(const std::string& texture) {
  borderHeight = strips(sceneFrame, kKerbSide, texture, 8);
  addChild(borderHeight);
}

void BHSRoadBorder::setupBorderShadow(const std::string& texture) {
  borderShadow = strips(sceneFrame, kKerbShadow, texture, 34);
  addChild(borderShadow);
}

void BHSRoadBorder::switchToSpace() {
  if (borderHeight) borderHeight->removeFromParent();
  setupBorderHeight("BordersHeightTexture_2");
  drop(borderMain);
  drop(borderShadow);
}

// ---- BHSRoadLayer ----

BHSRoadLayer::BHSRoadLayer(const plat::Rect& frame)
    : sceneFrame(frame), roadBorder(std::make_shared<BHSRoadBorder>(frame)) {
  const double h = BHSRoadHeightCache::roadHeight(frame);
  const std::array<plat::Point, 4> surface{{{0, 0}, {383, h}, {420, h}, {620, 0}}};
  roadBackground = polygon(surface, "RoadGradient_0", 33);
  roadBackground->setPosition({frame.minX() + (frame.width() - 620) / 2, 0});
  addChild(roadBackground);
  sidewalkNode = strips(frame, kSidewalks, "SideWalkGradient_0", 32);
  addChild(sidewalkNode);
  middleLine = strips(frame, kMiddleLine, "LinesGradient_0", 33);
  addChild(middleLine);
  setupGrassHeight("GrassBorderGradient_0");
  addChild(roadBorder);
}

void BHSRoadLayer::setupGrassHeight(const std::string& texture) {
  grassHeightNode = strips(sceneFrame, kGrassEdge, texture, 36);
  addChild(grassHeightNode);
}

void BHSRoadLayer::removeRoad() {
  drop(middleLine);
  drop(sidewalkNode);
  drop(grassHeightNode);
  drop(roadBackground);
}

// ---- BHSSkyLayer ----

BHSSkyLayer::BHSSkyLayer(const plat::Rect& frame) : sceneFrame(frame) {}

std::shared_ptr<BHSSkyLayer> BHSSkyLayer::make(const plat::Rect& frame) {
  auto sky = std::make_shared<BHSSkyLayer>(frame);
  sky->setImages(0);
  sky->setupBackground();
  sky->setupCities();
  sky->setupForests();
  sky->updateCitySizes();
  return sky;
}

void BHSSkyLayer::setImages(int world) {
  const std::string n = std::to_string(world);
  background = spriteNamed("SkyGradient_" + n);
  rightCityNode = spriteNamed("RightCity_" + n);
  leftCityNode = spriteNamed("LeftCity_" + n);
  leftForest = spriteNamed("LeftForest_" + n);
  rightForest = spriteNamed("RightForest_" + n);
}

void BHSSkyLayer::setupBackground() {
  background->setAnchorPoint({0.5, 0});
  background->setSize({sceneFrame.width(), sceneFrame.height() / 100 * 51});
  background->setPosition({sceneFrame.midX(), sceneFrame.maxY() - background->size().height});
  background->setZPosition(1);
  addChild(background);
}

void BHSSkyLayer::setupCities() {
  const double m = sceneFrame.midX(), base = sceneFrame.maxY() - background->size().height;
  rightCityNode->setAnchorPoint({0, 0});
  rightCityNode->setPosition({m + 108, base - 8});
  rightCityNode->setZPosition(2);
  addChild(rightCityNode);
  leftCityNode->setAnchorPoint({1, 0});
  leftCityNode->setPosition({m + 83, base - 8});
  leftCityNode->setZPosition(3);
  addChild(leftCityNode);
}

void BHSSkyLayer::setupForests() {
  const double m = sceneFrame.midX(), base = sceneFrame.maxY() - background->size().height;
  leftForest->setAnchorPoint({1, 0});
  leftForest->setPosition({m + 73, base - 5});
  leftForest->setZPosition(5);
  addChild(leftForest);
  rightForest->setAnchorPoint({0, 0});
  rightForest->setPosition({m + 110, base - 11});
  rightForest->setZPosition(5);
  addChild(rightForest);
}

void BHSSkyLayer::updateCitySizes() {
  if (!leftForest) return;
  // The Park pictures give the proportions in every world.
  plat::ImagePtr pictures[4];
  const char* names[] = {"LeftCity_0", "RightCity_0", "LeftForest_0", "RightForest_0"};
  for (int i = 0; i < 4; ++i) {
    pictures[i] = plat::Image::named(names[i]);
    if (!pictures[i] || !(pictures[i]->size().height > 0)) return;
  }
  const double s = background->size().height / 100 * currentCityPercent / pictures[0]->size().height;
  plat::Size sizes[4];
  for (int i = 0; i < 4; ++i) sizes[i] = {pictures[i]->size().width * s, pictures[i]->size().height * s};
  later(*this, [sizes](BHSSkyLayer& sky) {
    const std::shared_ptr<plat::SpriteNode>* sprites[] = {&sky.leftCityNode, &sky.rightCityNode, &sky.leftForest,
                                                          &sky.rightForest};
    for (int i = 0; i < 4; ++i)
      if (*sprites[i]) (*sprites[i])->setSize(sizes[i]);
  });
}

void BHSSkyLayer::switchToDesert() {
  for (auto* node : {&background, &leftCityNode, &rightCityNode, &leftForest, &rightForest}) drop(*node);
  setImages(1);
  setupBackground();
  setupCities();
  setupForests();
  updateCitySizes();
}

void BHSSkyLayer::switchToSpace() {
  for (auto* node : {&leftCityNode, &rightCityNode, &leftForest, &rightForest}) drop(*node);
  setupSpace();
}

void BHSSkyLayer::setupSpace() {
  currentCityPercent = 1;
  drop(background);
  background = spriteNamed("space_background");
  background->setSize(sceneFrame.size);
  background->setPosition({sceneFrame.midX(), sceneFrame.midY()});
  background->setZPosition(1);
  addChild(background);
  auto picture = plat::Image::named("space_city");
  if (!picture || !(picture->size().height > 0)) return;
  const double w = sceneFrame.width(), ratio = picture->size().width / picture->size().height;
  const double width = sceneFrame.width() > sceneFrame.height() ? w / SpaceIpadRatio : w;
  spaceCity = spriteNamed("space_city");
  spaceCity->setSize({width, width / ratio});
  spaceCity->setPosition({sceneFrame.midX(), sceneFrame.midY() + sceneFrame.height() / 10});
  spaceCity->setZPosition(5);
  addChild(spaceCity);
}
