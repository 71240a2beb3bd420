#include "app/BHAppWindow.h"
#include "ui/BHAlertView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "audio/AudioFixture.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/host/Headless.h"
#include "platform/view/Controls.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"

namespace {

using plat::Rect;

class BHAlertViewTest : public audio_test::AudioTest {
 protected:
  void SetUp() override {
    app = std::make_unique<plat::HeadlessApp>(plat::HostOptions{.screen = {320, 480}});  // first: a fresh platform
    AudioTest::SetUp();
    window = std::static_pointer_cast<plat::Window>(app->window().shared_from_this());
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>(window));
  }
  void TearDown() override {
    window.reset();
    app.reset();
    AudioTest::TearDown();
  }
  std::shared_ptr<BHAlertView> alert(BHAlertView::Arguments args) {
    if (args.frame.size.width == 0) args.frame = window->bounds();
    return std::make_shared<BHAlertView>(std::move(args));
  }
  std::shared_ptr<BHAlertView> shown(BHAlertView::Arguments args) {
    auto made = alert(std::move(args));
    made->show();
    app->advance(0.3);
    return made;
  }
  static std::string localized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }
  static plat::ImagePtr picture(plat::Size size) { return plat::Image::placeholder("reward", size); }

  std::unique_ptr<plat::HeadlessApp> app;
  std::shared_ptr<plat::Window> window;
};

TEST_F(BHAlertViewTest, LaysThePanelOutAtEachScale) {
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  struct Row {
    double scale;
    Rect close, title, square, wide, message, text;
    std::vector<double> buttonX;
    plat::Size button;
    double panelHeight, panelWidth;
  } rows[] = {
      {1,
       {{262, 40}, {25, 27}},
       {{131.5, 45}, {54, 22}},
       {{118.5, 97}, {80, 80}},
       {{78.5, 97}, {160, 80}},
       {{128.5, 192}, {60, 15}},
       {{146.5, 222}, {24, 15}},
       {20, 119, 218},
       {79, 54},
       341,
       317},
      {1.171875,
       {{306, 47}, {30, 32}},
       {{154.5, 53}, {63, 26}},
       {{139, 109}, {94, 94}},
       {{92, 109}, {188, 94}},
       {{151, 221}, {70, 17}},
       {{172, 256}, {28, 17}},
       {22.5, 139.5, 256.5},
       {93, 64},
       397,
       372},
  };
  for (const auto& row : rows) {
    auto a = alert({.title = "Hello",
                    .images = std::vector<plat::ImagePtr>{picture({10, 10}), nullptr, picture({20, 10})},
                    .message = "Hi there",
                    .text = "abc",
                    .buttonTitle = "OK",
                    .buttonTitles = std::vector<std::string>{"A", "B"},
                    .closable = true,
                    .scale = row.scale});
    SCOPED_TRACE(row.scale);
    EXPECT_EQ(a->closeButton->frame(), row.close);
    EXPECT_FALSE(a->closeButton->isHidden());
    EXPECT_EQ(a->titleLabel->text(), "HELLO");
    EXPECT_EQ(a->titleLabel->frame(), row.title);
    ASSERT_EQ(a->imageViews.size(), 2u);  // the empty entry is skipped; both share the same top
    EXPECT_EQ(a->imageViews[0]->frame(), row.square);
    EXPECT_EQ(a->imageViews[1]->frame(), row.wide);
    EXPECT_EQ(a->messageLabel->frame(), row.message);
    EXPECT_EQ(a->textLabel->frame(), row.text);
    EXPECT_EQ(a->textLabel->textColor(), BHConfig::textBlue());
    ASSERT_EQ(a->buttons.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(a->buttons[i]->frame().origin.x, row.buttonX[i]);
      EXPECT_EQ(a->buttons[i]->frame().size, row.button);
      EXPECT_EQ(a->buttons[i]->type(), "green");
      EXPECT_EQ(a->buttons[i]->userDataInt, int64_t(i));
    }
    EXPECT_EQ(a->contentView->bounds().size, (plat::Size{row.panelWidth, row.panelHeight}));
    EXPECT_EQ(a->contentView->center(), (plat::Point{160, 240}));
    EXPECT_EQ(a->backgroundView->frame(), (Rect{{0, 0}, {row.panelWidth, std::ceil(477 * row.scale)}}));
  }
}

TEST_F(BHAlertViewTest, ContentStartsLowerWithoutATitleAndPanelsEndBelowTheirLastBlock) {
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  auto untitled = alert({.message = "Hi there", .scale = 1.0});
  EXPECT_EQ(untitled->messageLabel->frame().origin.y, 115);     // 100 + 15
  EXPECT_EQ(untitled->contentView->bounds().size.height, 160);  // 115 + 15 + 30, no buttons
  EXPECT_EQ(untitled->titleLabel->superview(), nullptr);
  auto empty = alert({.title = "", .message = "Hi there", .scale = 1.0});
  // An empty title is laid out like any other: 45, its measured height (none here), 30, then 15.
  EXPECT_EQ(empty->messageLabel->frame().origin.y, 90);
  EXPECT_EQ(empty->titleLabel->superview(), empty->contentView.get());
  EXPECT_TRUE(empty->closeButton->isHidden());
}

TEST_F(BHAlertViewTest, SpinnerTakesThePlaceOfThePictures) {
  auto waiting =
      alert({.title = "Wait", .images = std::vector<plat::ImagePtr>{picture({10, 10})}, .spinner = true, .scale = 1.0});
  EXPECT_TRUE(waiting->imageViews.empty());
  EXPECT_TRUE(waiting->loadingSpinner->isAnimating());
  EXPECT_EQ(waiting->loadingSpinner->superview(), waiting->contentView.get());
  EXPECT_EQ(waiting->loadingSpinner->center().x, 317.0 / 2);
  EXPECT_EQ(waiting->loadingSpinner->frame().origin.y, waiting->titleLabel->frame().maxY() + 30);
}

TEST_F(BHAlertViewTest, RaysTurnBehindTheFirstPictureUntilDismissed) {
  auto reward = shown({.images = std::vector<plat::ImagePtr>{nullptr, picture({10, 10}), picture({10, 10})},
                       .closable = true,
                       .rays = true,
                       .scale = 1.0});
  ASSERT_NE(reward->raysImageView, nullptr);
  EXPECT_EQ(reward->imageViews.size(), 3u);
  EXPECT_EQ(reward->contentView->subviews()[1], reward->raysImageView);
  EXPECT_EQ(reward->raysImageView->frame().size, (plat::Size{317, 238.5}));
  EXPECT_EQ(reward->raysImageView->center().y, reward->imageViews[0]->center().y);
  auto turn = std::dynamic_pointer_cast<plat::BasicAnimation>(
      reward->raysImageView->layer().animation(reward->kRotationAnimation));
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->duration, 4);
  EXPECT_EQ(turn->repeatCount, HUGE_VALF);
  reward->dismiss();
  EXPECT_EQ(reward->raysImageView->layer().animation(reward->kRotationAnimation), nullptr);
}

TEST_F(BHAlertViewTest, ButtonsReportTheirIndexByTheClaimRule) {
  struct Row {
    std::optional<std::string> buttonTitle;
    std::vector<std::string> titles;
    std::vector<std::optional<int64_t>> reported;  // per button; nullopt: closes without calling
  } rows[] = {
      {"Close", {"A", "B"}, {std::nullopt, 1, 2}},
      {localized("claim_button"), {"A"}, {0, 1}},
      {std::nullopt, {"A", "B"}, {0, 1}},
  };
  for (const auto& row : rows) {
    for (size_t tapped = 0; tapped < row.reported.size(); ++tapped) {
      std::optional<int64_t> got;
      BHAlertView* reportedAlert = nullptr;
      auto a = shown({.buttonTitle = row.buttonTitle,
                      .buttonTitles = row.titles,
                      .buttonEventHandler = [&](int64_t index, BHAlertView& from) {
                        got = index;
                        reportedAlert = &from;
                      }});
      ASSERT_TRUE(app->tap(BHAlertView::buttonId(tapped)));
      EXPECT_EQ(got, row.reported[tapped]) << row.buttonTitle.value_or("-") << " " << tapped;
      if (got) {
        EXPECT_EQ(reportedAlert, a.get());
      }
      app->advance(0.3);
      EXPECT_EQ(a->superview(), nullptr);
    }
  }
  EXPECT_TRUE(played("sound", name(BHSound::Tap)) || plat::Journal::shared().has("sound", "missing"));
}

// A tap on an alert's button as it fades in answers it: nothing beneath takes the tap meant for it.
TEST_F(BHAlertViewTest, ATapOnAButtonAsTheAlertFadesInAnswersIt) {
  int beneath = 0;
  auto under = std::make_shared<plat::Button>(window->bounds());
  under->addAction(this, "beneath", plat::ControlEvent::TouchUpInside, [&](plat::Control&) { ++beneath; });
  window->addSubview(under);
  std::optional<int64_t> answered;
  auto a = alert({.buttonTitles = std::vector<std::string>{"Not now", "OK"},
                  .buttonEventHandler = [&](int64_t index, BHAlertView&) { answered = index; }});
  a->show();
  app->advance(0.02);
  ASSERT_LT(a->layer().presentation().opacity, 0.5) << "still fading in";
  ASSERT_TRUE(app->tap(BHAlertView::buttonId(0)));
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(beneath, 0);
}

TEST_F(BHAlertViewTest, OnlyClosableAlertsCloseOnATapOutsideTheButtons) {
  int calls = 0;
  auto handler = [&](int64_t, BHAlertView&) { ++calls; };
  auto firm =
      shown({.message = "Answer me", .buttonTitles = std::vector<std::string>{"Yes"}, .buttonEventHandler = handler});
  app->tap(plat::Point{5, 5});
  app->advance(0.3);
  EXPECT_EQ(firm->superview(), window.get());
  firm->dismiss();
  app->advance(0.3);

  auto loose = shown({.message = "Close me",
                      .buttonTitles = std::vector<std::string>{"Yes"},
                      .buttonEventHandler = handler,
                      .closable = true});
  app->tap(plat::Point{5, 5});
  app->advance(0.3);
  EXPECT_EQ(loose->superview(), nullptr);

  auto crossed = shown({.message = "Close me", .buttonEventHandler = handler, .closable = true});
  ASSERT_TRUE(app->tap(BHAlertView::kCloseId));
  app->advance(0.3);
  EXPECT_EQ(crossed->superview(), nullptr);
  EXPECT_EQ(calls, 0);
}

// An alert tells the log where a tap answers it (its first button, else the close cross of a closable one), and that
// it is gone once it has faded out: a tap at that point closes it.
TEST_F(BHAlertViewTest, TellsTheLogWhereATapAnswersIt) {
  struct Case {
    const char* what;
    BHAlertView::Arguments args;
  } cases[] = {
      {"a button", {.title = "Sticker", .buttonTitle = "OK"}},
      {"a close cross", {.message = "Closed by the cross", .closable = true}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::LogCapture log;
    auto a = shown(std::move(c.args));
    const std::string name = "the alert \"" + a->title.value_or(a->message.value_or("")) + "\"";
    std::optional<plat::Point> at;
    for (const auto& line : log.lines()) {
      const std::string prefix = "pop-up: " + name + " shows, answered by a tap at ";
      if (line.message.starts_with(prefix)) {
        const std::string point = line.message.substr(prefix.size());
        at = plat::Point{std::stod(point), std::stod(point.substr(point.find(',') + 1))};
      }
    }
    ASSERT_TRUE(at);
    app->tap(*at);
    app->advance(0.3);
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_TRUE(log.contains("pop-up: " + name + " is gone"));
  }
}

TEST_F(BHAlertViewTest, ShowsOverTheWindowFadingInAndOut) {
  auto a = alert({.title = "Fade", .closable = true});
  a->show();
  EXPECT_EQ(window->subviews().back(), a);
  app->advance(0.125);
  EXPECT_NEAR(a->layer().presentation().opacity, 0.5, 0.1);
  app->advance(0.2);
  EXPECT_EQ(a->alpha(), 1);
  auto over = shown({.title = "Second"});
  EXPECT_EQ(window->subviews().back(), over);  // stacked, each with its own veil
  a->dismiss();
  app->advance(0.2);
  EXPECT_EQ(a->superview(), window.get());
  app->advance(0.1);
  EXPECT_EQ(a->superview(), nullptr);

  BHAppWindow::install(std::make_shared<BHFixedAppWindow>());
  auto nowhere = alert({.title = "Lost", .frame = Rect{{0, 0}, {320, 480}}});
  nowhere->show();
  EXPECT_EQ(nowhere->superview(), nullptr);
}

TEST_F(BHAlertViewTest, DismissingTwiceDoesNothingMoreAndClearsOnlyItsOwnFlag) {
  auto prompt = shown({.title = "Notifications"});
  prompt->markShowing(BHAlertView::ShowingFlag::notification);
  auto error = shown({.title = "Error"});
  error->markShowing(BHAlertView::ShowingFlag::error);
  EXPECT_TRUE(BHAlertView::isShowing(BHAlertView::ShowingFlag::notification) &&
              BHAlertView::isShowing(BHAlertView::ShowingFlag::error));

  error->dismiss();
  EXPECT_FALSE(BHAlertView::isShowing(BHAlertView::ShowingFlag::error));
  EXPECT_TRUE(BHAlertView::isShowing(BHAlertView::ShowingFlag::notification));  // the lower alert is still up

  // A second alert of the error kind comes and goes; the first alert's second dismissal changes nothing.
  auto again = shown({.title = "Error again"});
  again->markShowing(BHAlertView::ShowingFlag::error);
  error->dismiss();
  EXPECT_TRUE(BHAlertView::isShowing(BHAlertView::ShowingFlag::error));
  app->advance(0.3);
  EXPECT_EQ(error->superview(), nullptr);
  EXPECT_EQ(again->superview(), window.get());

  prompt->dismiss();
  EXPECT_FALSE(BHAlertView::isShowing(BHAlertView::ShowingFlag::notification));
}

TEST_F(BHAlertViewTest, ClosingTheNoHighAlertTellsTheTutorial) {
  auto noHigh = shown({.title = localized("no_high_title"), .closable = true});
  auto other = shown({.title = "Something else", .closable = true});
  other->dismiss();
  app->advance(0.3);
  EXPECT_EQ(plat::Journal::shared().count("tutorial", "NoEnergyPopupClose"), 0u);
  noHigh->dismiss();
  app->advance(0.1);
  EXPECT_EQ(plat::Journal::shared().count("tutorial", "NoEnergyPopupClose"), 0u);  // after the fade
  app->advance(0.2);
  EXPECT_EQ(plat::Journal::shared().count("tutorial", "NoEnergyPopupClose"), 1u);
}

TEST_F(BHAlertViewTest, CheckBoxStoresTheSilencingSetting) {
  profile_test::Recorder<std::shared_ptr<BHProfile>> sent(BHProfile::profileSubject());
  plat::Button box;
  BHAlertView::handleTap(box);
  EXPECT_TRUE(box.isSelected());
  EXPECT_TRUE(BHProfile::user()->showAlert());
  BHAlertView::handleTap(box);
  EXPECT_FALSE(BHProfile::user()->showAlert());
  EXPECT_EQ(sent.values.size(), 2u);
}

TEST_F(BHAlertViewTest, RendersAsAPicture) {
  auto a = shown({.title = "Reward",
                  .images = std::vector<plat::ImagePtr>{picture({40, 40})},
                  .message = "You found a rare seed.",
                  .text = "It grows twice as fast.",
                  .buttonTitle = localized("claim_button"),
                  .buttonTitles = std::vector<std::string>{"Later"},
                  .closable = true,
                  .rays = true});
  const auto path = std::filesystem::path(::testing::TempDir()) / "alert.png";
  ASSERT_TRUE(app->renderPng(path).ok());
  EXPECT_GT(std::filesystem::file_size(path), 2000u);
  auto withAlert = plat::Renderer::snapshot(*window, 1);
  a->dismiss();
  app->advance(0.3);
  auto without = plat::Renderer::snapshot(*window, 1);
  ASSERT_TRUE(withAlert && without);
  EXPECT_NE(withAlert->pixel({160, 240}), without->pixel({160, 240}));
}

}  // namespace
