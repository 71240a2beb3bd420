#include "app/BHAppWindow.h"
#include "ui/BHShopTarget.h"
#include "ui/BHTedView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "audio/AudioFixture.h"
#include "platform/core/Calendar.h"
#include "platform/core/Defaults.h"
#include "platform/draw/Image.h"
#include "platform/view/Layer.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Render.h"
#include "platform/view/Storyboard.h"
#include "platform/view/Window.h"
#include "ui/BHHatChangeViewController.h"

namespace {

class BHTedViewTest : public audio_test::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    std::map<std::string, plat::Size> pictures;
    for (const char* name :
         {"tex_1_vip", "superpower_mode_back", "ted_neck_vip", "ted_emotion_5_1", "ted_emotion_5_2", "ted_emotion_5_3",
          "ted_emotion_lips_5_1", "ted_emotion_lips_5_2", "ted_vip_hat_3_christmas"})
      pictures[name] = {40, 40};
    for (int hat = 1; hat <= 10; ++hat) pictures["ted_vip_hat_" + std::to_string(hat)] = {40, 20};
    plat::ImageCatalog::shared().setForTesting(pictures);
    user().setHigh(50);
    ted = BHTedView::fromNib({{0, 0}, {200, 200}});
    shownIn->addSubview(ted);  // his faces change only while he is on screen
    ted->layoutIfNeeded();
  }
  void TearDown() override {
    ted.reset();
    shownIn.reset();
    AudioTest::TearDown();
  }

  static std::string shown(const std::weak_ptr<plat::ImageView>& view) {
    auto image = view.lock()->image();
    return image ? image->name() : "";
  }
  // Whether the part of the ring the mask of `view` keeps covers the point at `angle` (0 at the top,
  // clockwise) between the two circles.
  bool ringCovers(const std::weak_ptr<plat::View>& view, double degrees) const {
    auto mask = std::dynamic_pointer_cast<plat::ShapeLayer>(view.lock()->layer().mask());
    if (!mask) return false;
    double angle = (degrees - 90) * std::numbers::pi / 180, r = 0.84 * 100;
    return mask->path().contains({100 + r * std::cos(angle), 100 + r * std::sin(angle)});
  }
  void setToday(int year, int month, int day) { clock().set(localDate(year, month, day)); }

  std::shared_ptr<plat::Window> shownIn = std::make_shared<plat::Window>(plat::Rect{{0, 0}, {200, 200}});
  std::shared_ptr<BHTedView> ted;
};

TEST_F(BHTedViewTest, HisLookIsTheVipTextureNeckMeterColoursAndTheChosenHat) {
  EXPECT_EQ(ted->high, 50);  // the player's own, when made
  EXPECT_EQ(ted->mood, BHTedMood::Normal);
  EXPECT_EQ(shown(ted->backgroundView), "tex_1_vip");
  EXPECT_EQ(shown(ted->neckView), "ted_neck_vip");
  EXPECT_EQ(shown(ted->vipHatView), "ted_vip_hat_1");  // nothing chosen yet
  EXPECT_EQ(ted->highView.lock()->backgroundColor(), plat::Color::rgb255(0xEC, 0xDC, 0x77));
  EXPECT_EQ(ted->highBackgroundView.lock()->backgroundColor(), plat::Color::rgb255(0x7D, 0x4B, 0x0F));

  plat::Defaults::standard().set(BHHatChangeViewController::kDefaultsKey, 7);
  ted->updateAppearance();
  EXPECT_EQ(shown(ted->vipHatView), "ted_vip_hat_7");

  ted->setSuperpowerMode(true);
  EXPECT_EQ(shown(ted->backgroundView), "superpower_mode_back");
  ted->setSuperpowerMode(false);
  EXPECT_EQ(shown(ted->backgroundView), "tex_1_vip");
}

TEST_F(BHTedViewTest, AtChristmasAHatWithAChristmasPictureWearsIt) {
  setToday(2026, 12, 20);
  plat::Journal::shared().clear();
  plat::Defaults::standard().set(BHHatChangeViewController::kDefaultsKey, 3);
  ted->updateAppearance();
  EXPECT_EQ(shown(ted->vipHatView), "ted_vip_hat_3_christmas");
  plat::Defaults::standard().set(BHHatChangeViewController::kDefaultsKey, 2);
  ted->updateAppearance();
  EXPECT_EQ(shown(ted->vipHatView), "ted_vip_hat_2");
  EXPECT_FALSE(plat::Journal::shared().has("image", "missing"));  // looking for "ted_vip_hat_2_christmas" is silent
}

TEST_F(BHTedViewTest, TheMeterFillsTheRingClockwiseFromTheTop) {
  struct Row {
    int64_t high;
    std::set<int> covered;  // of the probes, in degrees clockwise from the top
  };
  const int probes[] = {10, 100, 170, 190, 260, 280, 350};
  const Row rows[] = {
      {0, {}}, {50, {10, 100, 170}}, {75, {10, 100, 170, 190, 260}}, {100, {10, 100, 170, 190, 260, 280, 350}}};
  for (const Row& row : rows) {
    ted->high = row.high;
    ted->updateHighMeter();
    for (int probe : probes)
      EXPECT_EQ(ringCovers(ted->highView, probe), row.covered.contains(probe)) << row.high << " at " << probe;
  }
  // The track is the whole ring; the texture only the disc inside it.
  for (int probe : {10, 100, 190, 350}) EXPECT_TRUE(ringCovers(ted->highBackgroundView, probe));
  auto disc = std::dynamic_pointer_cast<plat::ShapeLayer>(ted->backgroundView.lock()->layer().mask());
  ASSERT_NE(disc, nullptr);
  EXPECT_TRUE(disc->path().contains({100, 100 - 78}));
  EXPECT_FALSE(disc->path().contains({100, 100 - 80}));
}

TEST_F(BHTedViewTest, TheFacePartsScaleToThePortraitAndSinkWhilePressed) {
  auto container = ted->containerView.lock();
  EXPECT_EQ(container->transform(), plat::AffineTransform::scale(2, 2));  // designed 100 wide, shown 200
  EXPECT_EQ(container->center(), (plat::Point{100, 100}));
  ted->touchDown();
  EXPECT_TRUE(ted->shadowView.lock()->isHidden());
  EXPECT_EQ(container->transform().apply(plat::Point{0, 0}), (plat::Point{4, 4}));
  EXPECT_EQ(container->transform().apply(plat::Point{1, 0}), (plat::Point{6, 4}));
  ted->touchUp();
  EXPECT_FALSE(ted->shadowView.lock()->isHidden());
  EXPECT_EQ(container->transform(), plat::AffineTransform::scale(2, 2));
}

TEST_F(BHTedViewTest, TheCycleRunsAsOneTimerChainFromTheRestingFace) {
  ted->updateMood();
  EXPECT_EQ(ted->mood, BHTedMood::VIP);
  EXPECT_TRUE(ted->animating);
  EXPECT_EQ(shown(ted->faceView), "ted_emotion_5_2");
  EXPECT_TRUE(ted->leftEyeView.lock()->isHidden());
  auto first = ted->animationTimer;
  ted->updateFace();
  ted->updateMood();
  EXPECT_EQ(ted->animationTimer, first);  // nothing restarts while it runs
  double wait = first->fireDate().sinceEpoch - clock().now().sinceEpoch;
  EXPECT_GE(wait, 1);
  EXPECT_LE(wait, 10);

  std::set<std::string> faces, lips;
  int blinks = 0;
  bool blinking = false;
  double blinkStart = 0;
  for (int step = 0; step < 60'000; ++step) {  // ten minutes in hundredths
    advance(0.01);
    auto valid = [](const std::shared_ptr<plat::Timer>& t) { return t && t->isValid(); };
    ASSERT_NE(valid(ted->animationTimer), valid(ted->faceImageTimer)) << "one chain at " << step;
    if (valid(ted->lipsImageTimer)) {
      ASSERT_TRUE(valid(ted->animationTimer));
    }
    faces.insert(shown(ted->faceView));
    if (!ted->lipsView.lock()->isHidden()) lips.insert(shown(ted->lipsView));
    bool nowBlinking = !ted->blinkingView.lock()->isHidden();
    if (nowBlinking && !blinking) blinkStart = step * 0.01, ++blinks;
    if (!nowBlinking && blinking) {
      EXPECT_NEAR(step * 0.01 - blinkStart, 0.2, 0.011);
    }
    blinking = nowBlinking;
  }
  EXPECT_EQ(faces, (std::set<std::string>{"ted_emotion_5_1", "ted_emotion_5_2", "ted_emotion_5_3"}));
  EXPECT_EQ(lips, (std::set<std::string>{"ted_emotion_lips_5_1", "ted_emotion_lips_5_2"}));
  EXPECT_GT(blinks, 10);
}

TEST_F(BHTedViewTest, StoppingInvalidatesEveryTimerAndTheNextFaceStartsAgain) {
  ted->updateMood();
  advance(30);
  auto pending = ted->animationTimer ? ted->animationTimer : ted->faceImageTimer;
  ted->stopAnimations();
  EXPECT_FALSE(ted->animating);
  EXPECT_FALSE(pending->isValid());
  EXPECT_EQ(ted->animationTimer, nullptr);
  EXPECT_EQ(ted->faceImageTimer, nullptr);
  EXPECT_EQ(ted->lipsImageTimer, nullptr);
  ted->updateFace();
  EXPECT_TRUE(ted->animating);
  EXPECT_EQ(shown(ted->faceView), "ted_emotion_5_2");
  ASSERT_NE(ted->animationTimer, nullptr);
}

TEST_F(BHTedViewTest, TimersOfAViewThatIsGoneFireIntoNothing) {
  ted->updateMood();
  std::weak_ptr<BHTedView> weak = ted;
  ted->removeFromSuperview();
  ted.reset();
  EXPECT_TRUE(weak.expired());
  advance(60);
}

// A navigation root whose first screen declares the hat segue.
class Host : public plat::ViewController {};

class BHTedViewTapTest : public BHTedViewTest {
 protected:
  void SetUp() override {
    BHTedViewTest::SetUp();
    pattern("tap_pattern");
    settings().vibroInteractionType = BHHapticInteractionType::all;
    plat::Storyboard::define(
        "TedTest", {
                       plat::SceneTemplate("host", [] { return std::make_shared<Host>(); },
                                           {plat::SegueTemplate("HatChangeSegue", plat::SegueKind::Present, "hats")}),
                       plat::SceneTemplate("hats", [] { return std::make_shared<BHHatChangeViewController>(); }),
                   });
    window = std::make_shared<plat::Window>(plat::Rect{{0, 0}, {375, 667}});
    host = plat::Storyboard::named("TedTest")->instantiate("host");
    window->setRootViewController(std::make_shared<plat::NavigationController>(host));
    window->makeKeyAndVisible();
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>(window));
    BHShopTarget::shared().section = "pots";
    BHShopTarget::shared().item = "pot_1";
    drain();
  }
  void tapTed() {
    ted->actionButton.lock()->sendActions(plat::ControlEvent::TouchDown);
    ted->actionButton.lock()->sendActions(plat::ControlEvent::TouchUpInside);
    advance(1);
  }

  std::shared_ptr<plat::Window> window;
  plat::ViewControllerPtr host;
};

TEST_F(BHTedViewTapTest, BelowHighWithoutTheFridgeATapOnlyPresses) {
  user().setLevel(BHLevel::Shop);
  tapTed();
  EXPECT_TRUE(hapticPlayed("tap_pattern"));
  EXPECT_FALSE(ted->shadowView.lock()->isHidden());
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_TRUE(BHShopTarget::shared().section.has_value());
}

TEST_F(BHTedViewTapTest, FromHighOrWithTheFridgeATapOpensTheHatScreen) {
  struct Row {
    BHLevel level;
    bool fridge;
  };
  for (const Row& row : {Row{BHLevel::High, false}, Row{BHLevel::Shop, true}}) {
    user().setLevel(row.level);
    user().setItems(row.fridge ? std::set<BHItem>{BHItem::Fridge} : std::set<BHItem>{});
    BHShopTarget::shared().section = "pots";
    tapTed();
    EXPECT_NE(dynamic_cast<BHHatChangeViewController*>(host->presented().get()), nullptr);
    EXPECT_FALSE(BHShopTarget::shared().section.has_value());
    EXPECT_FALSE(BHShopTarget::shared().item.has_value());
    host->dismiss(false);
    advance(1);
  }
}

TEST_F(BHTedViewTest, RendersAsAPicture) {
  ted->updateMood();
  auto path = std::filesystem::path(::testing::TempDir()) / "ted.png";
  ASSERT_TRUE(plat::Renderer::writePng(*ted, path, 2).ok());
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST(BHTedTimerModeView, ShowsTheSecondsLeft) {
  BHTedTimerModeView timer;
  auto label = std::make_shared<plat::Label>();
  timer.timeLabel = label;
  EXPECT_EQ(timer.labelText, "60");
  timer.setText("7");
  EXPECT_EQ(timer.labelText, "7");
  EXPECT_EQ(label->text(), "7 sec");
}

TEST(BHTedMood, RawValuesZeroToFive) {
  EXPECT_EQ(tedMoodFromRaw(0), BHTedMood::Sad);
  EXPECT_EQ(tedMoodFromRaw(5), BHTedMood::VIP);
  EXPECT_EQ(tedMoodFromRaw(6), std::nullopt);
  EXPECT_EQ(tedMoodFromRaw(-1), std::nullopt);
}

}  // namespace
