#pragma once
// The full-screen runner: its view is the sprite view that shows the runner scene. Swipes steer the skater; the
// score and coins of the run show under the HUD's icons; the scene's sounds play through the sound manager. At the
// end of the run the result becomes the best score, experience, coins, vinyl experience, the tasks' accumulation,
// the leaderboards, an analytics event and the skate challenge's result, and the game-over panel counts them up.
#include <cstdint>
#include <memory>
#include <optional>

#include "catalogue/BHCustomize.h"
#include "catalogue/BHSound.h"
#include "platform/core/Subjects.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"
#include "runner/BHSGameScene.h"

class BHCountingLabel;
class BHOutlineLabel;
class BHAdjustedOunlinedLabel;
class BHStrechableButton;
namespace plat {
class Button;
class SceneView;
class ShapeLayer;
}  // namespace plat

class BHSkatersGameViewController : public plat::ViewController, public BHSMainDelegate {
 public:
  static constexpr char kIdentifier[] = "BHSkatersGameViewController";

  BHSkatersGameViewController();

  std::shared_ptr<BHStrechableButton> friendsButton;  // the exit, shown at the end
  std::shared_ptr<plat::View> gameOverView;
  std::shared_ptr<plat::ImageView> xpBackgroundView, xpImageView;
  std::shared_ptr<BHCountingLabel> xpCountingLabel;
  std::shared_ptr<BHOutlineLabel> xpToNextLabel;
  std::shared_ptr<BHCountingLabel> coinCountingLabel;
  std::shared_ptr<plat::ImageView> gameImageView, overImageView;
  std::shared_ptr<BHAdjustedOunlinedLabel> currentScoreLabel, bestScoreLabel;
  std::shared_ptr<plat::Button> friendsTapButton;
  std::shared_ptr<BHSGameScene> scene;
  std::shared_ptr<BHOutlineLabel> scoreLabel, coinLabel;
  std::shared_ptr<plat::ShapeLayer> maskLayer;

  void loadView() override;
  void viewDidLoad() override;

  void scoreChanged(int64_t score) override;
  void coinsChanged(int64_t coins) override;
  void playSound(BHSSoundEventType event) override;
  void gameEnded(int64_t score, int64_t coins) override;

  void exitAction();
  void friendsTap();
  void close();

  // The skin of the skater for a skate customization: None 0, pink 1, hoverboard 2, bronze 3, silver 4, gold 5.
  static int8_t skinId(BHCustomize skate);
  // The game's sound of a scene event; none for a swipe, the end, a bong and a crime.
  static std::optional<BHSound> sound(BHSSoundEventType event);

 private:
  void setupScene();
  void setupSwipes();
  void setupLabels();
  void showGameOverTitles();
  void countResults(int64_t oldCoins, int64_t oldXp);
  void animateXpBar();
  void checkEventResult(int64_t score);
  plat::Path xpPath() const;
  plat::SceneView& sceneView() const;
  plat::CancellableSet cancellables_;
};
