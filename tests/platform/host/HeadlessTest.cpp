#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/draw/Image.h"
#include "platform/host/Headless.h"
#include "platform/testing/Testing.h"
#include "platform/view/AlertController.h"
#include "platform/view/Controls.h"
#include "platform/view/Gestures.h"
#include "platform/view/Label.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Storyboard.h"
#include "platform/view/TextInput.h"
#include "platform/view/Window.h"

namespace {

using plat::Rect;

// A counter with a button that counts, one that opens the detail screen, and a text field.
class CounterScreen : public plat::ViewController {
 public:
  void loadView() override {
    plat::ViewController::loadView();
    auto label = std::make_shared<plat::Label>("0");
    label->setFrame(Rect(20, 40, 200, 30));
    label->setAccessibilityId("count.label");
    view().addSubview(label);
    label_ = label;

    auto count = std::make_shared<plat::Button>(Rect(20, 100, 120, 44));
    count->setTitle("Count");
    count->setAccessibilityId("count.button");
    count->addAction(this, "count", plat::ControlEvent::TouchUpInside,
                     [this](plat::Control&) { label_->setText(std::to_string(++taps)); });
    view().addSubview(count);

    auto open = std::make_shared<plat::Button>(Rect(20, 160, 120, 44));
    open->setTitle("Open");
    open->setAccessibilityId("open.button");
    open->addAction(this, "open", plat::ControlEvent::TouchUpInside,
                    [this](plat::Control&) { performSegue("ShowDetail", taps); });
    view().addSubview(open);

    auto field = std::make_shared<plat::TextField>(Rect(20, 220, 200, 40));
    field->setAccessibilityId("name.field");
    view().addSubview(field);
  }
  int taps = 0;

 private:
  std::shared_ptr<plat::Label> label_;
};

class DetailScreen : public plat::ViewController {};

class HeadlessTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::testing::reset(); }
};

TEST_F(HeadlessTest, DrivesAScreenFromTapToPicture) {
  std::filesystem::path data;
  {
    plat::HeadlessApp app({.screen = {320, 480}, .seed = 7});
    data = app.dataDir();
    EXPECT_EQ(plat::Paths::get().data, data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_TRUE(plat::inScratchFolder(data / "gamecenter.json")) << "its files need not wait for the disk";

    plat::Storyboard::define("HeadlessTest",
                             {plat::SceneTemplate("Counter", [] { return std::make_shared<CounterScreen>(); },
                                                  {plat::SegueTemplate("ShowDetail", plat::SegueKind::Show, "Detail")}),
                              plat::SceneTemplate("Detail", [] { return std::make_shared<DetailScreen>(); })});
    auto counter = plat::Storyboard::named("HeadlessTest")->instantiate("Counter");
    app.setRoot(std::make_shared<plat::NavigationController>(counter));
    app.drain();

    ASSERT_NE(app.find("count.button"), nullptr);
    EXPECT_EQ(app.findAll(plat::Role::Button, "Open").size(), 1u);
    EXPECT_EQ(app.findAll(plat::Role::Button).size(), 2u);
    EXPECT_TRUE(app.tap("count.button"));
    EXPECT_TRUE(app.tap("count.button"));
    EXPECT_EQ(static_cast<plat::Label*>(app.find("count.label"))->text(), "2");
    EXPECT_FALSE(app.tap("no.such.view"));

    EXPECT_TRUE(app.tap("name.field"));
    EXPECT_TRUE(app.type("abx\bc\n"));
    EXPECT_EQ(static_cast<plat::TextField*>(app.find("name.field"))->text(), "abc");

    const auto png = std::filesystem::path(::testing::TempDir()) / "headless-counter.png";
    ASSERT_TRUE(app.renderPng(png, 2).ok());
    auto picture = plat::Image::load(png);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.value()->size().width * picture.value()->scale(), 640);

    EXPECT_EQ(app.topController<CounterScreen>(), counter.get());
    app.tap("open.button");
    app.advance(1);
    EXPECT_NE(app.topController<DetailScreen>(), nullptr) << "pushed, and seen through the navigation controller";

    auto alert = std::make_shared<plat::AlertController>("Sure?", "Really leave?");
    bool left = false;
    alert->addAction("Stay", plat::AlertStyle::Cancel);
    alert->addAction("Leave", plat::AlertStyle::Destructive, [&] { left = true; });
    app.topControllerAny()->present(alert, true);
    app.advance(1);
    EXPECT_EQ(app.topController<plat::AlertController>(), alert.get());
    EXPECT_EQ(static_cast<plat::Label*>(app.find("alert.title"))->text(), "Sure?");
    EXPECT_TRUE(app.tap("alert.action.1"));
    EXPECT_FALSE(left) << "the handler waits for the alert to go";
    app.advance(1);
    EXPECT_TRUE(left);
    EXPECT_EQ(app.find("alert.title"), nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(data)) << "the temporary data folder goes with the app";
  EXPECT_FALSE(plat::inScratchFolder(data / "gamecenter.json"));
  // A data folder given to the app stays: its files are flushed as the game's own.
  const auto given = plat::makeTempFolder("headless-given");
  ASSERT_TRUE(given.ok());
  {
    plat::HeadlessApp app({.dataDir = *given});
    EXPECT_FALSE(plat::inScratchFolder(*given / "gamecenter.json"));
  }
  std::filesystem::remove_all(*given);
}

TEST_F(HeadlessTest, LongPressesAndSwipesReachGestureRecognisers) {
  plat::HeadlessApp app;
  auto screen = std::make_shared<plat::ViewController>();
  auto pressPad = std::make_shared<plat::View>(Rect(20, 20, 150, 150));
  pressPad->setAccessibilityId("press.pad");
  auto swipePad = std::make_shared<plat::View>(Rect(20, 300, 300, 150));
  swipePad->setAccessibilityId("swipe.pad");
  screen->view().addSubview(pressPad);
  screen->view().addSubview(swipePad);

  int pressesBegun = 0;
  auto press = std::make_shared<plat::LongPressGesture>();
  press->addAction([&](plat::GestureRecognizer& g) {
    if (g.state() == plat::GestureState::Began) ++pressesBegun;
  });
  pressPad->addGestureRecognizer(press);
  int swipes = 0;
  auto swipe = std::make_shared<plat::SwipeGesture>();
  swipe->setDirections(plat::SwipeGesture::Left);
  swipe->addAction([&](plat::GestureRecognizer&) { ++swipes; });
  swipePad->addGestureRecognizer(swipe);
  app.setRoot(screen);
  app.drain();

  EXPECT_TRUE(app.tap("press.pad"));
  EXPECT_EQ(pressesBegun, 0) << "a tap is no long press";
  EXPECT_TRUE(app.longPress("press.pad", 0.6));
  EXPECT_EQ(pressesBegun, 1);
  EXPECT_TRUE(app.swipe("swipe.pad", plat::SwipeGesture::Right));
  EXPECT_EQ(swipes, 0) << "the wrong way";
  EXPECT_TRUE(app.swipe("swipe.pad", plat::SwipeGesture::Left));
  EXPECT_EQ(swipes, 1);
}

}  // namespace
