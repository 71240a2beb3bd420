#pragma once
// The screen that celebrates a level-up. The profile has already applied the level's rewards when the root
// screen presents it ("NewLevelSegue"); the screen only shows what the level brought: its message, one of its
// rewards beside a lit joint the player taps, the clients and items the level opens up (or the title of a top
// level), then the lion with its turning light and bonus music, and a close button after the lion's first
// phrase. Closing brings the rooms back.
//
// Two variants: with a level bonus the joint falls in first and the lion comes after its tap; without one the
// lion shows at once. Every repeating motion stops when the screen goes away.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHSound.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"
#include "platform/view/Constraints.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"
#include "ui/BHButton.h"
#include "ui/BHOutlineLabel.h"

// The reward the bonus block shows, and its count.
struct BHLevelBonusKey {
  std::optional<std::string> key;
  int count = 0;
  bool operator==(const BHLevelBonusKey&) const = default;
};

class BHLevelCompleteViewController : public plat::ViewController {
 public:
  // The joint's settle and each block's slide-in.
  static constexpr double AnimationDurationForContainers = 0.37;
  // Base icon size of the rows and of the bonus icons.
  static constexpr double MaxIconSize = 100;

  // ---- inputs, set by the root screen before the view loads
  std::optional<BHLevel> level;
  std::optional<std::string> levelMessage;
  std::optional<BHLevelRewards> levelBonus;
  // The level's own (title, description) of its bonus.
  std::optional<std::pair<std::string, std::string>> levelBonusDescription;
  // Fills the four inputs for the level reached, as the root screen does while preparing "NewLevelSegue".
  void setNewLevel(BHLevel reached);

  std::vector<BHSound> jointSounds{BHSound::MagicJoint1, BHSound::MagicJoint2, BHSound::MagicJoint3};
  std::shared_ptr<plat::Timer> jointTimer;
  // The first layout pass has built the rows.
  bool wasImagesDrawn = false;

  // ---- the scene (built in loadView)
  std::shared_ptr<plat::View> lionView;
  std::shared_ptr<BHOutlineLabel> messageLabel;
  std::shared_ptr<plat::ImageView> lionMouthView;
  std::shared_ptr<plat::ImageView> lightView;
  std::shared_ptr<BHButton> closeButton;
  std::shared_ptr<plat::View> bonusView;
  std::shared_ptr<plat::View> bonusContainerView;
  std::shared_ptr<plat::ImageView> smokeTileView;
  std::shared_ptr<plat::ImageView> bonusImageView;
  std::shared_ptr<BHOutlineLabel> bonusTitleLabel;
  std::shared_ptr<BHOutlineLabel> bonusDescriptionLabel;
  std::shared_ptr<plat::ImageView> jointView;
  std::shared_ptr<plat::ImageView> hintView;
  std::shared_ptr<plat::ImageView> topJointImage;
  std::shared_ptr<plat::View> heroLevelView;
  std::shared_ptr<plat::View> middleView;
  std::shared_ptr<plat::View> newItemsMainView;
  std::shared_ptr<plat::View> newItemsContainerView;
  std::shared_ptr<plat::View> newCustomersMainView;
  std::shared_ptr<plat::View> newCustomersContainerView;
  std::shared_ptr<plat::ImageView> levelCompleteTextImageView;
  std::shared_ptr<plat::ImageView> tutorialCompleteTextImageView;
  std::shared_ptr<plat::ImageView> levelCompleteTextOnLionImageView;
  std::shared_ptr<plat::ImageView> tutorialCompleteOnLionImageView;
  std::shared_ptr<plat::ImageView> heroLevelImageView;
  std::shared_ptr<BHOutlineLabel> heroLevelLabel;
  // The root view's bottom stands this far below the joint's bottom.
  plat::ConstraintPtr jointBottomConstraint;
  plat::ConstraintPtr bonusDescriptionHeightConstraint;
  // Collapses the customers block when the level brings no client.
  plat::ConstraintPtr newCustomersMainTopConstraint;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void jointAction();
  void closeAction();
  // 0: the application became active; anything else: it left the foreground.
  void handleApplicationState(int64_t state);

  // Which reward the bonus block shows: the smallest stock key with its count; else the smallest vinyl id
  // with its count; else the edible whose raw string sorts first, without a count; else none.
  static BHLevelBonusKey bonusKey(const BHLevelRewards& rewards);

  // ---- the rows (BHLevelCompleteRows.cpp)
  void showNewCustomers();
  void loadNewItems();
  // The items that clients start to sell at the level, each with its seller (first offers, then second
  // offers; a later client replaces an earlier one).
  static std::map<BHItem, BHClient> newItemsForLevel(BHLevel level);
  void showNewItems(const std::map<BHItem, BHClient>& items);
  void showHeroLevel();
  // The top title's name as the block shows it: lower case without "weed", each word capitalised.
  static std::string heroTitle(BHLevel level);

  // ---- the motion (BHLevelCompleteAnimations.cpp)
  void startBonusEffects();
  void startLionEffects();
  void dropJoint();
  void startJointTimer();
  void puffJoint();
  void slideInContainers();
  void animateLionMouth();

 private:
  void fillBonus(bool tutorialDone);
  void layOutBonusIcons();
  void scrollSmoke();
  void jointToLion();
  void mouthStep(size_t step);

  plat::CancellableSet cancellables_;
  // Set once the screen has gone: the chained motions stop at their next step.
  bool gone_ = false;
  bool closing_ = false;
};
