#include "rooms_home/BHBasementViewController.h"

#include <cmath>
#include <limits>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "clients/BHBasementClientsManager.h"
#include "clients/BHClientItemViewController.h"
#include "clients/BHClientPhrases.h"
#include "common/Helpers.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHHashiendaManager.h"
#include "hud/BHDashboardViewController.h"
#include "plants/BHBasementWeedViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Text.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHHighContainer.h"
#include "progression/BHSingleLevelAchievement.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHOutlineLabel.h"

namespace {

constexpr double kBasementSlideSeconds = 0.5;
constexpr double kDissedShowSeconds = 1.0;
constexpr double kBasementBubbleMargin = 30;
// The figure stands a little below the window's middle.
constexpr double kFigureDrop = 5;
// Where the dissed text stands: from the window area's right edge, and below its middle.
constexpr double kDissedRightInset = 31;

}  // namespace

std::shared_ptr<BHBasementViewController> BHBasementViewController::self() {
  return std::static_pointer_cast<BHBasementViewController>(shared_from_this());
}

BHPlantsLocationViewController::RoomClients BHBasementViewController::clientsManager() const {
  return clientsOf(BHBasementClientsManager::shared());
}

std::shared_ptr<BHDeviceView> BHBasementViewController::deviceView(DeviceType type) const {
  for (const auto& view : deviceViews)
    if (view->tag() == rawValue(type)) return view;
  return nullptr;
}

std::map<int64_t, std::shared_ptr<BHRoomClientView>> BHBasementViewController::roomClientViews() {
  if (!basementClientView) return {};
  return {{0, basementClientView}};
}

// ---- set-up and life cycle ------------------------------------------------------------------------------------

void BHBasementViewController::awakeFromBuild() {
  BHPlantsLocationViewController::awakeFromBuild();
  auto room = self();
  BHTutorialManager::shared()
      .showBubbleEvents.publisher()
      .receiveOnMain()
      .sink(plat::weakly(room,
                         [](BHBasementViewController& r, const std::shared_ptr<const BHTutorialBubbleText>& text) {
                           if (text) r.removeBundleHands();
                         }))
      .storeIn(cancellables);
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(room,
                         [](BHBasementViewController& r, const int64_t& state) {
                           if (state != 0) return;
                           r.updateDevices();
                           r.updateRoomItems();
                           for (const auto& view : r.deviceViews) {
                             auto progress = view->deviceProgressView.lock();
                             if (!progress) continue;
                             if (progress->imageView) progress->imageView->setTransform({});
                             progress->layoutSubviews();
                           }
                         }))
      .storeIn(cancellables);
  BHProfile::profileSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(
          room, [](BHBasementViewController& r, const std::shared_ptr<BHProfile>&) { r.updateHashiendaLabels(); }))
      .storeIn(cancellables);
  BHEdiblesManager::shared()
      .devicesUpdatedSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(room, [](BHBasementViewController& r, const bool&) { r.updateDevices(); }))
      .storeIn(cancellables);
  BHBasementClientsManager::shared()
      .basementClientsQueueSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(room,
                         [](BHBasementViewController& r, const BHClientsQueueMessage& message) {
                           r.handleClientsQueue(roomQueueMessage(message));
                         }))
      .storeIn(cancellables);
}

void BHBasementViewController::addTappable(const std::shared_ptr<plat::View>& view, TappableItem::Layer layer,
                                           std::function<void(BHBasementViewController&)> action) {
  auto tappable = std::make_shared<TappableItem>();
  tappable->action = plat::weakly(self(), std::move(action));
  tappable->layer = layer;
  tappable->view = view;
  tappableItems[view.get()] = tappable;
}

void BHBasementViewController::registerDeviceTaps() {
  for (const auto& view : deviceViews) {
    std::weak_ptr<BHDeviceView> weakView = view;
    addTappable(view, TappableItem::Layer::front, [weakView](BHBasementViewController& room) {
      if (auto tapped = weakView.lock()) room.deviceAction(*tapped);
    });
  }
}

void BHBasementViewController::viewDidLoad() {
  BHPlantsLocationViewController::viewDidLoad();
  BHProfile::user()->achieve(BHSingleLevelAchievement::OpenHashienda);
  BHBasementClientsManager::shared().clearQueue();
  addTappable(backView, TappableItem::Layer::middle, [](BHBasementViewController& room) { room.exitDoorTapped(); });
  addTappable(hashiendaView, TappableItem::Layer::back, [](BHBasementViewController& room) { room.hashiendaTapped(); });
  registerDeviceTaps();
  if (recipePicker)
    recipePicker->onShortIngredient = plat::weakly(self(), [](BHBasementViewController& room, BHIngredient ingredient) {
      room.showNoIngredientAlert(ingredient);
    });
  // A device's own button takes the touches on it before the room's tap recogniser sees them.
  for (const auto& view : deviceViews) {
    std::weak_ptr<BHDeviceView> weakView = view;
    view->button->addAction(this, "deviceAction", plat::ControlEvent::TouchUpInside,
                            plat::weakly(self(), [weakView](BHBasementViewController& room, plat::Control&) {
                              if (auto tapped = weakView.lock()) room.deviceAction(*tapped);
                            }));
  }
  swipeViews.clear();
  std::weak_ptr<BHDeviceSwipableViewDelegate> swipes = std::static_pointer_cast<BHDeviceSwipableViewDelegate>(self());
  for (const auto& slider : {bucketSlider, hashSlider})
    if (slider) slider->delegate = swipes;
  updateHashiendaLabels();
}

void BHBasementViewController::viewDidLayoutSubviews() {
  BHPlantsLocationViewController::viewDidLayoutSubviews();
  if (wasUpdatedIceMaker) return;
  wasUpdatedIceMaker = true;
  auto view = deviceView(DeviceType::icemaker);
  auto device = BHProfile::current()->deviceOfType(DeviceType::icemaker);
  if (view && device && device->state == DeviceState::action && !view->animationImageView)
    view->showDetailAnimation("ice_maker_anim_", 0.3);
}

void BHBasementViewController::showEdiblesStripForProfile() {
  // A friend's products are not the player's to sell: the strip shows only at home.
  if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock())) {
    if (dashboard->ediblesScrollView) dashboard->ediblesScrollView->setHidden(!BHProfile::isUserShown());
    dashboard->updateForRoom();
  }
}

void BHBasementViewController::viewWillAppear(bool animated) {
  BHPlantsLocationViewController::viewWillAppear(animated);
  showEdiblesStripForProfile();
  BHSoundManager::shared().resumeLoopedEffects();
}

void BHBasementViewController::viewDidAppear(bool animated) {
  BHPlantsLocationViewController::viewDidAppear(animated);
  BHBasementClientsManager::shared().update(false, false);
  if (auto washer = deviceView(DeviceType::bubblehash)) washer->removeRotationViews();
  updateDevices();
}

void BHBasementViewController::viewDidDisappear(bool animated) {
  BHPlantsLocationViewController::viewDidDisappear(animated);
  showEdiblesStripForProfile();
  BHSoundManager::shared().pauseLoopedEffects();
  // A tip of the room goes with it; a lesson's bubble stays.
  BHTutorialManager::shared().closeTip();
  removeBundleHands();
  BHClientsManager::invalidate(BHBasementClientsManager::shared().clientsTimer);
  if (windowImage) windowImage->close();
}

void BHBasementViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  BHPlantsLocationViewController::prepareForSegue(segue, sender);
  const std::string& id = segue.identifier();
  if (id == rawValue(BHSegue::PlantsSegue)) return;
  if (id == rawValue(BHSegue::ItemSegue)) {
    if (!item) return;
    if (auto card = std::dynamic_pointer_cast<BHClientItemViewController>(segue.destination()))
      card->item = BHItemOffer{*item, BHLevel::Shop, 1000};
  }
  segue.destination()->setModalStyle(plat::ModalStyle::Custom);
  segue.destination()->transitioningDelegate = fadeTransitioningDelegate;
}

// ---- exit door, hashienda, neon lamps -------------------------------------------------------------------------

void BHBasementViewController::exitDoorTapped() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  exitDoorImageView->setImage(plat::Image::namedOrPlaceholder("basement_door_2", exitDoorImageView->bounds().size));
  BHSoundManager::shared().play(BHSound::DoorOpen);
  BHProfile::current()->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
}

void BHBasementViewController::hashiendaTapped() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  auto shown = BHProfile::current();
  // The shown profile's vinyl counter and the player's own experience, with the record's floating labels.
  shown->addValues({.xp = kHashiendaXp});
  if (auto plants = plantsViewController.lock()) plants->notifyVisibleCellsScrolled();
  const bool changed = hashiendaView->state != HashiendaHighItemState::harvest;
  hashiendaView->state = HashiendaHighItemState::harvest;
  hashiendaView->stopAnimation();
  if (changed) hashiendaView->updateState();
}

void BHBasementViewController::updateHashiendaLabels() {
  if (!hashiendaView) return;
  hashiendaView->highLabel->setText(BHProfile::highOnClientItemText(25));
  hashiendaView->xpLabel->setText(BHProfile::vipHighOnClientItemText(25));
}

void BHBasementViewController::updateRoomItems() {
  if (!hashiendaView) return;
  auto shown = BHProfile::current();
  const plat::Date last = shown->highContainer->hashiendaGetHighDate;
  const bool ready = last.sinceEpoch + kHashiendaRecharge <= plat::now().sinceEpoch;
  if (hashiendaView->state == HashiendaHighItemState::harvest) return;
  const bool owned = shown->items().contains(BHItem::Hashienda);
  hashiendaView->setHidden(!owned);
  hashiendaView->setUserInteractionEnabled(owned);
  const auto state = ready ? HashiendaHighItemState::ready : HashiendaHighItemState::inprogress;
  if (ready) hashiendaView->stopAnimation();
  const bool changed = hashiendaView->state != state;
  hashiendaView->state = state;
  if (changed) hashiendaView->updateState();
  hashiendaView->highLabel->setHidden(!ready);
  hashiendaView->xpLabel->setHidden(!ready);
  hashiendaView->timeView->setHidden(ready);
  hashiendaView->timeLabel->setText(BHHashiendaManager::shared().remainingTimeText());
  hashiendaView->setUserInteractionEnabled(ready);
  updateHashiendaLabels();
}

void BHBasementViewController::emptyLampTapped() {
  if (!BHProfile::isUserShown()) return;
  item = BHItem::NeonLamp;
  BHSoundManager::shared().play(BHSound::Magic4);
  performSegue(rawValue(BHSegue::ItemSegue), std::any(self()));
}

// ---- the client at the window ---------------------------------------------------------------------------------

void BHBasementViewController::handleClientsQueue(const BHRoomQueueMessage& message) {
  for (const auto& [name, entries] : message) {
    if (name == "remove") {
      for (const auto& [door, client] : entries) showDissedText(client);
      if (windowImage) windowImage->close();
    } else if (name == "served") {
      if (entries.empty() || !basementClientView) continue;
      basementClientView->removeFromSuperview();
      panViews.erase(basementClientView->clientButton);
      basementClientView.reset();
      if (auto dashboard = delegate.lock()) dashboard->reloadClientButtons();
      if (windowImage) windowImage->close();
    } else if (name == "update") {
      for (int64_t door = 0; door < BHBasementClientsManager::positionsCount; ++door) {
        const auto waiting = entries.find(door);
        const std::optional<BHClient> client =
            waiting == entries.end() ? std::nullopt : std::optional<BHClient>(waiting->second);
        if (basementClientView && (!client || *client != basementClientView->client)) clientLeaves();
        if (basementClientView || !client) continue;
        if (const auto serve = message.find("serve"); serve != message.end()) {
          // A client being opened has no figure to come back to.
          if (auto served = serve->second.find(door); served != serve->second.end() && served->second == *client)
            continue;
        }
        clientArrives(*client);
      }
    }
  }
}

void BHBasementViewController::clientLeaves() {
  auto figure = basementClientView;
  basementClientView.reset();
  panViews.erase(figure->clientButton);
  figure->setUserInteractionEnabled(false);
  double width = 0;
  if (auto container = clientsContainer.lock()) width = container->bounds().size.width;
  plat::anim::animate(
      {.duration = kBasementSlideSeconds},
      [&] {
        figure->setAlpha(0);
        plat::Rect frame = figure->frame();
        frame.origin.x = width;
        figure->setFrame(frame);
      },
      // The slide belongs to the figure's own layer: it holds the figure weakly.
      plat::weakly(figure, [](auto& gone, bool) { gone.removeFromSuperview(); }));
  if (auto dashboard = delegate.lock()) dashboard->reloadClientButtons();
}

void BHBasementViewController::clientArrives(BHClient client) {
  if (auto sound = basementArrivalSound(client)) BHSoundManager::shared().play(*sound);
  std::weak_ptr<BHBasementViewController> weak = self();
  auto figure = std::make_shared<BHBasementClientView>(client, [weak](BHBasementClientView& tapped) {
    auto room = weak.lock();
    // A figure on its way out no longer answers.
    if (room && tapped.userInteractionEnabled()) room->openClient(tapped.client);
  });
  basementClientView = figure;
  addClientFigure(*figure, figure->clientButton);
  auto container = clientsContainer.lock();
  const double width = container ? container->bounds().size.width : 0;
  const double side = std::ceil(BasementClientSize * uiFactors.widthScale);
  const double areaHeight = windowCommonView ? windowCommonView->bounds().size.height : side;
  figure->setFrame({{0, (areaHeight - side) / 2 + kFigureDrop}, {side, side}});
  figure->layoutClientButton();
  plat::Rect frame = figure->frame();
  frame.origin.x = width;
  figure->setFrame(frame);
  figure->setClipsToBounds(false);
  figure->setAlpha(0);
  if (windowImage) windowImage->open();
  std::weak_ptr<BHBasementClientView> weakFigure = figure;
  plat::anim::animate(
      {.duration = kBasementSlideSeconds},
      [&] {
        plat::Rect inside = figure->frame();
        inside.origin.x = width - inside.size.width;
        figure->setFrame(inside);
        figure->setAlpha(1);
      },
      [weak, weakFigure](bool) {
        auto room = weak.lock();
        auto arrived = weakFigure.lock();
        if (room && arrived) room->showWindowPhrase(*arrived);
      });
  if (container) container->addSubview(figure);
  if (auto dashboard = delegate.lock()) {
    dashboard->pulseScrollButton();
    dashboard->reloadClientButtons();
  }
}

void BHBasementViewController::showWindowPhrase(BHBasementClientView& figure) {
  const auto user = BHProfile::user();
  const std::string phrase = BHClientPhrases::phrase(figure.client, BHClientPhrases::PhraseType::BasementWindow,
                                                     user->clientRespect(figure.client), user->level(), user->items(),
                                                     user->topOwnedCustomizes(), 0, 0, true)
                                 .value_or("");
  if (phrase.empty()) return;
  auto bubble = BHDoorTextView::loadFromNib<BHDoorTextView>(phrase);
  if (!bubble) return;
  bubble->customOffset = plat::EdgeInsets{5, 5, 9, 19};
  bubble->font = roomTextFont(std::ceil(BasementDoorViewFontSize * uiFactors.widthScale));
  double width = 0;
  if (auto container = clientsContainer.lock()) width = container->bounds().size.width;
  bubble->maxWidth = std::ceil(width - figure.frame().size.width - kBasementBubbleMargin);
  bubble->updateText();
  if (figure.doorTextView) figure.doorTextView->removeFromSuperview();
  figure.doorTextView = bubble;
  const plat::Size size = bubble->bounds().size;
  const plat::Point place{figure.clientButton->frame().minX() - size.width, 5};
  bubble->setFrame({place, size});
  bubble->setTransform(plat::AffineTransform::scale(0.001, 0.001));
  figure.addSubview(bubble);
  plat::anim::animateSpring({.duration = kBasementSlideSeconds, .delay = 0}, 0.5, 0.5,
                            [&] { bubble->setTransform({}); });
}

void BHBasementViewController::showDissedText(BHClient client) {
  if (!windowCommonView) return;
  auto label = std::make_shared<BHOutlineLabel>();
  const std::string text =
      fillingPlaceholders(plat::Localizer::shared().text("you_dissed_format", "config", ""), {doorName(client)});
  const plat::Font face = font(BHFont::DinProBlack, std::ceil(BasementDissedFontSize * uiFactors.widthScale));
  constexpr double kUnlimited = std::numeric_limits<double>::max();
  const plat::Rect box = plat::boundingRect(plat::AttributedString(text, {.font = face}), {kUnlimited, kUnlimited});
  label->setText(text);
  label->setFont(face);
  label->setNumberOfLines(0);
  label->setAlignment(plat::TextAlignment::Center);
  label->setTextColor(plat::Color::white());
  const plat::Size size{std::ceil(box.size.width + 5), std::ceil(box.size.height + 5)};
  const plat::Size area = windowCommonView->bounds().size;
  label->setFrame({{area.width - kDissedRightInset - size.width, area.height / 2 + 5 - size.height / 2}, size});
  label->setAccessibilityId("basement.dissed");
  label->setAlpha(0);
  windowCommonView->addSubview(label);
  std::weak_ptr<BHOutlineLabel> weakLabel = label;
  plat::anim::animate(
      {.duration = kBasementSlideSeconds}, [&] { label->setAlpha(1); },
      [weakLabel](bool) {
        auto shown = weakLabel.lock();
        if (!shown) return;
        plat::anim::animate(
            {.duration = kBasementSlideSeconds, .delay = kDissedShowSeconds}, [shown] { shown->setAlpha(0); },
            plat::weakly(shown, [](BHOutlineLabel& faded, bool) { faded.removeFromSuperview(); }));
      });
}

void BHBasementViewController::openClient(BHClient client) {
  BHSoundManager::shared().play(clientOpenSound(client, BHProfile::user()->currentRoom()));
  auto& manager = BHBasementClientsManager::shared();
  const int64_t door = manager.serve(client);
  performSegue(rawValue(BHSegue::ClientSegue), std::map<int64_t, std::string>{{door, std::string(rawValue(client))}});
  if (windowImage) windowImage->close();
  BHClientsManager::invalidate(manager.clientsTimer);
}
