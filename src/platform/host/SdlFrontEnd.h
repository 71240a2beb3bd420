#pragma once
// The desktop window: one SDL2 window showing the virtual screen at a zoom, feeding mouse, touch, wheel and
// keyboard into the application and painting the key window whenever something changed or animates.
//
//   left button down / motion / up   touch 1 Began / Moved / Ended through Window::sendEvent
//   touchscreen fingers              one touch each
//   wheel (Shift: horizontal)        ScrollView::scrollWheel on the innermost scroll view under the pointer that
//                                    can move that way
//   text, Backspace, Return          the first responder (text input is on while one is focused)
//   Escape                           notification names::BackRequested
//   F11 / F12 / Ctrl+Q               full screen / PNG into <data>/screenshots/ / quit
//   focus lost / minimised           Inactive / Background;  restored / focus gained: Inactive / Active
//   window closed                    Inactive -> Background -> willTerminate, then the main queue drains
//
// The loop sleeps in SDL_WaitEventTimeout until input or the run loop's next event (work posted from another
// thread wakes it with an SDL user event), runs one run-loop turn, and repaints and sends to the display only what
// changed, and only when the window needs it. Audio goes to SdlMixerOutput when a sound card opens; otherwise the game
// stays silent.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/Geometry.h"
#include "platform/core/Result.h"
#include "platform/host/Headless.h"
#include "platform/view/Application.h"

namespace plat {

class SdlFrontEnd {
 public:
  // zoom: window pixels per point of the virtual screen before the display's own scale; 0 fits the window
  // into 90 % of the display's height.
  SdlFrontEnd(HostOptions, double zoom = 0);
  ~SdlFrontEnd();
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // Whether a display can show a window: starts SDL's video, which stays started; false, logged, when there is
  // no display. A caller asks before it touches the player's files, so a start that cannot show anything changes
  // nothing.
  static bool displayAvailable();
  // Opens the window (and the sound, when a card opens) without launching anything: false, logged, when there
  // is no display or no window. Called once; run() calls it when nobody has.
  bool open();
  // Opens the window unless open() did, launches the delegate and runs until the window closes, Ctrl+Q, quit()
  // or a limit. 0 on a normal end, 1 when the window could not be opened.
  int run(std::shared_ptr<ApplicationDelegate>, LaunchOptions = {});

  // For tests and tools: stop after `maxSeconds` of wall time, or as soon as `until` holds (checked every pass).
  struct Limits {
    double maxSeconds = INFINITY;
    std::function<bool()> until{};
  };
  void setLimits(Limits limits) { limits_ = std::move(limits); }
  // Called on every pass of the loop after the run-loop turn; may push SDL events for the next pass.
  void setStepHook(std::function<void(SdlFrontEnd&)> hook) { stepHook_ = std::move(hook); }
  // Ends the loop after the current pass (the application terminates as on closing the window).
  void quit() { quitRequested_ = true; }

  // Between virtual-screen points and SDL window coordinates (what mouse events carry).
  Point toWindow(Point screen) const;
  Point toScreen(Point window) const;
  uint32_t windowId() const;
  double zoom() const { return zoom_; }
  bool isFullScreen() const;
  // The key window as a PNG at the window's pixel scale: into <data>/screenshots/ (the path is returned), or
  // to a given file.
  Result<std::filesystem::path> screenshot();
  Result<void> screenshot(const std::filesystem::path&);
  // Frames presented so far: a pass that changed nothing on screen presents none.
  uint64_t framesPainted() const { return frames_; }
  // Pixels sent to the display so far: a frame sends only the rectangles it changed (all of the window when it was
  // exposed or resized).
  uint64_t pixelsPresented() const;

  struct Impl;

 private:
  HostOptions options_;
  double zoom_;
  Limits limits_;
  std::function<void(SdlFrontEnd&)> stepHook_;
  bool quitRequested_ = false;
  uint64_t frames_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
