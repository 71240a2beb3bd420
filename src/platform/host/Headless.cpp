#include "platform/host/Headless.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/Bundle.h"
#include "platform/core/Calendar.h"
#include "platform/core/Defaults.h"
#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/media/Audio.h"
#include "platform/services/LocalNotifications.h"
#include "platform/testing/Testing.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Render.h"
#include "platform/view/TextInput.h"
#include "platform/view/Window.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// Swipes cover this distance in this time: well past what a swipe recogniser asks for.
constexpr double kSwipeDistance = 120;
constexpr double kSwipeSeconds = 0.15;
constexpr int kSwipeSteps = 6;

fs::path makeTempFolder() {
  auto made = plat::makeTempFolder("budhaven-host");
  if (made) return made.value();
  logError("HeadlessApp: " + made.error().message);
  return {};
}

bool showsText(View& v, std::string_view text) {
  if (v.accessibilityLabel() == text) return true;
  if (auto* label = dynamic_cast<Label*>(&v)) return label->text() == text;
  if (auto* button = dynamic_cast<Button*>(&v)) return button->currentTitle().value_or("") == text;
  if (auto* field = dynamic_cast<TextField*>(&v)) return field->text() == text;
  if (auto* textView = dynamic_cast<TextView*>(&v)) return textView->text() == text;
  return false;
}

void collect(View& v, Role role, std::string_view text, std::vector<View*>& out) {
  if (v.role() == role && (text.empty() || showsText(v, text))) out.push_back(&v);
  for (auto& s : v.subviews()) collect(*s, role, text, out);
}

}  // namespace

HeadlessApp::HeadlessApp(HostOptions options) : options_(std::move(options)) {
  clock_ = testing::reset(options_.seed.value_or(1), options_.start).clock;
  Application::shared().reset();
  audio_ = std::make_shared<RecordingOutput>();
  AudioOutput::install(audio_);

  if (options_.dataDir.empty()) {
    dataDir_ = makeTempFolder();
    ownsDataDir_ = !dataDir_.empty();
    Paths::configure(dataDir_);  // the store stays in memory (installed by the reset)
    // The folder goes when the run ends: what is written there need not wait for the disk.
    if (ownsDataDir_) setScratchFolder(dataDir_);
  } else {
    Paths::configure(options_.dataDir);
    dataDir_ = Paths::get().data;
  }
  if (!options_.resources.empty()) Bundle::setRoot(options_.resources);

  Screen::main().bounds = Rect({0, 0}, options_.screen);
  Screen::main().scale = options_.scale;
  Device::current().setIdiom(options_.idiom);
  TimeZone::setCurrent(options_.timeZone);
  Application::shared().setMainStoryboard(options_.mainStoryboard);
}

HeadlessApp::~HeadlessApp() {
  RunLoop::main().reset();
  Application::shared().reset();
  ownWindow_.reset();
  Window::resetKeyForTesting();
  AudioOutput::install(nullptr);
  Defaults::installBackend(std::make_shared<MemoryDefaultsBackend>());
  if (ownsDataDir_) {
    finishFileWrites();  // what a store still holds back goes to the folder before the folder goes
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
    setScratchFolder({});
    Paths::configure(std::nullopt);
  }
}

void HeadlessApp::launch(std::shared_ptr<ApplicationDelegate> delegate, LaunchOptions options) {
  Application::shared().launch(std::move(delegate), std::move(options));
}

Window& HeadlessApp::window() {
  if (Window* key = Window::key()) return *key;
  if (!ownWindow_) ownWindow_ = std::make_shared<Window>(Screen::main().bounds);
  ownWindow_->makeKeyAndVisible();
  return *ownWindow_;
}

void HeadlessApp::setRoot(ViewControllerPtr vc) { window().setRootViewController(std::move(vc)); }

void HeadlessApp::advance(double seconds) { RunLoop::main().advance(seconds); }

void HeadlessApp::drain() { RunLoop::main().drain(); }

bool HeadlessApp::waitUntil(const std::function<bool()>& pred, double realSeconds) {
  return RunLoop::main().waitUntil(pred, realSeconds);
}

Journal& HeadlessApp::journal() const { return Journal::shared(); }

View* HeadlessApp::find(std::string_view id) const {
  Window* w = Window::key();
  return w ? w->find(id) : nullptr;
}

std::vector<View*> HeadlessApp::findAll(Role role, std::string_view text) const {
  std::vector<View*> out;
  if (Window* w = Window::key()) collect(*w, role, text, out);
  return out;
}

ViewController* HeadlessApp::topControllerAny() const {
  Window* w = Window::key();
  ViewController* c = w ? w->rootViewController().get() : nullptr;
  while (c) {
    if (auto p = c->presented()) {
      c = p.get();
    } else if (auto* nav = dynamic_cast<NavigationController*>(c); nav && nav->top()) {
      c = nav->top().get();
    } else {
      break;
    }
  }
  return c;
}

Point HeadlessApp::centerOf(std::string_view id, bool& found) const {
  View* v = find(id);
  found = v != nullptr;
  if (!v) {
    logWarning("HeadlessApp: no view '" + std::string(id) + "' in the key window");
    return {};
  }
  const Rect b = v->bounds();
  Point p = v->convert(Point{b.midX(), b.midY()}, nullptr);
  Window* w = Window::key();
  if (View* hit = w->hitTest(p); !hit || !hit->isDescendant(*v)) {
    logWarning("HeadlessApp: a touch on '" + std::string(id) + "' lands on another view (covered, hidden or disabled)");
  }
  return p;
}

void HeadlessApp::send(int id, TouchPhase phase, Point p) { window().sendEvent(TouchEvent::single(id, phase, p)); }

bool HeadlessApp::tap(std::string_view id) {
  bool found = false;
  Point p = centerOf(id, found);
  if (found) tap(p);
  return found;
}

void HeadlessApp::tap(Point p) {
  const int id = nextTouchId_++;
  send(id, TouchPhase::Began, p);
  send(id, TouchPhase::Ended, p);
}

bool HeadlessApp::longPress(std::string_view id, double seconds) {
  bool found = false;
  Point p = centerOf(id, found);
  if (!found) return false;
  const int touch = nextTouchId_++;
  send(touch, TouchPhase::Began, p);
  advance(seconds);
  send(touch, TouchPhase::Ended, p);
  return true;
}

void HeadlessApp::drag(Point from, Point to, double seconds, int steps) {
  if (steps < 1) steps = 1;
  const int touch = nextTouchId_++;
  send(touch, TouchPhase::Began, from);
  for (int i = 1; i <= steps; ++i) {
    advance(seconds / steps);
    const double t = double(i) / steps;
    send(touch, TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  send(touch, TouchPhase::Ended, to);
}

bool HeadlessApp::swipe(std::string_view id, SwipeGesture::Dir dir) {
  bool found = false;
  Point p = centerOf(id, found);
  if (!found) return false;
  Point to = p;
  switch (dir) {
    case SwipeGesture::Right: to.x += kSwipeDistance; break;
    case SwipeGesture::Left: to.x -= kSwipeDistance; break;
    case SwipeGesture::Up: to.y -= kSwipeDistance; break;
    case SwipeGesture::Down: to.y += kSwipeDistance; break;
  }
  drag(p, to, kSwipeSeconds, kSwipeSteps);
  return true;
}

bool HeadlessApp::type(std::string_view text) {
  Window* w = Window::key();
  auto* input = w ? dynamic_cast<TextInput*>(w->firstResponder()) : nullptr;
  if (!input) {
    logWarning("HeadlessApp::type: nothing takes typing");
    return false;
  }
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end > start) input->insertText(text.substr(start, end - start));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\b' && text[i] != '\n') continue;
    flush(i);
    if (text[i] == '\b') {
      input->deleteBackward();
    } else {
      input->insertReturn();
    }
    start = i + 1;
  }
  flush(text.size());
  return true;
}

void openDueNotification() {
  auto due = LocalNotifications::shared().takeDue(now());
  if (!due.empty()) Application::shared().receiveLocal(due.back());
}

void HeadlessApp::moveTo(AppState state) {
  auto& application = Application::shared();
  if (application.state() == AppState::Background && state != AppState::Background && application.isLaunched() &&
      !application.isTerminated()) {
    application.moveTo(AppState::Inactive);
    openDueNotification();
  }
  application.moveTo(state);
}

Result<void> HeadlessApp::renderPng(const fs::path& path, double scale) const {
  Window* w = Window::key();
  if (!w) return makeError("host", "no window to render");
  return Renderer::writePng(*w, path, scale);
}

}  // namespace plat
