// The privacy pop-up: the link words, the two events (no advertising identifier before the agreement), and
// what OK records.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "app/BHPrivacyPolicyPopUpViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "platform/services/System.h"
#include "platform/view/Render.h"

namespace app_test {
namespace {

class PrivacyTest : public AppShellTest {
 protected:
  void present() {
    app.setRoot(host);
    app.drain();
    host->present(popup, false);
    app.drain();
  }
  std::shared_ptr<plat::ViewController> host = std::make_shared<plat::ViewController>();
  std::shared_ptr<BHPrivacyPolicyPopUpViewController> popup = std::make_shared<BHPrivacyPolicyPopUpViewController>();
};

TEST_F(PrivacyTest, ShowsTheUpperCasedTitleAndUnderlinesTheLinkWordsWithoutSendingTheAdvertisingId) {
  plat::Settings::shared().set("services.tracking.status", "authorized");
  present();
  EXPECT_EQ(popup->titleLable->text(), "YOUR PRIVACY");
  const std::string& message = popup->descriptionLabel->text();
  ASSERT_TRUE(popup->privacyPolicyTextRange);
  const auto range = *popup->privacyPolicyTextRange;
  EXPECT_EQ(message.substr(range.location, range.length), "Privacy Policy");
  EXPECT_EQ(popup->descriptionLabel->range->location, range.location);
  auto shown = analytics("privacyPopUpShown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].args.at("thumbAdvID"), plat::Value(""));
  EXPECT_TRUE(shown[0].args.contains("userScore"));
}

TEST_F(PrivacyTest, OkRecordsTheAgreementAndCloses) {
  present();
  ASSERT_TRUE(app.tap("privacy.ok"));
  app.advance(1);
  EXPECT_TRUE(plat::Defaults::standard().getBool("kInOptinShowed"));
  EXPECT_EQ(BHProfile::user()->adoptionAgreementDate(), plat::now().sinceEpoch - 1);
  EXPECT_EQ(storedValue("kAdoptionAgreementDate"), ProfileValue(plat::now().sinceEpoch - 1));
  auto accepted = analytics("privacyAccepted");
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(accepted[0].args.at("thumbAdvID"), plat::Value(plat::Tracking::advertisingId()));
  EXPECT_EQ(host->presented(), nullptr);
}

TEST_F(PrivacyTest, TheOutlinedLabelDrawsTheRangeWhiteAndNothingForAnEmptyText) {
  auto inked = [](OutLineLabel& label) {
    auto image = plat::Renderer::snapshot(label, 1);
    int count = 0;
    int white = 0;
    for (double y = 0.5; y < 40; y += 1) {
      for (double x = 0.5; x < 200; x += 1) {
        const plat::Color c = image->pixel({x, y});
        count += c.a > 0.5;
        white += c.a > 0.5 && c.r > 0.9 && c.g > 0.9 && c.b > 0.9;
      }
    }
    return std::pair{count, white};
  };
  OutLineLabel label(plat::Rect({0, 0}, {200, 40}));
  label.setTextColor(plat::Color::rgb255(0x92, 0xA9, 0xC9));
  EXPECT_EQ(inked(label).first, 0);
  label.setText("Read the Privacy Policy");
  const auto plain = inked(label);
  EXPECT_GT(plain.first, 0);
  EXPECT_EQ(plain.second, 0);
  label.range = plat::Range16{9, 14};
  label.setNeedsDisplay();
  EXPECT_GT(inked(label).second, 0);
}

}  // namespace
}  // namespace app_test
