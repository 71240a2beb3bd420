// The fortune wheel's screen: the panels by state, the countdown to the daily spin, a whole spin from the button
// or a fling to the paid prize, one spin at a time, and how the game opens it.
#include "minigames/BHWeedOfFortuneViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "hud/HudFixture.h"
#include "liveops/BHBonusManager.h"
#include "minigames/BHWeedOfFortune.h"
#include "platform/core/Calendar.h"
#include "platform/core/Strings.h"
#include "platform/view/Window.h"
#include "support/ScreenChecks.h"
#include "ui/BHAlertView.h"
#include "ui/BHOutlineLabel.h"

namespace {

using S = BHWeedOfFortuneState;
using VC = BHWeedOfFortuneViewController;

// In Berlin's time zone, where the clocks change on 28 March and 31 October 2027.
class BHWeedOfFortuneViewControllerTest : public hud_test::HudTest {
 protected:
  // The window the game's pop-ups and the bonus manager's segue go to.
  void showWindow() {
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
  }
  static void holdSpins(S state, int64_t spins, int64_t adSpins = 0) {
    auto& wheel = BHWeedOfFortune::shared();
    wheel.state = state;
    wheel.avaliableSpins = spins;
    wheel.adSpins = adSpins;
    wheel.makeBonuses();
    wheel.save();
  }
  // The screen presented over a plain root, its wheel built.
  std::shared_ptr<VC> open() {
    auto host = std::make_shared<plat::ViewController>();
    app.setRoot(host);
    app.drain();
    showWindow();
    auto screen = std::make_shared<VC>();
    host->present(screen, false);
    app.advance(0.2);
    return screen;
  }
  bool shown(std::string_view id) const {
    for (auto* view = app.find(id); view; view = view->superview()) {
      if (view->isHidden()) return false;
    }
    return app.find(id) != nullptr;
  }
  std::string text(std::string_view id) const {
    auto* label = dynamic_cast<plat::Label*>(app.find(id));
    return label ? label->text() : "(none)";
  }
  BHAlertView* alert() {
    for (const auto& view : app.window().subviews()) {
      if (auto* shownAlert = dynamic_cast<BHAlertView*>(view.get())) return shownAlert;
    }
    return nullptr;
  }
  // Until the wheel has stopped and the win is over; the pop-up's title, and the pop-up closed.
  std::string finishWin(VC& screen) {
    app.advance(8);
    EXPECT_FALSE(screen.wheelIsSpining);
    EXPECT_FALSE(screen.winAnimationInProgress);
    auto* shownAlert = alert();
    if (!shownAlert) return "(no pop-up)";
    std::string title = shownAlert->title.value_or("(no title)");
    shownAlert->dismiss();
    app.advance(1);
    return title;
  }
  static std::string localized(std::string_view key) { return plat::Localizer::shared().text(key); }
};

TEST_F(BHWeedOfFortuneViewControllerTest, EachStateShowsItsPanelWithNothingCutOrBlank) {
  struct Case {
    S state;
    int64_t spins;
    const char* panel;
    bool spinButton, megaTitle;
    std::string counter;
  };
  for (const Case& c :
       {Case{S::freeSpin, 1, "fortune.free", true, false, ""}, Case{S::locked, 0, "fortune.locked", false, true, ""},
        Case{S::megaSpins, 1, "fortune.mega", true, true, "1" + localized("spin_left")},
        Case{S::megaSpins, 3, "fortune.mega", true, true, "3" + localized("spins_left")}}) {
    SCOPED_TRACE(c.panel + std::to_string(c.spins));
    holdSpins(c.state, c.spins);
    auto screen = open();
    for (const char* panel : {"fortune.free", "fortune.locked", "fortune.mega"})
      EXPECT_EQ(shown(panel), panel == std::string(c.panel)) << panel;
    EXPECT_EQ(shown("fortune.spin"), c.spinButton);
    EXPECT_EQ(shown("fortune.megaTitle"), c.megaTitle);
    if (!c.counter.empty()) {
      EXPECT_EQ(text("fortune.mega.counter"), c.counter);
    }
    EXPECT_EQ(screen->canSpin(), c.state != S::locked);
    EXPECT_EQ(app.find("fortune.wheel")->userInteractionEnabled(), c.state != S::locked);
    ASSERT_TRUE(screen->rotateControl.lock()->whirligigView);
    EXPECT_EQ(screen->rotateControl.lock()->whirligigView->subviews().size(), 9u);
    EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});
    EXPECT_EQ(testing_support::blankControls(screen->view()), std::vector<std::string>{});
    screen->dismiss(false);
  }
}

TEST_F(BHWeedOfFortuneViewControllerTest, TheCountdownRunsToTheNextDailySpinAtSixteenTwenty) {
  struct Case {
    const char* what;
    plat::Date now;
    VC::Countdown left;
  };
  for (const Case& c : {
           Case{"half a minute before", localDate(2027, 3, 10, 16, 19, 30), {0, 0, 30}},
           Case{"the instant itself", localDate(2027, 3, 10, 16, 20, 0), {0, 0, 0}},
           Case{"a second after", localDate(2027, 3, 10, 16, 20, 1), {23, 59, 59}},
           Case{"ten minutes five seconds before", localDate(2027, 3, 10, 16, 9, 55), {0, 10, 5}},
           // The clocks go back in the night: 24 h 59 min 59 s really remain, never 1499 minutes.
           Case{"the eve of a 25-hour day", localDate(2027, 10, 30, 16, 20, 1), {24, 59, 59}},
           // The clocks go forward in the night: tomorrow's 16:20, not the day after.
           Case{"late on the eve of a 23-hour day", localDate(2027, 3, 27, 23, 30, 0), {15, 50, 0}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(VC::countdown(c.now), c.left);
  }
  EXPECT_EQ(VC::countdownText(0), "00");
  EXPECT_EQ(VC::countdownText(5), "5");

  holdSpins(S::locked, 0);
  auto screen = open();
  app.clock().set(localDate(2027, 3, 10, 16, 9, 55));
  screen->updateUI();
  EXPECT_EQ(text("fortune.hours") + " " + text("fortune.minutes") + " " + text("fortune.seconds"), "00 10 5");
  app.clock().set(localDate(2027, 3, 10, 16, 10, 0));
  screen->updateUI();
  EXPECT_EQ(text("fortune.minutes") + " " + text("fortune.seconds"), "10 00");
}

TEST_F(BHWeedOfFortuneViewControllerTest, SpinsPayTheWedgeUnderThePointerAdSpinFirstUntilTheWheelLocks) {
  holdSpins(S::freeSpin, 1, 1);
  auto screen = open();
  auto wheel = screen->rotateControl.lock();
  struct SpinStep {
    const char* title;
    int64_t adSpins, spins, balance;
    S after;
  };
  for (const SpinStep& step : {SpinStep{"ad_bonus_spin_title", 0, 1, 1, S::freeSpin},
                               SpinStep{"notify_daily_bonus_title", 0, 0, 0, S::locked}}) {
    SCOPED_TRACE(step.title);
    plat::Journal::shared().clear();
    const auto before = wheel->whirligigView;
    const int64_t cash = BHProfile::user()->totalCash();
    ASSERT_TRUE(app.tap("fortune.spin"));
    EXPECT_TRUE(screen->wheelIsSpining);
    app.advance(0.1);
    EXPECT_FALSE(app.find("fortune.spin")->userInteractionEnabled()) << "no second spin while it turns";
    // What the player sees under the pointer once it stops.
    while (wheel->currentStatus != WhirligigStatus::idle) app.advance(1.0 / 60);
    const BHBonusItem prize = screen->shownBonuses.at(static_cast<size_t>(wheel->selectedIndex));
    EXPECT_EQ(finishWin(*screen), localized(step.title));
    auto& model = BHWeedOfFortune::shared();
    EXPECT_EQ(model.adSpins, step.adSpins);
    EXPECT_EQ(model.avaliableSpins, step.spins);
    EXPECT_EQ(model.state, step.after);
    EXPECT_EQ(BHProfile::user()->totalCash(), cash + prize.cash);
    auto events = analytics("fortuneSpin");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args.at("spinBalance"), plat::Value(step.balance));
    EXPECT_EQ(events[0].args.at("virtualCurrencyName"), plat::Value(prize.title));
    EXPECT_EQ(events[0].args.at("virtualCurrencyAmount"), plat::Value(int64_t{1}));
    EXPECT_NE(wheel->whirligigView, before) << "the wheel is rebuilt";
    EXPECT_EQ(screen->shownBonuses, model.bonuses) << "with the new prizes";
  }
  EXPECT_TRUE(shown("fortune.locked"));
  EXPECT_FALSE(shown("fortune.spin"));
  EXPECT_FALSE(shown("fortune.win.0")) << "the win lights are off once the win is over";
}

TEST_F(BHWeedOfFortuneViewControllerTest, ThreeMegaSpinsCountDownAndLock) {
  holdSpins(S::megaSpins, 3);
  auto screen = open();
  for (const char* left : {"2", "1", "0"}) {
    ASSERT_TRUE(app.tap("fortune.spin"));
    EXPECT_EQ(finishWin(*screen), localized("mega_weed_bonus_title"));
    if (std::string(left) != "0") {
      EXPECT_EQ(text("fortune.mega.counter").substr(0, 1), left);
    }
  }
  EXPECT_EQ(BHWeedOfFortune::shared().state, S::locked);
  EXPECT_EQ(BHWeedOfFortune::shared().avaliableSpins, 0);
  EXPECT_TRUE(shown("fortune.locked"));
}

TEST_F(BHWeedOfFortuneViewControllerTest, AFlingPaysLikeTheButtonAndNoSecondSpinStartsDuringTheWin) {
  holdSpins(S::freeSpin, 2);
  auto screen = open();
  auto wheel = screen->rotateControl.lock();
  const plat::Point c =
      wheel->convert(plat::Point{wheel->bounds().size.width / 2, wheel->bounds().size.height / 2}, nullptr);
  auto send = [&](plat::TouchPhase phase, double dx, double dy) {
    app.window().sendEvent(plat::TouchEvent::single(7, phase, {c.x + dx, c.y + dy}));
  };
  send(plat::TouchPhase::Began, 100, 0);
  send(plat::TouchPhase::Moved, 95, 30);
  app.advance(0.02);
  send(plat::TouchPhase::Moved, 80, 60);
  send(plat::TouchPhase::Ended, 80, 60);
  while (!screen->winAnimationInProgress && wheel->currentStatus != WhirligigStatus::idle) app.advance(1.0 / 60);
  ASSERT_TRUE(screen->winAnimationInProgress) << "the fling reported its wedge";
  // While the win is shown: neither the button nor the wheel takes another spin.
  screen->spinAction();
  const double stopped = wheel->rotation();
  send(plat::TouchPhase::Began, 100, 0);
  send(plat::TouchPhase::Moved, 95, 30);
  app.advance(0.02);
  send(plat::TouchPhase::Moved, 80, 60);
  send(plat::TouchPhase::Ended, 80, 60);
  app.advance(0.1);
  EXPECT_EQ(wheel->currentStatus, WhirligigStatus::idle);
  EXPECT_EQ(wheel->rotation(), stopped);
  EXPECT_EQ(finishWin(*screen), localized("notify_daily_bonus_title"));
  EXPECT_EQ(BHWeedOfFortune::shared().avaliableSpins, 1) << "one spin paid once";
  EXPECT_EQ(analytics("fortuneSpin").size(), 1u);
  EXPECT_TRUE(screen->canSpin());
}

TEST_F(BHWeedOfFortuneViewControllerTest, TheBackButtonClosesTheScreenAndBringsTheRoomsBack) {
  holdSpins(S::locked, 0);
  auto screen = open();
  int roomsShown = 0;
  auto observer = showRoomSubject().publisher().sink([&](const BHNotificationShowRoom&) { ++roomsShown; });
  ASSERT_TRUE(app.tap("fortune.back"));
  app.advance(1);
  EXPECT_EQ(screen->presenting(), nullptr);
  EXPECT_EQ(roomsShown, 1);
  EXPECT_FALSE(screen->timer) << "the refresh stops with the screen";
}

TEST_F(BHWeedOfFortuneViewControllerTest, TheDailySpinOpensTheWheelFromTheRootScreenWithTheFadeOrFreesTheOneShown) {
  mainScreen();
  showWindow();
  BHBonusManager::shared().handleNotification({.category = BHBonusManager::kBonusCategory});
  app.advance(1);
  auto* screen = top<VC>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->transitioningDelegate);
  EXPECT_TRUE(screen->canSpin());
  EXPECT_TRUE(shown("fortune.free"));

  // Spun to the lock, the wheel stays up counting down; the next daily spin frees it there, new prizes and all.
  ASSERT_TRUE(app.tap("fortune.spin"));
  finishWin(*screen);
  ASSERT_TRUE(shown("fortune.locked"));
  BHBonusManager::shared().handleNotification({.category = BHBonusManager::kBonusCategory});
  app.advance(1);
  EXPECT_EQ(top<VC>(), screen);
  EXPECT_TRUE(shown("fortune.free"));
  EXPECT_EQ(screen->shownBonuses, BHWeedOfFortune::shared().bonuses);
  EXPECT_TRUE(screen->canSpin());
}

}  // namespace
