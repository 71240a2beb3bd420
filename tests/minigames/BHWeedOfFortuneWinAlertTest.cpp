#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "app/BHAppWindow.h"
#include "liveops/BHBonusManager.h"
#include "minigames/BHWeedOfFortune.h"
#include "platform/core/Strings.h"
#include "platform/view/Window.h"
#include "ui/BHAlertView.h"

namespace {

class BHWeedOfFortuneWinAlertTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    app.setRoot(std::make_shared<plat::ViewController>());
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    app.drain();
  }
  BHAlertView* shownAlert() {
    for (const auto& view : app.window().subviews()) {
      if (auto* alert = dynamic_cast<BHAlertView*>(view.get())) return alert;
    }
    return nullptr;
  }
  static std::string text(std::string_view key) { return plat::Localizer::shared().text(key); }
};

TEST_F(BHWeedOfFortuneWinAlertTest, TheWinPopUpIsWordedForTheSpinBeingTakenAndPaysThePrize) {
  struct Case {
    BHWeedOfFortuneState state;
    int64_t adSpins;
    const char* titleKey;
    size_t buttons;  // "ok_button" and the doubling offer of a free spin
  };
  for (const Case& c : {Case{BHWeedOfFortuneState::freeSpin, 1, "ad_bonus_spin_title", 2},
                        Case{BHWeedOfFortuneState::freeSpin, 0, "notify_daily_bonus_title", 2},
                        Case{BHWeedOfFortuneState::megaSpins, 0, "mega_weed_bonus_title", 1}}) {
    SCOPED_TRACE(c.titleKey);
    auto& wheel = BHWeedOfFortune::shared();
    wheel.state = c.state;
    wheel.adSpins = c.adSpins;
    wheel.avaliableSpins = 1;
    const int64_t cashBefore = BHProfile::user()->totalCash();
    BHBonusManager::shared().showWheelWinAlert(
        wheel, BHBonusItem{.cash = 500, .title = "a pile of cash", .imageName = "mega_bonus_cash"}, nullptr);
    EXPECT_EQ(BHProfile::user()->totalCash(), cashBefore + 500);

    app.advance(0.5);
    auto* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, text(c.titleKey));
    ASSERT_TRUE(alert->message);
    EXPECT_NE(alert->message->find("a pile of cash"), std::string::npos) << *alert->message;
    EXPECT_EQ(alert->buttons.size(), c.buttons);
    alert->dismiss();
    app.advance(0.5);
  }
}

}  // namespace
