#pragma once
// The root of a view tree on screen: it shows the root view controller (and what that presents, in containers
// above it), knows which window is key, routes touches and typing, and tells the front end whether it needs
// painting.
#include <memory>
#include <vector>

#include "platform/view/View.h"

namespace plat {

class ViewController;
using ViewControllerPtr = std::shared_ptr<ViewController>;
namespace detail {
class TouchArena;  // Touches and first responder: the window's touch and responder state
}  // namespace detail

class Window : public View {
 public:
  Window();  // covers the main screen's bounds
  explicit Window(const Rect& frame);
  ~Window() override;

  // ---- Root controller and key window (implemented in Window.cpp) ----
  const ViewControllerPtr& rootViewController() const { return rootViewController_; }
  // Puts the controller's view into the window, filling it, below anything presented. Once the window is
  // visible the new root gets viewWillAppear at once and viewDidAppear on a later turn; the old root drops what
  // it presents and disappears. A controller that is a child or presented is refused with a log line.
  virtual void setRootViewController(ViewControllerPtr);
  // Shows the window and makes it the key window; the first time, the root controller starts appearing.
  void makeKeyAndVisible();
  bool isVisible() const { return shown_; }
  bool isKey() const { return key() == this; }
  static Window* key();

  // Whether anyone sees what the windows draw: true unless the host draws nothing (a headless run without a
  // picture). While it is false, no view is on screen and the views' own timers wait (View::scheduleTimer).
  static void setScreenShown(bool shown);
  static bool screenShown();

  // Something in the tree changed since the last render, or something animating in it shows something new by now.
  bool needsDisplay() const;

  // ---- Overlays (implemented in Window.cpp) ----
  // Keeps a subview of the window above every screen presented after it (a message the player must see
  // before going on), until it leaves the window.
  void keepAboveScreens(const View& subview);
  // Adds a view below the overlays, on top of everything else: where presented screens go.
  void addBelowOverlays(ViewPtr view);

  // ---- Touches and first responder (implemented in TouchDispatch.cpp) ----
  // Touches are matched by id across events. A touch that begins is hit-tested afresh (model frames); the
  // gesture recognisers of the hit view and its ancestors see it first, innermost first, then the view.
  void sendEvent(const TouchEvent&);
  // Ends every touch in progress as cancelled (focus lost, the window going away).
  void cancelAllTouches();
  // The view that takes typing (a text field or text view), or nullptr.
  View* firstResponder() const;
  // Makes `view` (in this window) first responder after the current one agrees to resign.
  bool setFirstResponder(View* view);
  // Asks the first responder to resign; true when none is left.
  bool resignFirstResponder();
  // A responder that resigned forgets itself here; the keyboard hides unless another one takes over.
  void responderDidResign(View* view);
  // A text input that began editing posts KeyboardWillShow through this (after its did-begin callbacks).
  void announceKeyboard();
  bool isKeyboardShown() const;
  // Height announced with KeyboardWillShow: the setting "view.keyboardHeight", else the idiom's default.
  static double keyboardHeight();

 private:
  mutable std::shared_ptr<detail::TouchArena> touchArena_;
  detail::TouchArena& touchArena() const;

 public:
  Role role() const override { return Role::Window; }

  static void resetKeyForTesting();

 private:
  ViewControllerPtr rootViewController_;
  std::vector<std::weak_ptr<View>> overlays_;
  bool shown_ = false;
  void rootAppears(const ViewControllerPtr&);
};

}  // namespace plat
