#include "rooms_outer/BHLockerRoomViewController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHSegue.h"
#include "catalogue/Holiday.h"
#include "clients/BHLockerClientRules.h"
#include "clients/BHLockerClientsManager.h"
#include "minigames/BHChameleonManager.h"
#include "plants/BHAlienWeedManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHHighContainer.h"
#include "progression/BHShowComics.h"
#include "progression/BHSingleLevelAchievement.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace {

// Largest threshold first: the heap shows the picture of the largest one not above the amount.
constexpr std::array<std::pair<int64_t, const char*>, 5> kPileImages{{
    {200, "alien_weed_pile_5"},
    {120, "alien_weed_pile_4"},
    {50, "alien_weed_pile_3"},
    {10, "alien_weed_pile_2"},
    {0, "alien_weed_pile_1"},
}};

// Each light blinks between its two pictures once a second.
constexpr double kLightBlinkSeconds = 1.0;
constexpr double kReadyBlinkSeconds = 1.0;

void lockerRoomSetShown(plat::View* view, bool shown) {
  if (view) view->setHidden(!shown);
}

}  // namespace

std::optional<std::string> BHLockerRoomViewController::alienWeedPileImage(int64_t amount) {
  if (amount < 1) return std::nullopt;
  for (const auto& [atLeast, image] : kPileImages) {
    if (amount >= atLeast) return image;
  }
  return std::nullopt;
}

std::string BHLockerRoomViewController::posterImage(BHPortalState state) {
  return "poster_" + std::to_string(std::max<int>(static_cast<int>(state), 1));
}

std::shared_ptr<BHLockerRoomViewController> BHLockerRoomViewController::self() {
  return std::static_pointer_cast<BHLockerRoomViewController>(shared_from_this());
}

plat::Font BHLockerRoomViewController::doorTextFont(BHClient client, double size) {
  // The size handed in is already scaled to the screen.
  return alienPhraseFont(client, BHProfile::current()->items().contains(BHItem::Translator), size, 1.0);
}

BHPlantsLocationViewController::RoomClients BHLockerRoomViewController::clientsManager() const {
  return clientsOf(BHLockerClientsManager::shared());
}

void BHLockerRoomViewController::awakeFromBuild() {
  BHPlantsLocationViewController::awakeFromBuild();
  auto room = self();
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(room,
                         [](BHLockerRoomViewController& r, const int64_t& state) {
                           if (state == 0) r.updatePosterAndPortal();
                         }))
      .storeIn(cancellables);
  BHProfile::profileSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(
          room, [](BHLockerRoomViewController& r, const std::shared_ptr<BHProfile>&) { r.updatePosterAndPortal(); }))
      .storeIn(cancellables);
  BHLockerClientsManager::shared()
      .lockerClientsQueueSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(room,
                         [](BHLockerRoomViewController& r, const BHClientsQueueMessage& message) {
                           r.handleClientsQueue(roomQueueMessage(message));
                         }))
      .storeIn(cancellables);
}

void BHLockerRoomViewController::viewDidLoad() {
  BHPlantsLocationViewController::viewDidLoad();
  BHProfile::user()->achieve(BHSingleLevelAchievement::OpenLockerRoom);
  alienWeedHeap->setUserInteractionEnabled(true);
  panViews.insert(alienWeedHeap);
  registerTappableItems();

  for (const auto& label : {ballHighLabel, ballXPLabel, ballTimeLabel}) {
    label->setFont(label->font().withSize(std::round(uiFactors.widthScale * label->font().pointSize())));
  }
  BHChameleonManager::shared().playerLocation = BHRoom::Locker;
  updateRoomItems();
  updateCustomizes();
  updateValues();
  BHLockerClientsManager::shared().update(false);
  const bool christmas = Holiday::isActive(HolidayKind::christmas);
  for (const auto& light : decorViews) light->setHidden(!christmas);
  chameleonView->setupImages(false);
  chameleonView->startAnimation();
}

void BHLockerRoomViewController::viewWillAppear(bool animated) {
  BHPlantsLocationViewController::viewWillAppear(animated);
  updatePosterAndPortal();
  if (Holiday::isActive(HolidayKind::christmas)) showChristmasDecor();
}

void BHLockerRoomViewController::viewWillLayoutSubviews() {
  if (auto clients = clientsContainer.lock()) clients->layoutIfNeeded();
  BHPlantsLocationViewController::viewWillLayoutSubviews();
}

void BHLockerRoomViewController::viewDidAppear(bool animated) {
  BHPlantsLocationViewController::viewDidAppear(animated);
  if (!BHProfile::isUserShown()) {
    sendTutorialEvent(BHTutorialEvent::Kind::FriendVisitLockerRoom);
  } else if (auto& alienWeed = BHAlienWeedManager::shared(); alienWeed.shouldShowPortalComix) {
    alienWeed.shouldShowPortalComix = false;
    showComics({BHComicsName::Portal});
    sendTutorialEvent(BHTutorialEvent::Kind::AlienPlantGrown);
  } else {
    // The room is open to the player: the alien-weed lesson starts here while the room waits for its first plant.
    sendTutorialEvent(BHTutorialEvent::Kind::Room2Opened);
  }
  if (!childDelegate.lock()) return;
  if (auto dashboard = delegate.lock()) {
    dashboard->hideEdiblesStrip();
    dashboard->updateForRoom();
  }
}

void BHLockerRoomViewController::updatePosterAndPortal() {
  if (!isViewLoaded()) return;
  const BHPortalState state = BHProfile::current()->portalState();
  posterView->setImage(plat::Image::namedOrPlaceholder(posterImage(state), posterView->bounds().size));
  portalView->setHidden(state == BHPortalState::Closed);
  if (state == BHPortalState::Closed) return;
  portalView->stopAnimating();
  portalView->startAnimating();
}

void BHLockerRoomViewController::showChristmasDecor() {
  for (size_t i = 0; i < decorViews.size(); ++i) {
    const std::string still = "christmas_decor_" + std::to_string(i);
    const plat::Size size = decorViews[i]->bounds().size;
    decorViews[i]->setAnimationImages({plat::Image::namedOrPlaceholder(still + "_" + std::to_string(i), size),
                                       plat::Image::namedOrPlaceholder(still, size)});
    decorViews[i]->setAnimationDuration(kLightBlinkSeconds);
    decorViews[i]->startAnimating();
  }
}

// ---- room objects

void BHLockerRoomViewController::addTappable(const std::shared_ptr<plat::View>& view, TappableItem::Layer layer,
                                             std::function<void()> action) {
  // Pictures take no touches until they are told to.
  view->setUserInteractionEnabled(true);
  auto item = std::make_shared<TappableItem>();
  item->view = view;
  item->layer = layer;
  item->action = std::move(action);
  tappableItems[view.get()] = item;
}

void BHLockerRoomViewController::registerTappableItems() {
  using Layer = TappableItem::Layer;
  using Kind = BHTutorialEvent::Kind;
  std::weak_ptr<BHLockerRoomViewController> weak = self();
  auto whileAlive = [weak](void (BHLockerRoomViewController::*action)()) {
    return [weak, action] {
      if (auto room = weak.lock()) ((*room).*action)();
    };
  };
  auto tutorial = [](std::vector<Kind> events) {
    return [events] {
      for (Kind event : events) sendTutorialEvent(event);
    };
  };
  addTappable(ballView, Layer::front, [] {
    BHSoundManager::shared().play(BHSound::Pompoms);
    BHProfile::current()->getHighFromBall();
  });
  addTappable(doorTouchView, Layer::front, whileAlive(&BHLockerRoomViewController::tapDoor));
  addTappable(alienVaporizerView, Layer::back, tutorial({Kind::AlienVapeTap}));
  addTappable(dabRigView, Layer::back, tutorial({Kind::DabRigTap}));
  addTappable(chameleonView, Layer::front, whileAlive(&BHLockerRoomViewController::tapChameleon));
  addTappable(plasmagunImageView, Layer::back, tutorial({Kind::HintOnTapAlienGun}));
  addTappable(translatorView, Layer::back, tutorial({Kind::HintOnTapUniversalTranslator}));
  addTappable(alienSafeImageView, Layer::back, tutorial({Kind::HintOnTapAlienSafe}));
  addTappable(hoodooImageView, Layer::back, tutorial({Kind::HintOnTapSeveredHand}));
}

void BHLockerRoomViewController::tapDoor() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  BHSoundManager::shared().play(BHSound::DoorOpen);
  doorView->setHighlighted(true);
  BHProfile::current()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
}

void BHLockerRoomViewController::tapChameleon() {
  chameleonView->state = ChameleonState::idle;
  chameleonView->setupImages(false);
  chameleonView->startAnimation();
  if (auto plants = plantsViewController.lock()) plants->notifyVisibleCellsScrolled();
  BHSoundManager::shared().play(BHSound::Chameleon);
  BHProfile::current()->getHighFromChameleon();
}

void BHLockerRoomViewController::updateRoomItems() {
  if (!isViewLoaded()) return;
  const auto& items = BHProfile::current()->items();
  const std::array<std::pair<plat::View*, BHItem>, 8> owned{{
      {translatorView.get(), BHItem::Translator},
      {dabRigView.get(), BHItem::DabRig},
      {alienVaporizerView.get(), BHItem::AlienVaporizer},
      {plasmagunImageView.get(), BHItem::Plasmagun},
      {alienSafeImageView.get(), BHItem::AlienSafe},
      {alienWeedCapsuleImageView.get(), BHItem::AlienSafe},
      {ballView.get(), BHItem::Ball},
      {hoodooImageView.get(), BHItem::Hoodoo},
  }};
  for (const auto& [view, item] : owned) lockerRoomSetShown(view, items.contains(item));
  updateBall();
  updateChameleon();
}

void BHLockerRoomViewController::updateBall() {
  auto shown = BHProfile::current();
  const plat::Date usedAt = shown->highContainer->ballGetHighDate;
  const bool ready = shown->items().contains(BHItem::Ball) && usedAt + kBallCooldown <= plat::now();
  ballBorderView->layer().removeAllAnimations();
  lockerRoomSetShown(ballBorderView.get(), ready);
  lockerRoomSetShown(ballHighLabel.get(), ready);
  lockerRoomSetShown(ballXPLabel.get(), ready);
  ballView->setUserInteractionEnabled(ready);
  lockerRoomSetShown(ballTimeView.get(), !ready && !ballView->isHidden());
  if (ready) {
    ballBorderView->setAlpha(0);
    plat::anim::animate({.duration = kReadyBlinkSeconds,
                         .curve = plat::Curve::EaseInOut,
                         .repeat = true,
                         .autoreverse = true,
                         .allowUserInteraction = true},
                        [&] { ballBorderView->setAlpha(1); });
    return;
  }
  ballTimeLabel->setText(cooldownText(usedAt, kBallCooldown));
}

void BHLockerRoomViewController::updateChameleon() {
  auto& manager = BHChameleonManager::shared();
  const bool here =
      BHProfile::current()->items().contains(BHItem::Chameleon) && manager.location == manager.playerLocation;
  chameleonView->setHidden(!here);
  const bool ready = manager.isReady();
  chameleonView->state = ready ? ChameleonState::ready : ChameleonState::idle;
  chameleonView->setupImages(ready);
  chameleonView->startAnimation();
  lockerRoomSetShown(chameleonView->highLabel.lock().get(), ready);
  lockerRoomSetShown(chameleonView->xpLabel.lock().get(), ready);
  lockerRoomSetShown(chameleonView->timeView.lock().get(), !ready);
  if (auto time = chameleonView->timeLable.lock()) time->setText(manager.remainingTimeText());
  chameleonView->setUserInteractionEnabled(ready);
}

void BHLockerRoomViewController::updateCustomizes() {
  if (!isViewLoaded()) return;
  const BHCustomize paint = BHProfile::current()->currentCustomize(BHCustomizeCType::paint);
  const auto scene = sceneImageName(paint);
  const std::string base = scene ? std::string(*scene) : "room2";
  for (size_t i = 0; i < roomViews.size(); ++i) {
    roomViews[i]->setImage(
        plat::Image::namedOrPlaceholder(base + "_" + std::to_string(i), roomViews[i]->bounds().size));
  }
  updateRoomItems();
}

void BHLockerRoomViewController::updateValues() {
  if (!isViewLoaded()) return;
  const auto pile = alienWeedPileImage(BHProfile::current()->freeAlienWeed());
  alienWeedHeap->setHidden(!pile);
  if (pile) alienWeedHeap->setImage(plat::Image::namedOrPlaceholder(*pile, alienWeedHeap->bounds().size));
  updateGainLabels();
}

void BHLockerRoomViewController::updateGainLabels() {
  ballHighLabel->setText(BHProfile::highOnClientItemText(kBallHigh));
  ballXPLabel->setText(BHProfile::vipHighOnClientItemText(kBallHigh));
  if (auto high = chameleonView->highLabel.lock()) high->setText(BHProfile::highOnClientItemText(kChameleonHigh));
  if (auto xp = chameleonView->xpLabel.lock()) xp->setText(BHProfile::vipHighOnClientItemText(kChameleonHigh));
}

void BHLockerRoomViewController::openClient(BHClient client) {
  BHSoundManager::shared().play(clientOpenSound(client, BHProfile::user()->currentRoom()));
  BHLockerClientsManager& manager = BHLockerClientsManager::shared();
  const int64_t door = manager.serve(client);
  performSegue(std::string(rawValue(BHSegue::ClientSegue)),
               std::map<int64_t, std::string>{{door, std::string(rawValue(client))}});
  BHClientsManager::invalidate(manager.clientsTimer);
}
