#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControllerProbe.h"
#include "platform/core/Journal.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/Application.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewAnimation.h"

namespace {

using plat::Application;
using plat::AppState;
using view_testing::Calls;

const char* stateName(AppState s) {
  switch (s) {
    case AppState::Active: return "Active";
    case AppState::Inactive: return "Inactive";
    case AppState::Background: return "Background";
  }
  return "?";
}

// Writes each callback with the state the application reports during it.
class RecordingDelegate : public plat::ApplicationDelegate {
 public:
  explicit RecordingDelegate(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
  bool didFinishLaunching(const plat::LaunchOptions& options) override {
    note("didFinishLaunching");
    sawUrl = options.url.has_value();
    if (makeWindow) {
      window = std::make_shared<plat::Window>();
      window->setRootViewController(root);
    }
    return true;
  }
  void willResignActive() override { note("willResignActive"); }
  void didEnterBackground() override { note("didEnterBackground"); }
  void willEnterForeground() override { note("willEnterForeground"); }
  void didBecomeActive() override { note("didBecomeActive"); }
  void willTerminate() override { note("willTerminate"); }
  bool openUrl(const plat::Url& url, std::string_view) override {
    note("openUrl " + url.absoluteString());
    return true;
  }
  bool continueActivity(const plat::UserActivity& activity) override {
    note("continueActivity " + (activity.webpageUrl ? activity.webpageUrl->absoluteString() : std::string()));
    return true;
  }

  bool makeWindow = false;
  bool sawUrl = false;
  plat::ViewControllerPtr root;

 private:
  void note(const std::string& what) {
    calls_->push_back(what + " (" + stateName(Application::shared().state()) + ")");
  }
  std::shared_ptr<Calls> calls_;
};

class ApplicationTest : public view_testing::ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    plat::Window::resetKeyForTesting();
    window.reset();
    for (const char* name :
         {plat::names::WillResignActive, plat::names::DidEnterBackground, plat::names::WillEnterForeground,
          plat::names::DidBecomeActive, plat::names::WillTerminate}) {
      tokens.push_back(plat::NotificationCenter::shared().observe(
          name, [this, name](const plat::Notification&) { calls->push_back(std::string("posted ") + name); }));
    }
    delegate = std::make_shared<RecordingDelegate>(calls);
  }
  std::vector<plat::ObserverToken> tokens;
  std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(ApplicationTest, LaunchShowsTheDelegatesWindowThenBecomesActive) {
  delegate->makeWindow = true;
  delegate->root = probe("Root");
  plat::LaunchOptions options;
  options.url = plat::Url::parse("budhaven://shop");
  Application::shared().launch(delegate, options);
  EXPECT_TRUE(delegate->sawUrl);
  EXPECT_EQ(Application::shared().keyWindow(), delegate->window.get());
  EXPECT_EQ(take(),
            (Calls{"didFinishLaunching (Inactive)", "Root.viewDidLoad", "Root.willAppear",
                   "openUrl budhaven://shop (Inactive)", "didBecomeActive (Active)", "posted plat.didBecomeActive"}));
  drain();
  EXPECT_EQ(take(), (Calls{"Root.didAppear"}));

  plat::LogCapture log;
  Application::shared().launch(delegate);
  EXPECT_TRUE(log.contains("already launched"));
}

TEST_F(ApplicationTest, AWebPageHandedOverAtLaunchIsContinuedBeforeTheAppTurnsActive) {
  plat::LaunchOptions options;
  options.userActivity = plat::UserActivity{.type = plat::UserActivity::BrowsingWeb,
                                            .webpageUrl = plat::Url::parse("https://invite.test/bh?sid=s1")};
  EXPECT_FALSE(options.empty());
  Application::shared().launch(delegate, options);
  EXPECT_EQ(take(), (Calls{"didFinishLaunching (Inactive)", "continueActivity https://invite.test/bh?sid=s1 (Inactive)",
                           "didBecomeActive (Active)", "posted plat.didBecomeActive"}));
}

TEST_F(ApplicationTest, StateChangesPassThroughInactiveInThePlatformsOrder) {
  Application& app = Application::shared();
  plat::LogCapture log;
  app.moveTo(AppState::Background);
  EXPECT_TRUE(log.contains("not launched"));
  app.launch(delegate);
  struct Case {
    AppState to;
    Calls expected;
  };
  const Case cases[] = {
      {AppState::Background,
       {"willResignActive (Active)", "posted plat.willResignActive", "didEnterBackground (Background)",
        "posted plat.didEnterBackground"}},
      {AppState::Active,
       {"willEnterForeground (Background)", "posted plat.willEnterForeground", "didBecomeActive (Active)",
        "posted plat.didBecomeActive"}},
      {AppState::Inactive, {"willResignActive (Active)", "posted plat.willResignActive"}},
      {AppState::Inactive, {}},
      {AppState::Active, {"didBecomeActive (Active)", "posted plat.didBecomeActive"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(stateName(c.to));
    calls->clear();
    app.moveTo(c.to);
    EXPECT_EQ(*calls, c.expected);
    EXPECT_EQ(app.state(), c.to);
  }
  calls->clear();
  app.terminate();
  EXPECT_EQ(*calls,
            (Calls{"willResignActive (Active)", "posted plat.willResignActive", "didEnterBackground (Background)",
                   "posted plat.didEnterBackground", "willTerminate (Background)", "posted plat.willTerminate"}));
}

TEST_F(ApplicationTest, EnteringTheBackgroundDropsRunningAnimations) {
  auto w = std::make_shared<plat::Window>();
  delegate->window = w;
  Application::shared().launch(delegate);
  auto v = std::make_shared<plat::View>(plat::Rect(0, 0, 10, 10));
  w->addSubview(v);
  std::optional<bool> finished;
  plat::AnimOptions options;
  options.duration = 5;
  plat::anim::animate(
      options, [&] { v->setAlpha(0); }, [&](bool f) { finished = f; });
  Application::shared().moveTo(AppState::Background);
  drain();
  ASSERT_TRUE(finished.has_value());
  EXPECT_FALSE(*finished);
  EXPECT_EQ(v->layer().presentation().opacity, 0);
}

TEST_F(ApplicationTest, OpeningUrlsGoesThroughTheInstalledOpenerAndIsJournalled) {
  Application& app = Application::shared();
  auto url = *plat::Url::parse("https://example.org/help");
  std::optional<bool> answer;
  app.open(url, [&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer.has_value());
  drain();
  EXPECT_EQ(answer, false) << "nothing installed opens anything";
  EXPECT_FALSE(app.canOpen(url));

  std::vector<std::string> opened;
  app.setUrlOpener([&](const plat::Url& u, std::function<void(bool)> done) {
    opened.push_back(u.absoluteString());
    done(true);
  });
  app.open(url, [&](bool ok) { answer = ok; });
  drain();
  EXPECT_EQ(answer, true);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/help"}));
  EXPECT_EQ(plat::Journal::shared().count("url", "open"), 2u);
}

TEST_F(ApplicationTest, TheMainStoryboardGivesTheDelegateAWindow) {
  auto c = calls;
  plat::Storyboard::define(
      "AppMain", {plat::SceneTemplate("First", [c] { return std::make_shared<view_testing::Probe>("First", c); })});
  Application::shared().setMainStoryboard("AppMain");
  Application::shared().launch(delegate);
  ASSERT_NE(delegate->window, nullptr);
  EXPECT_EQ(delegate->window->rootViewController()->sceneId(), "First");
  EXPECT_TRUE(delegate->window->isKey());
}

}  // namespace
