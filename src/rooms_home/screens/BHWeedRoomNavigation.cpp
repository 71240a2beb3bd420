// Where the weed room leads: what it hands the screens it opens, the client tapped at a door, the heaps dragged
// into the safe, and the basement door after the lock took the code.
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHClient.h"
#include "catalogue/BHSegue.h"
#include "clients/BHClientItemViewController.h"
#include "clients/BHWeedClientsManager.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "progression/BHAchivementsViewController.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "social/BHGiftViewController.h"
#include "tasks/BHTaskCompleteViewController.h"
#include "ui/BHEmptyPopupViewController.h"

void BHWeedRoomViewController::scrollToStart() {
  if (leftMinerHand->isShown() && scrollToItem(*leftMinerHand)) return;
  BHPlantsLocationViewController::scrollToStart();
}

void BHWeedRoomViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  BHPlantsLocationViewController::prepareForSegue(segue, sender);
  const auto id = fromRaw<BHSegue>(segue.identifier());
  if (!id) return;
  auto destination = segue.destination();
  switch (*id) {
    case BHSegue::OpenBlackboardSegue:
      rightHand->hide();
      if (auto board = std::dynamic_pointer_cast<BHTaskCompleteViewController>(destination)) board->showCurrentBoard();
      break;
    case BHSegue::OpenEvacuationPlanSegue:
      if (auto plan = std::dynamic_pointer_cast<BHEmptyPopupViewController>(destination)) {
        plan->image.clear();
        for (const auto& layer : evacuationPlanImages)
          if (!layer->isHidden()) plan->image.push_back(layer->image());
      }
      break;
    case BHSegue::AchivementsSegue:
      // The sticker board opens the stickers tab; the shelves send the room and open the trophies.
      if (auto achievements = std::dynamic_pointer_cast<BHAchivementsViewController>(destination)) {
        const auto* stickers = segueSender<bool>(sender);
        if (stickers && *stickers) achievements->isStickersTurnedOn = true;
      }
      break;
    case BHSegue::OpenGiftSegue:
      if (auto opened = std::dynamic_pointer_cast<BHGiftViewController>(destination)) {
        const auto* gift = segueSender<std::shared_ptr<BHGift>>(sender);
        opened->gift = gift ? *gift : nullptr;
        opened->reloadGiftItems();
      }
      break;
    case BHSegue::ItemSegue:
      if (auto card = std::dynamic_pointer_cast<BHClientItemViewController>(destination))
        card->item = BHItemOffer{BHItem::Miner, BHLevel::Shop, kMinerOfferPrice};
      break;
    default: break;
  }
  // Everything the room opens fades in over it, but the achievements, which keep their own presentation.
  if (*id != BHSegue::AchivementsSegue && *id != BHSegue::PlantsSegue && *id != BHSegue::ClientSegue) {
    destination->setModalStyle(plat::ModalStyle::Custom);
    destination->transitioningDelegate = fadeTransitioningDelegate;
  }
  if (auto lock = std::dynamic_pointer_cast<BHBasementLockViewController>(destination))
    lock->successLockDelegate = std::static_pointer_cast<BHSuccessBasementLockDelegate>(self());
}

void BHWeedRoomViewController::openClient(BHClient client) {
  BHSoundManager::shared().play(clientOpenSound(client, BHProfile::user()->currentRoom()));
  auto& manager = BHWeedClientsManager::shared();
  const int64_t door = manager.serve(client);
  performSegue(rawValue(BHSegue::ClientSegue), std::map<int64_t, std::string>{{door, std::string(rawValue(client))}});
  BHClientsManager::invalidate(manager.clientsTimer);
}

void BHWeedRoomViewController::dragHeap(plat::GestureRecognizer& gesture, void (BHProfile::*deposit)()) {
  auto* heap = dynamic_cast<plat::ImageView*>(gesture.view());
  if (!heap || !safeView) return;
  const plat::Point inHeap = gesture.location(heap);
  const plat::Point inSafe = gesture.location(safeView.get());
  const plat::Size safe = safeView->bounds().size;
  const bool overSafe = inSafe.x >= 0 && inSafe.y >= 0 && inSafe.x <= safe.width && inSafe.y <= safe.height;
  auto shown = BHProfile::current();
  const bool hasSafe = shown->items().contains(BHItem::Safe);
  auto dashboard = delegate.lock();
  auto& sound = BHSoundManager::shared();
  switch (gesture.state()) {
    case plat::GestureState::Began:
      sound.play(BHSound::Take);
      if (dashboard) dashboard->beginCloneDrag(*heap, inHeap);
      return;
    case plat::GestureState::Changed:
      if (dashboard) dashboard->moveCloneDrag(inHeap);
      if (hasSafe && safeView->highlighted() != overSafe) {
        safeView->setHighlighted(overSafe);
        sound.play(overSafe ? BHSound::SafeOpen : BHSound::SafeClose);
      }
      return;
    default:
      if (dashboard) dashboard->endCloneDrag(heap);
      if (!hasSafe) return;
      if (overSafe) ((*shown).*deposit)();
      if (safeView->highlighted()) {
        safeView->setHighlighted(false);
        sound.play(BHSound::SafeClose);
      }
      return;
  }
}

void BHWeedRoomViewController::openBasementDoor() {
  if (!basementdoorView) return;
  basementdoorView->setImage(plat::Image::namedOrPlaceholder("basement_door_open", basementdoorView->frame().size));
  BHSoundManager::shared().play(BHSound::DoorOpen);
  plat::dispatch::mainAfter(
      kBasementDoorStep, plat::weakly(self(), [](BHWeedRoomViewController& room) {
        room.basementdoorView->setImage(
            plat::Image::namedOrPlaceholder("basement_door_selected", room.basementdoorView->frame().size));
        plat::dispatch::mainAfter(kBasementDoorStep, plat::weakly(room.self(), [](BHWeedRoomViewController&) {
                                    BHProfile::current()->setCurrentRoom(BHRoom::Basement, false, std::nullopt);
                                  }));
      }));
}
