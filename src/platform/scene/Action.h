#pragma once
// Actions: what a node does over the scene's frames (move, turn, scale, fade, wait, run code, play frames or a
// sound, leave the tree). An action is a description that can run on many nodes at once; each run keeps its own
// progress. Time is the scene's clock times the action's speed and the speeds of the node and its ancestors.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/scene/Texture.h"
#include "platform/view/Timing.h"

namespace plat {

class Node;
class Action;
using ActionPtr = std::shared_ptr<const Action>;

class Action : public std::enable_shared_from_this<Action> {
 public:
  virtual ~Action() = default;

  static ActionPtr moveTo(Point, double duration);
  static ActionPtr moveBy(double dx, double dy, double duration);
  static ActionPtr moveToY(double y, double duration);
  static ActionPtr rotateBy(double radians, double duration);
  static ActionPtr scaleTo(double scale, double duration);
  static ActionPtr scaleBy(double factor, double duration);  // to the scale at the start times the factor
  static ActionPtr fadeIn(double duration);
  static ActionPtr fadeOut(double duration);
  static ActionPtr fadeAlphaTo(double alpha, double duration);
  // `duration` give or take half of `range`, drawn from the shared random source at each start.
  static ActionPtr wait(double duration, double range = 0);
  static ActionPtr run(std::function<void()>);
  static ActionPtr sequence(std::vector<ActionPtr>);
  static ActionPtr group(std::vector<ActionPtr>);  // all at once; lasts as long as the longest
  static ActionPtr repeat(ActionPtr, int count);
  static ActionPtr repeatForever(ActionPtr);
  // A sprite's textures, one every `perFrame` seconds; `resize` sizes the sprite to each texture; `restore` puts
  // the texture from before back at the end.
  static ActionPtr animate(std::vector<TexturePtr>, double perFrame, bool resize, bool restore);
  // Lasts as long as the sound when waiting for it, else no time.
  static ActionPtr playSound(std::string sound, bool waitForCompletion);
  static ActionPtr removeFromParent();
  // Called every frame with the node and the seconds elapsed since the start (the duration at the end).
  static ActionPtr custom(double duration, std::function<void(Node&, double elapsed)>);

  // Seconds at speed 1; infinity for an action that repeats forever.
  double duration() const { return duration_; }
  // A copy at another speed or with another curve: actions are shared, so they never change once made. The
  // curve shapes the progress of the actions that move, turn, scale or fade.
  double speed() const { return speed_; }
  ActionPtr withSpeed(double) const;
  Curve timing() const { return timing_; }
  ActionPtr withTiming(Curve) const;

  // One run of the action on a node.
  class Run {
   public:
    virtual ~Run() = default;
    // Moves the run on by `dt` seconds of the action's own time; returns the seconds of `dt` left over once the
    // run has ended (0 or more), or a negative number while it goes on.
    virtual double step(Node&, double dt) = 0;
  };
  // Starts a run on `node`, taking the values it starts from now; the action's speed paces it.
  std::unique_ptr<Run> start(Node& node) const;

 protected:
  explicit Action(double duration) : duration_(duration) {}
  virtual std::unique_ptr<Run> makeRun(Node&) const = 0;
  virtual std::shared_ptr<Action> clone() const = 0;

  double duration_;
  double speed_ = 1;
  Curve timing_ = Curve::Linear;
};

}  // namespace plat
