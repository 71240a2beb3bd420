// What the display's buttons do: each plays the tap haptic, and most lead to a screen of their own.
#include <map>
#include <string>

#include "app/BHAppWindow.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHNetwork.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHSegue.h"
#include "catalogue/BHShopSection.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "social/BHFriendsOffline.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHShopTarget.h"

namespace {

void dashboardActionsTapHaptic() { BHHapticManager::shared().playHaptic("tap_pattern"); }

constexpr plat::Size kXpShadow{5, 0};
// How far the pressed bar sinks into its shadow.
constexpr double kXpPress = 5;

}  // namespace

void BHDashboardViewController::connectActions() {
  auto self = std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
  auto connect = [&](const std::shared_ptr<plat::Control>& control, const char* id, plat::ControlEvent events,
                     void (*fn)(BHDashboardViewController&, plat::Control&)) {
    if (control) control->addAction(this, id, events, plat::weakly(self, fn));
  };
  connect(weedButton, "weedInfo", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control& sender) {
            vc.showInfo(BHWeedInfo::Weed, std::nullopt, std::nullopt, sender);
          });
  connect(alienWeedButton, "alienWeedInfo", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control& sender) {
            vc.showInfo(BHWeedInfo::AlienWeed, std::nullopt, std::nullopt, sender);
          });
  connect(plasmaButton, "plasmaInfo", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control& sender) {
            vc.showInfo(std::nullopt, std::nullopt, BHPlasmaInfo::plasma, sender);
          });
  for (const auto& button : ediblesOutletCollection)
    connect(button, "edibleInfo", plat::ControlEvent::TouchUpInside,
            [](BHDashboardViewController& vc, plat::Control& sender) {
              vc.showInfo(std::nullopt, static_cast<BHEdibleButton&>(sender).edible, std::nullopt, sender);
            });
  connect(xpButton, "xpDown", plat::ControlEvent::TouchDown,
          [](BHDashboardViewController& vc, plat::Control&) { vc.pressXpBar(); });
  connect(xpButton, "xpUp", plat::ControlEvent::TouchUpOutside | plat::ControlEvent::TouchCancel,
          [](BHDashboardViewController& vc, plat::Control&) { vc.releaseXpBar(); });
  connect(xpButton, "xp", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control& sender) { vc.xpAction(sender); });
  connect(schoolButton, "backToSchool", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control&) { vc.backToSchoolAction(); });
  connect(giftButton, "sendGift", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control&) { vc.sendGiftAction(); });
  connect(shopButton, "shop", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control&) { vc.shopAction(); });
  connect(scrollToTopButton, "scrollToTop", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control&) { vc.scrollAction(true); });
  connect(scrollToBottomButton, "scrollToBottom", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control&) { vc.scrollAction(false); });
  connect(appEventButton, "appEvent", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control&) { vc.appEventAction(); });
  // The pause screen is the dashboard's own segue; its preparation pauses the game and the sounds.
  connect(pauseButton, "pause", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control& sender) {
            if (vc.canPerformSegue(rawValue(BHSegue::PauseSegue)))
              vc.performSegue(rawValue(BHSegue::PauseSegue), &sender);
          });
  connect(friendsButton, "friends", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control& sender) {
            if (!BHNetwork::hasBackend()) {
              vc.friendsOffline();
              return;
            }
            if (vc.canPerformSegue(rawValue(BHSegue::FriendsSegue)))
              vc.performSegue(rawValue(BHSegue::FriendsSegue), &sender);
          });
  // The coin bank is the button's own segue; the action adds only the haptic.
  connect(coinButton, "coinsBank", plat::ControlEvent::TouchUpInside,
          [](BHDashboardViewController& vc, plat::Control& sender) {
            dashboardActionsTapHaptic();
            if (vc.canPerformSegue(rawValue(BHSegue::CoinBankSegue)))
              vc.performSegue(rawValue(BHSegue::CoinBankSegue), &sender);
          });
}

// Friends' farms are reached through the game's server; a game with none set plays offline and says so, and the
// lesson that sent the player here goes on.
void BHDashboardViewController::friendsOffline() {
  dashboardActionsTapHaptic();
  if (rightHand->isShown()) rightHand->hide();
  sendTutorialEvent(BHTutorialEvent::Kind::GoToFriendsClicked);
  showFriendsOfflineAlert();
}

void BHDashboardViewController::showInfo(std::optional<BHWeedInfo> weed, std::optional<BHEdible> edible,
                                         std::optional<BHPlasmaInfo> plasma, plat::Control& sender) {
  dashboardActionsTapHaptic();
  weedInfo = weed;
  edibleInfo = edible;
  plasmaInfo = plasma;
  performSegue(rawValue(BHSegue::WeedInfoSegue), &sender);
}

void BHDashboardViewController::pressXpBar() {
  dashboardActionsTapHaptic();
  if (xpBackgroundView) xpBackgroundView->layer().setShadowOffset({0, 0});
  for (const auto& bar : {xpBackgroundView, xpView})
    if (bar) bar->setTransform(plat::AffineTransform::translation(kXpPress, kXpPress));
}

void BHDashboardViewController::releaseXpBar() {
  dashboardActionsTapHaptic();
  if (xpBackgroundView) xpBackgroundView->layer().setShadowOffset(kXpShadow);
  for (const auto& bar : {xpBackgroundView, xpView})
    if (bar) bar->setTransform({});
}

void BHDashboardViewController::xpAction(plat::Control& sender) {
  dashboardActionsTapHaptic();
  releaseXpBar();
  performSegue(rawValue(BHSegue::BlackboardSegue), &sender);
  sendTutorialEvent(BHTutorialEvent::Kind::HpLeafTap);
  if (leftTopHand->isShown()) leftTopHand->hide();
}

void BHDashboardViewController::backToSchoolAction() {
  dashboardActionsTapHaptic();
  const bool spacebar =
      BHProfile::user()->currentRoom() == BHRoom::Spacebar || BHProfile::current()->currentRoom() == BHRoom::Spacebar;
  performSegue(rawValue(spacebar ? BHSegue::SpaceshipTravelSegue : BHSegue::BackFromFriendSegue), this);
}

void BHDashboardViewController::sendGiftAction() {
  dashboardActionsTapHaptic();
  const BHProfile& visited = *BHProfile::current();
  const std::string& name = visited.name();
  std::map<std::string, std::string> gift{{"id", visited.fbUserID()},
                                          {"name", name.substr(0, name.find(' '))},
                                          {"os", visited.os()},
                                          {"receiver", visited.socialIdForGifts}};
  performSegue(rawValue(BHSegue::GiftsSegue), gift);
}

void BHDashboardViewController::shopAction() {
  dashboardActionsTapHaptic();
  BHSoundManager::shared().play(BHSound::ShopOpenComplex);
  const auto& tutorial = BHTutorialManager::shared();
  auto& target = BHShopTarget::shared();
  if (tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, BHTutorialText::NeedSeeds, BHTutorialText::LetsPlant))
    target.section = std::string(rawValue(BHShopSection::Seeds));
  else if (tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, BHTutorialText::BuyPot,
                                     BHTutorialText::TasksAreBestWayToLevelup))
    target.section = std::string(rawValue(BHShopSection::Pots));
  else
    target.section.reset();
  target.item.reset();
  if (auto root = BHAppWindow::shared().rootController())
    ::performSegue(*root, BHSegue::ShopSegue, static_cast<plat::ViewController*>(this));
}

void BHDashboardViewController::scrollAction(bool toTop) {
  dashboardActionsTapHaptic();
  if (auto room = delegate.lock()) room->scrollToEdge(toTop);
  BHSoundManager::shared().play(BHProfile::current()->currentRoom() == BHRoom::Locker ? BHSound::ScrollLocker
                                                                                      : BHSound::ScrollMainAir);
  if (!toTop) return;
  for (const auto& hand : {rightHand, leftTopHand})
    if (hand->isShown()) hand->hide();
}

void BHDashboardViewController::appEventAction() {
  dashboardActionsTapHaptic();
  if (!BHProfile::user()->appEventsContainer->currentEventType) return;
  plat::Defaults::standard().set("event_was_tapped", true);
  updateEventButtons();
  BHSoundManager::shared().play(BHSound::EventPopupOpen);
  auto root = BHAppWindow::shared().rootController();
  if (!root) return;
  // Whatever the root screen shows goes first, so the event opens straight over the rooms.
  root->dismiss(false, [weak = std::weak_ptr<plat::ViewController>(root)] {
    if (auto screen = weak.lock()) ::performSegue(*screen, BHSegue::MinigameEventSegue);
  });
}
