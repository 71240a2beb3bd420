#pragma once
// The runner's sprite scene: six layers (sky, ground, road, road objects, head-up display, skater) stepped every
// frame by a distance from the speed of the world; swipes move the skater; physics contacts mark what he touches;
// pick-ups and hits change score, coins and lives; the score moves the run from the Park to the Desert (200) and
// to Space (500); the last life ends the run, once. What leaves the run goes through BHSMainDelegate.
#include <cstdint>
#include <memory>

#include "platform/scene/Scene.h"
#include "runner/BHSRoadObjectType.h"

class BHSSkyLayer;
class BHSGroundLayer;
class BHSRoadLayer;
class BHSPlayerLayer;
class BHSObjectsLayer;
class BHSGuiLayer;

class BHSMainDelegate {
 public:
  virtual ~BHSMainDelegate() = default;
  virtual void scoreChanged(int64_t score) = 0;
  virtual void coinsChanged(int64_t coins) = 0;
  virtual void playSound(BHSSoundEventType event) = 0;
  virtual void gameEnded(int64_t score, int64_t coins) = 0;
};

class BHSGameScene : public plat::Scene, public plat::ContactDelegate {
 public:
  // A frame after a longer gap (a pause, a stall) moves nothing.
  static constexpr double kLongestFrame = 3;
  // How long the world banner shows before the new world's look and speed.
  static constexpr double kWorldSwitchDelay = 0.2825;
  enum SwipeDirection : uint8_t { Right = 1, Left = 2, Up = 4, Down = 8 };

  explicit BHSGameScene(plat::Size size);

  std::shared_ptr<BHSSkyLayer> skyLayer;
  std::shared_ptr<BHSGroundLayer> groundLayer;
  std::shared_ptr<BHSRoadLayer> roadLayer;
  std::shared_ptr<BHSPlayerLayer> playerLayer;
  std::shared_ptr<BHSObjectsLayer> objectsLayer;
  std::shared_ptr<BHSGuiLayer> guiLayer;
  double gameSpeed = worldRule(BHSWorld::Park).speed;
  double lastTime = 0, deltaTime = 0;
  bool isGameEnded = false;
  bool wasSpaceEnabledFromBeginning = false;
  BHSWorld currentWorld = BHSWorld::Park;
  std::weak_ptr<BHSMainDelegate> mainDelegate;
  int8_t skateCustomizationId = 0;
  bool playerIsInAir = false;
  BHSScore currentScore;
  BHSLives currentLives;
  BHSScore currentCoins;

  // The skin, the Space look from the start, quick lane changes.
  void setCustomizationsValues(int8_t skin, bool isSpaceEnabled, bool needToSpeedUpTurns);
  void enableSpace();
  void didSwipe(uint8_t direction);
  // The HUD's coin icon (true) or score icon, under which the screen puts its numbers.
  plat::Size getGuiImageSize(bool isCoins) const;
  // A prize picked up or an obstacle hit, where it was and how large.
  void handleRoadObject(BHSRoadObjectType type, double x, double y, double width, double height);
  void playSound(BHSSoundEventType event);

  void didMove(plat::SceneView&) override;
  void update(double currentTime) override;
  void didBegin(const plat::Contact&) override;
  void didEnd(const plat::Contact&) override;

  // Builds the layers (didMove does, for a scene not yet shown).
  void setupLayers();

 private:
  void markContact(const plat::Contact& contact, bool on);
  void attractWeed(const plat::Contact& contact);
  void applyReward(BHSRewardType type, int64_t value);
  void scoreDidChange();
  void coinsDidChange();
  void livesDidChange();
  void checkWorldSwitch(int64_t score);
  void applyWorld();
  void endGame();
  std::shared_ptr<BHSMainDelegate> delegate() const { return mainDelegate.lock(); }
};
