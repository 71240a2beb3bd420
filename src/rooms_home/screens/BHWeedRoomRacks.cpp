// The weed room's three coin-mining racks: which show, their empty miner slots as tap targets, the coin strip
// and the production display. Runs every second while a rack produces.
#include <algorithm>
#include <cmath>

#include "audio/BHSoundManager.h"
#include "catalogue/BHSegue.h"
#include "devices/BHRack.h"
#include "devices/BHRackManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHRacksContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

BHRackView* weedRoomRacksRackViewIn(const plat::View& container) {
  for (const auto& sub : container.subviews())
    if (auto* rack = dynamic_cast<BHRackView*>(sub.get())) return rack;
  return nullptr;
}

}  // namespace

void BHWeedRoomViewController::refreshRacks() {
  const auto profile = BHProfile::current();
  const auto& racks = profile->racksContainer->racks;
  const bool rightFromLevel = BHProfile::user()->level() >= BHLevel::Strains;
  const plat::Date now = plat::now();
  for (RackType type : allCases<RackType>()) {
    std::shared_ptr<BHRackView> view;
    for (const auto& candidate : racksViews)
      if (candidate->restorationId() == rawValue(type)) {
        view = candidate;
        break;
      }
    if (!view) return;
    std::shared_ptr<BHRack> rack;
    for (const auto& candidate : racks)
      if (candidate->type == type) {
        rack = candidate;
        break;
      }
    if (!rack) {
      view->setHidden(true);
      continue;
    }

    view->type = rack->type;
    view->updateMiners();
    view->updateAdsButton(rack->canShowAd());
    const bool shown = rack->minersCount >= 1 || (type == RackType::right && rightFromLevel);
    view->setHidden(!shown);
    // A rack with miners needs no hand asking for the first; the empty right rack the third level shows keeps the
    // lesson's hand on its slot.
    if (rack->minersCount >= 1) leftMinerHand->hide();

    for (const auto& container : racksContainers) {
      BHRackView* inside = weedRoomRacksRackViewIn(*container);
      if (!inside) continue;
      for (const auto& slot : inside->miners)
        if (std::find(inside->emptyMiners.begin(), inside->emptyMiners.end(), slot) == inside->emptyMiners.end())
          tappableItems.erase(slot.get());
      if (inside->isHidden()) continue;
      for (const auto& slot : inside->emptyMiners) {
        addItem(slot, TappableItem::Layer::front, [](BHWeedRoomViewController& room) {
          if (!BHProfile::isUserShown()) return;
          BHSoundManager::shared().play(BHSound::Magic4);
          sendTutorialEvent(BHTutorialEvent::Kind::TapOnRack);
          room.performSegue(rawValue(BHSegue::ItemSegue));
        });
      }
    }

    // The next rack shows once the one before it is full.
    if (auto index = firstIndexOfRackType(*rack, racks); index && *index >= 1 && racks[*index - 1]->minersCount >= 3)
      view->setHidden(false);

    const double coin = view->coinImageViews.empty() ? 0 : view->coinImageViews.front()->frame().size.width;
    view->layoutIfNeeded();
    if (view->widthCoinsScrollViewsConstraints)
      view->widthCoinsScrollViewsConstraints->setConstant(std::floor(coin) * static_cast<double>(rack->minersCount));

    const std::optional<double> elapsed =
        rack->startDate ? std::optional<double>(now - *rack->startDate) : std::nullopt;
    if ((elapsed && *elapsed >= BHRack::kProductionSeconds) || rack->state == RackState::ready) {
      rack->reset();
      rack->state = RackState::ready;
      view->showComplete();
    } else if (rack->state == RackState::produce) {
      view->configure(type, BHRack::kProductionSeconds,
                      elapsed ? BHRack::kProductionSeconds - *elapsed : BHRack::kProductionSeconds);
      BHRackManager::shared().startUpdateTimer(1);
    } else {
      view->showComplete();
    }
  }
}
