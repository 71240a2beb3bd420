#include "app/BHShowRoom.h"
#include "ui/BHFadeTransitioningDelegate.h"

#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "platform/view/Window.h"
#include "ui/BHEmptyPopupViewController.h"

namespace {

class BHFadeTransitionTest : public audio_test::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    window = std::make_shared<plat::Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(root);
    drain();
  }
  void TearDown() override {
    window.reset();
    AudioTest::TearDown();
  }
  // Presents with the fade, as a presenting screen's segue preparation sets it up.
  void presentWithFade(const plat::ViewControllerPtr& screen, bool animated) {
    screen->transitioningDelegate = fade;
    screen->setModalStyle(plat::ModalStyle::Custom);
    root->present(screen, animated, [this] { presented = true; });
  }
  static double shownAlpha(plat::View& view) { return view.layer().presentation().opacity; }

  std::shared_ptr<plat::Window> window;
  plat::ViewControllerPtr root = std::make_shared<plat::ViewController>();
  std::shared_ptr<BHFadeTransitioningDelegate> fade = std::make_shared<BHFadeTransitioningDelegate>();
  bool presented = false;
};

TEST_F(BHFadeTransitionTest, DelegateHandsOutOneAnimatorPerDirection) {
  plat::ViewController a, b;
  auto in = std::dynamic_pointer_cast<BHFadeTransitioning>(fade->forPresented(a, b));
  auto out = std::dynamic_pointer_cast<BHFadeTransitioning>(fade->forDismissed(a));
  ASSERT_TRUE(in && out);
  EXPECT_TRUE(in->presenting());
  EXPECT_FALSE(out->presenting());
  EXPECT_NE(in, fade->forPresented(a, b));
}

TEST_F(BHFadeTransitionTest, PopUpsFadeInAndOutOverHalfASecond) {
  auto screen = std::make_shared<plat::ViewController>();
  presentWithFade(screen, true);
  drain();
  plat::View& view = screen->view();
  EXPECT_EQ(view.frame(), window->bounds());
  advance(0.25);
  EXPECT_NEAR(shownAlpha(view), 0.5, 1e-6);
  EXPECT_FALSE(presented);
  advance(0.26);
  EXPECT_TRUE(presented);
  EXPECT_EQ(view.alpha(), 1);

  bool dismissed = false;
  screen->dismiss(true, [&] { dismissed = true; });
  drain();
  advance(0.25);
  EXPECT_NEAR(shownAlpha(view), 0.5, 1e-6);
  advance(0.26);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(root->presented(), nullptr);
}

TEST_F(BHFadeTransitionTest, WithoutAnimationThePopUpIsFullyVisibleAtOnce) {
  auto screen = std::make_shared<plat::ViewController>();
  presentWithFade(screen, false);
  drain();
  EXPECT_TRUE(presented);
  EXPECT_EQ(shownAlpha(screen->view()), 1);
}

TEST_F(BHFadeTransitionTest, AContextWithoutViewsStillCompletes) {
  for (bool presenting : {true, false}) {
    std::optional<bool> completed;
    auto container = std::make_shared<plat::View>(window->bounds());
    auto context = std::make_shared<plat::TransitionContext>(container, nullptr, nullptr, nullptr, nullptr, true,
                                                             presenting, [&](bool ok) { completed = ok; });
    BHFadeTransitioning animator(presenting);
    EXPECT_EQ(animator.duration(*context), 0.5);
    animator.animate(*context);
    advance(0.6);
    EXPECT_TRUE(context->isCompleted());
    EXPECT_EQ(completed, std::optional<bool>(true));
  }
}

TEST_F(BHFadeTransitionTest, SingleImagePopUpStacksItsPicturesAndRefreshesTheRoomAfterClosing) {
  sounds({{std::string(name(BHSound::TapWhenBack)), 0.3}});
  auto popup = std::make_shared<BHEmptyPopupViewController>();
  popup->image = {plat::Image::placeholder("plan_1", {50, 80}), plat::Image::placeholder("plan_2", {80, 50})};
  presentWithFade(popup, true);
  advance(0.6);

  auto holder = popup->imageView.lock();
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->subviews().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    auto* picture = dynamic_cast<plat::ImageView*>(holder->subviews()[i].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image(), popup->image[i]);  // the last one on top
    EXPECT_EQ(picture->frame(), (plat::Rect{{0, 0}, holder->bounds().size}));
  }

  int roomShown = 0;
  auto token = showRoomSubject().publisher().sink([&](const BHNotificationShowRoom&) { ++roomShown; });
  auto* back = dynamic_cast<plat::Control*>(popup->view().find(BHEmptyPopupViewController::kBackButtonId));
  ASSERT_NE(back, nullptr);
  back->sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_TRUE(played("sound", name(BHSound::TapWhenBack)));
  advance(0.4);
  EXPECT_EQ(roomShown, 0);  // still fading out
  advance(0.2);
  EXPECT_EQ(roomShown, 1);
  EXPECT_EQ(root->presented(), nullptr);
}

TEST_F(BHFadeTransitionTest, SingleImagePopUpWithoutPicturesKeepsItsOwnContent) {
  auto popup = std::make_shared<BHEmptyPopupViewController>();
  presentWithFade(popup, false);
  drain();
  ASSERT_NE(popup->imageView.lock(), nullptr);
  EXPECT_TRUE(popup->imageView.lock()->subviews().empty());
  EXPECT_NE(popup->view().find(BHEmptyPopupViewController::kBackButtonId), nullptr);
}

}  // namespace
