// The plant room's client strip: the figures of the clients waiting at the room's doors, stacked down the right
// edge of the clients container, how they follow the queue messages of the room's clients manager, and what a
// tap on one does.
#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "clients/BHClientPhrases.h"
#include "common/Helpers.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Text.h"
#include "platform/view/DragHandover.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHClientProfileRules.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "rooms_home/BHPlantsLocationViewController.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHOutlineLabel.h"

namespace {

constexpr double kPlantsLocationClientsSlideSeconds = 0.5;
// Room around a dissed text's measured box, on each side.
constexpr double kDissedPadding = 5;
// Room the door bubble leaves beside the figure.
constexpr double kPlantsLocationClientsBubbleMargin = 30;
// A door phrase takes at most this share of the strip's width, and its letters shrink down to this size to stay
// within its door's place: phrases piled over one another and spread over the plants and the fridge.
constexpr double kPhraseWidthShare = 0.5;
constexpr double kSmallestPhraseFontSize = 10;
constexpr double kBubbleSpringDamping = 0.5;
constexpr double kBubbleSpringVelocity = 0.5;
constexpr double kBubbleStartScale = 0.001;

// Whether the lesson's hand on this figure lies in that part of it: the door phrase leaves it in sight.
bool handIn(const BHHand& hand, const plat::View& figure, const plat::Rect& part) {
  return hand.isShown() && hand.superview() == &figure && hand.restingFrame().intersects(part);
}

}  // namespace

double BHPlantsLocationViewController::StripGeometry::y(int64_t door) const {
  return std::floor(top + (side + gap) * static_cast<double>(door));
}

BHPlantsLocationViewController::StripGeometry BHPlantsLocationViewController::stripGeometry() const {
  StripGeometry g;
  const double scale = uiFactors.widthScale;
  g.side = std::ceil(clientSize * scale);
  g.gap = std::ceil(scale * 10);
  g.doors = clientsManager().manager ? clientsManager().positionsCount : 1;
  if (auto container = clientsContainer.lock()) {
    g.width = container->bounds().size.width;
    g.height = container->bounds().size.height;
  }
  const auto n = static_cast<double>(g.doors);
  g.top = (g.height - g.side * n - g.gap * (n - 1)) / 2;
  return g;
}

void BHPlantsLocationViewController::placeBubble(BHRoomClientView& figure) const {
  if (!figure.doorTextView) return;
  auto& bubble = *figure.doorTextView;
  const StripGeometry g = stripGeometry();
  const plat::Size size = bubble.bounds().size;
  const double x = figure.clientButton->frame().minX() + g.gap - size.width / 2;
  // Within its door's place, from the figure's top to the next door's: under the dashboard's counters or hint hand,
  // it moves down, at most to the bottom of that place.
  const double lowest = std::max(0.0, g.side + g.gap - size.height);
  double y = std::min(2 * g.gap, lowest);
  bubble.setCenter({x, y + size.height / 2});
  for (y += g.gap;
       y <= lowest && (dashboardCovers(figure, bubble.frame()) || handIn(*clientHand, figure, bubble.frame()));
       y += g.gap)
    bubble.setCenter({x, y + size.height / 2});
}

void BHPlantsLocationViewController::viewDidLayoutSubviews() {
  BHLocationBaseViewController::viewDidLayoutSubviews();
  matchPlantsTravel();
  if (view().isOnScreen()) buildWaitingFigures();
  if (!clientsManager().manager || clientViews.empty()) return;
  const StripGeometry g = stripGeometry();
  for (const auto& [door, figure] : clientViews) {
    figure->setFrame({{0, g.y(door)}, {g.side, g.side}});
    plat::Rect frame = figure->frame();
    frame.origin.x = g.width - frame.size.width;
    figure->setFrame(frame);
    placeBubble(*figure);
  }
}

void BHPlantsLocationViewController::handleClientsQueue(const BHRoomQueueMessage& message) {
  for (const auto& [name, entries] : message) {
    if (name == "remove") {
      for (const auto& [door, client] : entries) showDissedText(door, client);
    } else if (name == "served") {
      for (const auto& [door, client] : entries) removeServed(door);
    } else if (name == "update" && clientsManager().manager) {
      const auto serve = message.find("serve");
      for (int64_t door = 0; door < stripGeometry().doors; ++door) {
        const auto waiting = entries.find(door);
        if (auto standing = doorClients_.find(door); standing != doorClients_.end()) {
          if (waiting != entries.end() && waiting->second == standing->second.client) continue;
          sendAway(door);
        }
        if (waiting == entries.end()) continue;
        if (serve != message.end()) {
          // A client being served has no figure to come back to.
          if (auto served = serve->second.find(door);
              served != serve->second.end() && served->second == waiting->second)
            continue;
        }
        arrive(door, waiting->second);
      }
    }
  }
}

void BHPlantsLocationViewController::showDissedText(int64_t door, BHClient client) {
  // A text that only shows: none is made while no frame is drawn.
  if (!view().isOnScreen()) return;
  auto dashboard = delegate.lock();
  if (!dashboard) return;
  const StripGeometry g = stripGeometry();
  auto label = std::make_shared<BHOutlineLabel>();
  const std::string text =
      fillingPlaceholders(plat::Localizer::shared().text("you_dissed_format", "config", ""), {doorName(client)});
  const plat::Font& font = ::font(BHFont::DinProBlack, std::ceil(uiFactors.widthScale * dissedFontSize));
  label->setText(text);
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setAlignment(plat::TextAlignment::Center);
  label->setTextColor(plat::Color::white());
  constexpr double kUnlimited = std::numeric_limits<double>::max();
  const plat::Rect box = plat::boundingRect(plat::AttributedString(text, {.font = font}), {kUnlimited, kUnlimited});
  label->setFrame(
      {{0, 0}, {std::ceil(box.size.width + 2 * kDissedPadding), std::ceil(box.size.height + 2 * kDissedPadding)}});
  label->setAccessibilityId("room.dissed");
  double containerY = 0;
  if (auto container = clientsContainer.lock()) containerY = container->frame().minY();
  dashboard->addSideView(label, g.gap, containerY + g.y(door) + g.side / 2);
}

void BHPlantsLocationViewController::buildWaitingFigures() {
  // Every figure stands for a client at its door: as many of both means none waits.
  if (doorClients_.size() == clientViews.size()) return;
  for (const auto& [door, standing] : doorClients_)
    if (!clientViews.contains(door)) makeFigure(door, standing.client, false);
  if (auto dashboard = delegate.lock()) dashboard->reloadClientButtons();
}

std::shared_ptr<BHRoomClientView> BHPlantsLocationViewController::makeFigure(int64_t door, BHClient client,
                                                                             bool slideIn) {
  std::weak_ptr<BHPlantsLocationViewController> weak = self();
  auto figure = std::make_shared<BHRoomClientView>(client, [weak](BHRoomClientView& tapped) {
    if (auto room = weak.lock()) room->figureTapped(tapped);
  });
  clientViews[door] = figure;
  addClientFigure(*figure, figure->clientButton);

  const StripGeometry g = stripGeometry();
  figure->setFrame({{0, g.y(door)}, {g.side, g.side}});
  plat::Rect frame = figure->frame();
  frame.origin.x = slideIn ? g.width : g.width - frame.size.width;
  figure->setFrame(frame);
  figure->setClipsToBounds(false);
  if (slideIn) figure->setAlpha(0);
  if (auto container = clientsContainer.lock()) container->addSubview(figure);
  return figure;
}

void BHPlantsLocationViewController::removeServed(int64_t door) {
  if (auto standing = doorClients_.find(door); standing != doorClients_.end()) {
    *standing->second.served = true;
    doorClients_.erase(standing);
  }
  auto found = clientViews.find(door);
  if (found == clientViews.end()) return;
  auto figure = found->second;
  figure->removeFromSuperview();
  clientViews.erase(found);
  panViews.erase(figure->clientButton);
  if (auto dashboard = delegate.lock()) dashboard->reloadClientButtons();
}

void BHPlantsLocationViewController::sendAway(int64_t door) {
  doorClients_.erase(door);
  auto found = clientViews.find(door);
  if (found == clientViews.end()) return;  // it never had a figure
  auto figure = found->second;
  clientViews.erase(found);
  panViews.erase(figure->clientButton);
  figure->setUserInteractionEnabled(false);
  const double width = stripGeometry().width;
  plat::anim::animate(
      {.duration = kPlantsLocationClientsSlideSeconds},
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

void BHPlantsLocationViewController::arrive(int64_t door, BHClient client) {
  sendTutorialEvent(BHTutorialEvent::doorVisible(
      scrollState().nearEnd, static_cast<int64_t>(BHProfile::user()->clientsContainer->weedClients.size())));
  BHSoundManager::shared().play(arrivalSound(client));
  sendTutorialEvent(BHTutorialEvent::Kind::ClientCame);

  auto served = std::make_shared<bool>(false);
  doorClients_[door] = {client, served};
  std::weak_ptr<BHPlantsLocationViewController> weak = self();
  if (!view().isOnScreen()) {
    // No figure while nobody sees one; yet the client speaks when its figure would have slid in (unless served
    // before): the pick draws from the game's random numbers, which the rules draw from too. A figure built for it
    // since, when the view appeared, shows the phrase.
    plat::dispatch::mainAfter(kPlantsLocationClientsSlideSeconds, [weak, door, client, served] {
      auto room = weak.lock();
      if (!room || *served) return;
      const auto standing = room->doorClients_.find(door);
      const auto figure = room->clientViews.find(door);
      if (standing != room->doorClients_.end() && standing->second.served == served &&
          figure != room->clientViews.end()) {
        room->showDoorPhrase(*figure->second);
      } else {
        (void)room->doorPhrase(client);
      }
    });
    return;
  }
  auto figure = makeFigure(door, client, true);
  const StripGeometry g = stripGeometry();
  std::weak_ptr<BHRoomClientView> weakFigure = figure;
  plat::anim::animate(
      {.duration = kPlantsLocationClientsSlideSeconds},
      [&] {
        plat::Rect inside = figure->frame();
        inside.origin.x = g.width - inside.size.width;
        figure->setFrame(inside);
        figure->setAlpha(1);
      },
      [weak, weakFigure](bool) {
        auto room = weak.lock();
        auto arrived = weakFigure.lock();
        if (room && arrived) room->showDoorPhrase(*arrived);
      });

  if (auto dashboard = delegate.lock()) {
    dashboard->pulseScrollButton();
    dashboard->reloadClientButtons();
  }
}

void BHPlantsLocationViewController::showDoorPhrase(BHRoomClientView& figure) {
  const BHClient client = figure.client;
  // The phrase is picked even when nobody sees it: the pick draws from the game's random numbers, which the game's
  // rules draw from too. The bubble and the hand only show: none is made while no frame is drawn (a headless run
  // without a picture).
  const std::string phrase = doorPhrase(client);
  if (!view().isOnScreen()) return;
  const auto user = BHProfile::user();
  const auto& tutorial = BHTutorialManager::shared();
  const bool handWanted = user->level() == BHLevel::Tutorial ||
                          tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, BHTutorialText::RollAJoint,
                                                    BHTutorialText::LowRespectLowWeed) ||
                          (tutorial.isActiveTaskStep(BHTutorialTaskType::BuyFridge, std::nullopt, std::nullopt) &&
                           client == BHClient::Ryan);
  const StripGeometry g = stripGeometry();
  if (handWanted) {
    clientHand->show(figure);
    // Above the top door the dashboard's counters would hide it, or the screen's top edge cut it (the top door
    // stands less than a hand below it on a phone): it comes down onto the figure as far as it must.
    const auto hidden = [&] {
      const plat::Rect hand = clientHand->restingFrame();
      return dashboardCovers(figure, hand) || figure.convert(hand, nullptr).minY() < 0;
    };
    for (double down = g.gap; down <= figure.bounds().size.height && hidden(); down += g.gap)
      clientHand->show(figure, 0, down);
  }

  if (phrase.empty()) return;
  auto bubble = BHDoorTextView::loadFromNib<BHDoorTextView>(phrase);
  if (!bubble) return;
  if (figure.doorTextView) figure.doorTextView->removeFromSuperview();
  figure.doorTextView = bubble;
  // The largest letters at which it fits its door's place clear of the dashboard's counters and hint hand, narrower
  // where that helps (down to half its width); the smallest and narrowest when nothing fits.
  const plat::EdgeInsets margins = bubble->textInsets();
  const double widest = std::floor(std::min(g.width - figure.frame().size.width - kPlantsLocationClientsBubbleMargin,
                                            g.width * kPhraseWidthShare - margins.left - margins.right));
  const auto fits = [&] {
    return bubble->bounds().size.height <= g.side + g.gap && !dashboardCovers(figure, bubble->frame()) &&
           !handIn(*clientHand, figure, bubble->frame());
  };
  for (double size = std::ceil(doorFontSize * uiFactors.widthScale);; --size) {
    bubble->font = doorTextFont(client, size);
    for (double width = widest; width >= widest / 2; width -= g.gap) {
      bubble->maxWidth = width;
      bubble->updateText();
      placeBubble(figure);
      if (fits()) break;
    }
    if (fits() || size <= kSmallestPhraseFontSize) break;
  }
  // The bubble only talks: where it overlaps the figure, the figure takes the tap.
  bubble->setUserInteractionEnabled(false);
  bubble->setTransform(plat::AffineTransform::scale(kBubbleStartScale, kBubbleStartScale));
  placeBubble(figure);
  figure.addSubview(bubble);
  std::weak_ptr<BHPlantsLocationViewController> weak = self();
  plat::anim::animateSpring(
      {.duration = kPlantsLocationClientsSlideSeconds, .delay = 0}, kBubbleSpringDamping, kBubbleSpringVelocity,
      [&] {
        bubble->setTransform({});
        placeBubble(figure);
      },
      // While a lesson talks, the arrow it may show on the dashboard keeps clear of the words.
      [weak](bool) {
        auto room = weak.lock();
        auto dashboard = room ? room->delegate.lock() : nullptr;
        if (dashboard && BHTutorialManager::shared().bubbleShown()) dashboard->reloadClientButtons();
      });
}

void BHPlantsLocationViewController::addClientFigure(plat::View& figure, const plat::ViewPtr& button) {
  panViews.insert(button);
  // The figures stand over the pots at the right edge: a player sliding the room from there still moves it.
  if (auto plants = plantsViewController.lock()) plat::handDragsTo(figure, plants->collectionView);
}

void BHPlantsLocationViewController::figureTapped(BHRoomClientView& figure) {
  // A figure on its way out no longer answers.
  if (!figure.userInteractionEnabled()) return;
  sendTutorialEvent(BHTutorialEvent::Kind::ClientTap);
  openClient(figure.client);
}

std::string BHPlantsLocationViewController::doorPhrase(BHClient client) const {
  const auto user = BHProfile::user();
  // The zombie speaks from the locker room's own door there.
  const auto kind = client == BHClient::Zombie && user->currentRoom() == BHRoom::Locker
                        ? BHClientPhrases::PhraseType::LockerDoor
                        : BHClientPhrases::PhraseType::Door;
  return BHClientPhrases::phrase(client, kind, user->clientRespect(client), user->level(), user->items(),
                                 user->topOwnedCustomizes(), 0, 0, true)
      .value_or("");
}
