#include "platform/view/Application.h"

#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/draw/Image.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewController.h"
#include "platform/view/Window.h"

namespace plat {

namespace {

// Animations that would not survive the app leaving the screen: removed, so their completions report false.
void dropAnimations(Layer& layer) {
  for (const std::string& key : layer.animationKeys()) {
    auto a = layer.animation(key);
    if (a && a->removedOnCompletion) layer.removeAnimation(key);
  }
  auto sublayers = layer.sublayers();
  for (auto& s : sublayers) dropAnimations(*s);
}

}  // namespace

Application& Application::shared() {
  static auto* app = new Application();
  return *app;
}

Window* Application::keyWindow() const { return Window::key(); }

void Application::setIconBadgeNumber(int n) {
  badge_ = n;
  Journal::shared().record("badge", "set", {{"count", n}});
}

void Application::setUrlOpener(UrlOpener open, UrlChecker canOpen) {
  opener_ = std::move(open);
  checker_ = std::move(canOpen);
}

void Application::open(const Url& url, std::function<void(bool)> done) {
  Journal::shared().record("url", "open", {{"url", url.absoluteString()}});
  auto answer = [done = std::move(done)](bool ok) {
    if (done) dispatch::main([done, ok] { done(ok); });
  };
  if (!opener_) {
    logInfo("Application::open: nothing can open " + url.absoluteString());
    answer(false);
    return;
  }
  opener_(url, answer);
}

bool Application::canOpen(const Url& url) const {
  if (checker_) return checker_(url);
  return opener_ != nullptr;
}

void Application::setRemoteRegistration(std::function<void()> hook) { remoteRegistration_ = std::move(hook); }

void Application::registerForRemoteNotifications() {
  Journal::shared().record("push", "register");
  if (remoteRegistration_) {
    remoteRegistration_();
    return;
  }
  dispatch::main([] { Application::shared().failedToRegisterForRemote(makeError("push", "not available")); });
}

void Application::launch(std::shared_ptr<ApplicationDelegate> delegate, LaunchOptions options) {
  if (launched_ || launching_) {
    logWarning("Application::launch: refused: the application is already launched");
    return;
  }
  if (!delegate) {
    logWarning("Application::launch: refused: no delegate");
    return;
  }
  launching_ = true;
  delegate_ = std::move(delegate);
  state_ = AppState::Inactive;
  terminated_ = false;
  auto d = delegate_;
  if (!mainStoryboard_.empty() && !d->window) {
    if (const Storyboard* board = Storyboard::named(mainStoryboard_)) {
      auto window = std::make_shared<Window>();
      window->setRootViewController(board->instantiateInitial());
      d->window = window;
    }
  }
  const bool ok = d->didFinishLaunching(options);
  if (d->window && !Window::key()) d->window->makeKeyAndVisible();
  launching_ = false;
  launched_ = true;
  if (ok && options.url) d->openUrl(*options.url, options.sourceApplication);
  if (ok && options.userActivity) d->continueActivity(*options.userActivity);
  moveTo(AppState::Active);
}

void Application::step(AppState to) {
  auto d = delegate_;
  auto& center = NotificationCenter::shared();
  if (state_ == AppState::Active && to == AppState::Inactive) {
    if (d) d->willResignActive();
    state_ = AppState::Inactive;
    center.post(names::WillResignActive);
    Defaults::syncToDisk();  // what the player did so far must survive a power cut from now on
    finishFileWrites();
  } else if (state_ == AppState::Inactive && to == AppState::Background) {
    state_ = AppState::Background;
    if (Window* w = Window::key()) dropAnimations(w->layer());
    if (d) d->didEnterBackground();
    center.post(names::DidEnterBackground);
    Defaults::syncToDisk();
    finishFileWrites();
  } else if (state_ == AppState::Background && to == AppState::Inactive) {
    if (d) d->willEnterForeground();
    state_ = AppState::Inactive;
    center.post(names::WillEnterForeground);
  } else if (state_ == AppState::Inactive && to == AppState::Active) {
    state_ = AppState::Active;
    if (d) d->didBecomeActive();
    center.post(names::DidBecomeActive);
  }
}

void Application::moveTo(AppState target) {
  if (!launched_) {
    logWarning("Application::moveTo: refused: the application is not launched");
    return;
  }
  if (terminated_) {
    logWarning("Application::moveTo: refused: the application has terminated");
    return;
  }
  // One step at a time through Inactive; a callback that moves the state itself is followed from where it left.
  for (int guard = 0; state_ != target && guard < 8; ++guard) {
    AppState next = AppState::Inactive;
    if (state_ == AppState::Inactive) next = target;
    step(next);
  }
}

void Application::terminate() {
  if (!launched_ || terminated_) return;
  moveTo(AppState::Background);
  terminated_ = true;
  if (auto d = delegate_) d->willTerminate();
  NotificationCenter::shared().post(names::WillTerminate);
  ImageCatalog::shared().logMissingPictures();  // a run too short for the timed summary still gets it
  Defaults::syncToDisk();
  finishFileWrites();
}

bool Application::handleOpenUrl(const Url& url, std::string_view sourceApp) {
  auto d = delegate_;
  return d && d->openUrl(url, sourceApp);
}

bool Application::handleActivity(const UserActivity& activity) {
  auto d = delegate_;
  return d && d->continueActivity(activity);
}

void Application::receiveRemote(const Value::Dict& payload) {
  if (auto d = delegate_) d->didReceiveRemote(payload);
}

void Application::receiveLocal(const LocalNotification& n) {
  if (auto d = delegate_) d->didReceiveLocal(n);
}

void Application::registeredForRemote(std::span<const uint8_t> token) {
  if (auto d = delegate_) d->didRegisterForRemote(token);
}

void Application::failedToRegisterForRemote(const Error& e) {
  if (auto d = delegate_) d->didFailToRegisterForRemote(e);
}

void Application::receiveMemoryWarning() {
  if (auto d = delegate_) d->didReceiveMemoryWarning();
}

void Application::reset() {
  delegate_.reset();
  state_ = AppState::Inactive;
  launched_ = false;
  launching_ = false;
  terminated_ = false;
  badge_ = 0;
  opener_ = nullptr;
  checker_ = nullptr;
  remoteRegistration_ = nullptr;
  mainStoryboard_.clear();
}

}  // namespace plat
