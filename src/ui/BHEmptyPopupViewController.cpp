#include "ui/BHEmptyPopupViewController.h"

#include "app/BHShowRoom.h"
#include "audio/BHSoundManager.h"
#include "platform/view/Screen.h"
#include "tutorial/BHTutorialManager.h"

namespace {
// Design sizes of the screen, in points.
constexpr double kEmptyPopupMargin = 20;
constexpr double kBackSize = 44;
}  // namespace

void BHEmptyPopupViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::black(0.5));
  root->setAccessibilityId(kId);
  auto pictures = std::make_shared<plat::ImageView>(
      plat::Rect{{kEmptyPopupMargin, kEmptyPopupMargin * 3},
                 {bounds.size.width - 2 * kEmptyPopupMargin, bounds.size.height - 4 * kEmptyPopupMargin}});
  pictures->setAccessibilityId(kImageViewId);
  pictures->setContentMode(plat::ContentMode::AspectFit);
  root->addSubview(pictures);
  imageView = pictures;

  auto back =
      std::make_shared<plat::Button>(plat::Rect{{kEmptyPopupMargin / 2, kEmptyPopupMargin}, {kBackSize, kBackSize}});
  back->setAccessibilityId(kBackButtonId);
  back->setImage(plat::Image::named("button_back"));
  back->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { backAction(); });
  root->addSubview(back);
  setView(root);
}

void BHEmptyPopupViewController::viewDidLoad() {
  // The player opened it: the lesson's bubble goes, and the lesson waits until it closes.
  BHTutorialManager::shared().pauseNow();
  view().layoutIfNeeded();
  auto holder = imageView.lock();
  if (!holder) return;
  for (const plat::ImagePtr& picture : image) {
    auto layer = std::make_shared<plat::ImageView>(picture);
    layer->setFrame({{0, 0}, holder->bounds().size});
    holder->addSubview(layer);
  }
}

void BHEmptyPopupViewController::backAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  if (closing_) return;
  closing_ = true;
  dismiss(true, [] {
    showRoom();
    BHTutorialManager::shared().endPause();
  });
}
