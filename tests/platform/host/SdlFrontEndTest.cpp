// The desktop front end in a real (virtual) X display: a click pushed as SDL mouse events reaches a button, and
// F12 writes a picture of the window. Without DISPLAY the test starts its own Xvfb; without Xvfb it is skipped.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/draw/Image.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/view/Application.h"
#include "platform/view/Controls.h"
#include "platform/view/Window.h"
#include "support/PlatformTest.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using plat::Rect;

// Sets an environment variable for the test's lifetime and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An Xvfb server of our own, on the first free display number (it tells us which through -displayfd).
class VirtualDisplay {
 public:
  bool start() {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
                          nullptr};
    const int spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
      pid_ = -1;
      ::close(fds[0]);
      return false;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10'000) > 0) {
      char c;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (::access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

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
  std::unique_ptr<VirtualDisplay> xvfb;
  std::optional<ScopedEnv> display;
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "no DISPLAY and no Xvfb";
    xvfb = std::make_unique<VirtualDisplay>();
    if (!xvfb->start()) GTEST_SKIP() << "Xvfb did not start";
    display.emplace("DISPLAY", xvfb->display());
  }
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
      const Rect b = button->bounds();
      plat::Point at = fe.toWindow(button->convert(plat::Point{b.midX(), b.midY()}, nullptr));
      SDL_Event e{};
      e.button.windowID = fe.windowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.clicks = 1;
      e.button.x = int(at.x);
      e.button.y = int(at.y);
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.state = SDL_PRESSED;
      push(e);
      e.type = SDL_MOUSEBUTTONUP;
      e.button.state = SDL_RELEASED;
      push(e);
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

}  // namespace
