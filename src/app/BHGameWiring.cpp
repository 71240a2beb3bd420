#include "app/BHGameWiring.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/BHAppDelegate.h"
#include "app/BHAppWindow.h"
#include "app/BHReachabilityManager.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "backend/BHNetwork.h"
#include "backend/BHSaveLoadManager.h"
#include "clients/BHClientsManager.h"
#include "clients/BHLockerClientsManager.h"
#include "clients/BHRVClientsManager.h"
#include "clients/BHWeedClientsManager.h"
#include "devices/BHDeviceEffects.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHRackManager.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHAdsPopupManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "minigames/BHWeedOfFortune.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/BHBackyardWeedManager.h"
#include "plants/BHBasementWeedManager.h"
#include "plants/BHWeedManager.h"
#include "plants/BHWeedTimerManager.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Application.h"
#include "profile/BHApplicationState.h"
#include "profile/BHModelEffects.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "progression/BHTrophyManager.h"
#include "social/BHFriendsManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAddValuesAnimator.h"
#include "ui/BHAlertView.h"
#include "ui/BHShopTarget.h"

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void showAchievementAlert(const model_effect::AchievementAlert& earned) {
  const auto window = BHAppWindow::shared().window();
  if (!window) {
    BHTutorialManager::shared().endPause();
    return;
  }
  const auto& texts = plat::Localizer::shared();
  // A sticker that pays no experience says nothing of it.
  const std::string reward = earned.xp > 0 ? "\nYou get +" + std::to_string(earned.xp) + " xp!" : "";
  std::make_shared<BHAlertView>(
      BHAlertView::Arguments{
          .title = texts.text("badge_achieved_title"),
          .images = std::vector<plat::ImagePtr>{plat::Image::named("shop_" + stickerName(earned.achievement))},
          .message = texts.text("badge_achieved_desription") + "\n" + title(earned.achievement) + "." + reward,
          .buttonTitle = texts.text("ok_button"),
          .frame = window->bounds(),
          .dismissed = [] { BHTutorialManager::shared().endPause(); }})
      ->show();
}

// The backyard and the RV share their background track, which goes on where it was between the two.
void keepSharedTrackPlace(BHRoom from, BHRoom to) {
  auto& sound = BHSoundManager::shared();
  const bool sharedTrack =
      (from == BHRoom::RV && to == BHRoom::Backyard) || (from == BHRoom::Backyard && to == BHRoom::RV);
  const bool vinylPlays = sound.vinylPlayer && sound.vinylPlayer->isPlaying();
  sound.savedBackgroundTrackTime =
      sharedTrack && sound.backgroundPlayer && !vinylPlays ? sound.backgroundPlayer->currentTime() : 0;
}

void carryOut(const BHModelEffect& effect) {
  using namespace model_effect;
  std::visit(Overloaded{
                 [](const AnimateValues& e) {
                   BHAddValuesAnimator::animateValues(e.xp, e.cash, e.weed, e.alienWeed, e.high, e.coins);
                 },
                 [](const AnimateItems& e) { BHAddValuesAnimator::animateItems(e.value, e.count, e.postfix); },
                 // A pop-up: after the bubble on screen and the pop-ups before it, the lesson's next bubble after
                 // it.
                 [](const AchievementAlert& e) {
                   BHTutorialManager::shared().pauseAtBubbleEnd([e] { showAchievementAlert(e); });
                 },
                 [](const Haptic& e) { BHHapticManager::shared().playHaptic(e.name); },
                 [](const RoomChanging& e) { keepSharedTrackPlace(e.from, e.to); },
                 [](const Task& e) { BHTasksManager::shared().handleEvent(e.event); },
                 [](const TasksChanged&) { BHTasksManager::shared().loadBoards(); },
                 [](const TrophyProgress& e) { BHTrophyManager::shared().addProgress(e.trophy, e.amount); },
                 [](const AchievementReport& e) {
                   BHGameCenter::shared().reportAchievement(e.achievement, e.showsCompletionBanner);
                 },
                 [](const TrophyLevelReport& e) { BHGameCenter::shared().reportTrophyLevel(e.level, e.trophy); },
                 [](const TrophyProgressReport& e) { BHGameCenter::shared().reportTrophyProgress(e.trophy); },
                 [](const Score& e) {
                   if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::submitScore(e.leaderboard, e.score);
                 },
                 [](const Analytics& e) {
                   BHDDNAEventSender::shared().recordEvent(e.name, e.addCommonParameters, e.parameters);
                 },
                 [](const FriendAction& e) { BHFriendsManager::shared().sendFriendAction(e.body, e.failureName); },
                 [](const Save&) { BHSaveLoadManager::shared().save(); },
                 [](const ClientTimersStopped&) {
                   BHClientsManager::invalidate(BHWeedClientsManager::shared().clientsTimer);
                   BHClientsManager::invalidate(BHLockerClientsManager::shared().clientsTimer);
                   BHClientsManager::invalidate(BHRVClientsManager::shared().clientsTimer);
                 },
                 [](const StoreEmptying&) {
                   BHTutorialManager::shared().dropActiveTask();
                   BHWeedClientsManager::shared().unbind();
                 },
                 [](const ProfileShown& e) {
                   auto& profile = *e.profile;
                   BHWeedManager::shared().changedSubject.send(profile.weedPots());
                   BHAlienWeedManager::shared().changedSubject.send(profile.alienWeedContainer->alienWeedPots);
                   BHBasementWeedManager::shared().changedSubject.send(profile.basementWeedPots());
                   BHEdiblesManager::shared().devicesUpdatedSubject.send(true);
                   BHRackManager::shared().rackUpdated.send(true);
                   BHClientsManager::updateForRoom(profile.currentRoom(), false);
                   BHTasksManager::shared().tasksSubject.send(true);
                 },
                 [](const FreeSpinOffered&) { BHWeedOfFortune::shared().offerFreeSpin(); },
                 [](const GameReloaded& e) {
                   auto& tick = BHWeedTimerManager::shared();
                   if (tick.timer) tick.timer->invalidate();
                   tick.timer.reset();
                   tick.start();
                   auto& player = *e.player;
                   BHWeedManager::shared().changedSubject.send(player.weedPots());
                   BHBasementWeedManager::shared().changedSubject.send(player.basementWeedPots());
                   BHAlienWeedManager::shared().changedSubject.send(player.alienWeedContainer->alienWeedPots);
                   BHBackyardWeedManager::shared().changedSubject.send(player.backyardWeedPots());
                   BHEdiblesManager::shared().devicesUpdatedSubject.send(true);
                   BHRackManager::shared().rackUpdated.send(true);
                   BHClientsManager::updateForRoom(player.currentRoom(), true);
                 },
             },
             effect);
}

void carryOutDeviceEffect(const BHDeviceEffect& effect) {
  using namespace device_effect;
  std::visit(Overloaded{
                 [](const DevicesTimer& e) { BHEdiblesManager::shared().startTimer(e.interval); },
                 [](const DevicesChanged&) { BHEdiblesManager::shared().devicesUpdatedSubject.send(true); },
                 [](const RackTimer& e) { BHRackManager::shared().startUpdateTimer(e.interval); },
                 [](const RackChanged&) { BHRackManager::shared().rackUpdated.send(true); },
             },
             effect);
}

void carryOutLiveEffect(const BHLiveEffect& effect) {
  using namespace live_effect;
  std::visit(Overloaded{
                 [](const Analytics& e) {
                   BHDDNAEventSender::shared().recordEvent(e.name, e.addCommonParameters, e.parameters);
                 },
                 [](const EventChanged&) { BHProfile::user()->applyLiveEvent(BHAdsParameters::shared()); },
                 [](const FirstLaunchPopupChanged&) { BHAdsPopupManager::shared().preloadFirstLaunchImage(); },
             },
             effect);
}

}  // namespace

void wireGame() {
  static bool wired = false;
  if (wired) return;
  wired = true;
  static plat::CancellableSet subscriptions;
  modelEffects().publisher().sink(carryOut).storeIn(subscriptions);
  tutorialEventSubject()
      .publisher()
      .sink([](const BHTutorialEvent& event) { BHTutorialManager::shared().handleEvent(event); })
      .storeIn(subscriptions);
  deviceEffects().publisher().sink(carryOutDeviceEffect).storeIn(subscriptions);
  BHAdsParameters::effects().publisher().sink(carryOutLiveEffect).storeIn(subscriptions);
  BHTutorialTask::completions()
      .publisher()
      .sink([](const BHTutorialTaskType& type) {
        if (auto user = BHProfile::user()) user->completeTutorialTask(type);
      })
      .storeIn(subscriptions);
  BHFriendsManager::friendOnlineSubject()
      .publisher()
      .sink([] {
        auto& texts = plat::Localizer::shared();
        showWindowAlert({.title = texts.text("friend_is_online_title", "config"),
                         .images = std::vector<plat::ImagePtr>{nullptr},
                         .message = texts.text("friend_is_online_message", "config"),
                         .buttonTitle = texts.text("go_back_button", "config"),
                         .buttonEventHandler = [](int64_t, BHAlertView&) { BHFriendsManager::shared().goBackHome(); },
                         .closable = true});
      })
      .storeIn(subscriptions);
  BHFriendsManager::goHomeSubject()
      .publisher()
      .sink([](const BHSegue& segue) {
        BHShopTarget::shared() = {};
        if (auto root = BHAppWindow::shared().rootController()) performSegue(*root, segue);
      })
      .storeIn(subscriptions);
  BHNetwork::alertSubject()
      .publisher()
      .sink([](const BHNetworkAlert& alert) { BHAppDelegate::shared().showNetworkAlert(alert); })
      .storeIn(subscriptions);
  // The cloud save's news for the player: a closable alert with "OK".
  BHSaveLoadManager::infoSubject()
      .publisher()
      .sink([](const std::string& message) { showWindowAlert({.title = "", .message = message, .buttonTitle = "OK"}); })
      .storeIn(subscriptions);
  BHNetwork::setInternetAvailable([] { return BHReachabilityManager::shared().isInternetAvailable(); });
  // Leaving the foreground keeps the task boards; it may be the last moment the game runs.
  applicationStateSubject()
      .publisher()
      .sink([](const int64_t& state) {
        if (state == static_cast<int64_t>(plat::AppState::Background)) BHTasksManager::shared().saveBoards();
      })
      .storeIn(subscriptions);
  BHWeedManager::notificationPermissionSubject()
      .publisher()
      .sink([] { BHAppDelegate::shared().askNotificationPermission(); })
      .storeIn(subscriptions);
  // A campaign's action text is untrusted: it goes through the same table and bounds as a push's.
  BHDDNAEventSender::imageMessageActionSubject()
      .publisher()
      .sink([](const std::string& action) { BHAppDelegate::shared().handleNotificationAction(action); })
      .storeIn(subscriptions);
}
