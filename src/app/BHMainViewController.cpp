#include "app/BHMainViewController.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "app/BHAppDelegate.h"
#include "app/BHFirstLaunchPopupViewController.h"
#include "app/BHLoadingViewController.h"
#include "app/BHResourcesManager.h"
#include "app/BHShowRoom.h"
#include "app/BHStoryboards.h"
#include "app/GamePause.h"
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHLevel.h"
#include "clients/BHClientsManager.h"
#include "common/Helpers.h"
#include "hud/BHDailyVipBonusPopup.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHATTViewController.h"
#include "liveops/BHAdTag.h"
#include "liveops/BHAdsManager.h"
#include "liveops/BHAdsPopupManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "minigames/BHChameleonManager.h"
#include "plants/BHWeedViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/services/System.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "progression/BHComicsTransitioningDelegate.h"
#include "progression/BHComicsViewController.h"
#include "progression/BHEventViewController.h"
#include "progression/BHFriendsComicsViewController.h"
#include "progression/BHLevelCompleteViewController.h"
#include "progression/BHShowComics.h"
#include "progression/RewardManager.h"
#include "rooms_home/BHLocationBaseViewController.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "shop/BHShopViewController.h"
#include "social/BHFriendsManager.h"
#include "tasks/BHTaskCompleteViewController.h"
#include "tasks/BHTasksManager.h"
#include "tasks/classes/BHBuyTasks.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"
#include "ui/BHFadeTransitioningDelegate.h"
#include "ui/BHShopTarget.h"
#include "ui/BHTouchContainers.h"

BHMainViewController::BHMainViewController()
    : fadeTransitioningDelegate(std::make_shared<BHFadeTransitioningDelegate>()),
      comicsTransitioningDelegate(std::make_shared<BHComicsTransitioningDelegate>()) {}

BHMainViewController::~BHMainViewController() = default;

void BHMainViewController::awakeFromBuild() {
  auto self = std::static_pointer_cast<BHMainViewController>(shared_from_this());
  BHProfile::newLevelSubject()
      .publisher()
      .sink(plat::weakly(self, [](BHMainViewController& vc,
                                  const BHNotificationNewLevel& reached) { vc.handleNewLevel(reached.level); }))
      .storeIn(cancellables_);
  BHTasksManager::shared()
      .taskCompleteSubject.publisher()
      .sink(plat::weakly(self, [](BHMainViewController& vc,
                                  const BHNotificationTaskComplete& done) { vc.handleTaskComplete(done.tasks); }))
      .storeIn(cancellables_);
  showComicsSubject()
      .publisher()
      .sink(plat::weakly(
          self, [](BHMainViewController& vc, const BHNotificationShowComics& comic) { vc.handleShowComics(comic); }))
      .storeIn(cancellables_);
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(
          plat::weakly(self, [](BHMainViewController& vc, const int64_t& state) { vc.handleApplicationState(state); }))
      .storeIn(cancellables_);
  BHProfile::roomChangedSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(
          self,
          [](BHMainViewController& vc, const RoomChangedEventModel& change) {
            auto shown = BHProfile::current();
            if (vc.room && *vc.room == shown->currentRoom()) {
              // Already there: a notification that opens the room still brings its centre back.
              auto location = std::dynamic_pointer_cast<BHLocationBaseViewController>(vc.locationViewController.lock());
              if (change.scrollToCenter && location) location->scrollToCenter();
              return;
            }
            vc.loadRoom(shown->currentRoom(), change.animated, change.scrollToCenter, change.scrollToDevice);
          }))
      .storeIn(cancellables_);
  BHAdsManager::shared()
      .adsLaunchSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, [](BHMainViewController& vc,
                                  const BHFreebieSource& source) { BHAdsManager::shared().showAd(source, vc); }))
      .storeIn(cancellables_);
  showRoomSubject()
      .publisher()
      .sink(
          plat::weakly(self, [](BHMainViewController& vc, const BHNotificationShowRoom&) { vc.performAppearAction(); }))
      .storeIn(cancellables_);
  backObserver_ = plat::NotificationCenter::shared().observe(
      plat::names::BackRequested,
      plat::weakly(self, [](BHMainViewController& vc, const plat::Notification&) { vc.handleBackRequested(); }),
      plat::Delivery::Main);
}

void BHMainViewController::loadView() {
  auto root = std::make_shared<plat::View>(plat::Screen::main().bounds);
  root->setBackgroundColor(plat::Color::black());
  root->setAccessibilityId("main.root");
  auto rooms = std::make_shared<plat::View>(root->bounds());
  rooms->setAccessibilityId("main.roomView");
  rooms->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  root->addSubview(rooms);
  // The dashboard's embed segue fills this container, over the room; touches on its empty parts reach the room.
  auto dashboard = std::make_shared<BHNoTouchView>(root->bounds());
  dashboard->setAccessibilityId("main.dashboard");
  dashboard->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  root->addSubview(dashboard);
  roomView = rooms;
  setView(root);
}

void BHMainViewController::viewDidLoad() {
  loadRoom(BHProfile::current()->currentRoom(), false, false, std::nullopt);
  BHGameCenter::shared().viewController = weak_from_this();
  if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::loadLeaderboards();
}

void BHMainViewController::viewDidAppear(bool) {
  // The analytics campaigns' image messages show over the rooms.
  BHDDNAEventSender::shared().popupViewController = weak_from_this();
  performAppearAction();
}

bool BHMainViewController::presentsSomething() const {
  auto* nav = navigationController();
  return nav ? nav->presented() != nullptr : presented() != nullptr;
}

void BHMainViewController::handleApplicationState(int64_t state) {
  if (state == 1 || state == 2) {
    appIsInactive = true;
    updateSuperpowerModeTimer();
  } else if (state == 0) {
    appIsInactive = false;
    updateSuperpowerModeTimer();
    grantShareRewards();
  }
}

void BHMainViewController::handleNewLevel(BHLevel level) {
  shouldShowLevelComplete = true;
  nextLevel = level;
  if (!BHResourcesManager::shared().loaded() && BHProfile::user()->level() >= BHLevel::High) {
    shouldLoadResources = true;
    return;
  }
  // Under a screen on top it waits for the pass that screen's closing runs.
  if (!presentsSomething()) askForPopup();
}

void BHMainViewController::handleTaskComplete(const BHTaskList& completedBoard) {
  auto& manager = BHTasksManager::shared();
  // The first level shows no pop-up: the board makes room for the next task at once.
  if (BHProfile::user()->level() == BHLevel::Tutorial) {
    manager.currentTasks().refill();
    manager.tasksSubject.send(true);
    return;
  }
  tasks = completedBoard;
  shouldShowTaskComplete = true;
  if (!presentsSomething()) askForPopup();
}

void BHMainViewController::showCompletedPurchaseTask() {
  auto user = BHProfile::user();
  if (!tasks.empty() || shouldShowTaskComplete || !BHProfile::isUserShown() || user->currentRoom() != BHRoom::Weed)
    return;
  const BHTaskList board = BHTasksManager::shared().userTasks().tasks();
  auto purchase = std::find_if(board.begin(), board.end(), [](const std::shared_ptr<BHTask>& task) {
    return dynamic_cast<const BHBuyClientItemTask*>(task.get()) != nullptr;
  });
  if (purchase == board.end() || !(*purchase)->completed) return;
  // Opened by the pass as any completion is, in its turn among the pop-ups.
  tasks = board;
  shouldShowTaskComplete = true;
}

void BHMainViewController::handleShowComics(const BHNotificationShowComics& comic) {
  if (presentsSomething()) {
    shouldShowComics = true;
    comics = comic;
    return;
  }
  ::performSegue(*this, BHSegue::ComicsSegue, comic);
}

void BHMainViewController::handleBackRequested() {
  auto* nav = navigationController();
  if (!nav || nav->top().get() != this) return;
  auto shown = nav->presented();
  if (!shown) {
    auto dashboard = dashboardViewController.lock();
    if (!dashboard || !dashboard->canPerformSegue(rawValue(BHSegue::PauseSegue))) return;
    // What the dashboard's pause button does; the dashboard pauses the game as it opens the screen.
    dashboard->performSegue(rawValue(BHSegue::PauseSegue));
    return;
  }
  if (shown->isBeingPresented() || shown->isBeingDismissed() || shown->presented()) return;
  // Escape closes the screen on top the way its own close button does.
  for (const char* id : {"pause.close", BHTaskCompleteViewController::kCloseId}) {
    if (auto* close = dynamic_cast<plat::Control*>(shown->view().find(id))) {
      close->sendActions(plat::ControlEvent::TouchUpInside);
      return;
    }
  }
}

void BHMainViewController::loadRoom(BHRoom newRoom, bool animated, bool scrollToCenter,
                                    std::optional<DeviceType> scrollToDevice) {
  sendTutorialEvent(BHTutorialEvent::Kind::RoomChanged);
  room = BHProfile::current()->currentRoom();
  BHClientsManager::invalidateClientTimers();
  BHChameleonManager::shared().startTimer();
  auto old = locationViewController.lock();
  view().setUserInteractionEnabled(false);

  plat::ViewControllerPtr screen;
  if (const plat::Storyboard* board = storyboard()) screen = board->instantiate(storyboardIdentifier(newRoom));
  if (!screen) screen = BHScreens::make(storyboardIdentifier(newRoom));
  if (!screen) {
    plat::logError("no screen for the room " + std::string(storyboardIdentifier(newRoom)));
    view().setUserInteractionEnabled(true);
    return;
  }
  locationViewController = screen;
  auto location = std::dynamic_pointer_cast<BHLocationBaseViewController>(screen);
  if (location) {
    location->childDelegate = std::static_pointer_cast<BHMainViewController>(shared_from_this());
    auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(dashboardViewController.lock());
    location->delegate = dashboard;
    if (dashboard) dashboard->delegate = location;
  }
  screen->loadViewIfNeeded();
  addChild(screen);

  auto& sound = BHSoundManager::shared();
  if (!BHProfile::user()->isSuperPowerModeOn) sound.playBackgroundMusic(BHSoundManager::roomMusic(newRoom), -1);
  sound.updateVinylVolume();

  const double fade = animated ? kRoomFadeSeconds : 0;
  auto self = std::static_pointer_cast<BHMainViewController>(shared_from_this());
  std::weak_ptr<plat::ViewController> weakOld = old, weakNew = screen;
  plat::anim::animate(
      {.duration = fade}, [&] { view().setAlpha(0); },
      plat::weakly(self, [fade, weakOld, weakNew, scrollToCenter, scrollToDevice](BHMainViewController& vc, bool) {
        if (auto gone = weakOld.lock()) {
          gone->beginAppearanceTransition(false, false);
          if (auto* v = gone->viewIfLoaded()) v->removeFromSuperview();
          gone->endAppearanceTransition();
          gone->removeFromParent();
        }
        auto shown = weakNew.lock();
        if (auto container = vc.roomView.lock(); shown && container) {
          shown->view().setFrame(container->bounds());
          shown->view().setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
          container->addSubview(shown->viewPtr());
          shown->beginAppearanceTransition(true, false);
        }
        auto weakVc = std::weak_ptr<plat::ViewController>(vc.shared_from_this());
        plat::anim::animate(
            {.duration = fade}, [&] { vc.view().setAlpha(1); },
            [weakVc, weakNew, scrollToCenter, scrollToDevice](bool) {
              auto root = weakVc.lock();
              if (!root) return;
              root->view().setUserInteractionEnabled(true);
              auto now = weakNew.lock();
              if (!now) return;
              now->endAppearanceTransition();
              auto shownRoom = std::dynamic_pointer_cast<BHLocationBaseViewController>(now);
              if (!shownRoom) return;
              if (BHProfile::user()->newGame()) shownRoom->prepareScrollToFirstItem();
              if (scrollToCenter) shownRoom->scrollToCenter();
              if (scrollToDevice) shownRoom->scrollToDevice(scrollToDevice);
            });
      }));
}

void BHMainViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  const auto& destination = segue.destination();
  if (auto* bonus = dynamic_cast<BHDailyVipBonusPopup*>(destination.get())) {
    if (auto dashboard = dashboardViewController.lock()) {
      bonus->dashboardVC = dashboard;
      bonus->setted = true;
    }
  }
  if (auto* popup = dynamic_cast<BHFirstLaunchPopupViewController*>(destination.get())) {
    if (const auto* image = segueSender<plat::ImagePtr>(sender)) popup->backImage = *image;
  }
  if (segue.kind() == plat::SegueKind::Embed && segue.container == "main.dashboard") {
    dashboardViewController = destination;
    if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(destination))
      dashboard->childDelegate = std::static_pointer_cast<BHMainViewController>(shared_from_this());
  }
  auto fadeIn = [&](plat::ViewController& screen) {
    screen.transitioningDelegate = fadeTransitioningDelegate;
    screen.setTransitionStyle(plat::TransitionStyle::CrossDissolve);
    screen.setModalStyle(plat::ModalStyle::Custom);
  };
  const auto id = fromRaw<BHSegue>(segue.identifier());
  if (id == BHSegue::NewLevelSegue || id == BHSegue::TaskCompleteSegue || id == BHSegue::WeedOfFortuneSegue) {
    if (auto* levelComplete = dynamic_cast<BHLevelCompleteViewController*>(destination.get())) {
      if (const auto* reached = segueSender<BHLevel>(sender)) levelComplete->setNewLevel(*reached);
    }
    if (auto* completed = dynamic_cast<BHTaskCompleteViewController*>(destination.get())) {
      const auto* board = segueSender<BHTaskList>(sender);
      completed->setTasks(board ? std::optional<BHTaskList>(*board) : std::nullopt);
    }
    fadeIn(*destination);
  } else if (id == BHSegue::MinigameEventSegue) {
    // A link's event, or none for the dashboard's button; either way closing brings the rooms back.
    if (auto* event = dynamic_cast<BHEventViewController*>(destination.get())) {
      const auto* linked = segueSender<BHAppEventType>(sender);
      event->currentEventType = linked ? std::optional<BHAppEventType>(*linked) : std::nullopt;
      event->needToNotify = true;
    }
  } else if (id == BHSegue::ComicsSegue) {
    if (auto* comic = dynamic_cast<BHComicsViewController*>(destination.get())) {
      const auto* shown = segueSender<BHNotificationShowComics>(sender);
      comic->takeComic(shown ? *shown : BHNotificationShowComics{});
    }
    destination->transitioningDelegate = comicsTransitioningDelegate;
    destination->setModalStyle(plat::ModalStyle::Custom);
  } else if (id == BHSegue::GoHomeSegue) {
    if (auto trip = std::dynamic_pointer_cast<BHFriendsComicsViewController>(destination)) {
      trip->cancelButtonHidden = true;
      trip->enableCompletion = true;
      trip->shouldChargeXp = true;
      trip->completion = [weakTrip = std::weak_ptr<BHFriendsComicsViewController>(trip)] {
        auto screen = weakTrip.lock();
        if (!screen) return;
        BHDashboardViewController::goHome();
        // The trip is presented over the friends screen: dismissing from that screen closes both.
        if (auto friends = screen->presenting()) friends->dismiss(true);
      };
    }
  } else if (id == BHSegue::ShopSegue) {
    // Every opening of the shop passes here, the dashboard's shop button too: the free-stuff offers are fresh.
    RewardManager::shared().buildAvaliableSocialActions();
    // The pending section and item go to the shop screen; the segue consumes them in every case.
    auto& pending = BHShopTarget::shared();
    if (auto* shop = dynamic_cast<BHShopViewController*>(destination.get())) {
      shop->targetSection = pending.section ? fromRaw<BHShopSection>(*pending.section) : std::nullopt;
      shop->shopItem = pending.item;
    }
    pending = {};
  } else if (id == BHSegue::LoadResourcesSegue) {
    if (auto* loading = dynamic_cast<BHLoadingViewController*>(destination.get())) loading->dismissing = true;
    fadeIn(*destination);
  }
  screenShownOverRooms = true;
  pauseOrResumeGame();
}

void BHMainViewController::performAppearAction() {
  // Back in the rooms from the pop-up this screen opened: the next pop-up, or the lesson, goes on.
  if (popupOpen_ && !presentsSomething()) {
    popupOpen_ = false;
    BHTutorialManager::shared().endPause();
  }
  if (!needsAppearAction) {
    // The gate holds back a second pass of pop-ups, not the rooms: without this, a screen closed soon after
    // another left the plants and the clients paused for good.
    screenShownOverRooms = false;
    pauseOrResumeGame();
    return;
  }
  needsAppearAction = false;
  auto self = std::static_pointer_cast<BHMainViewController>(shared_from_this());
  plat::dispatch::mainAfter(kAppearGateSeconds,
                            plat::weakly(self, [](BHMainViewController& vc) { vc.needsAppearAction = true; }));
  shouldShowDailyBonus = BHDailyVipBonusPopup::isBonusDue();
  showCompletedPurchaseTask();

  const bool opened = openFirstWaiting();

  grantShareRewards();
  screenShownOverRooms = false;
  pauseOrResumeGame();
  auto& sound = BHSoundManager::shared();
  sound.resumeVinyl();
  sound.resumeJukebox();
  sound.resumeBackgroundMusic();
  if (opened) return;
  // The ads manager decides itself whether an interstitial is due.
  plat::dispatch::mainAfter(kInterstitialDelaySeconds, plat::weakly(self, [](BHMainViewController& vc) {
                              BHAdsManager::shared().showAd(BHFreebieSource::AppAD, vc);
                            }));
}

bool BHMainViewController::openFirstWaiting() {
  auto user = BHProfile::user();
  if (user->newGame()) {
    ::performSegue(*this, BHSegue::ComicsSegue, BHNotificationShowComics{BHComicsName::Intro});
    return true;
  }
  if (shouldLoadResources) {
    shouldLoadResources = false;
    if (!BHResourcesManager::shared().loaded()) showAssetsRequiredAlert();
    return true;
  }
  if (shouldShowComics) {
    if (presentsSomething()) return true;
    ::performSegue(*this, BHSegue::ComicsSegue, comics);
    shouldShowComics = false;
    return true;
  }
  // The pop-ups come one at a time and never over a lesson's bubble, nor under one: each waits for the bubble on
  // screen to go and for the pop-up before it to close, and the lessons wait for it.
  if (shouldShowTaskComplete || shouldShowLevelComplete) {
    askForPopup();
    return true;
  }
  if (auto& delegate = BHAppDelegate::shared(); delegate.pendingScreen) {
    const BHSegue segue = *delegate.pendingScreen;
    delegate.pendingScreen.reset();
    ::performSegue(*this, segue, BHAppDelegate::sharedPtr());
    return true;
  }
  if (!popupDue()) return false;
  askForPopup();
  return true;
}

namespace {

using Popup = BHMainViewController::Popup;
constexpr Popup kPopupsInOrder[] = {
    Popup::TaskComplete, Popup::LevelComplete, Popup::LevelUpPromotion, Popup::TaskCompletePromotion,
    Popup::Tracking,     Popup::FirstLaunch,   Popup::DailyBonus};

}  // namespace

bool BHMainViewController::isDue(Popup popup) const {
  const auto user = BHProfile::user();
  const auto& popups = BHAdsPopupManager::shared();
  switch (popup) {
    case Popup::TaskComplete: return shouldShowTaskComplete;
    // After the resources it needs, which the pass asks for first.
    case Popup::LevelComplete: return shouldShowLevelComplete && !shouldLoadResources;
    case Popup::LevelUpPromotion: return popups.needToShowLevelUp();
    case Popup::TaskCompletePromotion: return popups.needToShowTaskComplete();
    case Popup::Tracking:
      return user->level() == BHLevel::Shop && plat::Tracking::status() == plat::Tracking::Status::NotDetermined;
    case Popup::FirstLaunch:
      return rawValue(user->level()) >= rawValue(BHLevel::High) && popups.needToShowFirstLaunch();
    case Popup::DailyBonus: return shouldShowDailyBonus;
  }
  return false;
}

bool BHMainViewController::popupDue() const {
  return std::ranges::any_of(kPopupsInOrder, [this](Popup popup) { return isDue(popup); });
}

void BHMainViewController::openPopup(Popup popup) {
  auto& popups = BHAdsPopupManager::shared();
  switch (popup) {
    case Popup::TaskComplete:
      shouldShowTaskComplete = false;
      ::performSegue(*this, BHSegue::TaskCompleteSegue, std::exchange(tasks, {}));
      break;
    case Popup::LevelComplete:
      shouldShowLevelComplete = false;
      ::performSegue(*this, BHSegue::NewLevelSegue, nextLevel);
      break;
    case Popup::LevelUpPromotion: {
      popups.setNeedToShowLevelUp(false);
      const BHLevel level = BHProfile::user()->level();
      if (level == BHLevel::Strains || level == BHLevel::Locker) popups.showPopup(BHAdsPopupType::rateUs);
      break;
    }
    case Popup::TaskCompletePromotion:
      popups.setNeedToShowTaskComplete(false);
      popups.showTaskCompletePopup();
      break;
    case Popup::Tracking: showTrackingPrePrompt(); break;
    case Popup::FirstLaunch: popups.showFirstLaunchPopupIfNeeded(); break;
    case Popup::DailyBonus:
      shouldShowDailyBonus = false;
      if (BHProfile::isUserShown()) ::performSegue(*this, BHSegue::VipDailyBonusSegue);
      break;
  }
}

void BHMainViewController::askForPopup() {
  // One turn asked for at a time: it opens whichever pop-up is due first when it comes.
  if (popupAsked_) return;
  popupAsked_ = true;
  BHTutorialManager::shared().pauseAtBubbleEnd(
      [weak = std::weak_ptr(std::static_pointer_cast<BHMainViewController>(shared_from_this()))] {
        if (auto vc = weak.lock()) {
          vc->openPopupInPause();
        } else {
          BHTutorialManager::shared().endPause();  // no rooms to open it over
        }
      });
}

void BHMainViewController::openPopupInPause() {
  popupAsked_ = false;
  // Another screen on top keeps it for the pass that screen's closing runs.
  if (!presentsSomething()) {
    shouldShowDailyBonus = BHDailyVipBonusPopup::isBonusDue();
    // The first due that opens: a promotion that has nothing for the player's level gives its turn to the next.
    for (const Popup popup : kPopupsInOrder) {
      if (presentsSomething()) break;
      if (isDue(popup)) openPopup(popup);
    }
    // Its closing runs a pass, which ends the pause.
    popupOpen_ = presentsSomething();
    if (popupOpen_) return;
  }
  BHTutorialManager::shared().endPause();
}

void BHMainViewController::showTrackingPrePrompt() {
  plat::logInfo("TRY SHOW ATT");
  const bool phone = plat::Device::current().idiom == plat::Idiom::Phone;
  const plat::Storyboard* board = plat::Storyboard::named(phone ? "Infos_iPhone" : "Infos_iPad");
  auto screen =
      std::dynamic_pointer_cast<BHATTViewController>(board ? board->instantiate("BHATTViewController") : nullptr);
  if (!screen) return;
  plat::logInfo("SHOW ATT");
  screen->needToNotify = true;
  screen->setModalStyle(plat::ModalStyle::OverFullScreen);
  screen->setTransitionStyle(plat::TransitionStyle::CrossDissolve);
  present(screen, true);
}

void BHMainViewController::grantShareRewards() { BHAdsManager::payShareRewards(true); }

void BHMainViewController::showAssetsRequiredAlert() {
  const auto& window = BHAppDelegate::shared().window;
  if (!window) return;
  auto& strings = plat::Localizer::shared();
  auto self = std::static_pointer_cast<BHMainViewController>(shared_from_this());
  // The one button is passed as a further button so that its tap reaches the handler.
  std::make_shared<BHAlertView>(
      BHAlertView::Arguments{.title = strings.text("assets_required_title"),
                             .message = strings.text("assets_required_message"),
                             .buttonTitles = std::vector<std::string>{strings.text("ok_button")},
                             .frame = window->bounds(),
                             .buttonEventHandler = plat::weakly(
                                 self,
                                 [](BHMainViewController& vc, int64_t, BHAlertView&) {
                                   ::performSegue(
                                       vc, BHSegue::LoadResourcesSegue,
                                       std::weak_ptr<BHMainViewController>(
                                           std::static_pointer_cast<BHMainViewController>(vc.shared_from_this())));
                                 })})
      ->show();
}

void BHMainViewController::launchActivity(BHActivity activity) {
  const bool skaters = activity == BHActivity::SkatersActivity;
  auto self = std::static_pointer_cast<BHMainViewController>(shared_from_this());
  dismiss(false, plat::weakly(self, [skaters](BHMainViewController& vc) {
            ::performSegue(vc, skaters ? BHSegue::OpenSkatersGame : BHSegue::OpenBasketballGame);
          }));
}

void BHMainViewController::handleGiftPush() {
  if (!BHProfile::isUserShown()) return;
  auto weedRoom = std::dynamic_pointer_cast<BHWeedRoomViewController>(locationViewController.lock());
  if (!weedRoom) return;
  auto plants = std::dynamic_pointer_cast<BHWeedViewController>(weedRoom->plantsViewController.lock());
  if (!plants || !plants->collectionView) return;
  BHSaveLoadManager::shared().save();
  // The gift boxes lie about a third of the way along the room.
  const double x = plants->collectionView->contentSize().width / 3.1;
  plants->collectionView->setContentOffset({x, 0}, true);
  plants->scrollOffset = x;
}
