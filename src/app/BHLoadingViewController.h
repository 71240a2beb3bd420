#pragma once
// The screen that waits for the on-demand resources: a splash picture, a progress bar and an animated
// "downloading" word with dots. Once the resources are in (or for a new player, at once) it leaves for the
// main screen, or dismisses itself when the root screen opened it over the rooms (`dismissing`); after a
// failed fetch it offers a reload.
#include <memory>
#include <string>

#include "platform/core/Subjects.h"
#include "platform/draw/Image.h"
#include "platform/view/ImageView.h"
#include "platform/view/View.h"
#include "platform/view/ViewController.h"

// The progress bar: `backgroundImage` filling the bounds, `foregroundImage` over the completed fraction from
// the left, and the whole percentage in black in the middle.
class BHResourcesProgressView : public plat::View {
 public:
  BHResourcesProgressView();
  double progress = 0.5;
  plat::ImagePtr backgroundImage;
  plat::ImagePtr foregroundImage;

  // floor(progress × 100) followed by "%": 0.999 reads "99%".
  std::string progressText() const;
  void draw(plat::Painter&, const plat::Rect& dirty) override;
};

// The word "downloading" with 0 to 3 dots after it; the dots step every 0.5 s while animating.
class BHDownloadingView : public plat::View {
 public:
  static constexpr double kStepSeconds = 0.5;

  // Follows the application: coming back to the foreground while animating restarts the timer.
  static std::shared_ptr<BHDownloadingView> create();
  void startAnimating();
  void stopAnimating();
  bool animating() const { return animating_; }
  int state() const { return state_; }

  plat::ImagePtr downloadingImage;
  plat::ImagePtr dotImage;
  void draw(plat::Painter&, const plat::Rect& dirty) override;

 private:
  bool animating_ = false;
  int state_ = 0;
  std::shared_ptr<plat::Timer> animationTimer_;
  plat::CancellableSet cancellables_;
};

class BHLoadingViewController : public plat::ViewController {
 public:
  // Set by the root screen when it presents this screen over the rooms.
  bool dismissing = false;

  void awakeFromBuild() override;
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  // Leaves when the resources are in; otherwise shows the progress, and the reload alert after an error.
  void update(bool errorArrived);

  // "Default-iPad" on a tablet, else "Default-iPhone-<screen height>h".
  static std::string splashImageName();

  std::shared_ptr<plat::ImageView> backgroundImageView;
  std::shared_ptr<BHDownloadingView> downloadingView;
  std::shared_ptr<BHResourcesProgressView> progressView;

 private:
  // "Error" with the reload button, which starts the request again.
  void showReloadAlert();
  plat::CancellableSet cancellables_;
};
