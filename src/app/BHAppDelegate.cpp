#include "app/BHAppDelegate.h"

#include "app/BHAppWindow.h"
#include "app/BHGameWiring.h"
#include "app/BHMainViewController.h"
#include "app/BHReachabilityManager.h"
#include "app/BHResourcesManager.h"
#include "app/UIDevice.h"
#include "app/ViewHelpers.h"
#include "backend/BHGameCenter.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHLevel.h"
#include "common/Helpers.h"
#include "common/Shared.h"
#include "devices/BHWeedMachine.h"
#include "liveops/BHAdsManager.h"
#include "liveops/BHBonusManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "liveops/BHLocalNotificationsManager.h"
#include "plants/BHWeedTimerManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/Login.h"
#include "platform/services/Push.h"
#include "platform/services/System.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Screen.h"
#include "platform/view/Window.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "tasks/BHTasksManager.h"

namespace {

// Restored in place by a reset, never dropped: the platform's launch keeps hold of it.
using SharedDelegate = game::Shared<BHAppDelegate, &BHAppDelegate::resetShared>;

// The delegate's window, as the layers under app see it.
class DelegateWindow final : public BHAppWindow {
 public:
  std::shared_ptr<plat::Window> window() const override {
    const auto delegate = SharedDelegate::ifMade();
    return delegate ? delegate->window : nullptr;
  }
};

void showWindowBelowApp() { BHAppWindow::install(std::make_shared<DelegateWindow>()); }

// The launch options as the social SDK's hand-over expects them: the platform's keys with what came.
plat::Value::Dict launchOptionsDict(const plat::LaunchOptions& options) {
  plat::Value::Dict dict;
  if (options.url) dict["url"] = options.url->absoluteString();
  if (options.remoteNotification) dict["remoteNotification"] = *options.remoteNotification;
  if (options.localNotification) dict["localNotification"] = options.localNotification->userInfo;
  if (!options.sourceApplication.empty()) dict["sourceApplication"] = options.sourceApplication;
  return dict;
}

}  // namespace

std::shared_ptr<BHAppDelegate> BHAppDelegate::sharedPtr() {
  return SharedDelegate::pointer([] { return new BHAppDelegate(); },
                                 [](BHAppDelegate&) {
                                   // Made first: the game starts here, so the delegate shows the layers below its
                                   // window and wires them.
                                   showWindowBelowApp();
                                   wireGame();
                                 });
}

BHAppDelegate& BHAppDelegate::shared() { return *sharedPtr(); }

void BHAppDelegate::resetShared() {
  auto& delegate = shared();
  delegate.window = nullptr;
  delegate.localNotification.reset();
  delegate.pushNotification.reset();
  delegate.launchMessage.reset();
  delegate.becameActiveObserver_.cancel();
  delegate.savingObserver_.cancel();
  delegate.toldNotSaving_ = false;
  delegate.savingAlert_.reset();
  // Injected interfaces went back to their stand-ins before this restore.
  showWindowBelowApp();
}

// ---- launch --------------------------------------------------------------------------------------------------

bool BHAppDelegate::didFinishLaunching(const plat::LaunchOptions& options) {
  launchServices(options);

  BHAdsManager::shared();
  BHSaveLoadManager::shared().startAutosave();
  BHTasksManager::shared().loadBoards();
  BHWeedTimerManager::shared().start();
  keepLaunchPayloads(options);
  BHResourcesManager::shared().start();
  BHReachabilityManager::shared().start();
  clearBadge();
  plat::CrashReporter::shared().setUserId(BHProfile::user()->gameId());
  return true;
}

void BHAppDelegate::launchServices(const plat::LaunchOptions& options) {
  BHGameCenter::shared().viewController.reset();
  plat::CrashReporter::shared().configure();
  listenForPushes();
  plat::PushService::shared().setMessagingHandler([](std::optional<std::string> token) {
    // The status is read first, as the token is only kept while notifications are allowed.
    plat::LocalNotifications::shared().authorization([token = std::move(token)](plat::NotificationAuth status) {
      BHAppDelegate::shared().storePushToken(status, token);
    });
  });
  auto& social = plat::SocialLogin::shared();
  social.applicationDidFinishLaunching(launchOptionsDict(options));
  const bool tracking = plat::Tracking::status() == plat::Tracking::Status::Authorized;
  social.settings().setAdvertiserTrackingEnabled(tracking);
  if (tracking) {
    social.settings().setAdvertiserIdCollectionEnabled(true);
    social.settings().setAutoLogAppEventsEnabled(true);
  }
  BHDDNAEventSender::shared().startSDK();
  BHDDNAEventSender::concurrentQueue([] { BHDDNAEventSender::shared().requestGameStartConfig(); });

  const auto& settings = plat::Settings::shared();
  auto& attribution = plat::AttributionService::shared();
  attribution.configure(settings.get("services.attribution.devKey", ""), settings.get("app.storeId", ""));
  attribution.onConversion([](const plat::Value::Dict& data) { BHAppDelegate::shared().handleConversionData(data); },
                           [](const plat::Error&) {});
  becameActiveObserver_ = plat::NotificationCenter::shared().observe(
      plat::names::DidBecomeActive, [](const plat::Notification&) { BHAppDelegate::shared().sendLaunchWithApp(); });
  savingObserver_ =
      plat::Saving::changes().sink([](const plat::SavingState& now) { BHAppDelegate::shared().showSavingChange(now); });
  // A write refused before the game was up (a new game started at a level) is told as well.
  if (const plat::SavingState now = plat::Saving::state(); !now.saving) showSavingChange(now);
}

void BHAppDelegate::keepLaunchPayloads(const plat::LaunchOptions& options) {
  pushNotification = options.remoteNotification;
  localNotification = options.localNotification;
}

void BHAppDelegate::sendLaunchWithApp() { plat::AttributionService::shared().start(); }

// ---- life cycle ----------------------------------------------------------------------------------------------

void BHAppDelegate::willResignActive() {
  BHSaveLoadManager::shared().save();
  plat::Defaults::standard().synchronize();
}

void BHAppDelegate::didEnterBackground() {
  applicationStateSubject().send(static_cast<int64_t>(plat::AppState::Background));
  BHLocalNotificationsManager::schedulePlantsReady();
  BHLocalNotificationsManager::scheduleOutdoorPlantsReady();
  BHLocalNotificationsManager::scheduleAlienPlantsReady();
  // The shared machine is the shown farm's: during a visit it is the friend's, whose run is no news to the player.
  if (const auto& machine = BHWeedMachine::shared();
      BHProfile::isUserShown() && machine.state == WeedMachineState::inProgress) {
    BHLocalNotificationsManager::scheduleNotification(BHHarvestNotificationType::weedMachine,
                                                      plat::now().sinceEpoch + machine.timeLeft());
  }
  BHLocalNotificationsManager::scheduleCoinsReady();
  BHBonusManager::shared().scheduleEnergyNotification();
  clearBadge();
}

void BHAppDelegate::willEnterForeground() {
  if (BHProfile::isUserShown()) BHSaveLoadManager::shared().startAutosave();
  clearBadge();
}

void BHAppDelegate::didBecomeActive() {
  plat::AttributionService::shared().start();
  applicationStateSubject().send(static_cast<int64_t>(plat::AppState::Active));
  for (auto type :
       {BHHarvestNotificationType::alien, BHHarvestNotificationType::indoor, BHHarvestNotificationType::outdoor,
        BHHarvestNotificationType::weedMachine, BHHarvestNotificationType::coins}) {
    BHLocalNotificationsManager::cancelNotifications(type);
  }
  if (pushNotification) {
    const plat::Value::Dict payload = std::move(*pushNotification);
    pushNotification.reset();
    if (!payload.empty()) {
      if (const auto* text = pushAction(payload)) followLaunchAction(*text);
    }
    BHDDNAEventSender::shared().recordPushNotification(payload, true);
  }
  if (localNotification) {
    const plat::LocalNotification notification = std::move(*localNotification);
    localNotification.reset();
    handleLocalNotification(notification);
  }
  auto& bonuses = BHBonusManager::shared();
  bonuses.refillEnergyIfDue();
  bonuses.refreshBonuses();
  bonuses.collectDueBonuses();
  bonuses.cancelEnergyNotification();
  bonuses.cancelBonusNotifications();
  bonuses.scheduleDailyBonusNotifications();
  if (launchMessage) {
    std::string message = std::move(*launchMessage);
    launchMessage.reset();
    // The intro and the bonus screens come later: the message stays above them until the player closes it.
    showAboveScreens({.message = std::move(message)});
  }
  plat::SocialLogin::shared().activateApp();
  BHAdsManager::shared().stampLastAdTime();
}

void BHAppDelegate::willTerminate() {
  plat::Defaults::standard().synchronize();
  auto user = BHProfile::user();
  plat::Value::Dict parameters = playerEventParameters(*user);
  parameters["clientVersion"] = BHConfig::buildNumber();
  BHDDNAEventSender::shared().recordEvent("gameEnded", true, std::move(parameters));
  // The process ends after this call: the events recorded so far must reach the file.
  plat::AnalyticsService::shared().flush();
}

void BHAppDelegate::didReceiveMemoryWarning() {
  const auto& device = plat::Device::current();
  plat::CrashReporter::shared().log("memory_pressure",
                                    {{"gameId", BHProfile::user()->gameId()},
                                     {"version", BHConfig::versionText()},
                                     {"state", std::to_string(static_cast<int>(plat::Application::shared().state()))},
                                     {"model", UIDevice::modelName()},
                                     {"osVersion", device.systemVersion}});
}

// ---- screens -------------------------------------------------------------------------------------------------

void BHAppDelegate::performOnRootNavigation(std::string segue) {
  plat::dispatch::main([weak = std::weak_ptr<BHAppDelegate>(sharedPtr()), segue = std::move(segue)] {
    auto delegate = weak.lock();
    if (!delegate || !delegate->window) return;
    auto root = delegate->window->rootViewController();
    if (!dynamic_cast<plat::NavigationController*>(root.get())) return;
    root->performSegue(segue);
  });
}

void BHAppDelegate::showMainScreen() { performOnRootNavigation("MainSegue"); }
void BHAppDelegate::showLoadingScreen() { performOnRootNavigation("LoadingSegue"); }
void BHAppDelegate::showStartScreen() { performOnRootNavigation("StartSegue"); }

bool BHAppDelegate::rootScreenAppeared() const {
  auto* navigation = window ? dynamic_cast<plat::NavigationController*>(window->rootViewController().get()) : nullptr;
  auto top = navigation ? navigation->top() : nullptr;
  return dynamic_cast<BHMainViewController*>(top.get()) && top->appearance() == plat::Appearance::Appeared;
}

void BHAppDelegate::clearBadge() {
  plat::Defaults::suite("group." + plat::Bundle::main().identifier() + ".NotificationService").set("count", 0);
  plat::Application::shared().setIconBadgeNumber(0);
}
