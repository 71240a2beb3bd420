#pragma once
// Screens: a view controller owns one view tree (made lazily by loadView), is told when that tree appears and
// disappears, holds child controllers, and presents other controllers modally over itself.
//
// Life cycle: view() loads the tree once: loadView, the storyboard's embed segues, then viewDidLoad. Appearance
// calls come in pairs (viewWillAppear, then viewDidAppear on a later turn or at the end of a transition) and never
// twice in a row in the same direction; a parent passes them on to the children whose views are in its tree,
// the parent first.
//
// Presentation attaches to the top of the parent chain (a child presents through the controller that holds it)
// and lives in a container view on top of the window. Presenting while something is presented is refused with a
// log line, as is presenting from a controller that is not in a window. A full-screen presentation takes the
// presenter off screen (will/did-disappear, its view leaves the window) and brings it back on dismissal
// (will/did-appear); over-full-screen and custom presentations leave the presenter as it is. Present and dismiss
// always finish on a later run-loop turn, animated or not.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/View.h"

namespace plat {

class ViewController;
class NavigationController;
class Storyboard;
class Segue;
class TransitioningDelegate;
class Window;
using ViewControllerPtr = std::shared_ptr<ViewController>;

enum class ModalStyle { FullScreen, OverFullScreen, Custom };
enum class TransitionStyle { CoverVertical, CrossDissolve };

// Interface orientations a screen supports, as a bit set.
using Orientations = uint8_t;
namespace orientation {
constexpr Orientations Portrait = 1;
constexpr Orientations PortraitUpsideDown = 2;
constexpr Orientations LandscapeLeft = 4;
constexpr Orientations LandscapeRight = 8;
constexpr Orientations Landscape = LandscapeLeft | LandscapeRight;
constexpr Orientations AllButUpsideDown = Portrait | Landscape;
constexpr Orientations All = AllButUpsideDown | PortraitUpsideDown;
}  // namespace orientation

// Where a controller stands in its appearance cycle.
enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  virtual ~ViewController();
  // View controllers alive now, in the whole process: a screen that is gone and still held shows here.
  static int64_t liveCount();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // ---- The view
  // Loads the view on first use (loadView, embed segues, viewDidLoad).
  View& view();
  const ViewPtr& viewPtr();
  bool isViewLoaded() const { return view_ != nullptr; }
  View* viewIfLoaded() const { return view_.get(); }
  void loadViewIfNeeded();
  // Inside loadView: the root of the tree. A view made with RootView<...> also reports its layout passes to
  // the controller (viewWillLayoutSubviews / viewDidLayoutSubviews).
  void setView(ViewPtr);

  // Makes the tree. The default is a plain view as big as the screen.
  virtual void loadView();
  virtual void viewDidLoad() {}
  // Around each layout pass of the controller's own root view.
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  // After a storyboard made the controller (its storyboard and scene id are set by then).
  virtual void awakeFromBuild() {}

  Appearance appearance() const { return appearance_; }
  // For containers that move child views themselves: starts or ends an appearance change of this controller
  // (and its children in its tree). Calls that would repeat the current direction are ignored.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();

  // ---- Children
  // Takes the child from any former parent first. The child's view is not added anywhere: the parent places it.
  void addChild(ViewControllerPtr);
  // Leaves the parent; the view is not removed from its superview (the caller does that).
  void removeFromParent();
  const std::vector<ViewControllerPtr>& children() const { return children_; }
  ViewController* parent() const { return parent_; }
  virtual void willMoveToParent(ViewController* /*parent*/) {}
  virtual void didMoveToParent(ViewController* /*parent*/) {}

  // ---- Presentation
  // `done` runs on a later turn once the presented controller has appeared; a refused presentation (see the
  // top of this file; also a controller that is a child, presented already, or on its way out) never runs it.
  void present(ViewControllerPtr, bool animated, std::function<void()> done = {});
  // Dismisses what this controller (or the controller holding it) presents, or else this controller itself
  // when it was presented. `done` runs after the dismissal, on a later turn; with nothing to dismiss it still
  // runs on a later turn. A dismissal asked for while the presentation is still coming in runs after it.
  virtual void dismiss(bool animated, std::function<void()> done = {});
  // What the top of this controller's parent chain presents (also while it comes in or goes away).
  ViewControllerPtr presented() const;
  // Who presented the top of this controller's parent chain.
  ViewController* presenting() const;
  bool isBeingPresented() const;
  bool isBeingDismissed() const;
  NavigationController* navigationController() const;

  ModalStyle modalStyle() const { return modalStyle_; }
  void setModalStyle(ModalStyle s) { modalStyle_ = s; }
  TransitionStyle transitionStyle() const { return transitionStyle_; }
  void setTransitionStyle(TransitionStyle s) { transitionStyle_ = s; }
  bool modalInPresentation() const { return modalInPresentation_; }
  void setModalInPresentation(bool v) { modalInPresentation_ = v; }
  bool statusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool v) { statusBarHidden_ = v; }
  Orientations orientations() const { return orientations_; }
  void setOrientations(Orientations o) { orientations_ = o; }
  // Supplies the animation of this controller's presentation and dismissal (any modal style).
  std::shared_ptr<TransitioningDelegate> transitioningDelegate;

  // ---- Segues (see Storyboard.h)
  // Performs a segue the controller's scene declares: makes the destination, prepareForSegue, then presents,
  // pushes or runs the custom segue. An undeclared id does nothing but log.
  void performSegue(std::string_view id, std::any sender = {});
  bool canPerformSegue(std::string_view id) const;
  virtual void prepareForSegue(Segue&, const std::any& /*sender*/) {}
  // Unwinding: the first controller that answers canPerformUnwind, searched below this one in its navigation
  // stack and then down the presentation chain, gets the action, and everything above it is dismissed or popped.
  // The default answer is whether the controller registered that action with onUnwind.
  virtual bool canPerformUnwind(std::string_view action, ViewController& from, const std::any& sender);
  void onUnwind(std::string action, std::function<void(Segue&)> handler);
  void unwind(std::string_view action, std::any sender = {});
  const Storyboard* storyboard() const { return storyboard_.get(); }
  const std::string& sceneId() const { return sceneId_; }

  struct Presentation;

 private:
  friend class Storyboard;
  friend class Window;
  friend class NavigationController;
  friend class ControllerViewHook;

  ViewController* presentationRoot();
  const ViewController* presentationRoot() const;
  void forwardAppearance(bool begin, bool appearing, bool animated);
  void runEmbedSegues();
  void layoutWillRun();
  void layoutDidRun();
  void dismissPresented(bool animated, std::function<void()> done);
  void finishPresent(bool completed);
  void finishDismiss(bool completed);
  // Drops whatever this controller presents at once, without animation (the window's root is replaced).
  void tearDownPresentations();

  ViewPtr view_;
  bool loadingView_ = false;
  Appearance appearance_ = Appearance::Disappeared;
  bool appearanceAnimated_ = false;
  std::vector<ViewControllerPtr> children_;
  ViewController* parent_ = nullptr;
  std::unique_ptr<Presentation> presentation_;  // what this controller presents
  ViewController* presenting_ = nullptr;        // who presents this controller
  ModalStyle modalStyle_ = ModalStyle::FullScreen;
  TransitionStyle transitionStyle_ = TransitionStyle::CoverVertical;
  bool modalInPresentation_ = false;
  bool statusBarHidden_ = false;
  Orientations orientations_ = orientation::AllButUpsideDown;
  std::shared_ptr<const Storyboard> storyboard_;
  std::string sceneId_;
  std::map<std::string, std::function<void(Segue&)>, std::less<>> unwindActions_;
};

// Links a root view to its controller so layout passes reach viewWillLayoutSubviews / viewDidLayoutSubviews.
class ControllerViewHook {
 public:
  virtual ~ControllerViewHook() = default;

 protected:
  void willLayout() const {
    if (owner_) owner_->layoutWillRun();
  }
  void didLayout() const {
    if (owner_) owner_->layoutDidRun();
  }

 private:
  friend class ViewController;
  ViewController* owner_ = nullptr;
};

// A view of class V that tells its controller about its layout passes: setView(std::make_shared<RootView<V>>(...)).
template <class V>
class RootView : public V, public ControllerViewHook {
 public:
  using V::V;
  void layoutSubviews() override {
    willLayout();
    V::layoutSubviews();
    didLayout();
  }
};

}  // namespace plat
