// The weed room's tutorial hands, its info signs and the backpack's badge.
#include "catalogue/BHConfig.h"
#include "devices/BHRackManager.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "tutorial/BHTutorialManager.h"

namespace {

using T = BHTutorialTaskType;
using X = BHTutorialText;

bool completed(T type) { return BHProfile::user()->tasksContainer->completedTutorialTasks.contains(type); }

std::optional<T> activeType() {
  const auto& task = BHTutorialManager::shared().activeTask;
  return task ? std::optional<T>(task->type()) : std::nullopt;
}

}  // namespace

void BHWeedRoomViewController::tutorialBubbleChanged() {
  BHPlantsLocationViewController::tutorialBubbleChanged();
  if (!isViewLoaded()) return;
  auto& tutorial = BHTutorialManager::shared();
  const bool firstLevel = BHProfile::user()->level() == BHLevel::Tutorial;
  const bool home = BHProfile::isUserShown();
  if (medCabinetView) {
    medCabinetView->setHidden(firstLevel);
    medCabinetView->setUserInteractionEnabled(!firstLevel);
  }
  if (backpackImageView) {
    backpackImageView->setHidden(firstLevel || !home);
    backpackImageView->setUserInteractionEnabled(!firstLevel);
  }
  updateInventoryBadge();
  if (blackboardView) blackboardView->refreshVisibility();

  const auto active = activeType();
  const auto& task = tutorial.activeTask;
  if (blackboardView && active == T::Level1 && task->wasShown(X::TapChalkboard) && !task->wasShown(X::ChalkBoard) &&
      !task->wasShown(X::BuyPot) && !task->wasShown(X::TasksAreBestWayToLevelup)) {
    const plat::Size board = blackboardView->frame().size;
    rightHand->show(*blackboardView, -board.width / 4, board.height / 4);
    // Its rows, which the dashboard's counters must leave clear.
    bringIntoViewFor(blackboardTaskListView ? *blackboardTaskListView : *blackboardView);
  } else {
    rightHand->hide();
  }

  if (fridgeView && active == T::BuyFridge && !fridgeView->isHidden()) {
    leftHand->show(*fridgeView);
    if (task->wasShown(X::GetEnergyFromFridge)) bringIntoViewFor(*fridgeView);
  } else if (vboxView && tutorial.isActiveTaskStep(T::PlayVinyl, X::TapVinylShelf, X::DragVinyl)) {
    leftHand->show(*vboxView);
  } else if (evacuationPlan && !evacuationPlan->isHidden() &&
             tutorial.isActiveTaskStep(T::Level2, X::CheckOutMap, X::MoreDopeStuff)) {
    // The same hand the room's refresh puts on the map: taken away here, the map lost it at each bubble. The hand
    // stands above the map, so the hand is what must come clear of the dashboard's counters.
    leftHand->show(*evacuationPlan);
    bringIntoViewFor(*leftHand);
  } else {
    leftHand->hide();
  }

  const double lower = 45 * BHUIConfig::heightScale();
  if (active && !racksContainers.empty()) {
    const auto& last = racksContainers.back();
    auto* rack = last->subviews().empty() ? nullptr : dynamic_cast<BHRackView*>(last->subviews().front().get());
    if (active == T::Level3 && BHProfile::user()->miners() < 1) {
      leftMinerHand->hide();
      if (rack && !rack->emptyMiners.empty()) {
        // The finger in the middle of the slot, the only part of the rack that takes the tap: placed as the rack
        // hand is, its finger lay on the shelf under the slot, over another part of the rack.
        plat::View& slot = *rack->emptyMiners.front();
        const plat::Size size = slot.bounds().size;
        leftMinerHand->show(slot, size.width / 2 - leftMinerHand->bounds().size.width, size.height / 2);
        bringIntoViewFor(*leftMinerHand);
      }
    } else if (tutorial.isActiveTaskStep(T::Level3, X::TapOnRack2, X::TapOnRack3)) {
      leftRackHand->show(*last, 0, lower);
    } else {
      leftMinerHand->hide();
      leftRackHand->hide();
    }
  }
  if (!racksContainers.empty()) {
    racksContainers.back()->setHidden(BHRackManager::shared().minersCount(RackType::right) < 1 &&
                                      !tutorial.visibility.firstRack);
  }
}

// Wherever the player stands in the room, the thing the lesson asks to tap scrolls into view with its hand, once
// for each bubble: a player who then drags away is not pulled back.
void BHWeedRoomViewController::bringIntoViewFor(const plat::View& item) {
  const auto& task = BHTutorialManager::shared().activeTask;
  const auto bubble = task ? task->currentText.lock() : nullptr;
  if (!bubble || broughtIntoViewFor_.lock() == bubble) return;
  if (scrollToItem(item)) broughtIntoViewFor_ = bubble;
}

void BHWeedRoomViewController::updateInventoryBadge() {
  if (!inventoryBadge) return;
  auto player = BHProfile::user();
  const bool counted = BHProfile::isUserShown() && player->level() != BHLevel::Tutorial;
  inventoryBadge->setCount(counted ? player->inventroyBadgesContainer->shownCount() : 0);
}

void BHWeedRoomViewController::refreshInfoSigns() {
  if (infoView) {
    infoView->setHidden(
        !(activeType() == T::LockerRoomLocked && !completed(T::LockerRoomLocked) && BHProfile::isUserShown()));
  }
  if (backyardInfoView) {
    auto player = BHProfile::user();
    backyardInfoView->setHidden(completed(T::BackyardDoorTap) ||
                                !player->clientsContainer->servedClients.contains(BHClient::RickyBarrel) ||
                                player->items().contains(BHItem::Cutters));
  }
}

void BHWeedRoomViewController::refreshBlackboardInfoSign() {
  if (!blackboardInfoView) return;
  blackboardInfoView->setHidden(completed(T::RefreshInfo) || BHProfile::user()->level() < BHLevel::Strains ||
                                !BHProfile::isUserShown());
}
