#pragma once
// Running the application without a display: tests, PNG export, CI. The headless app installs a manual clock,
// a seeded random source, deterministic background work, a data folder (a fresh temporary one unless given) and
// a recording audio output; then it launches a delegate (or shows one screen), moves time, finds views, sends
// touches and typing, and renders the window to PNG.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Geometry.h"
#include "platform/core/Result.h"
#include "platform/view/Application.h"
#include "platform/view/Gestures.h"
#include "platform/view/Screen.h"
#include "platform/view/View.h"
#include "platform/view/ViewController.h"

namespace plat {

class Journal;
class RecordingOutput;
class Window;

struct HostOptions {
  Size screen{375, 667};  // points
  Idiom idiom = Idiom::Phone;
  double scale = 2;  // pixels per point of the virtual screen
  // Headless: the seed (1 when not given). The window: a seeded run when given, else a fresh seed.
  std::optional<uint64_t> seed{};
  Date start{1'700'000'000};     // headless only: the manual clock's start
  std::string timeZone = "UTC";  // headless only: the process's zone for the run (the window keeps the system's)
  std::string locale = "en_US";  // kept for the locale module; nothing reads it yet
  // Empty: headless uses a fresh temporary folder (removed afterwards) with an in-memory store; the window
  // keeps the folder already configured. Given: that folder; its saved game is the caller's to open, after
  // the headless app has reset the process (the executable claims and locks the folder first).
  std::filesystem::path dataDir{};
  std::filesystem::path resources{};  // empty: the bundle's default
  std::string mainStoryboard{};       // see Application::setMainStoryboard
};

// The application comes back from the background (the window restored), still inactive: of the local
// notifications that fell due while it was away, the last one is the one the player opened and is handed over as
// received; the others were seen and are dropped, as a phone's list of them would be cleared.
void openDueNotification();

class HeadlessApp {
 public:
  explicit HeadlessApp(HostOptions = {});
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  void launch(std::shared_ptr<ApplicationDelegate>, LaunchOptions = {});
  // The key window; when there is none yet (a screen tested alone), a window of the screen's size made key.
  Window& window();
  // Makes the controller the window's root (it appears; viewDidAppear on a later turn).
  void setRoot(ViewControllerPtr);

  void advance(double seconds);
  void drain();
  bool waitUntil(const std::function<bool()>& pred, double realSeconds = 5);

  // In the key window, depth first. findAll: views of that role whose text (a label's text, a button's title,
  // the accessibility label) is `text`, or all of that role when `text` is empty.
  View* find(std::string_view id) const;
  std::vector<View*> findAll(Role, std::string_view text = {}) const;
  // The screen the player sees: down the presentation chain from the window's root, into the visible
  // controller of navigation controllers.
  ViewController* topControllerAny() const;
  template <class VC>
  VC* topController() const {
    return dynamic_cast<VC*>(topControllerAny());
  }

  // Touches go through Window::sendEvent, at the centre of the view (which must be in the key window).
  // Unknown ids log and return false. A tap begins and ends at the same instant; a long press holds for
  // `seconds` of clock time; drag moves in `steps` equal steps over `seconds`; a swipe covers 120 points
  // in 0.15 s.
  bool tap(std::string_view id);
  void tap(Point inWindow);
  bool longPress(std::string_view id, double seconds = 0.6);
  void drag(Point from, Point to, double seconds = 0.3, int steps = 10);
  bool swipe(std::string_view id, SwipeGesture::Dir);
  // To the first responder: text, "\b" as Backspace, "\n" as Return. False when nothing takes typing.
  bool type(std::string_view text);

  // Coming back from the background passes through openDueNotification, as the window does.
  void moveTo(AppState);
  Result<void> renderPng(const std::filesystem::path&, double scale = 1) const;

  ManualClock& clock() const { return *clock_; }
  Journal& journal() const;
  // The recording audio output installed at start.
  RecordingOutput& audio() const { return *audio_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  Point centerOf(std::string_view id, bool& found) const;
  void send(int id, TouchPhase, Point);

  HostOptions options_;
  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<RecordingOutput> audio_;
  std::shared_ptr<Window> ownWindow_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  int nextTouchId_ = 1;
};

}  // namespace plat
