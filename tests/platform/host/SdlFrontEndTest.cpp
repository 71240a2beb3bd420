// The desktop front end in a real (virtual) X display: a click pushed as SDL mouse events reaches a button, and
// F12 writes a picture of the window. Without DISPLAY the test starts its own Xvfb; without Xvfb it is skipped.
#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/draw/Image.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/view/Application.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "support/PlatformTest.h"
#include "support/SdlClicks.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using plat::Rect;
using testing_support::ScopedEnv;

class TapDelegate : public plat::ApplicationDelegate {
 public:
  bool didFinishLaunching(const plat::LaunchOptions&) override {
    auto root = std::make_shared<plat::ViewController>();
    auto button = std::make_shared<plat::Button>(Rect(40, 80, 160, 60));
    button->setTitle("Tap me");
    button->setBackgroundColor(plat::Color::rgb255(40, 160, 90));
    button->setAccessibilityId("tap.me");
    button->addAction(this, "tap", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { ++taps; });
    root->view().setBackgroundColor(plat::Color::white());
    root->view().addSubview(button);
    window = std::make_shared<plat::Window>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return true;
  }
  int taps = 0;
};

// One display for every test here: SDL keeps its connection to the first one until the process ends.
bool openDisplay() {
  static testing_support::TestDisplay display;
  static const bool opened = display.open();
  return opened;
}

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

class SdlFrontEndTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    plat::Application::shared().reset();
  }
  void TearDown() override {
    plat::Application::shared().reset();
    PlatformTest::TearDown();
  }
};

TEST_F(SdlFrontEndTest, AClickReachesAButtonAndF12SavesAPicture) {
  if (!openDisplay()) GTEST_SKIP() << "no DISPLAY, and no Xvfb that starts";
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  testing_support::TempDir data;

  auto delegate = std::make_shared<TapDelegate>();
  plat::SdlFrontEnd frontEnd({.screen = {320, 480}, .seed = 3, .dataDir = data.path()}, 1);
  const fs::path shots = data.path() / "screenshots";
  bool clicked = false, askedForPicture = false;
  frontEnd.setStepHook([&](plat::SdlFrontEnd& fe) {
    plat::Window* w = plat::Window::key();
    if (!w || fe.framesPainted() == 0) return;
    if (!clicked) {
      plat::View* button = w->find("tap.me");
      ASSERT_NE(button, nullptr);
      ASSERT_TRUE(testing_support::pushClick(fe, *button)) << SDL_GetError();
      clicked = true;
    } else if (delegate->taps > 0 && !askedForPicture) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.windowID = fe.windowId();
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = SDLK_F12;
      push(e);
      askedForPicture = true;
    }
  });
  frontEnd.setLimits({.maxSeconds = 30, .until = [&] {
                        std::error_code ec;
                        return askedForPicture && fs::is_directory(shots, ec) && !fs::is_empty(shots, ec);
                      }});
  ASSERT_EQ(frontEnd.run(delegate), 0);

  EXPECT_EQ(delegate->taps, 1);
  EXPECT_GT(frontEnd.framesPainted(), 0u);
  EXPECT_TRUE(plat::Application::shared().isTerminated()) << "leaving the loop terminates the application";
  ASSERT_TRUE(fs::is_directory(shots));
  fs::path picture;
  for (const auto& entry : fs::directory_iterator(shots)) picture = entry.path();
  ASSERT_EQ(picture.extension(), ".png");
  auto image = plat::Image::load(picture);
  ASSERT_TRUE(image.ok());
  EXPECT_EQ(image.value()->size().width * image.value()->scale(), 320);
  EXPECT_EQ(image.value()->pixel({45, 85}), plat::Color::rgb255(40, 160, 90)) << "the button is in the picture";
}

// The colour the window holds at a point of the virtual screen.
plat::Color shownAt(plat::SdlFrontEnd& fe, plat::Point screen) {
  SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(fe.windowId()));
  if (!shown || SDL_LockSurface(shown) != 0) return plat::Color::clear();
  const plat::Point at = fe.toWindow(screen);
  const auto* row = static_cast<const uint8_t*>(shown->pixels) + int(at.y) * shown->pitch;
  uint32_t pixel = 0;
  std::memcpy(&pixel, row + int(at.x) * shown->format->BytesPerPixel, shown->format->BytesPerPixel);
  uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, shown->format, &r, &g, &b);
  SDL_UnlockSurface(shown);
  return plat::Color::rgb255(r, g, b);
}

// A small change sends its own rectangle to the display, not the window, and the window then holds the new
// colour there and the old picture around it.
TEST_F(SdlFrontEndTest, AChangeSendsOnlyItsRectangle) {
  if (!openDisplay()) GTEST_SKIP() << "no DISPLAY, and no Xvfb that starts";
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  testing_support::TempDir data;
  plat::SdlFrontEnd frontEnd({.screen = {320, 480}, .seed = 3, .dataDir = data.path()}, 1);
  const plat::Color red = plat::Color::rgb255(220, 20, 20);
  uint64_t framesBefore = 0, pixelsBefore = 0;
  plat::View* button = nullptr;
  frontEnd.setStepHook([&](plat::SdlFrontEnd& fe) {
    plat::Window* w = plat::Window::key();
    if (!w || fe.framesPainted() == 0 || button) return;
    framesBefore = fe.framesPainted();
    pixelsBefore = fe.pixelsPresented();
    button = w->find("tap.me");
    ASSERT_NE(button, nullptr);
    button->setBackgroundColor(red);
  });
  frontEnd.setLimits({.maxSeconds = 30, .until = [&] { return button && frontEnd.framesPainted() > framesBefore; }});
  ASSERT_EQ(frontEnd.run(std::make_shared<TapDelegate>()), 0);

  ASSERT_EQ(frontEnd.framesPainted(), framesBefore + 1);
  EXPECT_GE(pixelsBefore, 320u * 480u) << "the first frame shows the whole window";
  const uint64_t sent = frontEnd.pixelsPresented() - pixelsBefore;
  EXPECT_GE(sent, 160u * 60u);
  EXPECT_LT(sent, 320u * 480u / 10);
  EXPECT_EQ(shownAt(frontEnd, {45, 85}), red);
  EXPECT_EQ(shownAt(frontEnd, {195, 135}), red);
  EXPECT_EQ(shownAt(frontEnd, {20, 20}), plat::Color::white());
  EXPECT_EQ(shownAt(frontEnd, {300, 460}), plat::Color::white());
}

// The loop sleeps until something happens: work posted from another thread wakes it at once, and between the
// posts it makes no passes of its own (a polling loop would make one every few milliseconds).
TEST_F(SdlFrontEndTest, AnAnimationNobodySeesPresentsNoFrame) {
  if (!openDisplay()) GTEST_SKIP() << "no DISPLAY, and no Xvfb that starts";
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  testing_support::TempDir data;
  plat::SdlFrontEnd frontEnd({.screen = {320, 480}, .seed = 3, .dataDir = data.path()}, 1);
  int passes = 0;
  uint64_t firstFrames = 0;
  // Once the first picture is up, a hidden view animates without end: the window runs its frame passes and has
  // nothing new to show.
  frontEnd.setStepHook([&](plat::SdlFrontEnd& fe) {
    plat::Window* w = plat::Window::key();
    if (!w || fe.framesPainted() == 0) return;
    if (passes++ == 0) {
      firstFrames = fe.framesPainted();
      auto hidden = std::make_shared<plat::View>(plat::Rect{{10, 10}, {50, 50}});
      hidden->setHidden(true);
      w->addSubview(hidden);
      plat::anim::animate({.duration = 0.2, .repeat = true, .autoreverse = true}, [&hidden] { hidden->setAlpha(0.2); });
    }
  });
  frontEnd.setLimits({.maxSeconds = 30, .until = [&] { return passes > 30; }});
  ASSERT_EQ(frontEnd.run(std::make_shared<TapDelegate>()), 0);
  EXPECT_EQ(frontEnd.framesPainted(), firstFrames);
}

// The frames a window presents in `wall` of real time once its first picture is up and `add` has put something that
// animates into it.
uint64_t framesWhileAnimating(const std::function<void(plat::Window&)>& add, std::chrono::milliseconds wall) {
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  testing_support::TempDir data;
  plat::SdlFrontEnd frontEnd({.screen = {320, 480}, .seed = 3, .dataDir = data.path()}, 1);
  std::optional<std::chrono::steady_clock::time_point> since;
  uint64_t framesBefore = 0;
  frontEnd.setStepHook([&](plat::SdlFrontEnd& fe) {
    plat::Window* w = plat::Window::key();
    if (!w || fe.framesPainted() == 0 || since) return;
    framesBefore = fe.framesPainted();
    since = std::chrono::steady_clock::now();
    add(*w);
  });
  frontEnd.setLimits(
      {.maxSeconds = 30, .until = [&] { return since && std::chrono::steady_clock::now() - *since > wall; }});
  EXPECT_EQ(frontEnd.run(std::make_shared<TapDelegate>()), 0);
  return frontEnd.framesPainted() - framesBefore;
}

// Lights that blink once a second ask for a frame at each blink, not for a frame every sixtieth of a second.
TEST_F(SdlFrontEndTest, AFrameAnimationPaintsOnlyWhenItsPictureChanges) {
  if (!openDisplay()) GTEST_SKIP() << "no DISPLAY, and no Xvfb that starts";
  const uint64_t frames = framesWhileAnimating(
      [](plat::Window& w) {
        auto lights = std::make_shared<plat::ImageView>(plat::Rect{{10, 10}, {50, 50}});
        lights->setAnimationImages({plat::Image::solid(plat::Color::rgb255(250, 0, 0), {1, 1}),
                                    plat::Image::solid(plat::Color::rgb255(0, 0, 250), {1, 1})});
        lights->setAnimationDuration(1);
        lights->startAnimating();
        w.addSubview(lights);
      },
      std::chrono::milliseconds(1600));
  // The first picture of the lights, and a change at 0.5, 1.0 and 1.5 s: a loop on the frame clock paints ~90.
  EXPECT_LE(frames, 6u);
  EXPECT_GE(frames, 2u);
}

// A hint that bobs four points to and fro twice a second shows a change at each pixel it moves, not at each sixtieth
// of a second.
TEST_F(SdlFrontEndTest, ASmallBobPaintsAFrameAtEachPixelItMoves) {
  if (!openDisplay()) GTEST_SKIP() << "no DISPLAY, and no Xvfb that starts";
  const uint64_t frames = framesWhileAnimating(
      [](plat::Window& w) {
        auto hint = std::make_shared<plat::View>(plat::Rect{{40, 40}, {30, 30}});
        hint->setBackgroundColor(plat::Color::rgb255(250, 0, 0));
        w.addSubview(hint);
        plat::anim::animate({.duration = 0.5, .repeat = true, .autoreverse = true},
                            [&hint] { hint->setTransform(plat::AffineTransform::translation(4, -4)); });
      },
      std::chrono::milliseconds(2000));
  // Four ways of about six pixels in two seconds: some twenty-five frames, where the frame clock would paint 120.
  EXPECT_LE(frames, 45u);
  EXPECT_GE(frames, 8u);
}

TEST_F(SdlFrontEndTest, WorkPostedFromAnotherThreadWakesTheWaitingWindow) {
  if (!openDisplay()) GTEST_SKIP() << "no DISPLAY, and no Xvfb that starts";
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  testing_support::TempDir data;
  constexpr int kPosts = 20;

  auto delegate = std::make_shared<TapDelegate>();
  plat::SdlFrontEnd frontEnd({.screen = {320, 480}, .seed = 3, .dataDir = data.path()}, 1);
  std::atomic<int> ran{0};
  int passes = 0, passesBeforePosts = -1;
  std::thread poster;
  frontEnd.setStepHook([&](plat::SdlFrontEnd& fe) {
    ++passes;
    if (passesBeforePosts >= 0 || fe.framesPainted() == 0) return;
    passesBeforePosts = passes;
    poster = std::thread([&] {
      for (int i = 0; i < kPosts; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        plat::dispatch::main([&] { ++ran; });
      }
    });
  });
  frontEnd.setLimits({.maxSeconds = 30, .until = [&] { return ran == kPosts; }});
  ASSERT_EQ(frontEnd.run(delegate), 0);
  if (poster.joinable()) poster.join();

  EXPECT_EQ(ran, kPosts);
  EXPECT_LE(passes - passesBeforePosts, kPosts + 10) << "the loop woke without cause";
}

}  // namespace
