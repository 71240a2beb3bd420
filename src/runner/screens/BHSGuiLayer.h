#pragma once
// The runner's head-up display: five joint icons for the lives at the top centre, the score (leaf) and coin icons
// in the top corners, the fly-in that carries a picked-up indicator into its icon, and the banner that bursts over
// the sky when the world changes. The numbers under the icons are the screen's labels.
#include <memory>
#include <vector>

#include "platform/scene/Action.h"
#include "platform/scene/Node.h"
#include "runner/BHSRoadObjectType.h"

enum class BHSGuiFlyKind : uint8_t { oneLife, twoLives, score, coin };

class BHSLivesGUI : public plat::Node {
 public:
  static constexpr double TopSpacing = 73, IconHeight = 41;
  explicit BHSLivesGUI(const plat::Rect& sceneFrame);

  plat::Rect sceneFrame;
  int currentLives = BHSLives::kMax;
  std::vector<std::shared_ptr<plat::SpriteNode>> liveSprites;  // left to right

  // Lit from the left: icons below currentLives grow to 1, the others shrink away.
  void updateLives();
  // Where a new life flies: the first unlit icon, or the last when all are lit.
  plat::Point targetPositionForNewLife() const;
};

class BHSScoreCoinsGUI : public plat::Node {
 public:
  BHSScoreCoinsGUI(BHSRewardType rewardType, const plat::Rect& sceneFrame);

  BHSRewardType rewardType;
  plat::Rect sceneFrame;
  int64_t pastScore = 0, currentScore = 0;
  std::shared_ptr<plat::SpriteNode> mainImage;

  // The new value, the one before kept in pastScore; the same value changes nothing.
  void setValue(int64_t value);
  // A swell of the icon that peaks just before a fly-in arrives.
  void bump();
};

class BHSGuiLayer : public plat::Node {
 public:
  static constexpr double AnimationOutSeconds = 0.93;
  explicit BHSGuiLayer(const plat::Rect& sceneFrame);

  plat::Rect sceneFrame;
  std::shared_ptr<BHSLivesGUI> livesGUI;
  std::shared_ptr<BHSScoreCoinsGUI> scoreGUI, coinsGUI;
  double roadHeight;

  // Flies an indicator already in the layer into its icon, then removes it.
  void flyToGui(BHSGuiFlyKind kind, const std::shared_ptr<plat::Node>& indicator);
  static plat::ActionPtr makeGuiFlyAction(BHSGuiFlyKind kind, plat::Point target, double duration);
  void showWorldBanner(BHSWorld world);
};
