#pragma once
// The nodes of a sprite scene: a tree in scene coordinates (origin bottom-left, y up, positive angles
// anticlockwise). A parent owns its children; each node places its children by its position, rotation and scale,
// multiplies their alpha and adds its z position to theirs. The scene draws every node by that summed z, nodes of
// equal z in tree order (a parent before its children, siblings in order).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Value.h"
#include "platform/draw/Painter.h"
#include "platform/scene/Texture.h"
#include "platform/view/Touch.h"

namespace plat {

class Action;
class Scene;
class PhysicsBody;
class AudioPlayer;
class TextLayout;
using ActionPtr = std::shared_ptr<const Action>;
using PhysicsBodyPtr = std::shared_ptr<PhysicsBody>;
class Node;
using NodePtr = std::shared_ptr<Node>;

// Who takes a touch that nobody before it wanted: a node passes touches to its parent, the scene to its view's
// next responder (the screen that shows it).
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void touchesBegan(const TouchSet& t) { forward(&Responder::touchesBegan, t); }
  virtual void touchesMoved(const TouchSet& t) { forward(&Responder::touchesMoved, t); }
  virtual void touchesEnded(const TouchSet& t) { forward(&Responder::touchesEnded, t); }
  virtual void touchesCancelled(const TouchSet& t) { forward(&Responder::touchesCancelled, t); }
  virtual Responder* nextResponder() const { return nullptr; }

 private:
  void forward(void (Responder::*fn)(const TouchSet&), const TouchSet& t) {
    if (Responder* next = nextResponder()) (next->*fn)(t);
  }
};

class Node : public std::enable_shared_from_this<Node>, public Responder {
 public:
  Node();
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  Point position() const { return position_; }
  void setPosition(Point p) { position_ = p; }
  double zPosition() const { return zPosition_; }
  void setZPosition(double z) { zPosition_ = z; }
  double xScale() const { return xScale_; }
  void setXScale(double s) { xScale_ = s; }
  double yScale() const { return yScale_; }
  void setYScale(double s) { yScale_ = s; }
  void setScale(double s) { xScale_ = yScale_ = s; }
  double zRotation() const { return zRotation_; }
  void setZRotation(double r) { zRotation_ = r; }
  double alpha() const { return alpha_; }
  void setAlpha(double a) { alpha_ = a; }
  // Multiplies the pace of this node's actions and of its descendants'.
  double speed() const { return speed_; }
  void setSpeed(double s) { speed_ = s; }
  bool hidden() const { return hidden_; }  // hides the node and its descendants
  void setHidden(bool h) { hidden_ = h; }
  bool paused() const { return paused_; }  // stops the actions of the node and its descendants
  void setPaused(bool p) { paused_ = p; }
  bool userInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool on) { userInteractionEnabled_ = on; }
  Value::Dict& userData() { return userData_; }
  const Value::Dict& userData() const { return userData_; }

  // ---- The tree
  // A node that has a parent moves; a node added to itself or to one of its descendants is logged and ignored.
  void addChild(NodePtr);
  void removeFromParent();
  void removeAllChildren();
  const std::vector<NodePtr>& children() const { return children_; }
  Node* parent() const { return parent_; }
  Scene* scene() const;
  bool inParentHierarchy(const Node& ancestor) const;  // true for the node itself
  // A child by name; "//name" searches the whole tree below, depth first. nullptr when none.
  NodePtr childNamed(std::string_view name) const;

  // ---- Geometry
  // From this node's coordinates into `to`'s (nullptr: the scene's, that is the root's); the two must share a
  // root.
  Point convert(Point, const Node* to) const;
  Point convertFrom(Point, const Node* from) const;
  // This node's coordinates to its parent's.
  AffineTransform toParent() const;
  AffineTransform toRoot() const;
  // The content this node draws, in its own coordinates (empty for a plain node).
  virtual Rect bounds() const { return {}; }
  // The bounds in the parent's coordinates (their bounding box when turned); an empty rect at the position for
  // a node without content.
  Rect frame() const;
  // The frame with every descendant's accumulated frame, in the parent's coordinates.
  Rect accumulatedFrame() const;
  // Where a touch is in this node's coordinates (the node must be in a scene shown by a view).
  Point location(const Touch&) const;

  // ---- Actions (run on the scene's frames; see Action.h)
  // A run with a key replaces the action of that key without its completion. `done` runs after the frame's
  // actions when the action ends, not when it is removed.
  void run(ActionPtr, std::string key = {}, std::function<void()> done = {});
  void removeAction(std::string_view key);
  void removeAllActions();
  bool hasActions() const { return !actions_.empty(); }
  bool hasAction(std::string_view key) const;

  // ---- Physics (see Physics.h). A body belongs to one node: giving it to another takes it from the first.
  void setPhysicsBody(PhysicsBodyPtr);
  PhysicsBody* physicsBody() const { return body_.get(); }
  const PhysicsBodyPtr& physicsBodyPtr() const { return body_; }

  // ---- Drawing: the node's own content in its own coordinates (y up).
  virtual void draw(Painter&) const {}

  Responder* nextResponder() const override { return parent_; }

  // The scene's frame: moves this node's actions on by `dt` seconds (its own and its ancestors' speeds already
  // applied) and appends the completions of those that ended. Actions added meanwhile start next frame.
  void stepActions(double dt, std::vector<std::function<void()>>& completions);

 protected:
  virtual void didMoveToScene() {}  // after the node (or an ancestor) joined a scene's tree

 private:
  void enteredScene();
  std::string name_;
  Point position_;
  double zPosition_ = 0, xScale_ = 1, yScale_ = 1, zRotation_ = 0, alpha_ = 1, speed_ = 1;
  bool hidden_ = false, paused_ = false, userInteractionEnabled_ = false;
  Value::Dict userData_;
  std::vector<NodePtr> children_;
  Node* parent_ = nullptr;
  struct Running;
  std::vector<std::shared_ptr<Running>> actions_;
  PhysicsBodyPtr body_;
};

// A picture (or a coloured rectangle when it has no texture) of `size`, placed by its anchor point.
class SpriteNode : public Node {
 public:
  SpriteNode() = default;
  explicit SpriteNode(TexturePtr texture);  // sized to the texture
  SpriteNode(TexturePtr texture, Size size);
  SpriteNode(Color color, Size size);

  const TexturePtr& texture() const { return texture_; }
  void setTexture(TexturePtr t) { texture_ = std::move(t); }
  Size size() const { return size_; }
  void setSize(Size s) { size_ = s; }
  Point anchorPoint() const { return anchor_; }
  void setAnchorPoint(Point a) { anchor_ = a; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // How far the texture is tinted towards the colour (multiplied), 0 to 1.
  double colorBlendFactor() const { return blendFactor_; }
  void setColorBlendFactor(double f) { blendFactor_ = f; }
  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode m) { blendMode_ = m; }

  Rect bounds() const override;
  void draw(Painter&) const override;

 private:
  TexturePtr texture_;
  Size size_;
  Point anchor_{0.5, 0.5};
  Color color_ = Color::white();
  double blendFactor_ = 0;
  BlendMode blendMode_ = BlendMode::Normal;
  mutable ImagePtr tinted_;  // the texture tinted by the colour, kept while neither changes
  mutable std::pair<const Image*, Color> tintedFrom_{nullptr, {}};
};

// One line of text with its baseline at the node's origin, aligned about it horizontally.
class LabelNode : public Node {
 public:
  enum class HAlign { Center, Left, Right };
  LabelNode();
  explicit LabelNode(std::string fontName);
  ~LabelNode() override;

  const std::string& text() const { return text_; }
  void setText(std::string);
  const std::string& fontName() const { return fontName_; }
  void setFontName(std::string);
  double fontSize() const { return fontSize_; }
  void setFontSize(double);
  Color fontColor() const { return fontColor_; }
  void setFontColor(Color);
  HAlign hAlign() const { return hAlign_; }
  void setHAlign(HAlign a) { hAlign_ = a; }

  // The outlines of the glyphs in node coordinates, the first one starting at x 0 on the baseline; nullopt
  // without a font name or for a font the registry does not know.
  std::optional<Path> glyphPath() const;

  Rect bounds() const override;
  void draw(Painter&) const override;

 private:
  const TextLayout& layout() const;
  double offsetX(double width) const;
  std::string text_, fontName_;
  double fontSize_ = 32;
  Color fontColor_ = Color::white();
  HAlign hAlign_ = HAlign::Center;
  mutable std::unique_ptr<TextLayout> layout_;
};

// A path in node coordinates, filled (with a colour or a texture stretched over its bounds) and stroked.
class ShapeNode : public Node {
 public:
  static std::shared_ptr<ShapeNode> fromPath(Path);
  static std::shared_ptr<ShapeNode> fromPoints(std::span<const Point>, bool closed);

  const Path& path() const { return path_; }
  void setPath(Path p) { path_ = std::move(p); }
  const std::optional<Color>& fillColor() const { return fill_; }
  void setFillColor(std::optional<Color> c) { fill_ = c; }
  const std::optional<Color>& strokeColor() const { return stroke_; }
  void setStrokeColor(std::optional<Color> c) { stroke_ = c; }
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double w) { lineWidth_ = w; }
  const TexturePtr& fillTexture() const { return fillTexture_; }
  void setFillTexture(TexturePtr t) { fillTexture_ = std::move(t); }

  Rect bounds() const override;
  void draw(Painter&) const override;

 private:
  Path path_;
  std::optional<Color> fill_;
  std::optional<Color> stroke_ = Color::white();
  double lineWidth_ = 1;
  TexturePtr fillTexture_;
};

// A grid of tiles centred on the node; every tile shows the texture it was filled with. The tile groups are the
// fills it offers.
class TileMapNode : public Node {
 public:
  TileMapNode(int columns, int rows, Size tile);
  void fill(TexturePtr);
  const TexturePtr& filledWith() const { return fill_; }
  const std::vector<TexturePtr>& tileGroups() const { return groups_; }
  void setTileGroups(std::vector<TexturePtr> groups) { groups_ = std::move(groups); }
  Size mapSize() const { return {tile_.width * columns_, tile_.height * rows_}; }

  Rect bounds() const override;
  void draw(Painter&) const override;

 private:
  int columns_, rows_;
  Size tile_;
  TexturePtr fill_;
  std::vector<TexturePtr> groups_;
};

// A sound that plays from the scene: looped from the moment it joins a scene when autoplayLooped (the default),
// else when play() is called. It falls silent when stopped or destroyed.
class AudioNode : public Node {
 public:
  explicit AudioNode(std::string sound);
  ~AudioNode() override;
  bool autoplayLooped() const { return autoplayLooped_; }
  void setAutoplayLooped(bool on) { autoplayLooped_ = on; }
  const std::string& sound() const { return sound_; }
  void play();
  void stop();
  bool isPlaying() const;

 protected:
  void didMoveToScene() override;

 private:
  std::string sound_;
  bool autoplayLooped_ = true;
  std::shared_ptr<AudioPlayer> player_;
};

// The player of a sound of the scene's files: "rim.aifc" and "rim" name the same sound. nullptr when it cannot
// play (a missing sound is journalled by the media module).
std::shared_ptr<AudioPlayer> sceneSoundPlayer(std::string_view sound);

}  // namespace plat
