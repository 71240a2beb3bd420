#include "rooms_home/BHBasementWindow.h"

#include "audio/BHSoundManager.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"

void BHBasementWindow::animateState() {
  setImage(plat::Image::namedOrPlaceholder(HalfImageName, bounds().size));
  std::weak_ptr<BHBasementWindow> weak = std::static_pointer_cast<BHBasementWindow>(shared_from_this());
  plat::dispatch::mainAfter(kHalfStep, [weak] {
    auto window = weak.lock();
    if (!window) return;
    window->setImage(plat::Image::namedOrPlaceholder(
        window->isClosed ? window->ClosedImageName : window->OpennedImageName, window->bounds().size));
  });
}

void BHBasementWindow::open() {
  if (!isClosed) return;
  isClosed = false;
  BHSoundManager::shared().play(BHSound::BasementWindowOpen);
  animateState();
}

void BHBasementWindow::close() {
  if (isClosed) return;
  isClosed = true;
  BHSoundManager::shared().play(BHSound::BasementWindowClose);
  animateState();
}
