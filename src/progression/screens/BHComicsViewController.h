#pragma once
// The full-screen comics player. It plays one comic of the catalogue step by step: a step's images enter
// with animations while its sound plays, then the next button fades in; the next button advances, the skip
// button ends the comic at once. Ending hands control back to the game: it clears the new-game flag, floats
// the amount the event took, gives the room its music back, resumes the game timers, starts the tutorial
// after the intro or moves the player to a room the comic has just opened. A replay from the comics list
// only closes (the pause screen below stays in charge).
//
// Presenters set comics (and loss, or fromComicsList) before presenting, with a BHComicsTransitioningDelegate
// and the custom modal style. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/BHSound.h"
#include "platform/draw/Image.h"
#include "platform/view/Constraints.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"
#include "progression/BHComics.h"
#include "progression/BHShowComics.h"

class BHButton;

class BHComicsViewController : public plat::ViewController {
 public:
  static constexpr double kImageGap = 12;  // the simple layout's gap base
  static constexpr double kSideMargin = 24;
  static constexpr double kPanelInset = 6;  // the complex layout
  static constexpr double kContainerShrink = 36;
  static constexpr double kSlideSeconds = 0.7;  // images sliding, panels and the next button fading in
  static constexpr double kHalfStepPause = 0.5;
  static constexpr double kPanelSpeed = 150;  // points a second
  static constexpr double kTitleMargin = 40;
  // The size a comic's picture takes when the catalogue of pictures lacks it (it draws as a named card).
  static constexpr plat::Size kMissingPageSize{320, 240};

  std::shared_ptr<const BHComics> comics;
  bool fromComicsList = false;
  // What the event took from the player; printed into the last step's value text.
  std::optional<int64_t> loss;
  int currentStep = 0;
  // Image columns of a simple comic.
  int columns = 1;

  // The screen's parts; a part that is absent (null) is skipped where it is used.
  std::shared_ptr<plat::View> mainContainer;    // bounds the images
  std::shared_ptr<plat::View> imagesContainer;  // holds them
  std::shared_ptr<plat::ImageView> backgroundImageView;
  std::shared_ptr<BHButton> nextButton;
  std::shared_ptr<plat::Button> skipButton;
  plat::ConstraintPtr nextButtonWidthConstraint;
  plat::ConstraintPtr nextButtonHeightConstraint;
  // Set to the simple layout's image gap: the images container's distance to each side.
  std::vector<plat::ConstraintPtr> containerOffsetConstraints;
  // Made by the first complex step and kept.
  std::shared_ptr<plat::View> complexContainer;

  // The root screen's hand-off of "ComicsSegue" (and the list's of "ComicsFromListSegue"): the comic of that
  // name, with its loss. A name without a comic in the catalogue leaves no comic.
  void takeComic(const BHNotificationShowComics& comic);

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void nextAction();
  void skipAction();

  void showStep(int index);
  void showSimpleStep();
  void showComplexStep(std::vector<plat::ImagePtr> images);
  void finish();
  // After the dismissal of a comic whose last step has a value text but no loss.
  void returnToRoom();
  // After the dismissal of every other comic not replayed from the list.
  void continueAfterComics();
  // The music of the player's current room.
  static BHSound roomMusic();

  // The picture of a half-step: the catalogue's, or a named card of `missingSize` when it has none.
  static plat::ImagePtr pageImage(const std::string& name, plat::Size missingSize = kMissingPageSize);

 private:
  void setNextButtonTitle(const std::string& title);
  void showNextButton();
  void showSimpleImage(size_t index, double x, double y, double gap, double usable, double width, double scale,
                       double columnWidth);
  // The frame of the complex layout's strip in the images container.
  plat::Rect stripFrame() const;
  void showPanel(std::vector<plat::ImagePtr> images, size_t index, double startX, std::vector<plat::ViewPtr> snapshot,
                 bool opening);
  std::shared_ptr<BHComicsViewController> self();
};
