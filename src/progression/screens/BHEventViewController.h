#pragma once
// The event screen: one timed challenge with its picture, what to do, the three medal boxes (goal and prize,
// reached ones marked), the time left or a notice that it has finished, and one button towards the way to
// compete (the runner, the basketball game or the friends to invite). It follows the profile's current event
// while it is open. Presented by "MinigameEventSegue" from the root screen (a link's event), the dashboard and
// the pause screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Subjects.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"
#include "progression/BHAppEventType.h"
#include "progression/BHEventMedal.h"
#include "ui/BHButton.h"

// One medal box: what to reach, the prize, and once reached the stroke, the tick and "got it".
class BHEventRewardView : public plat::View {
 public:
  explicit BHEventRewardView(const plat::Rect& frame);

  std::shared_ptr<plat::Label> collectLabel;
  std::shared_ptr<plat::Label> scoreLabel;
  std::shared_ptr<plat::Label> staticSoreLabel;
  std::shared_ptr<plat::Label> getLabel;
  std::shared_ptr<plat::Label> gotLabel;
  std::shared_ptr<plat::ImageView> prizeImageView;
  std::shared_ptr<plat::ImageView> strokeImageView;
  std::shared_ptr<plat::ImageView> completeImageView;

  // The unreached look: the goal (plain below a million, else "%.2fM"), the prize picture, the box colour with a
  // black border; the friends challenge asks for friends and promises an avatar.
  void configure(int64_t goal, const std::string& iconName, const std::string& backgroundHex);
  // The reached look: no box, the stroke, the tick and "got it" shown, the texts greyed.
  void markReached();
};

class BHEventViewController : public plat::ViewController {
 public:
  // The medal boxes' colours, bronze to golden.
  static constexpr const char* kBoxColours[] = {"#6d4c3c", "#5d4032", "#473025"};
  static constexpr char kReachedTextColour[] = "#858584";

  std::weak_ptr<plat::Label> mainTitleLabel;
  std::weak_ptr<plat::Label> mainGoalLabel;
  std::weak_ptr<plat::ImageView> mainImageView;
  std::weak_ptr<BHEventRewardView> reward1View;
  std::weak_ptr<BHEventRewardView> reward2View;
  std::weak_ptr<BHEventRewardView> reward3View;
  std::weak_ptr<BHButton> playBtn;
  std::weak_ptr<plat::Label> timeLabel;
  std::weak_ptr<plat::Label> timeTitleLabel;
  std::weak_ptr<plat::Label> eventFinishedLabel;
  std::weak_ptr<plat::ImageView> timeIconView;

  plat::CancellableSet cancellables;
  // The event shown; absent, the player's current one is taken at load. A presenter may set it (a link's event).
  std::optional<BHAppEventType> currentEventType;
  // Closing brings the rooms back (the presenter asked for it).
  bool needToNotify = false;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Records "eventPopUpCTA" and opens the way to compete; nothing without an event.
  void onPlayButtonTap();
  void onCloseTap();
  // Boxes, picture, goal text, time left, reached medals, button and the finished notice, in that order.
  void refreshAppearance();

  // "Score points to win exclusive prizes" and the like; none without an event.
  static std::optional<std::string> goalText(std::optional<BHAppEventType> type);
  // The button's two lines ("Play" and the game's name); none without an event.
  static std::optional<std::string> buttonText(std::optional<BHAppEventType> type);

 private:
  std::vector<std::shared_ptr<BHEventRewardView>> rewardViews() const;
  // Both the shown event and the profile's, or neither.
  bool showsRunningEvent() const;
  void configureRewardViews();
};
