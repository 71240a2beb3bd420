// The weed machine as a backyard object: its look follows the machine's saved state (the time still to go while
// it works, the cash and a pulsing border when it is ready); a tap opens its screen, nudges the tutorial or pays
// out, and the pay-out flies to the dashboard's cash counter as cones.
#include <algorithm>
#include <cmath>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "common/Helpers.h"
#include "devices/BHWeedMachine.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/WeedMachineContainer.h"
#include "rooms_outer/BHBackyardRoomViewController.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

constexpr double kBackyardWeedMachineBorderPulseSeconds = 1.0;
constexpr int64_t kBaseCones = 10;
constexpr int64_t kItemsPerExtraCone = 5;
constexpr double kConeScale = 0.5, kConeScaleSpread = 0.25;

// Uniform in [0, 1].
double unitRandom() { return plat::Random::shared().next32() / 4294967295.0; }

WeedMachineState shownState() {
  const int64_t raw = BHProfile::current()->weedMachineContainer->weedMachineState;
  return raw == 1 ? WeedMachineState::inProgress : raw == 2 ? WeedMachineState::ready : WeedMachineState::idle;
}

}  // namespace

int64_t BHBackyardRoomViewController::coneCount(int64_t loadedItems) {
  if (loadedItems < 1) return kBaseCones;
  if (loadedItems <= kBaseCones) return loadedItems;
  return kBaseCones + (loadedItems - kBaseCones) / kItemsPerExtraCone;
}

void BHBackyardRoomViewController::updateWeedMachineLook() {
  if (!isViewLoaded()) return;
  const WeedMachineState state = shownState();
  const bool ready = state == WeedMachineState::ready;
  weedMachineBorderView->setHidden(!ready);
  weedMachineCashLabel->setHidden(!ready);
  weedMachineTimeView->setHidden(state != WeedMachineState::inProgress);
  weedMachineCashLabel->setText(fillingPlaceholders(plat::Localizer::shared().text("cash_on_client_item_format"),
                                                    {BHProfile::current()->weedMachineContainer->weedMachineCash}));
  // The time still to go now, not as it stood at the last reload.
  weedMachineTimeLabel->setText(longDurationText(BHWeedMachine::shared().timeLeft()));
  if (!ready) {
    weedMachineBorderView->layer().removeAllAnimations();
    return;
  }
  if (weedMachineBorderView->layer().hasAnimations()) return;
  weedMachineBorderView->setAlpha(0);
  plat::anim::animate({.duration = kBackyardWeedMachineBorderPulseSeconds,
                       .repeat = true,
                       .autoreverse = true,
                       .allowUserInteraction = true},
                      [&] { weedMachineBorderView->setAlpha(1); });
}

void BHBackyardRoomViewController::weedMachineTapped() {
  if (!BHProfile::isUserShown()) {
    sendTutorialEvent(BHTutorialEvent::Kind::NoFriendMoneyCollect);
    return;
  }
  switch (shownState()) {
    case WeedMachineState::inProgress: sendTutorialEvent(BHTutorialEvent::Kind::WeedMachineTapInProgress); break;
    case WeedMachineState::idle:
      BHSoundManager::shared().play(BHSound::WeedMachineOpen);
      performSegue(rawValue(BHSegue::WeedMachineSegue), self());
      break;
    case WeedMachineState::ready: {
      // The cones only show the pay-out; the machine pays at once.
      if (auto hud = dashboard(); hud && hud->isViewLoaded()) flyCones(*hud);
      BHWeedMachine::shared().collect();
      break;
    }
  }
}

void BHBackyardRoomViewController::flyCones(BHDashboardViewController& hud) {
  auto& machine = BHWeedMachine::shared();
  const int64_t count = coneCount(machine.loadedItemsCount);
  const int64_t total = machine.loadedCash;
  const int64_t share = total / count;
  BHSoundManager::shared().play(BHSound::WeedMachineHarvest);
  auto image = plat::Image::named("cones_cash");
  if (!image) return;
  hud.beginFlight();
  const int64_t startTotal = BHProfile::user()->totalCash();
  if (hud.cashLabel) hud.cashLabel->setText(shortStringValue(startTotal));
  BHDashboardViewController::playHarvestSoundSoon();

  plat::View& sky = hud.view();
  const plat::Size size = weedMachineView->bounds().size;
  const double w = size.width, h = size.height;
  const double depth = std::max(std::ceil(0.8 * h) - std::ceil(0.5 * h), 1.0);
  const plat::Point target = hud.cashButton && hud.cashButton->superview()
                                 ? hud.cashButton->superview()->convert(hud.cashButton->center(), &sky)
                                 : plat::Point{0, 0};
  auto weakHud = std::weak_ptr<BHDashboardViewController>(
      std::static_pointer_cast<BHDashboardViewController>(hud.shared_from_this()));
  for (int64_t i = 0; i < count; ++i) {
    const double u1 = unitRandom(), u2 = unitRandom(), u3 = unitRandom(), u4 = unitRandom();
    // The cones start over the machine, in a band that widens to the right towards its top.
    const double y = 0.5 * h + u1 * 0.3 * h;
    const double rise = (0.8 * h - y) / depth;
    const double right = 0.8 * w + rise * 0.3 * w, left = 0.1 * w;
    const double x = right + u2 * (left - right);
    auto cone = std::make_shared<plat::ImageView>(
        plat::Rect{{0, 0}, {std::ceil(image->size().width), std::ceil(image->size().height)}});
    cone->setImage(image);
    cone->setAccessibilityId("backyard.cone");
    cone->setUserInteractionEnabled(false);
    cone->setCenter(weedMachineView->convert(plat::Point{std::ceil(x), std::ceil(y)}, &sky));
    const double k = kConeScale + kConeScaleSpread * u3;
    cone->setTransform(plat::AffineTransform::scale(k, k).rotatedBy(u4));
    sky.addSubview(cone);
    BHDashboardViewController::launchCopy(cone, i, BHDashboardViewController::kCashTarget, target,
                                          [weakHud, i, count, startTotal, share, total](const auto& landed) {
                                            if (auto hudLanded = weakHud.lock())
                                              hudLanded->coneArrived(i, count, startTotal, share, total, landed);
                                          });
  }
}
