#pragma once
// The application: its life-cycle state, its delegate, the key window, the icon badge, and the way out to other
// applications (opening URLs). Only the host (headless driver, desktop front end) launches it and moves its
// state; game code reads it and receives the delegate calls and notifications.
//
// State changes always pass through Inactive, in the platform's order, each step calling the delegate and then
// posting the matching notification:
//   Active -> Inactive:     willResignActive      WillResignActive     (state still Active during the call)
//   Inactive -> Background: didEnterBackground    DidEnterBackground   (state already Background)
//   Background -> Inactive: willEnterForeground   WillEnterForeground  (state still Background)
//   Inactive -> Active:     didBecomeActive       DidBecomeActive      (state already Active)
// Entering the background drops the key window's running animations (their completions get finished = false),
// except those kept with removedOnCompletion = false.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/LocalNotification.h"
#include "platform/core/Result.h"
#include "platform/core/Url.h"
#include "platform/core/Value.h"

namespace plat {

class Window;

enum class AppState : int { Active = 0, Inactive = 1, Background = 2 };

// Work handed over from elsewhere, such as a web link that opens the app.
struct UserActivity {
  static constexpr char BrowsingWeb[] = "plat.activity.browsingWeb";
  std::string type{};
  std::optional<Url> webpageUrl{};
  Value::Dict userInfo{};
};

// Why the application was launched, besides the player tapping its icon.
struct LaunchOptions {
  std::optional<Url> url{};
  // Work handed over at launch (a web page the system gives the app), continued once the launch succeeded.
  std::optional<UserActivity> userActivity{};
  std::optional<Value::Dict> remoteNotification{};
  std::optional<LocalNotification> localNotification{};
  std::string sourceApplication{};
  bool empty() const {
    return !url && !userActivity && !remoteNotification && !localNotification && sourceApplication.empty();
  }
};

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  // The window the delegate shows; launch makes it key and visible when the delegate did not.
  std::shared_ptr<Window> window;

  virtual bool didFinishLaunching(const LaunchOptions&) { return true; }
  virtual void willResignActive() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  virtual void didBecomeActive() {}
  virtual void willTerminate() {}
  virtual void didReceiveMemoryWarning() {}
  virtual bool openUrl(const Url&, std::string_view /*sourceApp*/) { return false; }
  virtual bool continueActivity(const UserActivity&) { return false; }
  virtual void didRegisterForRemote(std::span<const uint8_t> /*token*/) {}
  virtual void didFailToRegisterForRemote(const Error&) {}
  virtual void didReceiveRemote(const Value::Dict&) {}
  virtual void didReceiveLocal(const LocalNotification&) {}
};

class Application {
 public:
  static Application& shared();

  AppState state() const { return state_; }
  bool isLaunched() const { return launched_; }
  ApplicationDelegate* delegate() const { return delegate_.get(); }
  Window* keyWindow() const;

  int iconBadgeNumber() const { return badge_; }
  void setIconBadgeNumber(int);  // journal "badge"/"set"

  // Opening another application's URL goes through the opener the services module installs; without one
  // nothing opens and the answer is false. Every request is journalled ("url"/"open", with the URL). The
  // answer comes on a later turn.
  using UrlOpener = std::function<void(const Url&, std::function<void(bool)>)>;
  using UrlChecker = std::function<bool(const Url&)>;
  void setUrlOpener(UrlOpener open, UrlChecker canOpen = {});
  void open(const Url&, std::function<void(bool)> done = {});
  bool canOpen(const Url&) const;
  // Asking for a push token goes through the push service's hook (journal "push"/"register"); without one
  // the delegate hears didFailToRegisterForRemote on a later turn.
  void setRemoteRegistration(std::function<void()>);
  void registerForRemoteNotifications();

  // ---- Host side
  // The storyboard whose initial scene becomes the root of a window made for the delegate before
  // didFinishLaunching, when the delegate has no window of its own. Empty: none.
  void setMainStoryboard(std::string name) { mainStoryboard_ = std::move(name); }
  // Once: didFinishLaunching (state Inactive), the delegate's window made key and visible, the launch URL
  // handed to openUrl and the launch activity to continueActivity when the launch succeeded, then Active.
  void launch(std::shared_ptr<ApplicationDelegate>, LaunchOptions = {});
  void moveTo(AppState);
  // Background (through Inactive), then willTerminate and the WillTerminate notification.
  void terminate();
  bool isTerminated() const { return terminated_; }
  bool handleOpenUrl(const Url&, std::string_view sourceApp = {});
  bool handleActivity(const UserActivity&);
  void receiveRemote(const Value::Dict&);
  void receiveLocal(const LocalNotification&);
  void registeredForRemote(std::span<const uint8_t> token);
  void failedToRegisterForRemote(const Error&);
  void receiveMemoryWarning();

  // Tests and hosts: forget the delegate, hooks and state.
  void reset();

 private:
  Application() = default;
  void step(AppState to);

  std::shared_ptr<ApplicationDelegate> delegate_;
  AppState state_ = AppState::Inactive;
  bool launched_ = false;
  bool launching_ = false;
  bool terminated_ = false;
  int badge_ = 0;
  UrlOpener opener_;
  UrlChecker checker_;
  std::function<void()> remoteRegistration_;
  std::string mainStoryboard_;
};

}  // namespace plat
