// The car trip to a friend (layers, the 3-second completion, the application's return) and the polaroid card.
#include <gtest/gtest.h>

#include <numbers>

#include "profile/BHApplicationState.h"
#include "progression/BHComicsFixture.h"
#include "progression/BHFriendsComicsViewController.h"
#include "progression/PolaroidView.h"
#include "social/BHFriendsManager.h"

namespace comics_test {
namespace {

constexpr char kFriendsComicsBoard[] = "FriendsComicsTest";

class FriendsComicsTest : public ComicsTest {
 protected:
  void SetUp() override {
    ComicsTest::SetUp();
    plat::Storyboard::define(kFriendsComicsBoard, {plat::SceneTemplate("BHFriendsComicsViewController", [] {
                               return std::make_shared<BHFriendsComicsViewController>();
                             })});
  }
  void TearDown() override {
    BHFriendsManager::shared().needToShowAndroidWarning = false;
    ComicsTest::TearDown();
  }
  // Made by the storyboard (its clock starts then), set up by `prepare`, then presented.
  std::shared_ptr<BHFriendsComicsViewController> trip(
      const std::function<void(BHFriendsComicsViewController&)>& prepare = {}) {
    auto scene = std::static_pointer_cast<BHFriendsComicsViewController>(
        plat::Storyboard::named(kFriendsComicsBoard)->instantiate("BHFriendsComicsViewController"));
    if (prepare) prepare(*scene);
    root = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
    app.setRoot(root);
    root->present(scene, false);
    app.drain();
    return scene;
  }
  static std::map<std::string, plat::Size> art(plat::Size background) {
    return {{"comics_go_friends_back", background},    {"comics_go_friends_back_middle", {600, 160}},
            {"comics_go_friends_car", {300, 150}},     {"comics_go_friends_car_motion", {100, 60}},
            {"comics_go_friends_shadow", {320, 40}},   {"comics_go_friends_canabis", {20, 40}},
            {"comics_go_friends_wheel_1_1", {50, 50}}, {"comics_go_friends_wheel_1_2", {50, 50}},
            {"comics_go_friends_wheel_2_1", {40, 40}}, {"comics_go_friends_wheel_2_2", {40, 40}}};
  }
};

TEST_F(FriendsComicsTest, LayersArePlacedByFractionsOfTheBackgroundsHeight) {
  struct Case {
    plat::Size background;
    plat::Rect car;
  };
  for (const Case& c : std::vector<Case>{
           // As wide as the screen or wider: the screen's height.
           {{400, 600}, plat::Rect({187.5 - 176, 256}, {352, 176})},
           // Narrower: laid out over the background drawn at screen width (1000 high, 167 above the screen).
           {{300, 800}, plat::Rect({187.5 - 263, 216}, {526, 263})},
       }) {
    SCOPED_TRACE(c.background.height);
    pictures(art(c.background));
    auto scene = std::static_pointer_cast<BHFriendsComicsViewController>(
        plat::Storyboard::named(kFriendsComicsBoard)->instantiate("BHFriendsComicsViewController"));
    scene->loadViewIfNeeded();
    EXPECT_EQ(scene->carView->frame(), c.car);
    EXPECT_EQ(scene->carView->superview(), &scene->view());
    EXPECT_EQ(scene->canabisView->superview(), scene->carView.get());
    EXPECT_NEAR(scene->canabisView->transform().rotationAngle(), std::numbers::pi / 8, 1e-9);
    // The trees picture is missing: that layer is left out.
    EXPECT_EQ(scene->treesView->superview(), nullptr);
    EXPECT_EQ(scene->wheel1View->animationImages().size(), 2u);

    // Appearing starts the motion: the wheels turn, the car bounces, the plant swings the other way.
    root = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
    app.setRoot(root);
    root->present(scene, false);
    app.drain();
    EXPECT_TRUE(scene->wheel1View->isAnimating());
    EXPECT_NEAR(scene->carView->frame().origin.y, c.car.origin.y - 0.02 * c.car.size.height, 1e-9);
    EXPECT_NEAR(scene->canabisView->transform().rotationAngle(), -std::numbers::pi / 8, 1e-9);
    root->dismiss(false);
    app.advance(0.5);
  }
  EXPECT_TRUE(plat::Journal::shared().has("sound", name(BHSound::Moto2)));
}

TEST_F(FriendsComicsTest, TheTimerRunsTheCompletionAfterThreeSecondsOnlyWhenEnabled) {
  for (bool enable : {false, true}) {
    SCOPED_TRACE(enable);
    int runs = 0;
    auto scene = trip([&](BHFriendsComicsViewController& vc) {
      vc.enableCompletion = enable;
      vc.completion = [&] { ++runs; };
    });
    app.advance(2.9);
    EXPECT_FALSE(scene->completed);
    app.advance(0.2);
    EXPECT_TRUE(scene->completed);
    EXPECT_EQ(runs, enable ? 1 : 0);
    root->dismiss(false);
    app.advance(0.5);
  }
}

TEST_F(FriendsComicsTest, ReturningToTheApplicationRunsTheCompletionAtOnce) {
  int runs = 0;
  auto scene = trip([&](BHFriendsComicsViewController& vc) { vc.completion = [&] { ++runs; }; });
  applicationStateSubject().send(2);
  app.drain();
  EXPECT_EQ(runs, 0);
  applicationStateSubject().send(0);
  app.drain();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(scene->completed);
}

TEST_F(FriendsComicsTest, ThePresenterDecidesWhatTheSceneShows) {
  BHFriendsManager::shared().needToShowAndroidWarning = true;
  int cancels = 0;
  auto shown = trip([&](BHFriendsComicsViewController& vc) { vc.cancelAction = [&] { ++cancels; }; });
  EXPECT_FALSE(shown->cancelButton->isHidden());
  EXPECT_FALSE(shown->friendVisitedLabel->isHidden());
  EXPECT_FALSE(shown->androidWarningView->isHidden());
  ASSERT_TRUE(app.tap("friendsComics.cancel"));
  EXPECT_EQ(cancels, 1);
  root->dismiss(false);
  app.advance(0.5);

  BHFriendsManager::shared().needToShowAndroidWarning = false;
  auto hidden = trip([](BHFriendsComicsViewController& vc) {
    vc.cancelButtonHidden = true;
    vc.shouldChargeXp = true;
  });
  EXPECT_TRUE(hidden->cancelButton->isHidden());
  EXPECT_TRUE(hidden->friendVisitedLabel->isHidden());
  EXPECT_TRUE(hidden->androidWarningView->isHidden());
  app.advance(3.1);  // no completion set: only the flag
  EXPECT_TRUE(hidden->completed);
}

TEST(PolaroidView, PlacesThePhotoAndCaptionByItsTypeAndSize) {
  struct Case {
    PolaroidType type;
    plat::Rect photo;
  };
  for (const Case& c : std::vector<Case>{{PolaroidType::square, plat::Rect({18, 21.25}, {164, 180})},
                                         {PolaroidType::rectangle, plat::Rect({6, 10.625}, {188, 195})}}) {
    PolaroidView polaroid(plat::Rect({0, 0}, {200, 250}));
    polaroid.type = c.type;
    polaroid.layoutIfNeeded();
    EXPECT_EQ(polaroid.imageView->frame(), c.photo);
    EXPECT_EQ(polaroid.label->frame(), plat::Rect({0, 210}, {200, 30}));
    EXPECT_EQ(polaroid.textureImageView->frame(), plat::Rect({0, 0}, {200, 250}));
  }
}

}  // namespace
}  // namespace comics_test
