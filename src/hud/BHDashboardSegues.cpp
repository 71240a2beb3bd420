// What the dashboard does before each screen it opens: the game stands still while the screen is up, the
// screen gets its data, pop-ups fade in, and the transition sounds.
#include <any>
#include <map>
#include <string>

#include "app/GamePause.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHSegue.h"
#include "hud/BHDashboardViewController.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "progression/BHFriendsComicsViewController.h"
#include "social/BHFriendsManager.h"
#include "social/BHGiftsMessageViewController.h"
#include "social/BHGiftsViewController.h"
#include "tasks/BHTaskCompleteViewController.h"
#include "tutorial/BHTutorialEvents.h"
#include "ui/BHTripViewController.h"

namespace {

void dashboardSeguesRemoveHand(BHHand& hand) {
  if (hand.isShown()) hand.hide();
}

}  // namespace

void BHDashboardViewController::goHome() {
  BHFriendsManager::shared().returnToOwnProfile();
  sendTutorialEvent(BHTutorialEvent::Kind::GoHome);
}

void BHDashboardViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  if (childDelegate.lock()) {
    screenShownOverRooms = true;
    pauseOrResumeGame();
  }
  const auto id = fromRaw<BHSegue>(segue.identifier());
  if (!id) return;
  const auto destination = segue.destination();
  auto& sound = BHSoundManager::shared();
  auto fade = [&] {
    destination->transitioningDelegate = fadeTransitioningDelegate;
    destination->setModalStyle(plat::ModalStyle::Custom);
  };
  // Going home finishes when the travel screen says so; it then leaves with its own animation.
  auto homeWhenDone = [](const std::shared_ptr<plat::ViewController>& screen) {
    return [weak = std::weak_ptr<plat::ViewController>(screen)] {
      goHome();
      if (auto shown = weak.lock()) shown->dismiss(true);
    };
  };
  switch (*id) {
    case BHSegue::PauseSegue:
      BHHapticManager::shared().playHaptic("tap_pattern");
      dashboardSeguesRemoveHand(*leftTopHand);
      sound.play(BHSound::Magic4);
      fade();
      sound.pauseEverything();
      break;
    case BHSegue::DashboardShopSegue: sound.play(BHSound::ShopOpenComplex); break;
    case BHSegue::BlackboardSegue:
      if (auto board = std::dynamic_pointer_cast<BHTaskCompleteViewController>(destination)) board->showCurrentBoard();
      fade();
      break;
    case BHSegue::WhatsnewSegue:
    case BHSegue::WeedOfFortuneSegue: fade(); break;
    case BHSegue::WeedInfoSegue:
      sound.play(BHSound::Magic4);
      fade();
      if (auto info = std::dynamic_pointer_cast<BHWeedInfoViewController>(destination)) {
        info->weedInfo = weedInfo;
        info->edibleInfo = edibleInfo;
        info->plasmaInfo = plasmaInfo;
      }
      break;
    case BHSegue::FriendsSegue:
    case BHSegue::NewFriendsSegue:
      BHHapticManager::shared().playHaptic("tap_pattern");
      dashboardSeguesRemoveHand(*rightHand);
      sendTutorialEvent(BHTutorialEvent::Kind::GoToFriendsClicked);
      sound.play(BHProfile::current()->currentRoom() == BHRoom::Spacebar ? BHSound::SpaceshipBackyard : BHSound::Moto1);
      break;
    case BHSegue::BackFromFriendSegue:
      if (auto trip = std::dynamic_pointer_cast<BHFriendsComicsViewController>(destination)) {
        trip->cancelButtonHidden = true;
        trip->enableCompletion = true;
        trip->shouldChargeXp = true;
        trip->completion = homeWhenDone(trip);
      } else {
        goHome();
      }
      break;
    case BHSegue::SpaceshipTravelSegue:
      // The spaceship's screen, reached through the trip base it shares with the car.
      if (auto trip = std::dynamic_pointer_cast<BHTripViewController>(destination)) {
        trip->enableCompletion = true;
        trip->completion = homeWhenDone(trip);
      } else {
        goHome();
      }
      break;
    case BHSegue::GiftsSegue:
      if (auto gifts = std::dynamic_pointer_cast<BHGiftsViewController>(destination)) {
        // The friend is known only when every one of the four texts came along.
        const auto* texts = segueSender<std::map<std::string, std::string>>(sender);
        auto text = [texts](const char* key) -> const std::string* {
          if (!texts) return nullptr;
          auto it = texts->find(key);
          return it == texts->end() ? nullptr : &it->second;
        };
        const auto *userId = text("id"), *name = text("name"), *os = text("os"), *receiver = text("receiver");
        if (userId && name && os && receiver) {
          gifts->friend_ = BHGiftFriend{*userId, *name, *os, *receiver};
          gifts->setModalStyle(plat::ModalStyle::Custom);
        }
      }
      break;
    case BHSegue::WrapGiftSegue:
      if (auto message = std::dynamic_pointer_cast<BHGiftsMessageViewController>(destination)) {
        if (const auto* wrapped = segueSender<std::shared_ptr<BHGiftsViewController>>(sender); wrapped && *wrapped) {
          message->friend_ = (*wrapped)->friend_;
          message->boxType = (*wrapped)->boxType;
          if ((*wrapped)->stockDataSource) message->items = (*wrapped)->stockDataSource->giftDataSource->items;
        }
      }
      fade();
      break;
    default: break;
  }
}
