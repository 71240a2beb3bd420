// The RV's one client at the door: it follows the RV queue, slides in with its door phrase, calls the player
// back with the danger button while "olivia" waits out of view, and is served into its client screen.
#include <cmath>

#include "app/GamePause.h"
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHClient.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "clients/BHClientPhrases.h"
#include "clients/BHClientViewController.h"
#include "clients/BHRVClientsManager.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHClientProfileRules.h"
#include "profile/BHProfile.h"
#include "rooms_outer/BHRVViewController.h"

namespace {

constexpr double kRvDoorSlideSeconds = 0.5;
// The figure's height for a client of the RV or the backyard, and for the others, before the height factor.
constexpr double kClientHeight = 180;
constexpr double kDangerSide = 90;
constexpr double kRvDoorDangerHeight = 86;
constexpr double kRvDoorBubbleMargin = 10;

}  // namespace

void BHRVViewController::buildClient(plat::View& room) {
  clientButton = std::make_shared<plat::Button>(plat::Rect{{0, 0}, doorButton->frame().size});
  clientButton->setAccessibilityId("rv.client");
  clientButton->imageView().setContentMode(plat::ContentMode::AspectFit);
  clientButton->setUserInteractionEnabled(false);
  room.addSubview(clientButton);
  // Taps reach the client through the room's tap rule, as the figure stands partly behind the door frame.
  clientTapView = std::make_shared<plat::View>(doorButton->frame());
  clientTapView->setUserInteractionEnabled(false);
  room.addSubview(clientTapView);
}

double BHRVViewController::clientCenterX(bool in) const {
  const double door = doorButton->frame().center().x;
  return in ? door : itemsView->bounds().size.width + clientButton->bounds().size.width;
}

void BHRVViewController::handleClientsQueue(const Queue& message) {
  for (const auto& [kind, doors] : message) {
    if (kind == "remove" || kind == "served") {
      hideClient();
      continue;
    }
    if (kind != "update" || doors.empty()) continue;
    auto served = message.find("serve");
    if (doors.count(0) && served != message.end() && served->second.count(0) && served->second.at(0) == doors.at(0))
      continue;
    const BHClient arriving = doors.begin()->second;
    const auto user = BHProfile::user();
    const std::string phrase =
        BHClientPhrases::phrase(arriving, BHClientPhrases::PhraseType::RVDoor, user->clientRespect(arriving),
                                user->level(), user->items(), user->topOwnedCustomizes(), 0, 0, true)
            .value_or("");
    if (phrase.empty()) continue;
    // The figure stands on the door's sill; visitors from the RV and the backyard are drawn a little taller.
    if (const auto home = room(arriving)) {
      const plat::Rect door = doorButton->frame();
      const double t = uiFactors.heightScale;
      const bool local = *home == BHRoom::RV || *home == BHRoom::Backyard;
      const double height = std::min(
          local ? kClientHeight / 4 + std::floor(kClientHeight * t) : std::floor(kClientHeight * t), door.maxY());
      const double x = clientButton->center().x;
      clientButton->setFrame({{0, door.maxY() - height}, {door.size.width * 1.2, height}});
      clientButton->setCenter({x, clientButton->center().y});
    }
    clientButton->setImage(
        plat::Image::namedOrPlaceholder("pic_" + std::string(rawValue(arriving)) + "_0", clientButton->bounds().size));
    client = arriving;
    showClient();

    if (clientTextView) clientTextView->removeFromSuperview();
    clientTextView = BHDoorTextView::loadFromNib<BHRVDoorTextView>(phrase);
    if (!clientTextView) continue;
    clientTextView->setAutoresizing(plat::autoresize::FlexibleWidth);
    clientTextView->font = roomTextFont(std::ceil(doorFontSize * uiFactors.widthScale));
    const double x = clientCenterX(true) - clientButton->imageView().bounds().size.width / 5.5;
    // The bubble keeps within the room's right end, where the room stops scrolling.
    const plat::EdgeInsets insets = clientTextView->textInsets();
    clientTextView->maxWidth = std::max(
        itemsView->bounds().size.width - x - kRvDoorBubbleMargin - insets.left - insets.right, kRvDoorBubbleMargin);
    clientTextView->updateText();
    clientTextView->setFrame({{x, view().bounds().size.height / 2.4}, clientTextView->frame().size});
    clientTextView->setAlpha(0);
    clientTextView->setAccessibilityId("rv.client.phrase");
    if (auto scroll = topScrollView.lock()) scroll->addSubview(clientTextView);
  }
}

void BHRVViewController::showClient() {
  auto dashboard = delegate.lock();
  if (!isCame && dashboard) {
    dashboard->pulseScrollButton();
    dashboard->reloadClientButtons();
  }
  isCame = true;
  clientButton->setUserInteractionEnabled(true);
  clientButton->setHidden(false);
  std::weak_ptr<BHRVViewController> weak = std::static_pointer_cast<BHRVViewController>(shared_from_this());
  plat::anim::animate(
      {.duration = kRvDoorSlideSeconds},
      [this] {
        clientButton->setCenter({clientCenterX(true), clientButton->center().y});
      },
      [weak](bool) {
        auto rv = weak.lock();
        if (!rv) return;
        if (rv->clientTextView) rv->clientTextView->setAlpha(1);
        rv->updateDangerButton();
      });
}

void BHRVViewController::hideClient() {
  clientButton->setUserInteractionEnabled(false);
  isCame = false;
  plat::anim::animate({.duration = kRvDoorSlideSeconds}, [this] {
    clientButton->setCenter({clientCenterX(false), clientButton->center().y});
    if (clientTextView) clientTextView->setAlpha(0);
  });
  if (auto dashboard = delegate.lock()) dashboard->reloadClientButtons();
  dropDangerButton();
  client.reset();
}

void BHRVViewController::dropDangerButton() {
  if (dangerButton) dangerButton->removeFromSuperview();
  dangerButton.reset();
}

void BHRVViewController::updateDangerButton() {
  if (!client) return;
  auto scroll = topScrollView.lock();
  if (!scroll) return;
  const double end = scroll->contentSize().width - scroll->frame().size.width;
  const bool doorInView = scroll->contentOffset().x >= end - kDoorAreaWidth;
  if (doorInView || *client != BHClient::Olivia) {
    dropDangerButton();
    return;
  }
  if (dangerButton) return;
  const double s = uiFactors.widthScale;
  const plat::Size screen = view().bounds().size;
  dangerButton = std::make_shared<BHButton>(
      plat::Rect{{screen.width - kDangerSide * s, screen.height * 0.5}, {kDangerSide * s, kRvDoorDangerHeight * s}});
  dangerButton->baseWidth = kDangerSide * s;
  dangerButton->setButtonImage(plat::Image::namedOrPlaceholder("danger", {kDangerSide * s, kRvDoorDangerHeight * s}));
  dangerButton->setType(std::string(rawValue(BHButtonType::None)));
  dangerButton->imageSize = dangerButton->frame().size;
  dangerButton->setAccessibilityId("rv.danger");
  auto self = std::static_pointer_cast<BHRVViewController>(shared_from_this());
  dangerButton->addAction(this, "onDangerTap", plat::ControlEvent::TouchUpInside,
                          plat::weakly(self, [](BHRVViewController& rv, plat::Control&) { rv.returnToDoor(); }));
  view().addSubview(dangerButton);
}

void BHRVViewController::returnToDoor() { scrollToEnd(); }

void BHRVViewController::serveClient() {
  clientButton->setHighlighted(false);
  if (!client) return;
  const auto& sounds = openSounds();
  auto own = sounds.find(*client);
  BHSoundManager::shared().play(own != sounds.end() ? own->second : BHSound::DoorOpen);
  auto& manager = BHRVClientsManager::shared();
  const int64_t door = manager.serve(*client);
  performSegue(std::string(rawValue(BHSegue::ClientSegue)),
               std::map<int64_t, std::string>{{door, std::string(rawValue(*client))}});
  BHClientsManager::invalidate(manager.clientsTimer);
}

void BHRVViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  if (childDelegate.lock()) {
    screenShownOverRooms = true;
    pauseOrResumeGame();
  }
  const auto* entries = segueSender<std::map<int64_t, std::string>>(sender);
  auto screen = std::dynamic_pointer_cast<BHClientViewController>(segue.destination());
  if (!entries || entries->empty() || !screen) return;
  Queue served;
  for (const auto& [door, key] : *entries)
    if (auto each = fromRaw<BHClient>(key)) served["served"][door] = *each;
  if (served["served"].empty()) return;
  screen->setModalStyle(plat::ModalStyle::Custom);
  screen->transitioningDelegate = fadeTransitioningDelegate;
  screen->client = served["served"].begin()->second;
  screen->appearCompletion =
      plat::weakly(std::static_pointer_cast<BHRVViewController>(shared_from_this()), [served](BHRVViewController& rv) {
        if (rv.clientTextView) rv.clientTextView->setHidden(true);
        rv.clientButton->setHidden(true);
        rv.handleClientsQueue(served);
        rv.dropDangerButton();
      });
}
