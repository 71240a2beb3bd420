#include "app/ViewHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/view/Label.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "platform/view/View.h"
#include "platform/view/Window.h"
#include "support/GameTest.h"

namespace {

class Screen : public plat::ViewController {
 public:
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override {
    prepared = segue.identifier();
    senderGiven = sender.has_value();
  }
  std::string prepared;
  bool senderGiven = false;
};

class ViewHelpersTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    plat::testing::resetView();
    plat::Storyboard::define(
        "Helpers",
        {plat::SceneTemplate("Home", [] { return std::make_shared<Screen>(); },
                             {plat::SegueTemplate("ShopSegue", plat::SegueKind::Present, "Other").notAnimated()}),
         plat::SceneTemplate("Other", [] { return std::make_shared<Screen>(); })});
    window = std::make_shared<plat::Window>();
    home = std::dynamic_pointer_cast<Screen>(plat::Storyboard::named("Helpers")->instantiate("Home"));
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    drain();
  }
  void TearDown() override {
    window.reset();
    plat::testing::resetView();
  }

  static double angle(const plat::View& view) {
    auto value = view.layer().presentation().value(plat::KeyPath::Rotation);
    return value ? std::get<double>(*value) : 0;
  }

  std::shared_ptr<plat::Window> window;
  std::shared_ptr<Screen> home;
};

TEST_F(ViewHelpersTest, PerformsOnlySeguesTheStoryboardDeclares) {
  plat::LogCapture log;
  performSegue(*home, BHSegue::BankSegue, 1);
  drain();
  EXPECT_EQ(home->presented(), nullptr);
  EXPECT_TRUE(log.lines().empty());  // silently skipped

  performSegue(*home, BHSegue::ShopSegue, 1);
  drain();
  EXPECT_EQ(home->prepared, "ShopSegue");
  EXPECT_TRUE(home->senderGiven);
  ASSERT_NE(home->presented(), nullptr);
  EXPECT_EQ(topMostViewController(*home), home->presented());
}

TEST_F(ViewHelpersTest, TopMostOfAPresentedNavigationIsItsVisibleScreen) {
  auto navigation = std::make_shared<plat::NavigationController>();
  home->present(navigation, false);
  drain();
  EXPECT_EQ(topMostViewController(*home), nullptr);  // nothing visible in it
  auto inner = std::make_shared<Screen>();
  navigation->push(inner, false);
  drain();
  EXPECT_EQ(topMostViewController(*home), inner);
}

TEST_F(ViewHelpersTest, RotationKeepsOnePeriodAndStopsWhereItWas) {
  auto view = std::make_shared<plat::View>(plat::Rect{{0, 0}, {50, 50}});
  home->view().addSubview(view);
  startRotating(*view, true, 4);
  startRotating(*view, true, 1);  // ignored: one runs
  advance(1);
  EXPECT_NEAR(angle(*view), M_PI / 2, 1e-4);
  stopRotating(*view);
  EXPECT_EQ(view->layer().animation("rotation"), nullptr);
  EXPECT_NEAR(angle(*view), M_PI / 2, 1e-4);
  startRotating(*view, true, 4);  // continues from the reached angle
  advance(1);
  EXPECT_NEAR(std::remainder(angle(*view) - M_PI, 2 * M_PI), 0, 1e-4);
}

TEST_F(ViewHelpersTest, GlowKeepsTheFirstColourAndRadius) {
  auto view = std::make_shared<plat::View>(plat::Rect{{0, 0}, {50, 50}});
  startGlowing(*view, plat::Color::rgb255(255, 0, 0), 10);
  startGlowing(*view, plat::Color::rgb255(0, 0, 255), 3);
  EXPECT_EQ(view->layer().shadowColor(), plat::Color::rgb255(255, 0, 0));
  EXPECT_EQ(view->layer().shadowRadius(), 10);
  EXPECT_EQ(view->layer().shadowOpacity(), 1);
  EXPECT_NE(view->layer().animation("shadowOpacity"), nullptr);
}

TEST_F(ViewHelpersTest, FadesReachTheirOpacity) {
  auto view = std::make_shared<plat::View>(plat::Rect{{0, 0}, {50, 50}});
  home->view().addSubview(view);
  bool finished = false;
  animateEaseInBlock(*view, 0.5, 0.1, [&](bool done) { finished = done; });
  advance(1);
  EXPECT_EQ(view->alpha(), 0);
  EXPECT_TRUE(finished);
  animateEaseIn(*view, 0.5, 0);
  advance(1);
  EXPECT_EQ(view->alpha(), 1);
}

TEST_F(ViewHelpersTest, ConstraintCopyWithoutSecondItem) {
  auto view = std::make_shared<plat::View>(plat::Rect{{0, 0}, {50, 50}});
  auto width = plat::Constraint::make(*view, plat::Attr::Width, nullptr, plat::Attr::None, 1, 40);
  auto copy = withMultiplier(width, 2);
  EXPECT_FALSE(width->active());
  EXPECT_TRUE(copy->active());
  EXPECT_EQ(copy->secondItem(), nullptr);
  EXPECT_EQ(copy->multiplier(), 2);
  EXPECT_EQ(copy->constant(), 40);
}

}  // namespace
