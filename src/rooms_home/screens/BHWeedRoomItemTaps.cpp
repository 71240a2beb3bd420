// The weed room's items and what a tap on each does: the get-high items, the vinyl selector, the doors, the
// plan, the cabinet, the cake, the guest alarm, the mini-game boards, the chameleon, the backpack, the basement
// door and the items that only speak to the tutorial.
#include <any>
#include <string>

#include "app/BHAppWindow.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHSegue.h"
#include "catalogue/Holiday.h"
#include "hud/BHDashboardViewController.h"
#include "minigames/BHChameleonManager.h"
#include "plants/BHPlantsViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "profile/BHProfile.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHShopTarget.h"

namespace {

using Room = BHWeedRoomViewController;
using E = BHTutorialEvent::Kind;

// How long the backboard stays lit when its game is not owned, and the backpack after its tap.
constexpr double kBackboardFlash = 0.2;
constexpr double kBackpackGlow = 1.0;

void weedRoomItemTapsPlay(BHSound sound) { BHSoundManager::shared().play(sound); }
void weedRoomItemTapsTapHaptic() { BHHapticManager::shared().playHaptic("tap_pattern"); }
void weedRoomItemTapsTutorialEvent(E kind) { sendTutorialEvent(kind); }
bool shownOwns(BHItem item) { return BHProfile::current()->items().contains(item); }
bool playerOwns(BHItem item) { return BHProfile::user()->items().contains(item); }

void notifyPlants(Room& room) {
  if (auto plants = room.plantsViewController.lock()) plants->notifyVisibleCellsScrolled();
}

std::shared_ptr<BHDashboardViewController> dashboardOf(Room& room) {
  return std::dynamic_pointer_cast<BHDashboardViewController>(room.delegate.lock());
}

// The vinyl selector opens only where both the turntable and the speakers stand.
bool vinylsPlay() { return shownOwns(BHItem::Turntable) && shownOwns(BHItem::Speakers); }

void vboxTapped(Room& room) {
  notifyPlants(room);
  if (!vinylsPlay() || !room.vboxView || !room.turntableView) return;
  if (auto dashboard = dashboardOf(room)) dashboard->showVinylSelector(*room.vboxView, *room.turntableView);
  weedRoomItemTapsPlay(BHSound::ShelfTap);
}

void turntableTapped(Room& room) {
  notifyPlants(room);
  if (!vinylsPlay() || !room.turntableView) return;
  if (auto dashboard = dashboardOf(room)) dashboard->showVinylSelector(*room.turntableView, *room.turntableView);
}

void ybox(Room& room) {
  notifyPlants(room);
  weedRoomItemTapsPlay(BHSound::Ybox);
  BHProfile::current()->getHighFromYbox();
}

void fridge(Room& room) {
  notifyPlants(room);
  weedRoomItemTapsPlay(BHSound::FridgeBeer);
  BHProfile::current()->getHighFromFridge();
  BHTasksManager::shared().handleEvent(BHTaskEvent::GetEnergyFromFridge{});
  weedRoomItemTapsTutorialEvent(E::GetEnergyFromFridge);
}

void basketballGame(Room&) {
  weedRoomItemTapsPlay(BHSound::Basketball);
  BHProfile::current()->getHighFromBasketballGame();
}

// Through an open door into `target`; the chameleon counts from now where it hides next.
void goThrough(plat::ImageView* door, BHRoom target) {
  weedRoomItemTapsPlay(BHSound::DoorOpen);
  if (door) door->setHighlighted(true);
  BHProfile::current()->setCurrentRoom(target, false, std::nullopt);
  BHChameleonManager::shared().updatePositionInGym(plat::now());
}

void knock(Room& room) {
  notifyPlants(room);
  weedRoomItemTapsPlay(BHSound::LockerRoomDoorPullClosed);
  weedRoomItemTapsTutorialEvent(E::KnockTheDoor);
}

void lockerDoor(Room& room) {
  notifyPlants(room);
  weedRoomItemTapsTapHaptic();
  if (shownOwns(BHItem::Key)) {
    goThrough(room.doorView.get(), BHRoom::Locker);
    return;
  }
  weedRoomItemTapsPlay(BHSound::LockerRoomDoorPullClosed);
  if (room.infoView) room.infoView->setHidden(true);
  weedRoomItemTapsTutorialEvent(E::KnockTheDoor);
}

void backyardDoor(Room& room) {
  if (room.backyardInfoView) room.backyardInfoView->setHidden(true);
  notifyPlants(room);
  weedRoomItemTapsTapHaptic();
  if (shownOwns(BHItem::Cutters)) {
    goThrough(room.backyardDoorView.get(), BHRoom::Backyard);
    return;
  }
  weedRoomItemTapsTutorialEvent(E::BackyardDoorTap);
  weedRoomItemTapsPlay(BHSound::LockerRoomDoorPullClosed);
}

void blackboardInfo(Room& room) {
  if (room.blackboardInfoView) room.blackboardInfoView->setHidden(true);
  auto& tutorial = BHTutorialManager::shared();
  if (auto task = tutorial.activeTask) tutorial.taskFinished(*task);
  sendTutorialEvent(E::RefreshInfoTap);
}

void evacuationPlan(Room& room) {
  weedRoomItemTapsPlay(BHSound::OpenPlan);
  weedRoomItemTapsTutorialEvent(E::OpenMap);
  room.performSegue(rawValue(BHSegue::OpenEvacuationPlanSegue));
}

void medCabinet(Room&) {
  if (BHProfile::isUserShown() && playerOwns(BHItem::Rv)) weedRoomItemTapsTutorialEvent(E::MedcabinetTap);
}

// A tap on the board's refresh button, when the button shows, asks whether to replace the tasks.
void blackboardRefresh(Room& room) {
  if (!room.blackboardView || !room.blackboardRefreshButton || room.blackboardRefreshButton->isHidden()) return;
  room.blackboardView->refreshTasksAction();
}

// The task list opens the board once the tutorial shows the tasks; before that the board only sounds.
void blackboardTasks(Room& room) {
  if (!BHTutorialManager::shared().visibility.tasks) {
    weedRoomItemTapsPlay(BHSound::Chalk);
    return;
  }
  ::performSegue(room, BHSegue::OpenBlackboardSegue, static_cast<plat::ViewController*>(&room));
}

void fourTwentyCake(Room&) {
  if (Holiday::isActive(HolidayKind::april)) weedRoomItemTapsTutorialEvent(E::FourTwentyCakeTap);
}

void guestAlarm(Room& room) {
  if (!BHProfile::isUserShown()) return;
  weedRoomItemTapsTapHaptic();
  BHSaveLoadManager::shared().hasNewGuests = false;
  if (room.guestAlarmView) room.guestAlarmView->switchOff();
  room.performSegue(rawValue(BHSegue::VisitsLogSeque));
}

// A mini-game opens from the root screen, with no shop or link target left to show after it.
void openMiniGame(BHSegue segue) {
  auto& target = BHShopTarget::shared();
  target.section.reset();
  target.item.reset();
  if (auto root = BHAppWindow::shared().rootController()) ::performSegue(*root, segue);
}

void backboard(Room& room) {
  room.leftBasketbalHoopHand->hide();
  if (!room.basketballBackboardView) return;
  room.basketballBackboardView->toggleHighlight();
  if (playerOwns(BHItem::BasketballGame)) {
    openMiniGame(BHSegue::OpenBasketballGame);
    return;
  }
  std::weak_ptr<BHBasketballBackboardView> weak = room.basketballBackboardView;
  plat::dispatch::mainAfter(kBackboardFlash, [weak] {
    if (auto view = weak.lock()) view->toggleHighlight();
  });
}

void skaters(Room&) {
  if (playerOwns(BHItem::SkatersGame)) openMiniGame(BHSegue::OpenSkatersGame);
}

void chameleon(Room& room) {
  auto& view = room.chameleonView;
  if (!view || view->state != ChameleonState::ready) return;
  view->state = ChameleonState::idle;
  view->setupImages(false);
  view->startAnimation();
  notifyPlants(room);
  weedRoomItemTapsPlay(BHSound::Chameleon);
  BHProfile::current()->getHighFromChameleon();
}

void backpack(Room& room) {
  weedRoomItemTapsPlay(BHSound::Zipbag);
  ::performSegue(room, BHSegue::OpenInventorySegue, static_cast<plat::ViewController*>(&room));
  if (!room.backpackImageView) return;
  room.backpackImageView->setHighlighted(true);
  std::weak_ptr<plat::ImageView> weak = room.backpackImageView;
  plat::dispatch::mainAfter(kBackpackGlow, [weak] {
    if (auto view = weak.lock()) view->setHighlighted(false);
  });
}

// The basement lies below the first levels: before them the door only rattles.
constexpr int kBasementFromLevelAbove = 2;

void basementDoor(Room& room) {
  weedRoomItemTapsPlay(BHSound::LockerRoomDoorPullClosed);
  weedRoomItemTapsTapHaptic();
  if (static_cast<int>(BHProfile::current()->level()) > kBasementFromLevelAbove)
    ::performSegue(room, BHSegue::BasementLockViewSegue, static_cast<plat::ViewController*>(&room));
}

// The shelves and the sticker board show the player's own achievements, never a friend's.
void openAchievements(Room& room, std::any sender) {
  if (!BHProfile::isUserShown()) return;
  weedRoomItemTapsPlay(BHSound::Tap);
  ::performSegue(room, BHSegue::AchivementsSegue, std::move(sender));
}

// The safe, the shotgun, the licence and the phone ask for their own hint, which stands over a lesson's bubble.
auto hint(E kind) {
  return [kind](Room&) { weedRoomItemTapsTutorialEvent(kind); };
}

}  // namespace

void BHWeedRoomViewController::addItem(const std::shared_ptr<plat::View>& key, TappableItem::Layer layer,
                                       std::function<void(BHWeedRoomViewController&)> action,
                                       const std::shared_ptr<plat::View>& hit) {
  if (!key) return;
  auto item = std::make_shared<TappableItem>();
  item->layer = layer;
  item->view = hit ? hit : key;
  item->action = plat::weakly(self(), std::move(action));
  tappableItems[key.get()] = item;
}

template <class V>
void BHWeedRoomViewController::addItems(const std::vector<std::shared_ptr<V>>& views, TappableItem::Layer layer,
                                        void (BHWeedRoomViewController::*action)(plat::View&)) {
  for (const auto& view : views) {
    std::weak_ptr<plat::View> weakView = view;
    addItem(view, layer, [action, weakView](BHWeedRoomViewController& r) {
      if (auto shown = weakView.lock()) (r.*action)(*shown);
    });
  }
}

void BHWeedRoomViewController::registerTappableItems() {
  using L = TappableItem::Layer;
  auto segue = [](BHSegue id) {
    return [id](Room& r) { ::performSegue(r, id, static_cast<plat::ViewController*>(&r)); };
  };
  auto tutorial = [](E kind) { return [kind](Room&) { weedRoomItemTapsTutorialEvent(kind); }; };
  addItem(yboxView, L::back, ybox);
  addItem(vboxView, L::back, vboxTapped);
  addItem(fridgeView, L::back, fridge);
  addItem(blackboardView, L::back, blackboardRefresh, blackboardRefreshButton);
  addItem(turntableView, L::back, turntableTapped);
  addItem(closedDoorView, L::back, lockerDoor);
  addItem(doorView, L::back, lockerDoor);
  addItem(infoView, L::back, knock);
  addItem(blackboardInfoView, L::back, blackboardInfo);
  addItem(backyardDoorView, L::back, backyardDoor);
  addItem(backyardInfoView, L::back, backyardDoor);
  addItem(shelvesView, L::back, [](Room& r) { openAchievements(r, static_cast<plat::ViewController*>(&r)); });
  addItem(evacuationPlan, L::back, ::evacuationPlan);
  addItem(medCabinetView, L::back, medCabinet);
  addItem(bongView, L::back, tutorial(E::BongTap));
  addItem(vaporizerView, L::back, tutorial(E::VapeTap));
  addItem(weedOfFortuneImageView, L::back, segue(BHSegue::WeedOfFortuneSegue));
  addItem(fourTwentyCakeImageView, L::middle, fourTwentyCake);
  addItem(guestAlarmView, L::back, guestAlarm);
  addItem(basketballGameImageView, L::front, basketballGame);
  addItem(
      goldGrinderView, L::back, [](BHWeedRoomViewController& r) { r.handleDeviceTap(*r.deviceView); }, deviceView);
  addItem(basketballBackboardView, L::back, backboard);
  addItem(skatersView, L::back, skaters);
  std::vector<std::shared_ptr<plat::View>> racks;
  for (const auto& container : racksContainers) {
    for (const auto& sub : container->subviews())
      if (std::dynamic_pointer_cast<BHRackView>(sub)) {
        racks.push_back(container);
        break;
      }
  }
  addItems(racks, L::back, &BHWeedRoomViewController::rackTapped);
  addItems(rackAdsButtons, L::middle, &BHWeedRoomViewController::rackAdTapped);
  addItems(closeRackAdsButtons, L::front, &BHWeedRoomViewController::closeRackAdTapped);
  addItems(speakerViews, L::back, &BHWeedRoomViewController::speakerTapped);
  addItem(chameleonView, L::front, chameleon);
  addItem(backpackImageView, L::middle, backpack);
  addItem(basementdoorView, L::middle, basementDoor);
  addItem(safeView, L::back, hint(E::HintOnTapSafe));
  addItem(shotgunView, L::back, hint(E::HintOnTapGun));
  addItem(licenceView, L::back, hint(E::HintOnTapLicense));
  addItem(phoneView, L::back, hint(E::HintOnTapBurner));
  if (blackboardView && blackboardTaskListView) addItem(blackboardTaskListView, L::back, blackboardTasks);
  addItem(stickersView, L::front, [](Room& r) { openAchievements(r, true); });
  // A picture takes no touches of its own, and the room's tap passes over what takes none: every target
  // starts out touchable, and the refreshes then switch off what is not ready (the get-high items, the
  // chameleon).
  for (const auto& [key, item] : tappableItems)
    if (auto hit = item->view.lock()) hit->setUserInteractionEnabled(true);
}
