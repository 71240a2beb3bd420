// The spacebar's clients: pictures at the bar that follow the clients queue, their door phrases, serving one and
// its reaction to a sale.
#include <cmath>

#include "catalogue/Holiday.h"
#include "clients/BHClientPhrases.h"
#include "clients/BHLockerClientViewController.h"
#include "clients/BHSpacebarClientsManager.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "rooms_outer/BHSpacebarViewController.h"

namespace {

std::string spacebarClientsPicture(BHClient client, const std::string& suffix) {
  return "pic_" + std::string(rawValue(client)) + suffix;
}

// A client picture without art stands as a placeholder card of the figure's size, so the figure never goes blank.
void showClientPicture(plat::ImageView& view, const std::string& name) {
  view.setImage(plat::Image::namedOrPlaceholder(name, view.bounds().size));
}

bool visible(const plat::View& view) { return !view.isHidden() || view.alpha() != 0; }

}  // namespace

double BHSpacebarViewController::clientScale(BHClient client) {
  switch (client) {
    case BHClient::DeanAlien:
    case BHClient::Xolpo:
    case BHClient::Meryaclaws: return 0.9;
    case BHClient::AlienB:
    case BHClient::FizzCorvo:
    case BHClient::Metronom: return 1.3;
    case BHClient::AlienD: return 1.1;
    case BHClient::Smuggler: return 0.75;
    default: return 1.0;
  }
}

std::string BHSpacebarViewController::salePictureName(BHClient client) {
  const bool dressed = client == BHClient::AlienA && Holiday::isActive(HolidayKind::christmas);
  return spacebarClientsPicture(client, dressed ? "_1_christmas" : "_1");
}

std::optional<int64_t> BHSpacebarViewController::clientPosition(BHClient client) const {
  for (const auto& [door, each] : clients)
    if (each == client) return door;
  return std::nullopt;
}

void BHSpacebarViewController::handleClientsQueue(const Queue& message) {
  for (const auto& [kind, doors] : message) {
    if (kind == "remove" || kind == "served") removeClients(doors);
    if (kind == "update") updateClients(doors);
  }
}

void BHSpacebarViewController::updateClients(const std::map<int64_t, BHClient>& queue) {
  clients = queue;
  for (size_t i = 0; i < clientViews.size(); ++i) {
    const auto position = static_cast<int64_t>(i);
    auto& view = *clientViews[i];
    if (auto found = clients.find(position); found != clients.end()) {
      if (!visible(view) || view.isHidden()) showClientPicture(view, spacebarClientsPicture(found->second, "_0"));
      showClientView(position, found->second);
    } else if (visible(view)) {
      hideClientView(position);
    }
  }
}

void BHSpacebarViewController::removeClients(const std::map<int64_t, BHClient>& queue) {
  for (const auto& [door, client] : queue)
    if (door >= 0 && door < static_cast<int64_t>(clientViews.size()) && visible(*clientViews[door]))
      hideClientView(door);
}

void BHSpacebarViewController::hideClientView(int64_t position) {
  auto view = clientViews[position];
  view->setUserInteractionEnabled(false);
  std::shared_ptr<BHDoorTextView> bubble;
  if (auto found = doorTextViews.find(position); found != doorTextViews.end()) {
    bubble = found->second;
    doorTextViews.erase(found);
  }
  plat::anim::animate(
      {.duration = 0.3},
      [&] {
        if (bubble) bubble->removeFromSuperview();
        view->setAlpha(0);
        view->setTransform(plat::AffineTransform::scale(0.5, 0.5).translatedBy(0, 150));
      },
      // The fade belongs to the client's own layer: it holds the client weakly.
      plat::weakly(view, [](auto& hidden, bool) { hidden.setHidden(true); }));
}

void BHSpacebarViewController::showClientView(int64_t position, BHClient client) {
  auto view = clientViews[position];
  if (!view->isHidden() && view->alpha() > 0) return;
  view->setHidden(false);
  view->setAlpha(0);
  for (const auto& sub : view->subviews()) sub->removeFromSuperview();
  const double scale = clientScale(client);
  plat::anim::animateSpring(
      {.duration = 0.5}, 0.5, 0.5,
      [&] {
        view->setAlpha(1);
        view->setTransform(plat::AffineTransform::scale(scale, scale));
      },
      plat::weakly(self(),
                   [position, client](BHSpacebarViewController& bar, bool) { bar.showDoorPhrase(position, client); }));
}

void BHSpacebarViewController::showDoorPhrase(int64_t position, BHClient client) {
  auto& view = *clientViews[position];
  view.setUserInteractionEnabled(true);
  const auto user = BHProfile::user();
  const std::string phrase =
      BHClientPhrases::phrase(client, BHClientPhrases::PhraseType::SpacebarDoor, user->clientRespect(client),
                              user->level(), user->items(), user->topOwnedCustomizes(), 0, 0, true)
          .value_or("");
  if (phrase.empty()) return;
  auto bubble = BHDoorTextView::loadFromNib<BHDoorTextBottomView>(phrase);
  if (!bubble) return;
  bubble->font = roomTextFont(std::ceil(doorFontSize));
  bubble->maxWidth = this->view().bounds().size.width / 2.5;
  bubble->updateText();
  bubble->setAccessibilityId("spacebar.client." + std::to_string(position) + ".phrase");
  const plat::Rect frame = view.frame();
  bubble->setFrame({{frame.midX() - bubble->frame().size.width / 2, frame.minY()}, bubble->frame().size});
  bubble->setTransform(plat::AffineTransform::scale(0.001, 0.001));
  if (auto old = doorTextViews[position]) old->removeFromSuperview();
  doorTextViews[position] = bubble;
  barBackgroundView->addSubview(bubble);
  plat::anim::animateSpring({.duration = 0.5}, 2, 3, [&] { bubble->setTransform({}); });
}

void BHSpacebarViewController::serveClient(BHClient client) {
  const auto position = clientPosition(client);
  plat::dispatch::main([weak = std::weak_ptr<BHSpacebarViewController>(self()), client, position] {
    if (auto bar = weak.lock()) {
      if (position) {
        bar->zoomToClient(*bar->clientViews[*position]);
      } else if (bar->clientZoomed) {
        // Not standing at the bar: every zoomed figure goes back, no other one is zoomed out by mistake.
        for (const auto& view : bar->clientViews)
          if (view->transform() != plat::AffineTransform{}) {
            bar->zoomToClient(*view);
            break;
          }
        if (bar->clientZoomed && !bar->clientViews.empty()) bar->zoomToClient(*bar->clientViews.front());
      }
    }
    BHSpacebarClientsManager::shared().serve(client);
  });
}

void BHSpacebarViewController::playSaleReaction(BHClient client) {
  const auto position = clientPosition(client);
  if (!position || *position >= static_cast<int64_t>(clientViews.size())) return;
  auto view = clientViews[*position];
  showClientPicture(*view, salePictureName(client));
  applyGlitchImage(*view);
  const plat::AffineTransform base = view->transform();
  auto stretch = [view, base](double dx, double dy, double delay) {
    plat::anim::animate(
        {.duration = 0.15, .delay = delay},
        [&] { view->setTransform(base.then(plat::AffineTransform::scale(1 + dx, 1 + dy))); },
        [view, base](bool) { plat::anim::animate({.duration = 0.15}, [&] { view->setTransform(base); }); });
  };
  stretch(0.02, 0, 0.5);
  plat::dispatch::mainAfter(3, [weak = std::weak_ptr<BHSpacebarViewController>(self()), stretch] {
    if (weak.lock()) stretch(0, 0.02, 0);
  });
  plat::dispatch::mainAfter(6, [view, client] { showClientPicture(*view, spacebarClientsPicture(client, "_0")); });
}

void BHSpacebarViewController::applyGlitchImage(plat::ImageView& view) {
  auto source = view.image();
  if (!source) return;
  std::weak_ptr<plat::ImageView> target = std::static_pointer_cast<plat::ImageView>(view.shared_from_this());
  plat::dispatch::background(
      [weak = std::weak_ptr<BHSpacebarViewController>(self()), target, source] {
        if (weak.expired()) return;
        plat::ImagePtr composite = chromaticDoubleImage(*source, 6, 2);
        if (!composite) return;
        plat::dispatch::main([weak, target, composite] {
          auto shown = target.lock();
          if (weak.expired() || !shown) return;
          plat::anim::crossDissolve(*shown, {.duration = kGlitchDissolve}, [&] { shown->setImage(composite); });
        });
      },
      plat::dispatch::Qos::Background);
}
