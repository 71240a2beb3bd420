#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/draw/Font.h"
#include "platform/draw/Image.h"
#include "platform/draw/Text.h"
#include "platform/media/Audio.h"
#include "platform/scene/Action.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Scene.h"

namespace plat {

struct Node::Running {
  ActionPtr action;
  std::unique_ptr<Action::Run> run;  // started at the action's first frame, from the node's values then
  std::string key;
  std::function<void()> done;
  bool over = false;  // ended or removed
};

Node::Node() = default;

Node::~Node() {
  for (auto& child : children_) child->parent_ = nullptr;
  if (body_) {
    body_->leaveWorld();
    body_->node_ = nullptr;
  }
}

// ---- The tree ----

void Node::addChild(NodePtr child) {
  if (!child) return;
  if (inParentHierarchy(*child)) {
    logWarning("scene: a node cannot be added to itself or to one of its descendants");
    return;
  }
  NodePtr keep = child;
  child->removeFromParent();
  child->parent_ = this;
  children_.push_back(std::move(child));
  if (scene()) keep->enteredScene();
}

void Node::enteredScene() {
  didMoveToScene();
  for (auto& child : std::vector<NodePtr>(children_)) child->enteredScene();
}

void Node::removeFromParent() {
  if (!parent_) return;
  Node* parent = parent_;
  parent_ = nullptr;
  auto& siblings = parent->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const NodePtr& n) { return n.get() == this; });
  if (it == siblings.end()) return;
  NodePtr self = std::move(*it);  // lives to the end of this call
  siblings.erase(it);
}

void Node::removeAllChildren() {
  auto old = std::move(children_);
  children_.clear();
  for (auto& child : old) child->parent_ = nullptr;
}

Scene* Node::scene() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

bool Node::inParentHierarchy(const Node& ancestor) const {
  for (const Node* n = this; n; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

NodePtr Node::childNamed(std::string_view name) const {
  if (name.starts_with("//")) {
    name.remove_prefix(2);
    for (const auto& child : children_) {
      if (child->name_ == name) return child;
      if (auto deep = child->childNamed("//" + std::string(name))) return deep;
    }
    return nullptr;
  }
  for (const auto& child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

// ---- Geometry ----

AffineTransform Node::toParent() const {
  // Scale, then turn anticlockwise (y up), then move.
  const double c = std::cos(zRotation_), s = std::sin(zRotation_);
  return {c * xScale_, s * xScale_, -s * yScale_, c * yScale_, position_.x, position_.y};
}

AffineTransform Node::toRoot() const {
  AffineTransform t;
  for (const Node* n = this; n->parent_; n = n->parent_) t = t.then(n->toParent());
  return t;
}

Point Node::convert(Point p, const Node* to) const {
  const Point inRoot = toRoot().apply(p);
  return to ? to->toRoot().inverted().apply(inRoot) : inRoot;
}

Point Node::convertFrom(Point p, const Node* from) const {
  return toRoot().inverted().apply(from ? from->convert(p, nullptr) : p);
}

Rect Node::frame() const {
  const Rect own = bounds();
  return own.isEmpty() ? Rect(position_, {}) : toParent().apply(own);
}

Rect Node::accumulatedFrame() const {
  Rect r = bounds().isEmpty() ? Rect{} : frame();
  const AffineTransform t = toParent();
  for (const auto& child : children_) {
    const Rect sub = child->accumulatedFrame();
    if (!sub.isEmpty()) r = r.unionWith(t.apply(sub));
  }
  return r;
}

Point Node::location(const Touch& touch) const {
  Scene* s = scene();
  SceneView* view = s ? s->view() : nullptr;
  if (!view) return {};
  return convertFrom(view->convertToScene(touch.location(view)), nullptr);
}

// ---- Actions ----

void Node::run(ActionPtr action, std::string key, std::function<void()> done) {
  if (!action) return;
  if (!key.empty()) removeAction(key);
  auto r = std::make_shared<Running>();
  r->action = std::move(action);
  r->key = std::move(key);
  r->done = std::move(done);
  actions_.push_back(std::move(r));
}

void Node::removeAction(std::string_view key) {
  auto it = std::find_if(actions_.begin(), actions_.end(), [key](const auto& r) { return r->key == key; });
  if (it == actions_.end()) return;
  (*it)->over = true;
  actions_.erase(it);
}

void Node::removeAllActions() {
  for (auto& r : actions_) r->over = true;
  actions_.clear();
}

bool Node::hasAction(std::string_view key) const {
  return std::any_of(actions_.begin(), actions_.end(), [key](const auto& r) { return r->key == key; });
}

void Node::stepActions(double dt, std::vector<std::function<void()>>& completions) {
  const auto running = actions_;  // an action may add or remove actions of this node
  for (const auto& r : running) {
    if (r->over) continue;
    if (!r->run) r->run = r->action->start(*this);
    if (r->run->step(*this, dt) < 0 || r->over) continue;
    r->over = true;
    std::erase(actions_, r);
    if (r->done) completions.push_back(std::move(r->done));
  }
}

// ---- Physics ----

void Node::setPhysicsBody(PhysicsBodyPtr body) {
  if (body == body_) return;
  if (body_) {
    body_->leaveWorld();
    body_->node_ = nullptr;
  }
  if (body) {
    // A body that changes nodes starts again at rest where its new node stands.
    body->leaveWorld();
    if (Node* other = body->node_) other->body_.reset();
    body->node_ = this;
  }
  body_ = std::move(body);
}

// ---- SpriteNode ----

SpriteNode::SpriteNode(TexturePtr texture)
    : texture_(std::move(texture)), size_(texture_ ? texture_->size() : Size{}) {}
SpriteNode::SpriteNode(TexturePtr texture, Size size) : texture_(std::move(texture)), size_(size) {}
SpriteNode::SpriteNode(Color color, Size size) : size_(size), color_(color) {}

Rect SpriteNode::bounds() const {
  return {-anchor_.x * size_.width, -anchor_.y * size_.height, size_.width, size_.height};
}

void SpriteNode::draw(Painter& p) const {
  const Rect r = bounds();
  if (r.isEmpty()) return;
  Painter::Saved saved(p);
  p.setBlendMode(blendMode_);
  const Image* image = texture_ ? texture_->image().get() : nullptr;
  if (!image) {
    p.fillRect(r, color_);
    return;
  }
  if (blendFactor_ > 0) {
    const Color tint = Color::white().lerp(color_, std::clamp(blendFactor_, 0.0, 1.0));
    if (!tinted_ || tintedFrom_.first != image || tintedFrom_.second != tint) {
      tinted_ = image->tinted(tint);
      tintedFrom_ = {image, tint};
    }
    image = tinted_.get();
  }
  // Pictures stand upright in the scene, whose y runs up.
  p.translate(r.origin.x, r.origin.y + r.size.height);
  p.scale(1, -1);
  p.drawImage(*image, Rect(0, 0, r.size.width, r.size.height));
}

// ---- LabelNode ----

LabelNode::LabelNode() = default;
LabelNode::LabelNode(std::string fontName) : fontName_(std::move(fontName)) {}
LabelNode::~LabelNode() = default;

void LabelNode::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  layout_.reset();
}

void LabelNode::setFontName(std::string n) {
  fontName_ = std::move(n);
  layout_.reset();
}

void LabelNode::setFontSize(double s) {
  fontSize_ = s;
  layout_.reset();
}

void LabelNode::setFontColor(Color c) {
  if (c == fontColor_) return;
  fontColor_ = c;
  layout_.reset();
}

namespace {
Font labelFont(const std::string& name, double size) {
  return name.empty() ? Font::system(size) : Font::named(name, size);
}
}  // namespace

const TextLayout& LabelNode::layout() const {
  if (!layout_) {
    TextAttributes a;
    a.font = labelFont(fontName_, fontSize_);
    a.foreground = fontColor_;
    layout_ = std::make_unique<TextLayout>(AttributedString(text_, a), TextContainer{}, MeasureOptions{false});
  }
  return *layout_;
}

double LabelNode::offsetX(double width) const {
  switch (hAlign_) {
    case HAlign::Left: return 0;
    case HAlign::Right: return -width;
    default: return -width / 2;
  }
}

Rect LabelNode::bounds() const {
  if (text_.empty()) return {};
  const Font font = labelFont(fontName_, fontSize_);
  const double w = layout().usedRect().width();
  return {offsetX(w), font.descender(), w, font.ascender() - font.descender()};
}

void LabelNode::draw(Painter& p) const {
  if (text_.empty()) return;
  const double ascender = labelFont(fontName_, fontSize_).ascender();
  Painter::Saved saved(p);
  p.scale(1, -1);
  p.drawText(layout(), {offsetX(layout().usedRect().width()), -ascender});
}

std::optional<Path> LabelNode::glyphPath() const {
  if (fontName_.empty() || !Font::find(fontName_, fontSize_)) return std::nullopt;
  const double ascender = labelFont(fontName_, fontSize_).ascender();
  Path path;
  ImageRenderer::render({1, 1}, 1, false, [&](Painter& p) { path = p.textPath(layout(), {0, -ascender}); });
  return path.transformed(AffineTransform::scale(1, -1));
}

// ---- ShapeNode ----

std::shared_ptr<ShapeNode> ShapeNode::fromPath(Path path) {
  auto shape = std::make_shared<ShapeNode>();
  shape->path_ = std::move(path);
  return shape;
}

std::shared_ptr<ShapeNode> ShapeNode::fromPoints(std::span<const Point> points, bool closed) {
  Path path;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      path.moveTo(points[i]);
    } else {
      path.lineTo(points[i]);
    }
  }
  if (closed && !points.empty()) path.close();
  return fromPath(std::move(path));
}

Rect ShapeNode::bounds() const {
  const Rect r = path_.bounds();
  return stroke_ && lineWidth_ > 0 ? r.insetBy(-lineWidth_ / 2, -lineWidth_ / 2) : r;
}

void ShapeNode::draw(Painter& p) const {
  if (path_.isEmpty()) return;
  if (fillTexture_ && fillTexture_->image()) {
    Painter::Saved saved(p);
    p.clip(path_);
    const Rect r = path_.bounds();
    p.translate(r.origin.x, r.origin.y + r.size.height);
    p.scale(1, -1);
    p.drawImage(*fillTexture_->image(), Rect(0, 0, r.size.width, r.size.height));
  } else if (fill_) {
    p.fill(path_, *fill_);
  }
  if (stroke_ && lineWidth_ > 0) p.stroke(path_, *stroke_, {.width = lineWidth_, .join = LineJoin::Round});
}

// ---- TileMapNode ----

TileMapNode::TileMapNode(int columns, int rows, Size tile)
    : columns_(std::max(0, columns)), rows_(std::max(0, rows)), tile_(tile) {}

void TileMapNode::fill(TexturePtr texture) { fill_ = std::move(texture); }

Rect TileMapNode::bounds() const {
  const Size s = mapSize();
  return {-s.width / 2, -s.height / 2, s.width, s.height};
}

void TileMapNode::draw(Painter& p) const {
  if (!fill_ || !fill_->image()) return;
  const Rect all = bounds();
  Painter::Saved saved(p);
  p.scale(1, -1);
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const double x = all.minX() + column * tile_.width, y = all.minY() + row * tile_.height;
      p.drawImage(*fill_->image(), Rect(x, -(y + tile_.height), tile_.width, tile_.height));
    }
  }
}

// ---- AudioNode ----

std::shared_ptr<AudioPlayer> sceneSoundPlayer(std::string_view sound) {
  std::filesystem::path file{std::string(sound)};
  const std::string ext = file.extension().string();
  const std::string name = ext == ".aifc" || ext == ".mp3" ? file.stem().string() : std::string(sound);
  auto clip = AudioClip::named(name);
  if (!clip) return nullptr;
  return std::make_shared<AudioPlayer>(*clip);
}

AudioNode::AudioNode(std::string sound) : sound_(std::move(sound)) {}

AudioNode::~AudioNode() { stop(); }

void AudioNode::didMoveToScene() {
  if (autoplayLooped_ && !isPlaying()) play();
}

void AudioNode::play() {
  stop();
  player_ = sceneSoundPlayer(sound_);
  if (!player_) return;
  player_->setNumberOfLoops(autoplayLooped_ ? -1 : 0);
  player_->play();
}

void AudioNode::stop() {
  if (player_) player_->stop();
  player_.reset();
}

bool AudioNode::isPlaying() const { return player_ && player_->isPlaying(); }

}  // namespace plat
