#pragma once
// Layers: the tree that is drawn. A layer holds its model state, its sublayers and its running animations;
// presentation() is what the screen shows at the clock's current instant. No change animates by itself:
// only explicit animations (or view animation blocks, which add them) do.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/view/Animation.h"
#include "platform/view/LayerState.h"

namespace plat {

class Layer;
class Painter;
class Timer;
using LayerPtr = std::shared_ptr<Layer>;

// Draws a layer's own content (a view's draw). The renderer caches the result until the layer is told to
// redisplay.
class LayerDelegate {
 public:
  virtual ~LayerDelegate() = default;
  virtual void drawLayer(Layer&, Painter&) = 0;
};

class Layer : public std::enable_shared_from_this<Layer> {
 public:
  Layer();
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  const Rect& bounds() const { return model_.bounds; }
  void setBounds(const Rect&);
  Point position() const { return model_.position; }
  void setPosition(Point);
  Point anchorPoint() const { return model_.anchorPoint; }
  void setAnchorPoint(Point);
  const AffineTransform& transform() const { return model_.transform; }
  void setTransform(const AffineTransform&);
  double opacity() const { return model_.opacity; }
  void setOpacity(double);
  double zPosition() const { return model_.zPosition; }
  void setZPosition(double);
  bool hidden() const { return model_.hidden; }
  void setHidden(bool);
  bool masksToBounds() const { return model_.masksToBounds; }
  void setMasksToBounds(bool);
  const std::optional<Color>& backgroundColor() const { return model_.backgroundColor; }
  void setBackgroundColor(std::optional<Color>);
  double cornerRadius() const { return model_.cornerRadius; }
  void setCornerRadius(double);
  double borderWidth() const { return model_.borderWidth; }
  void setBorderWidth(double);
  Color borderColor() const { return model_.borderColor; }
  void setBorderColor(Color);
  Color shadowColor() const { return model_.shadowColor; }
  void setShadowColor(Color);
  Size shadowOffset() const { return model_.shadowOffset; }
  void setShadowOffset(Size);
  double shadowOpacity() const { return model_.shadowOpacity; }
  void setShadowOpacity(double);
  double shadowRadius() const { return model_.shadowRadius; }
  void setShadowRadius(double);
  const std::optional<Path>& shadowPath() const { return model_.shadowPath; }
  void setShadowPath(std::optional<Path>);
  const ImagePtr& contents() const { return model_.contents; }
  void setContents(ImagePtr);
  ContentMode contentMode() const { return model_.contentMode; }  // how contents sit in the bounds
  void setContentMode(ContentMode);
  const LayerPtr& mask() const { return mask_; }
  void setMask(LayerPtr);  // its alpha masks this layer; it is positioned in this layer's coordinates

  // Any field by key path, on the model; false for an unknown path or a value of another type.
  bool setValue(std::string_view keyPath, const AnimValue&);
  std::optional<AnimValue> value(std::string_view keyPath) const { return model_.value(keyPath); }

  Rect frame() const { return model_.frame(); }
  // Sets the bounds size and the position so that, untransformed, the bounds would cover `frame`.
  void setFrame(const Rect&);

  void addSublayer(LayerPtr);
  void insertSublayer(LayerPtr, size_t index);  // an index past the end appends
  void insertSublayerAbove(LayerPtr, const Layer& sibling);
  void insertSublayerBelow(LayerPtr, const Layer& sibling);
  void removeFromSuperlayer();
  const std::vector<LayerPtr>& sublayers() const { return sublayers_; }
  Layer* superlayer() const { return superlayer_; }
  // The topmost superlayer (this layer when it has none).
  const Layer& root() const;

  // Between this layer's coordinates and another's in the same tree (nullptr: the root's), from model values.
  Point convert(Point, const Layer* to) const;
  Point convertFrom(Point, const Layer* from) const;
  AffineTransform transformTo(const Layer* to) const;

  // Same key replaces: the old animation stops and its onStop gets false on a later turn. An empty key never
  // replaces anything. An animation that cannot run (an unknown key path) is logged and ignored.
  void addAnimation(AnimationPtr, std::string key = {});
  AnimationPtr animation(std::string_view key) const;
  std::vector<std::string> animationKeys() const;
  void removeAnimation(std::string_view key);
  void removeAllAnimations();
  bool hasAnimations() const { return !animations_.empty(); }
  // True while an attached animation still changes what is shown (not one held at its end).
  bool isAnimating() const;

  // The model with every attached animation applied at the clock's current instant.
  LayerState presentation() const;
  // The same at another instant (a renderer looking ahead for the next change).
  LayerState presentationAt(Date when) const;
  const LayerState& model() const { return model_; }

  // Drops the cached rendering of the layer's own content; it is drawn again at the next render.
  void setNeedsDisplay();
  LayerDelegate* delegate() const { return delegate_; }
  void setDelegate(LayerDelegate* d) { delegate_ = d; }

  // Something in this layer's tree changed since the last render of it.
  bool needsRender() const { return dirty_; }
  // Moves on at every change of the layer's own look or place (not at changes of its sublayers): a renderer
  // that keeps its last frame compares it with the latest value it saw then.
  uint64_t changeSerial() const { return serial_; }
  // Moves on at every change anywhere in the layer's tree: its own, its sublayers' and mask's, a sublayer added or
  // removed. A renderer that keeps its last frame passes over a tree that has not changed since.
  uint64_t treeChangeSerial() const { return treeSerial_; }
  static uint64_t latestChangeSerial();
  // Any layer animating anywhere (the front end keeps painting while this holds).
  static bool anythingAnimating();
  // Seconds until something animating in this tree, where it can be seen, next changes what is shown: 0 while
  // something moves, the wait to the next frame of a frame animation, infinity when nothing animates there.
  double secondsUntilAnimationChange() const;

  // Internal bookkeeping of a running animation; public for the renderer and the animation blocks.
  struct Running {
    std::string key;  // unique internal key when added without one
    bool named = false;
    AnimationPtr animation;
    Date start;  // instant of its beginTime
    bool ended = false;
    bool blocksTouches = false;  // added by an animation block without allowUserInteraction
    std::shared_ptr<Timer> endTimer;
    ImagePtr snapshot;  // fade transitions: the look before the change
    uint64_t serial = 0;
  };
  const std::vector<Running>& runningAnimations() const { return animations_; }
  // The animation blocks' entry: adds like addAnimation and marks whether it blocks touches.
  void addAnimation(AnimationPtr, std::string key, bool blocksTouches);
  // True while an animation added with blocksTouches is attached.
  bool animationBlocksTouches() const;

  // Backing store of the layer's own content, kept by the renderer.
  struct Backing {
    ImagePtr image;
    double scale = 0;
    Size size;
    bool valid = false;
    bool empty = false;  // drawn once and nothing came out
  };
  Backing& backing() const { return backing_; }
  // Whether the layer has drawn content of its own to cache (a delegate, a shape, a gradient).
  virtual bool drawsContent() const { return delegate_ != nullptr; }
  // Draws that content into `p` in the layer's own coordinates for `state` (model or presentation).
  virtual void drawContent(Painter& p, const LayerState& state);
  // Whether `state` draws differently from the model (an animated path): the cache is then bypassed.
  virtual bool contentDiffers(const LayerState&) const { return false; }
  // After a render of this tree: clears the changed marks of the whole tree and notes when something animating in
  // it next shows what that render did not (animationDue).
  void clearRenderMarks();
  // When something animating in this tree, where it can be seen, next changes what its last render showed: at or
  // before now, a frame is due; infinity when nothing animates there. A frame animation between two of its
  // pictures is due only at the next one.
  Date animationDue() const { return animationDue_; }

 protected:
  // Every model change goes through here: marks the tree for rendering and, for content, drops the cache.
  void changed(bool content = false);
  LayerState model_;

 private:
  void attachAnimation(AnimationPtr, std::string key, bool blocksTouches);
  void finishAnimation(uint64_t serial);
  void stopEntry(Running&& entry);
  void updateAnimatingRegistration();
  void insertAt(LayerPtr, size_t index);
  // Notes a change of the tree below and at this layer, up to the root: moves each tree serial on to `serial` and
  // marks each layer for display.
  void markTreeChanged(uint64_t serial);
  void clearMarks();

  std::vector<LayerPtr> sublayers_;
  Layer* superlayer_ = nullptr;
  LayerPtr mask_;
  LayerDelegate* delegate_ = nullptr;
  std::vector<Running> animations_;
  uint64_t nextSerial_ = 1;
  bool dirty_ = true;
  Date animationDue_{std::numeric_limits<double>::infinity()};
  uint64_t serial_;
  uint64_t treeSerial_;
  bool registered_ = false;
  mutable Backing backing_;
  std::shared_ptr<int> alive_;  // timers hold it weakly to know the layer still exists
};

// Fills and strokes a path in its own coordinates. strokeStart/strokeEnd trim the stroke (0...1 of its length).
class ShapeLayer : public Layer {
 public:
  const Path& path() const { return model_.path; }
  void setPath(Path);
  const std::optional<Color>& fillColor() const { return model_.fillColor; }
  void setFillColor(std::optional<Color>);
  const std::optional<Color>& strokeColor() const { return model_.strokeColor; }
  void setStrokeColor(std::optional<Color>);
  double lineWidth() const { return model_.lineWidth; }
  void setLineWidth(double);
  double strokeStart() const { return model_.strokeStart; }
  void setStrokeStart(double);
  double strokeEnd() const { return model_.strokeEnd; }
  void setStrokeEnd(double);
  FillRule fillRule() const { return fillRule_; }
  void setFillRule(FillRule);

  bool drawsContent() const override { return true; }
  void drawContent(Painter&, const LayerState&) override;
  bool contentDiffers(const LayerState&) const override;

 private:
  FillRule fillRule_ = FillRule::NonZero;
};

// An axial gradient over the bounds; start and end points in unit coordinates of the bounds.
class GradientLayer : public Layer {
 public:
  const std::vector<Color>& colors() const { return colors_; }
  void setColors(std::vector<Color>);
  const std::vector<double>& locations() const { return locations_; }
  void setLocations(std::vector<double>);
  Point startPoint() const { return start_; }
  void setStartPoint(Point);
  Point endPoint() const { return end_; }
  void setEndPoint(Point);

  bool drawsContent() const override { return colors_.size() > 0; }
  void drawContent(Painter&, const LayerState&) override;

 private:
  std::vector<Color> colors_;
  std::vector<double> locations_;
  Point start_{0.5, 0};
  Point end_{0.5, 1};
};

}  // namespace plat
