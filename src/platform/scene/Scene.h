#pragma once
// A sprite scene and the view that shows it.
//
// A frame, 60 a second from the main run loop while the view shows the scene in the key window and neither is
// paused: update(t) → the actions → didEvaluateActions → the physics step (1/60 s × the world's speed) and its
// contacts → didSimulatePhysics → the view is marked for drawing. Work a frame posts to the main queue runs after
// it, in order, before the next frame. A view that is paused, hidden, out of the key window or without a scene asks
// for no frames at all, so the window sleeps.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/scene/Node.h"
#include "platform/scene/Physics.h"
#include "platform/view/View.h"

namespace plat {

class SceneView;
class Timer;
class Scene;
using ScenePtr = std::shared_ptr<Scene>;

// How the scene's size meets the view's, centred: stretched, filling it (cropped), or fitting inside it.
enum class ScaleMode { Fill, AspectFill, AspectFit };

class Scene : public Node {
 public:
  explicit Scene(Size size);
  ~Scene() override;

  Size size() const { return size_; }
  void setSize(Size s) { size_ = s; }
  ScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleMode m) { scaleMode_ = m; }
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color c) { background_ = c; }
  // Where the scene's origin sits in its rectangle, in units of its size: (0, 0) bottom-left, (0.5, 0.5) centre.
  Point anchorPoint() const { return anchor_; }
  void setAnchorPoint(Point a) { anchor_ = a; }
  // The scene's rectangle in its own coordinates.
  Rect visibleRect() const;

  PhysicsWorld& physicsWorld() { return *world_; }
  SceneView* view() const { return view_; }

  virtual void update(double /*currentTime*/) {}
  virtual void didEvaluateActions() {}
  virtual void didSimulatePhysics() {}
  virtual void didMove(SceneView&) {}
  virtual void willMove(SceneView&) {}

  // One frame at `currentTime` (seconds of the clock's uptime), `dt` seconds after the one before.
  void frame(double currentTime, double dt);
  // Keeps a sound that an action started playing until it ends.
  void keepSounding(std::shared_ptr<AudioPlayer>);

  Responder* nextResponder() const override;

 private:
  friend class SceneView;
  Size size_;
  ScaleMode scaleMode_ = ScaleMode::Fill;
  Color background_ = Color::rgb255(38, 38, 38);
  Point anchor_{0, 0};
  std::unique_ptr<PhysicsWorld> world_;
  SceneView* view_ = nullptr;
  std::vector<std::shared_ptr<AudioPlayer>> sounds_;
};

class SceneView : public View {
 public:
  SceneView();
  explicit SceneView(const Rect& frame);
  ~SceneView() override;

  // The old scene hears willMove, the new one didMove; frames start when the view may run them.
  void present(ScenePtr);
  const ScenePtr& scene() const { return scene_; }
  bool paused() const { return paused_; }
  void setPaused(bool);
  int preferredFps() const { return fps_; }
  void setPreferredFps(int);
  // Who takes the touches that no node of the scene wanted (the screen showing the scene).
  Responder* nextResponder() const { return next_; }
  void setNextResponder(Responder* r) { next_ = r; }

  // Between the view's coordinates (y down) and the scene's.
  Point convertToScene(Point inView) const;
  Point convertFromScene(Point inScene) const;
  // Whether frames run now: a scene, not paused, not hidden, in the key window, the application not in the
  // background.
  bool running() const;
  // Runs one frame now (frames normally come from the view's own timer).
  void stepFrame();
  // The scene, as the view shows it, into `p` in the view's coordinates.
  void drawScene(Painter& p) const;

  void touchesBegan(const TouchSet&, const TouchEvent&) override;
  void touchesMoved(const TouchSet&, const TouchEvent&) override;
  void touchesEnded(const TouchSet&, const TouchEvent&) override;
  void touchesCancelled(const TouchSet&, const TouchEvent&) override;
  void didMoveToWindow() override;
  void setHidden(bool) override;

 private:
  AffineTransform sceneToView() const;
  void updateFrames();  // starts or stops the frame timer as running() says
  Responder* target(const TouchPtr&);
  void deliver(void (Responder::*fn)(const TouchSet&), const TouchSet&, bool ending);

  ScenePtr scene_;
  bool paused_ = false;
  int fps_ = 60;
  Responder* next_ = nullptr;
  std::shared_ptr<Timer> timer_;
  double lastFrame_ = 0;  // uptime of the last frame, or of the start of frames
  std::vector<std::pair<TouchPtr, std::weak_ptr<Node>>> touchTargets_;
  CancellableSet observers_;
};

// Scene files: scenes written in code, made by name.
class Scenes {
 public:
  static void define(std::string name, std::function<ScenePtr()> make);
  // nullptr (logged) for a name no file defines.
  static ScenePtr make(std::string_view name);
};

}  // namespace plat
