// The weed room's tutorial hands, its info signs, the backpack's badge and a hoop left lit.
#include "catalogue/BHLevel.h"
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
  showWhatTheLessonsOpened();
  updateHeaps();

  const auto active = activeType();
  const auto& task = tutorial.activeTask;
  if (blackboardView && active == T::Level1 && task->wasShown(X::TapChalkboard) && !task->wasShown(X::ChalkBoard) &&
      !task->wasShown(X::BuyPot) && !task->wasShown(X::TasksAreBestWayToLevelup)) {
    // The finger in the middle of the rows, the part of the board that opens the tasks (the rows are drawn anew
    // with the tasks, so the hand stands on the board). Further along, the clients at the door stand over them on a
    // phone.
    plat::View& rows = blackboardTaskListView ? *blackboardTaskListView : *blackboardView;
    const plat::Point middle = rows.convert(rows.bounds().center(), blackboardView.get());
    rightHand->show(*blackboardView, middle.x - blackboardView->bounds().size.width, middle.y);
    // Its rows, which the dashboard's counters must leave clear.
    bringIntoViewFor(rows);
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
  // The backboard stands screens away from either end of the room, where neither the desk button nor the door's
  // leads.
  if (basketballBackboardView && !basketballBackboardView->isHidden() &&
      tutorial.isActiveTaskStep(T::BasketballGame, X::CheckoutBackboard, X::TapOnBackboard))
    bringIntoViewFor(*basketballBackboardView);

  // The finger in the middle of the view, which takes the tap the lesson asks for, and the view brought into sight.
  const auto pointAt = [this](BHHand& hand, plat::View& view) {
    const plat::Size size = view.bounds().size;
    hand.show(view, size.width / 2 - hand.bounds().size.width, size.height / 2);
    bringIntoViewFor(hand);
  };
  if (active && !racksContainers.empty()) {
    const auto& last = racksContainers.back();
    auto* rack = last->subviews().empty() ? nullptr : dynamic_cast<BHRackView*>(last->subviews().front().get());
    if (active == T::Level3 && BHProfile::user()->miners() < 1) {
      leftMinerHand->hide();
      // The empty slot is the only part of the rack that offers the miner.
      if (rack && !rack->emptyMiners.empty()) pointAt(*leftMinerHand, *rack->emptyMiners.front());
    } else if (tutorial.isActiveTaskStep(T::Level3, X::TapOnRack2, X::TapOnRack3)) {
      // A tap on the rack's body starts it, on the miner bought as anywhere; the empty slot beside that miner
      // offers another one instead.
      plat::View* miner = rack ? rack->standingMiner() : nullptr;
      if (miner) {
        pointAt(*leftRackHand, *miner);
      } else {
        leftRackHand->hide();
      }
    } else {
      leftMinerHand->hide();
      leftRackHand->hide();
    }
  }
  if (!racksContainers.empty()) {
    racksContainers.back()->setHidden(BHRackManager::shared().minersCount(RackType::right) < 1 &&
                                      !tutorial.visibility.firstRack);
  }
  darkenBackboard();
  showTheWayToTheLessonsThing();
}

void BHWeedRoomViewController::roomScrolled() {
  showTheWayToTheLessonsThing();
  followBackboard();
}

void BHWeedRoomViewController::showTheWayToTheLessonsThing() {
  // The things whose hands the room brings into view with them.
  plat::View* thing = nullptr;
  if (leftHand->isShown() && evacuationPlan && leftHand->superview() == evacuationPlan.get()) {
    thing = evacuationPlan.get();
  } else if (leftMinerHand->isShown()) {
    thing = leftMinerHand->superview();
  }
  auto dashboard = delegate.lock();
  if (thing && dashboard) dashboard->lessonsThingInSight(showsOnScreen(*thing));
}

void BHWeedRoomViewController::darkenBackboard() {
  if (basketballBackboardView && basketballBackboardView->highlighted()) basketballBackboardView->toggleHighlight();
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
