#pragma once
// The full-screen basketball game: its view is the sprite view that shows the basketball scene. A swipe up from
// the ball throws it (every throw as strong, its direction the swipe's with the sideways part damped); the screen
// keeps and stores the tutorial step, records the game's analytics events, and at the end fills the XP bar, pays
// the score as experience, enters the basketball challenge and announces the balls the best score unlocked.
//
// The best-score buttons (100, 300, 420, reset) and the tutorial restart set what unlocks balls and reaches the
// leaderboards, so they exist only while the setting "debug.basketballScoreButtons" is on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/BHCustomize.h"
#include "minigames/BHBasketballGameScene.h"
#include "platform/core/Subjects.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"

class BHCountingLabel;
class BHOutlineLabel;
class BHStrechableButton;
class BHShopItem;
namespace plat {
class Button;
class SceneView;
class ShapeLayer;
}  // namespace plat

class BHBasketballGameViewController : public plat::ViewController,
                                       public BHBasketballGameSceneDelegate,
                                       public plat::Responder {
 public:
  static constexpr char kIdentifier[] = "BHBasketballGameViewController";
  static constexpr char kDebugSetting[] = "debug.basketballScoreButtons";

  BHBasketballGameViewController();

  std::shared_ptr<BHStrechableButton> friendsButton;
  std::shared_ptr<plat::ImageView> xpBackgroundView, xpImageView;
  std::shared_ptr<BHCountingLabel> xpCountingLabel;
  std::shared_ptr<BHOutlineLabel> xpToNextLabel;
  std::shared_ptr<plat::View> xpView;
  std::shared_ptr<plat::Button> score100, score300, score420, resetScore, restartButton;
  plat::Idiom interfaceIdiom;
  BHCustomize ballCustomizeType;
  std::shared_ptr<BHBasketballGameScene> gameScene;
  std::optional<plat::Point> dragStart;
  std::shared_ptr<plat::ShapeLayer> maskLayer;
  BasketballTutorialStep step;
  bool shoudShowPotHeadAlert = false, shouldShowProStonerAlert = false, shouldShow420BallAlert = false;
  bool sceneIsLoaded = false;

  void loadView() override;
  void viewDidLoad() override;
  void dismiss(bool animated, std::function<void()> done = {}) override;
  void prepareForSegue(plat::Segue&, const std::any& sender) override;

  void touchesBegan(const plat::TouchSet&) override;
  void touchesEnded(const plat::TouchSet&) override;

  void backAction();
  void restartTutorial();
  void setBestScore(int64_t value);
  void throwBall(plat::Point start, plat::Point end);

  void sendEvent(BHBasketballEvent event, int64_t score) override;
  void tutorialStepPassed(BasketballTutorialStep step) override;
  void gameDidEnd(int64_t score) override;

  // Whether the shop item of that id is a ball the player does not own yet and its best score has reached.
  static bool isBallUnlocked(const std::string& iapId);

 private:
  void loadScene();
  void applyGameResult(int64_t newXp, int64_t oldXp, int64_t score);
  void animateXpBar(int64_t xp);
  void showNewBallAlerts();
  void showNewBallAlert(int64_t threshold, const BHShopItem& item);
  plat::Path xpPath(int64_t xp) const;
  double xpNeeded() const;
  plat::SceneView& sceneView() const;
  plat::CancellableSet cancellables_;
};
