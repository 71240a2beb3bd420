#pragma once
// The runner's background: the road in perspective (textured polygons), its kerbs, and the sky with two cities
// and two forests on the horizon, replaced in Space by a space background and city. Nothing here moves; speed
// shows through the scenery and road objects that travel along the same geometry. Also the road height every
// runner node measures by.
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Node.h"

// The road's height, 49 % of the first scene frame that asks, kept for every later scene (the game's shared state:
// game::testing::reset() forgets it).
namespace BHSRoadHeightCache {
double roadHeight(const plat::Rect& sceneFrame);
}

class BHSRoadBorder : public plat::Node {
 public:
  explicit BHSRoadBorder(const plat::Rect& sceneFrame);

  plat::Rect sceneFrame;
  std::shared_ptr<plat::ShapeNode> borderShadow, borderHeight, borderMain;

  void setupBorderMain();
  // Build and add the strip with that texture; the caller removes the one before.
  void setupBorderShadow(const std::string& texture);
  void setupBorderHeight(const std::string& texture);
  // Only the side strips stay, in their Space texture.
  void switchToSpace();
};

class BHSRoadLayer : public plat::Node {
 public:
  explicit BHSRoadLayer(const plat::Rect& sceneFrame);

  plat::Rect sceneFrame;
  std::shared_ptr<plat::ShapeNode> roadBackground, middleLine;
  std::shared_ptr<BHSRoadBorder> roadBorder;
  std::shared_ptr<plat::ShapeNode> sidewalkNode, grassHeightNode;

  // The grass edge beyond the sidewalks; the caller removes the one before.
  void setupGrassHeight(const std::string& texture);
  // Space has no road: the middle line, sidewalks, grass edge and surface leave.
  void removeRoad();
};

class BHSSkyLayer : public plat::Node {
 public:
  static constexpr double StartCityPercent = 19, FinalCityPercent = 59, SpaceIpadRatio = 2;

  // The Park sky, its horizon at 19 % of the sky's height.
  static std::shared_ptr<BHSSkyLayer> make(const plat::Rect& sceneFrame);

  plat::Rect sceneFrame;
  std::shared_ptr<plat::SpriteNode> background, leftCityNode, rightCityNode, leftForest, rightForest, spaceCity;
  double currentCityPercent = StartCityPercent;

  // The horizon sprites sized for currentCityPercent, on a later turn.
  void updateCitySizes();
  void switchToDesert();
  void switchToSpace();

  explicit BHSSkyLayer(const plat::Rect& sceneFrame);  // use make

 private:
  void setImages(int world);
  void setupBackground();
  void setupCities();
  void setupForests();
  void setupSpace();
};
