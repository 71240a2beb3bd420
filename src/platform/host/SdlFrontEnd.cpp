#include "platform/host/SdlFrontEnd.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/media/Audio.h"
#include "platform/media/SdlMixerOutput.h"
#include "platform/view/Layer.h"
#include "platform/view/Render.h"
#include "platform/view/Screen.h"
#include "platform/view/ScrollView.h"
#include "platform/view/TextInput.h"
#include "platform/view/Touch.h"
#include "platform/view/Tuning.h"
#include "platform/view/Window.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// The longest sleep between passes when nothing is scheduled: a jump of the wall clock is noticed within it.
constexpr double kSdlFrontEndMaxIdleWait = 1.0;
// Points scrolled per wheel notch.
constexpr double kWheelNotch = 40;
constexpr int kMouseTouchId = 1;
constexpr int kFirstFingerTouchId = 100;
// Of the display's usable height, when the zoom is chosen for the player.
constexpr double kFitShare = 0.9;

// SDL's video start-up makes D-Bus and X11 allocations that only SDL_Quit frees (and SDL_Quit would also close
// the audio device the media module owns), so leak checking looks away while it runs.
class SdlStartupAllocations {
 public:
  SdlStartupAllocations() { disable(); }
  ~SdlStartupAllocations() { end(); }
  void end() {
    if (active_) enable();
    active_ = false;
  }

 private:
#if defined(__SANITIZE_ADDRESS__)
  static void disable() { __lsan_disable(); }
  static void enable() { __lsan_enable(); }
#else
  static void disable() {}
  static void enable() {}
#endif
  bool active_ = true;
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

TextInput* focusedInput() {
  Window* w = Window::key();
  return w ? dynamic_cast<TextInput*>(w->firstResponder()) : nullptr;
}

// What the key window asks of the next frame.
struct FrameNeed {
  bool pending = false;  // something changed, or an animation shows something new by now
  bool paced = false;    // something animates: frames keep to the frame clock
  double untilChange = std::numeric_limits<double>::infinity();
};

}  // namespace

struct SdlFrontEnd::Impl {
  SDL_Window* window = nullptr;
  // What the window shows, in the window's own pixel format: only its changed rectangles are sent to the display.
  // A renderer would draw and present the whole window at every frame (through software OpenGL on a display
  // without a GPU, most of an animated room's idle cost), however little changed.
  SDL_Surface* shown = nullptr;  // the surface the last frame went to
  bool opened = false;
  RetainedFrame frame;  // the last picture of the key window; a paint redraws only what changed
  Window* framed = nullptr;
  SDL_Rect dest{0, 0, 0, 0};  // where the virtual screen is shown, in output pixels
  double pixelScale = 1;      // output pixels per point
  double pixelsPerUnit = 1;   // output pixels per window coordinate (the display's own scale)
  bool mouseDown = false;
  std::map<SDL_FingerID, int> fingers;
  int nextFingerTouch = kFirstFingerTouchId;
  bool textInputOn = false;
  bool mustPaint = true;
  bool openTried = false;  // open() runs once
  std::chrono::steady_clock::time_point lastPaint{};
  uint64_t pixelsSent = 0;

  // What the key window asks of the next frame. The picture kept of it knows when an animation next shows a change
  // a player can see; a window not yet painted goes by its animations' next change.
  FrameNeed frameNeed() const {
    FrameNeed need;
    const Window* key = Window::key();
    if (!key) return need;
    const Date due = key == framed ? frame.nextVisibleChange() : key->layer().animationDue();
    need.untilChange = due - plat::now();
    need.paced = std::isfinite(need.untilChange);
    need.pending = need.untilChange <= 0 || key->layer().needsRender() || key->needsLayout();
    return need;
  }

  ~Impl() {
    if (window) SDL_DestroyWindow(window);
    // Video stays initialised until the process ends: SDL keeps X11 and D-Bus state that only SDL_Quit
    // releases, and SDL_Quit would also close the audio device the media module owns.
  }

  // The window's surface, made again by SDL after a resize; null (logged) when the window has none.
  SDL_Surface* surface() {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) logError(std::string("SdlFrontEnd: cannot draw into the window: ") + SDL_GetError());
    return s;
  }

  void updateGeometry(const SDL_Surface& into) {
    const int pw = into.w, ph = into.h;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    pixelsPerUnit = ww > 0 ? double(pw) / ww : 1;
    const Size screen = Screen::main().bounds.size;
    if (!(screen.width > 0) || !(screen.height > 0) || pw <= 0 || ph <= 0) return;
    pixelScale = std::min(pw / screen.width, ph / screen.height);
    const int dw = std::max(1, int(std::lround(screen.width * pixelScale)));
    const int dh = std::max(1, int(std::lround(screen.height * pixelScale)));
    dest = {(pw - dw) / 2, (ph - dh) / 2, dw, dh};
  }

  // Whether a frame was presented: a pass that changed no pixel presents nothing, unless the window was exposed or
  // resized, so a still screen costs no copy or present; otherwise only the damaged rectangles are copied and sent.
  bool paint() {
    SDL_Surface* into = surface();
    if (!into) return false;
    const bool fresh = into != shown || mustPaint;
    shown = into;
    updateGeometry(*into);
    Window* w = Window::key();
    if (dest.w <= 0 || dest.h <= 0 || !w) return false;
    if (w != framed) frame.invalidate();  // another window: nothing of the last picture is its
    framed = w;
    frame.setShowDamage(Settings::shared().get<bool>("render.showDamage", false));
    frame.update(*w, pixelScale);
    // The pass counts for the frame rate whether or not it changed a pixel.
    lastPaint = std::chrono::steady_clock::now();
    if (!frame.data()) return false;
    const bool whole = fresh || frame.lastWasFull();
    if (!whole && frame.damage().empty()) return false;
    const bool redrawn = frame.lastWasFull() || !frame.damage().empty();
    if (redrawn && Settings::shared().get<bool>("render.logFrameTimes", false)) {
      char line[96];
      std::snprintf(line, sizeof line, "frame: %.3f ms, %.0f px", frame.lastStats().seconds * 1000,
                    frame.lastStats().damagedPixels);
      logInfo(line);
    }
    // The frame's pixels are premultiplied: copied as they are, they show over black. A window whose pixels are laid
    // out as the frame's, its alpha byte unused or ignored, takes them row by row as they are, unconverted.
    const Uint32 windowFormat = into->format->format;
    const Uint32 laidOut = windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888
                               ? windowFormat
                               : Uint32(SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(frame.data()), frame.width(),
                                                              frame.height(), 32, frame.stride(), laidOut);
    if (!picture) {
      logError(std::string("SdlFrontEnd: cannot show the frame: ") + SDL_GetError());
      return false;
    }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> sent;
    if (whole) {
      SDL_FillRect(into, nullptr, SDL_MapRGB(into->format, 0, 0, 0));
      sent.push_back({0, 0, into->w, into->h});
      SDL_Rect at{dest.x, dest.y, 0, 0};
      SDL_BlitSurface(picture, nullptr, into, &at);
    } else {
      for (const Rect& r : frame.damage()) {
        SDL_Rect area{int(r.minX()), int(r.minY()), int(r.width()), int(r.height())};
        SDL_Rect at{dest.x + area.x, dest.y + area.y, 0, 0};
        SDL_BlitSurface(picture, &area, into, &at);  // cuts `at` to the window
        if (at.w > 0 && at.h > 0) sent.push_back(at);
      }
    }
    SDL_FreeSurface(picture);
    if (SDL_UpdateWindowSurfaceRects(window, sent.data(), int(sent.size())) != 0) {
      logError(std::string("SdlFrontEnd: cannot show the frame: ") + SDL_GetError());
      return false;
    }
    for (const SDL_Rect& r : sent) pixelsSent += uint64_t(r.w) * uint64_t(r.h);
    mustPaint = false;
    return true;
  }
};

SdlFrontEnd::SdlFrontEnd(HostOptions options, double zoom)
    : options_(std::move(options)), zoom_(zoom), impl_(std::make_unique<Impl>()) {}

SdlFrontEnd::~SdlFrontEnd() = default;

Point SdlFrontEnd::toScreen(Point w) const {
  const Impl& im = *impl_;
  return {(w.x * im.pixelsPerUnit - im.dest.x) / im.pixelScale, (w.y * im.pixelsPerUnit - im.dest.y) / im.pixelScale};
}

Point SdlFrontEnd::toWindow(Point s) const {
  const Impl& im = *impl_;
  return {(s.x * im.pixelScale + im.dest.x) / im.pixelsPerUnit, (s.y * im.pixelScale + im.dest.y) / im.pixelsPerUnit};
}

uint64_t SdlFrontEnd::pixelsPresented() const { return impl_->pixelsSent; }

uint32_t SdlFrontEnd::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

bool SdlFrontEnd::isFullScreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Result<void> SdlFrontEnd::screenshot(const fs::path& file) {
  Window* w = Window::key();
  if (!w) return makeError("host", "no window to take a picture of");
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  const double scale = impl_->pixelScale > 0 ? impl_->pixelScale : Screen::main().scale;
  return Renderer::writePng(*w, file, scale);
}

Result<fs::path> SdlFrontEnd::screenshot() {
  const fs::path file = unusedName(Paths::get().data / "screenshots", "budhaven-" + fileTimestamp(), ".png");
  if (auto written = screenshot(file); !written) return written.error();
  logInfo("screenshot: " + file.string());
  return file;
}

namespace {

// Without a display SDL settles for a driver that draws into memory: a player would see nothing while the game
// runs and saves. Such a driver is used only when asked for by name.
bool showsOnScreen() {
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && driver == asked;
}

}  // namespace

bool SdlFrontEnd::displayAvailable() {
  SdlStartupAllocations startup;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError(std::string("SdlFrontEnd: no video: ") + SDL_GetError());
    return false;
  }
  if (!showsOnScreen()) {
    logError(std::string("SdlFrontEnd: no display; the only video driver, \"") + SDL_GetCurrentVideoDriver() +
             "\", shows nothing (name it in SDL_VIDEODRIVER to use it anyway)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  return true;
}

bool SdlFrontEnd::open() {
  Impl& im = *impl_;
  if (im.openTried) return im.opened;
  im.openTried = true;
  // The virtual screen and the services around it.
  Screen::main().bounds = Rect({0, 0}, options_.screen);
  Screen::main().scale = options_.scale;
  Device::current().setIdiom(options_.idiom);
  Clock::install(nullptr);  // players live in real time
  if (options_.seed) Random::install(std::make_shared<Pcg32>(*options_.seed));
  dispatch::setBackgroundMode(dispatch::BackgroundMode::Threaded);
  if (!options_.dataDir.empty()) Paths::configure(options_.dataDir);
  if (!options_.resources.empty()) Bundle::setRoot(options_.resources);

  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The window's own framebuffer (shared memory on X11) sends the changed rectangles alone. Left to choose, SDL opens
  // an OpenGL context only to ask its vendor (starting a software rasteriser's threads where there is no GPU), and
  // on some GPUs keeps the window in a texture that it uploads and presents whole at every update.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SdlStartupAllocations startup;
  if (!displayAvailable()) return false;
  if (!(zoom_ > 0)) {
    SDL_Rect usable{0, 0, 0, 0};
    zoom_ = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 ? kFitShare * usable.h / options_.screen.height
                                                                        : 1.0;
  }
  const int width = std::max(1, int(std::lround(options_.screen.width * zoom_)));
  const int height = std::max(1, int(std::lround(options_.screen.height * zoom_)));
  im.window = SDL_CreateWindow("Budhaven", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!im.window) {
    logError(std::string("SdlFrontEnd: cannot open the window: ") + SDL_GetError());
    return false;
  }
  SDL_Surface* into = im.surface();
  if (!into) return false;
  SDL_StopTextInput();
  startup.end();
  im.updateGeometry(*into);
  im.opened = true;

  if (auto mixer = SdlMixerOutput::open()) {
    AudioOutput::install(mixer.value());
  } else {
    logInfo("SdlFrontEnd: playing without sound: " + mixer.error().message);
  }
  return true;
}

int SdlFrontEnd::run(std::shared_ptr<ApplicationDelegate> delegate, LaunchOptions launchOptions) {
  Impl& im = *impl_;
  if (!open()) return 1;
  Application& app = Application::shared();
  if (!options_.mainStoryboard.empty()) app.setMainStoryboard(options_.mainStoryboard);
  app.launch(std::move(delegate), std::move(launchOptions));

  const auto started = std::chrono::steady_clock::now();
  auto sendTouch = [](int id, TouchPhase phase, Point p) {
    if (Window* w = Window::key()) w->sendEvent(TouchEvent::single(id, phase, p));
  };
  auto handle = [&](const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quitRequested_ = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (Window* w = Window::key()) w->cancelAllTouches();
            im.mouseDown = false;
            if (app.state() == AppState::Active) app.moveTo(AppState::Inactive);
            break;
          case SDL_WINDOWEVENT_MINIMIZED: app.moveTo(AppState::Background); break;
          case SDL_WINDOWEVENT_RESTORED:
            if (app.state() == AppState::Background) {
              app.moveTo(AppState::Inactive);
              openDueNotification();
            }
            im.mustPaint = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: app.moveTo(AppState::Active); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: im.mustPaint = true; break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        im.mouseDown = true;
        sendTouch(kMouseTouchId, TouchPhase::Began, toScreen({double(e.button.x), double(e.button.y)}));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !im.mouseDown) break;
        sendTouch(kMouseTouchId, TouchPhase::Moved, toScreen({double(e.motion.x), double(e.motion.y)}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !im.mouseDown) break;
        im.mouseDown = false;
        sendTouch(kMouseTouchId, TouchPhase::Ended, toScreen({double(e.button.x), double(e.button.y)}));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(im.window, &ww, &wh);
        const Point p = toScreen({e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)});
        if (e.type == SDL_FINGERDOWN) {
          const int id = im.nextFingerTouch++;
          im.fingers[e.tfinger.fingerId] = id;
          sendTouch(id, TouchPhase::Began, p);
          break;
        }
        auto it = im.fingers.find(e.tfinger.fingerId);
        if (it == im.fingers.end()) break;
        sendTouch(it->second, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, p);
        if (e.type == SDL_FINGERUP) im.fingers.erase(it);
        break;
      }
      case SDL_MOUSEWHEEL: {
        Window* w = Window::key();
        if (!w) break;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        const double wy = e.wheel.preciseY * flip, wx = e.wheel.preciseX * flip;
        const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
        const Point delta = shift ? Point{-wy * kWheelNotch, 0} : Point{wx * kWheelNotch, -wy * kWheelNotch};
        for (View* v = w->hitTest(toScreen({double(mx), double(my)})); v; v = v->superview()) {
          if (auto* scroll = dynamic_cast<ScrollView*>(v); scroll && scroll->scrollWheel(delta)) break;
        }
        break;
      }
      case SDL_TEXTINPUT:
        if (TextInput* input = focusedInput()) input->insertText(e.text.text);
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode key = e.key.keysym.sym;
        const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        if (key == SDLK_ESCAPE) {
          NotificationCenter::shared().post(names::BackRequested);
        } else if (key == SDLK_F11) {
          SDL_SetWindowFullscreen(im.window, isFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          im.mustPaint = true;
        } else if (key == SDLK_F12) {
          if (auto shot = screenshot(); !shot) logWarning("screenshot: " + shot.error().message);
        } else if (key == SDLK_q && ctrl) {
          quitRequested_ = true;
        } else if (key == SDLK_BACKSPACE) {
          if (TextInput* input = focusedInput()) input->deleteBackward();
        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
          if (TextInput* input = focusedInput()) input->insertReturn();
        }
        break;
      }
      default: break;
    }
  };

  // Work posted by another thread wakes the wait below with an event of our own (one at a time); what the main
  // thread posts is seen before the loop decides how long to wait.
  RunLoop& loop = RunLoop::main();
  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  std::atomic<bool> wakePending{false};
  if (wakeEvent != Uint32(-1)) {
    loop.setWakeHandler([wakeEvent, &wakePending] {
      if (dispatch::isMainThread() || wakePending.exchange(true)) return;
      SDL_Event wake{};
      wake.type = wakeEvent;
      SDL_PushEvent(&wake);
    });
  }
  while (!quitRequested_ && !app.isTerminated()) {
    const auto now = std::chrono::steady_clock::now();
    // Only what animates in the key window, where it can be seen, sets the pace of the frames; a frame
    // animation between two of its pictures asks for none.
    FrameNeed need = im.frameNeed();
    double wait = std::min(loop.secondsUntilNextEvent(), kSdlFrontEndMaxIdleWait);
    if ((im.mustPaint || need.pending) && !need.paced) wait = 0;
    if (need.paced) {
      wait = std::min(wait, std::max(need.untilChange, tuning::kFrameSeconds - seconds(now - im.lastPaint)));
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, int(std::ceil(std::max(0.0, wait) * 1000)))) {
      do {
        if (e.type == wakeEvent) {
          wakePending = false;
        } else {
          handle(e);
        }
      } while (SDL_PollEvent(&e));
    }
    loop.runTurn();

    const bool wantsText = focusedInput() != nullptr;
    if (wantsText != im.textInputOn) {
      im.textInputOn = wantsText;
      if (wantsText) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    }
    need = im.frameNeed();
    const bool due = seconds(std::chrono::steady_clock::now() - im.lastPaint) >= tuning::kFrameSeconds;
    if (im.mustPaint || (need.pending && (due || !need.paced))) {
      if (im.paint()) ++frames_;
    }
    if (stepHook_) stepHook_(*this);
    if (limits_.until && limits_.until()) break;
    if (seconds(std::chrono::steady_clock::now() - started) >= limits_.maxSeconds) break;
  }

  // Leaving as the platform does: through the background, then terminate; queued work runs before exit.
  loop.setWakeHandler(nullptr);
  app.terminate();
  loop.drain(1000);
  finishFileWrites();  // what that work saved is on disk when run returns
  AudioOutput::install(nullptr);
  if (im.textInputOn) SDL_StopTextInput();
  return 0;
}

}  // namespace plat
