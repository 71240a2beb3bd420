#pragma once
// The simplest pop-up: a stack of pictures over the room (the weed room's evacuation plan) and a back button. The
// lessons wait while it is up.
// Presenters fill `image` before it is shown and present it with their fade.
#include <memory>
#include <vector>

#include "platform/draw/Image.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"

class BHEmptyPopupViewController : public plat::ViewController {
 public:
  // Accessibility ids of the screen's views.
  static constexpr char kId[] = "emptyPopup";
  static constexpr char kImageViewId[] = "emptyPopup.images";
  static constexpr char kBackButtonId[] = "emptyPopup.back";

  // The view that holds the pictures.
  std::weak_ptr<plat::ImageView> imageView;
  // Stacked in order, the last on top, each stretched to the image view's size.
  std::vector<plat::ImagePtr> image;

  void loadView() override;
  void viewDidLoad() override;
  // The back button: the back tap sound, then the pop-up fades out and, once gone, the room under it refreshes
  // (BHNotificationShowRoom) and the lesson goes on.
  void backAction();

 private:
  bool closing_ = false;
};
