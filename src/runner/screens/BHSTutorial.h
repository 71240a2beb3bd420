#pragma once
// The first run's lessons over the road: move left, move right, jump the practice obstacles, collect a practice
// prize. Each step shows a text picture (and an arrow) until the player has done it, then leaves for the next.
// While the tutorial lives the road holds only its practice objects and nothing picked up or hit counts; when it
// goes, for finishing or for leaving the runner, the user defaults remember that it is done.
#include <memory>
#include <optional>

#include "platform/scene/Node.h"
#include "runner/BHSRoadObjectType.h"

class BHSObjectsLayer;

class BHSTutorial : public std::enable_shared_from_this<BHSTutorial> {
 public:
  static constexpr double TutorialsAnimationSeconds = 0.41, ScreenHeightTextRatio = 17.0, MinusHeightOfScreen = 3.3,
                          SideArrowHeightRatio = 1.26, UpArrowHeightRatio = 0.27;

  // Shows the first step at once.
  static std::shared_ptr<BHSTutorial> make(BHSObjectsLayer& host);
  ~BHSTutorial();

  std::optional<BHSTutorialType> currentTutorial;
  BHSObjectsLayer* tutorialDelegate;  // unowned: the layer owns the tutorial
  std::shared_ptr<plat::SpriteNode> arrowSprite, textSprite;
  bool wasCollision = false;
  bool wasGathered = false;

  // The next step, through the leaving animation of the one shown.
  void advance();

  explicit BHSTutorial(BHSObjectsLayer& host);  // use make

 private:
  void show();
  void appear(plat::SpriteNode& sprite);
  void hideCurrent();
  void didHide();
  void removeSprites();
  plat::ActionPtr disappearAction() const;
};
