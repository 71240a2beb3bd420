// The delete-account screen headless, without a backend: its answers that leave the account alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppShellFixture.h"
#include "backend/BHDeleteAccountViewController.h"
#include "platform/core/Settings.h"
#include "platform/view/AlertController.h"
#include "support/ScreenChecks.h"

namespace {

class DeleteAccountScreenTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    plat::Settings::shared().set("backend.baseUrl", "");  // the deletion request fails at once
  }
  std::shared_ptr<BHDeleteAccountViewController> presentScreen() {
    auto& main = mainScreen();
    auto screen = std::make_shared<BHDeleteAccountViewController>();
    main.present(screen, false);
    app.advance(1);
    return screen;
  }
};

TEST_F(DeleteAccountScreenTest, OnlyAConfirmedDeletionThatTheBackendAcceptsTouchesTheGame) {
  struct Case {
    const char* what;
    const char* tap;       // on the screen
    const char* alertTap;  // in the confirmation, when it shows
    bool screenStays;
  };
  for (const Case& c :
       {Case{"own cancel", BHDeleteAccountViewController::kCancelButtonId, nullptr, false},
        Case{"cancel in the confirmation", BHDeleteAccountViewController::kDeleteButtonId, "alert.action.1", false},
        Case{"failed request", BHDeleteAccountViewController::kDeleteButtonId, "alert.action.0", true}}) {
    BHProfile::user()->setCoins(4321);
    const std::string gameId = BHProfile::user()->gameId();
    auto screen = presentScreen();
    EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{}) << c.what;
    ASSERT_TRUE(app.tap(c.tap)) << c.what;
    app.advance(1);
    if (c.alertTap) {
      ASSERT_NE(top<plat::AlertController>(), nullptr) << c.what;
      ASSERT_TRUE(app.tap(c.alertTap)) << c.what;
      app.advance(1);
    }
    EXPECT_EQ(screen->presenting() != nullptr, c.screenStays) << c.what;
    EXPECT_EQ(BHProfile::user()->gameId(), gameId) << c.what;
    EXPECT_EQ(BHProfile::user()->coins(), 4321) << c.what;
    if (c.screenStays) {
      EXPECT_TRUE(screen->loaderView.lock()->isHidden()) << c.what;
      screen->dismiss(false);
      app.advance(1);
    }
  }
}

}  // namespace
