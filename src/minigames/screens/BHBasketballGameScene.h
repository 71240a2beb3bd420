#pragma once
// The basketball game: a ball swiped into a hoop. A ball that drops through the ring scores 1 (a long swipe),
// 3 (touching nothing) or 2 (after a rim); from the fourth basket in a row every basket counts twice; the seventh
// lost ball ends the game. With the player's high full the weed variant plays: a weed ball into a bong that
// smokes. While the stored tutorial step is before `end`, baskets teach the kinds of shot and nothing is lost.
//
// The scene is made from the scene files "GameSceneiPhone" and "GameSceneiPad" (defineSceneFiles), which hold its
// nodes by name. It reads no touches: the screen throws the ball and sets the shot flags. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minigames/BHBasketballEvent.h"
#include "platform/scene/Scene.h"
#include "platform/view/Screen.h"
#include "profile/containers/BHBasketballGameContainer.h"

class BHSKOutlineLabelNode;

class BHBasketballGameSceneDelegate {
 public:
  virtual ~BHBasketballGameSceneDelegate() = default;
  virtual void sendEvent(BHBasketballEvent event, int64_t score) = 0;
  virtual void tutorialStepPassed(BasketballTutorialStep step) = 0;
  virtual void gameDidEnd(int64_t score) = 0;
};

class BHBasketballGameScene : public plat::Scene, public plat::ContactDelegate {
 public:
  // Physics categories the scene gives its bodies.
  static constexpr uint32_t kRimCategory = 1, kBallCategory = 3, kRingCategory = 4;
  // The heights (scene points) where a ball arms, where a ball leaving the ring counts, and below which it is lost.
  static constexpr double kArmHeight = 127, kBasketHeight = 87, kLostHeight = -400;
  static constexpr int kBalls = 7;

  explicit BHBasketballGameScene(plat::Size size);

  // The scene files, written in code: "GameSceneiPhone" and "GameSceneiPad".
  static void defineSceneFiles();

  std::shared_ptr<plat::SpriteNode> ball, leftRimNode, rightRimNode, topRing, bottomRing, multiplierNode, streakNode;
  std::optional<plat::Point> defaultBallPosition;
  std::optional<plat::Size> defaultBallSize;
  plat::PhysicsBodyPtr defaultBallBody;
  std::vector<plat::TexturePtr> basketballGridFrames, basketballClearGridFrames;
  std::shared_ptr<plat::LabelNode> bestScoreLabel, scoreLabel;
  int64_t score = 0;
  bool isClear = true;
  bool wasRegisterBall = false;
  bool aimStrike = false;
  std::vector<std::shared_ptr<plat::SpriteNode>> missBallCollection;
  std::shared_ptr<plat::SpriteNode> overlay, gameNode, overNode;
  bool bestScoreSoundPlaying = false;
  std::shared_ptr<plat::SpriteNode> handNode, aimShootArrowNode, shootArrowNode, missShootArrowNode, clearShootArrow;
  std::shared_ptr<plat::TileMapNode> borderLine;
  std::shared_ptr<BHSKOutlineLabelNode> tutorialPointsLabel;
  plat::Idiom interfaceIdiom;
  std::shared_ptr<BHSKOutlineLabelNode> tutorialTextLabel;
  std::shared_ptr<plat::SpriteNode> bongNode, backboardNode;
  std::shared_ptr<plat::LabelNode> bestScore, pointsLabel;
  std::shared_ptr<plat::SpriteNode> ashesNode;
  std::vector<plat::TexturePtr> ashesFrames;
  std::shared_ptr<plat::TileMapNode> smokeNode;
  bool resetBall = false;
  std::weak_ptr<BHBasketballGameSceneDelegate> basketballDelegate;
  bool loadWeedBallGame = false;
  plat::Point ballPosition;
  int64_t hitsInRow = 0;
  int64_t hits = kBalls;

  void showTutorial(BasketballTutorialStep step);
  // The fanfare of a fourth basket in a row, or of the tutorial's end: a fresh "tada_sound" audio node.
  void playAudioNode();

  void didMove(plat::SceneView&) override;
  void update(double currentTime) override;
  void didEvaluateActions() override;
  void didBegin(const plat::Contact&) override;
  void didEnd(const plat::Contact&) override;

 private:
  void setupNodes();
  void setupMissBalls();
  void loadFrames();
  void updateBestScore();
  void setupWall();
  void applyGameMode();
  void armBall();
  void ballLost();
  void registerHit(plat::Node& ballNode);
  void checkStreak();
  void playStreak(bool on);
  void showPoints(int64_t points, int64_t count);
  void removeMissBall();
  void spawnBall();
  void gameOver();
  void moveHand(double toY);
  void stopHand();
  void setTutorialPoints(const std::string& text);
  void setTutorialText(const std::string& text);
  std::shared_ptr<BHSKOutlineLabelNode> caption(const std::string& text, double size, plat::Point at);
  plat::TexturePtr ballTexture() const;
  void play(const std::string& sound);
  BasketballTutorialStep storedStep() const;
  bool tutorialOver() const { return storedStep() == BasketballTutorialStep::end; }
  std::shared_ptr<BHBasketballGameSceneDelegate> delegate() const { return basketballDelegate.lock(); }
};
