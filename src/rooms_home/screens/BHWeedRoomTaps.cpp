// The weed room's taps on its racks, their ad offers and the speakers.
#include <algorithm>
#include <array>
#include <cmath>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHLevel.h"
#include "devices/BHRack.h"
#include "devices/BHRackManager.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHAdsManager.h"
#include "platform/core/Clock.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

using E = BHTutorialEvent::Kind;

constexpr std::array<plat::Point, 4> kFlightArea{plat::Point{0.2, 0.3}, plat::Point{0.8, 0.3}, plat::Point{0, 0.9},
                                                 plat::Point{1, 0.9}};

void weedRoomTapsTapHaptic() { BHHapticManager::shared().playHaptic("tap_pattern"); }

BHRackView* weedRoomTapsRackViewIn(const plat::View& container) {
  for (const auto& sub : container.subviews())
    if (auto* rack = dynamic_cast<BHRackView*>(sub.get())) return rack;
  return nullptr;
}

// The rack view an ad button sits in: the button is in the rack's ad offer.
BHRackView* rackViewOf(const plat::View& button) {
  const plat::View* offer = button.superview();
  return offer ? dynamic_cast<BHRackView*>(offer->superview()) : nullptr;
}

}  // namespace

void BHWeedRoomViewController::rackTapped(plat::View& container) {
  BHRackView* view = weedRoomTapsRackViewIn(container);
  if (!view || view->isHidden()) return;
  weedRoomTapsTapHaptic();
  const auto type = fromRaw<RackType>(view->restorationId());
  auto& manager = BHRackManager::shared();
  auto rack = type ? manager.rack(*type) : nullptr;
  if (!rack) return;
  if (!BHProfile::isUserShown()) {
    sendTutorialEvent(E::NoFriendMoneyCollect);
    return;
  }
  BHSoundManager::shared().play(BHSound::RackTap);
  auto player = BHProfile::user();
  if (rack->isProducing) {
    sendTutorialEvent(E::RackTap);
    return;
  }
  if (view->isAnimate) return;
  switch (rack->state) {
    case RackState::ready: {
      const int64_t coins = rack->minersCount;
      // The flight counts up from the coins held before this collect, so it starts before they are paid.
      if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock());
          dashboard && view->coinsScrollView) {
        dashboard->flyItems(plat::Image::named("icon_coin"), *view->coinsScrollView, coins, coins,
                            BHDashboardViewController::kCoinsTarget, 1, kFlightArea);
      }
      player->addCoins(coins);
      BHSoundManager::shared().play(BHSound::Coin);
      rack->state = RackState::empty;
      player->saveRacks();
      manager.resetTimers();
      view->type = rack->type;
      view->showComplete();
      // The coin-rack lesson ends with the first collect.
      sendTutorialEvent(E::TapOnRack3);
      break;
    }
    case RackState::produce: break;
    case RackState::empty:
      if (rack->minersCount <= 0) {
        if (player->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::Level3))
          sendTutorialEvent(E::BuyVinyl);
        break;
      }
      if (player->high() < 1) {
        showNoHighAlert();
        break;
      }
      manager.startProduction(rack->type);
      rack->state = RackState::produce;
      // The profile's one cost rule decides what a start takes (nothing while the rasta bonus runs).
      player->addValues({.high = -10});
      BHSoundManager::shared().play(BHSound::RackStartProduction);
      view->configure(
          rack->type, BHRack::kProductionSeconds,
          rack->startDate ? BHRack::kProductionSeconds - (plat::now() - *rack->startDate) : BHRack::kProductionSeconds);
      break;
  }
}

void BHWeedRoomViewController::rackAdTapped(plat::View& button) {
  BHRackView* view = rackViewOf(button);
  if (!view || !view->type) return;
  weedRoomTapsTapHaptic();
  const BHFreebieSource source = *view->type == RackType::right    ? BHFreebieSource::MinerRight
                                 : *view->type == RackType::center ? BHFreebieSource::MinerCenter
                                                                   : BHFreebieSource::MinerLeft;
  BHAdsManager::shared().adsLaunchSubject.send(source);
}

void BHWeedRoomViewController::closeRackAdTapped(plat::View& button) {
  BHRackView* view = rackViewOf(button);
  if (!view || !view->type) return;
  for (const auto& rack : BHProfile::user()->racksContainer->racks) {
    if (rack->type != *view->type) continue;
    weedRoomTapsTapHaptic();
    rack->adWasShown = true;
    BHRackManager::shared().rackUpdated.send(true);
    return;
  }
}

int64_t BHWeedRoomViewController::speakerIcons(int64_t xp) {
  return std::max<int64_t>(1, static_cast<int64_t>(std::sqrt(static_cast<double>(xp) / 2)));
}

void BHWeedRoomViewController::speakerTapped(plat::View& speaker) {
  if (!BHProfile::isUserShown()) return;
  auto player = BHProfile::user();
  const int64_t xp = player->xpFromVinyls();
  // Nothing to collect: the tap is answered with what the speakers are for.
  if (xp <= 0) {
    sendTutorialEvent(BHTutorialEvent::Kind::HintOnTapSpeakers);
    return;
  }
  BHSoundManager::shared().play(BHSound::SpeakersXP);
  player->addValues({.xp = xp});
  player->setXpFromVinyls(0);
  BHProfile::announceVinylXpChanged();
  if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock())) {
    const int64_t icons = speakerIcons(xp);
    dashboard->flyItems(plat::Image::named(speakersXpIconName(player->level())), speaker, icons, xp,
                        BHDashboardViewController::kXpTarget, 1, kFlightArea);
  }
}
