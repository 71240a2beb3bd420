#include "rooms_outer/BHWarpViewController.h"

#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "rooms_outer/BHRoomGains.h"

namespace {

std::shared_ptr<plat::ImageView> warpPicture(const std::string& name, plat::Size size, plat::Point center,
                                             const std::string& id) {
  auto view = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, size});
  view->setImage(plat::Image::namedOrPlaceholder(name, size));
  view->setContentMode(plat::ContentMode::AspectFit);
  view->setCenter(center);
  view->setAccessibilityId(id);
  return view;
}

}  // namespace

void BHWarpViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const plat::Size screen = bounds.size;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::black());
  root->setClipsToBounds(true);
  root->setAccessibilityId("warp");
  const double side = std::min(screen.width, screen.height);
  spaceImageView = warpPicture("warp_space", screen, bounds.center(), "warp.space");
  spaceImageView->setContentMode(plat::ContentMode::AspectFill);
  galaxyImageView =
      warpPicture("warp_galaxy", {side * 0.6, side * 0.6}, {screen.width / 2, screen.height * 0.4}, "warp.galaxy");
  xpImageView = warpPicture("warp_xp", {side * 0.2, side * 0.2}, galaxyImageView->center(), "warp.xp");
  tedImageView =
      warpPicture("warp_ted", {side * 0.32, side * 0.43}, {screen.width / 2, screen.height * 0.66}, "warp.ted");
  pleaseWaitLabel = std::make_shared<BHOutlineLabel>(plat::Rect{{0, screen.height - 110}, {screen.width, 40}});
  pleaseWaitLabel->setFont(BHConfig::blackFont20());
  pleaseWaitLabel->setTextColor(plat::Color::white());
  pleaseWaitLabel->setAlignment(plat::TextAlignment::Center);
  pleaseWaitLabel->setText(plat::Localizer::shared().text("warp_please_wait", "config", ""));
  pleaseWaitLabel->setAccessibilityId("warp.pleaseWait");
  for (const plat::ViewPtr& view :
       std::vector<plat::ViewPtr>{spaceImageView, galaxyImageView, xpImageView, tedImageView, pleaseWaitLabel})
    root->addSubview(view);
  setView(root);
}

void BHWarpViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  // Coming back from something shown over it must not start a second trip (nor pay twice).
  if (started_) return;
  started_ = true;
  startWarpAnimations();
  BHSoundManager::shared().play(BHSound::SpaceshipTravel);
  auto self = std::static_pointer_cast<BHWarpViewController>(shared_from_this());
  timer = view().scheduleTimer(kBlinkSeconds, true, plat::weakly(self, [](BHWarpViewController& warp, plat::Timer&) {
                                 warp.pleaseWaitLabel->setHidden(!warp.pleaseWaitLabel->isHidden());
                               }));
}

void BHWarpViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  if (timer) timer->invalidate();
  timer.reset();
}

void BHWarpViewController::startWarpAnimations() {
  auto self = std::static_pointer_cast<BHWarpViewController>(shared_from_this());
  plat::anim::animate(
      {.duration = kTripSeconds, .curve = plat::Curve::Linear},
      [this] { spaceImageView->setTransform(plat::AffineTransform::scale(2, 2)); },
      plat::weakly(self, [](BHWarpViewController& warp, bool) { warp.finishWarp(); }));
  plat::anim::animate({.duration = kTripSeconds, .curve = plat::Curve::EaseIn},
                      [this] { tedImageView->setTransform(plat::AffineTransform::scale(0.01, 0.01)); });
  plat::anim::animate({.duration = kTripSeconds, .curve = plat::Curve::Linear},
                      [this] { xpImageView->setTransform(plat::AffineTransform::scale(2.1, 2.1)); });
  startRotating(*galaxyImageView, true, kGalaxyTurnSeconds);
}

void BHWarpViewController::finishWarp() {
  // The reward needs no screen: it is the player's once the trip has closed.
  dismiss(true, [] {
    gainForPlayer(warpXpReward(BHProfile::user()->level()), 0, false);
    BHSoundManager::shared().stopLoopedEffects();
  });
}
