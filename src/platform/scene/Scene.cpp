#include "platform/scene/Scene.h"

#include <algorithm>
#include <map>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/media/Audio.h"
#include "platform/view/Application.h"
#include "platform/view/Window.h"

namespace plat {

namespace {

// Physics moves on by a fixed sixtieth of a second a frame, so a throw takes the same path on every run.
constexpr double kPhysicsStep = 1.0 / 60;
// After a stall (a sleeping machine, a debugger) the actions move on by at most this much in one frame.
constexpr double kLongestFrame = 0.25;

// A node to draw or touch, with what its ancestors give it.
struct Placed {
  Node* node;
  AffineTransform toScene;
  double alpha;
  double z;
};

// Every shown node in drawing order: by summed z, equal z in tree order.
std::vector<Placed> placedNodes(Scene& scene) {
  std::vector<Placed> out;
  auto visit = [&](auto&& self, Node& node, const AffineTransform& parent, double alpha, double z, bool root) -> void {
    if (node.hidden()) return;
    const Placed p{&node, root ? AffineTransform{} : node.toParent().then(parent), alpha * node.alpha(),
                   z + node.zPosition()};
    out.push_back(p);
    for (const auto& child : node.children()) self(self, *child, p.toScene, p.alpha, p.z, false);
  };
  visit(visit, scene, {}, 1, 0, true);
  std::stable_sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
  return out;
}

// The view's layer draws the scene live each frame instead of keeping a bitmap of it.
class SceneLayer : public Layer {
 public:
  SceneView* view = nullptr;
  bool drawsContent() const override { return true; }
  bool contentDiffers(const LayerState&) const override { return true; }
  void drawContent(Painter& p, const LayerState&) override {
    if (view) view->drawScene(p);
  }
};

std::map<std::string, std::function<ScenePtr()>, std::less<>>& sceneFiles() {
  static std::map<std::string, std::function<ScenePtr()>, std::less<>> files;
  return files;
}

}  // namespace

// ---- Scene ----

Scene::Scene(Size size) : size_(size), world_(std::make_unique<PhysicsWorld>()) { setUserInteractionEnabled(true); }

Scene::~Scene() {
  // Nodes leave the world before it goes.
  removeAllChildren();
}

Rect Scene::visibleRect() const {
  return {-anchor_.x * size_.width, -anchor_.y * size_.height, size_.width, size_.height};
}

Responder* Scene::nextResponder() const { return view_ ? view_->nextResponder() : nullptr; }

void Scene::keepSounding(std::shared_ptr<AudioPlayer> player) { sounds_.push_back(std::move(player)); }

void Scene::frame(double currentTime, double dt) {
  auto keep = shared_from_this();
  std::erase_if(sounds_, [](const auto& p) { return !p->isPlaying(); });
  update(currentTime);
  if (!paused()) {
    std::vector<std::pair<NodePtr, double>> nodes;
    auto collect = [&](auto&& self, const NodePtr& node, double pace) -> void {
      if (node->paused()) return;
      pace *= node->speed();
      nodes.emplace_back(node, pace);
      for (const auto& child : node->children()) self(self, child, pace);
    };
    collect(collect, keep, 1);
    std::vector<std::function<void()>> completions;
    for (auto& [node, pace] : nodes) {
      if (node->hasActions()) node->stepActions(dt * pace, completions);
    }
    for (auto& done : completions) done();
  }
  didEvaluateActions();
  if (!paused()) world_->step(*this, kPhysicsStep);
  didSimulatePhysics();
}

// ---- SceneView ----

SceneView::SceneView() : SceneView(Rect{}) {}

SceneView::SceneView(const Rect& frame) : View(std::make_shared<SceneLayer>()) {
  static_cast<SceneLayer&>(layer()).view = this;
  setFrame(frame);
  auto& center = NotificationCenter::shared();
  for (const char* name : {names::DidEnterBackground, names::WillEnterForeground, names::DidBecomeActive}) {
    observers_.insert(center.observe(name, [this](const Notification&) { updateFrames(); }));
  }
}

SceneView::~SceneView() {
  if (timer_) timer_->invalidate();
  static_cast<SceneLayer&>(layer()).view = nullptr;
  if (scene_) scene_->view_ = nullptr;
}

void SceneView::present(ScenePtr scene) {
  if (scene == scene_) return;
  if (scene_) {
    scene_->willMove(*this);
    scene_->view_ = nullptr;
  }
  scene_ = std::move(scene);
  if (scene_) {
    if (scene_->view_ && scene_->view_ != this) scene_->view_->present(nullptr);
    scene_->view_ = this;
    scene_->didMove(*this);
  }
  setNeedsDisplay();
  updateFrames();
}

void SceneView::setPaused(bool p) {
  paused_ = p;
  updateFrames();
}

void SceneView::setPreferredFps(int fps) {
  fps_ = std::clamp(fps, 1, 120);
  if (timer_) {
    timer_->invalidate();
    timer_.reset();
  }
  updateFrames();
}

void SceneView::setHidden(bool h) {
  View::setHidden(h);
  updateFrames();
}

void SceneView::didMoveToWindow() { updateFrames(); }

bool SceneView::running() const {
  const Window* w = window();
  return scene_ && !paused_ && !isHidden() && w && w->isKey() && Application::shared().state() != AppState::Background;
}

void SceneView::updateFrames() {
  if (!running()) {
    if (timer_) timer_->invalidate();
    timer_.reset();
    return;
  }
  if (timer_) return;
  lastFrame_ = Clock::shared().uptime();
  timer_ = Timer::schedule(
      1.0 / fps_, true,
      [this](Timer&) {
        if (!running()) {
          updateFrames();
          return;
        }
        stepFrame();
      },
      Mode::Common);
}

void SceneView::stepFrame() {
  if (!scene_) return;
  const double now = Clock::shared().uptime();
  const double dt = std::clamp(now - lastFrame_, 0.0, kLongestFrame);
  lastFrame_ = now;
  auto keep = scene_;
  keep->frame(now, dt);
  setNeedsDisplay();
}

AffineTransform SceneView::sceneToView() const {
  const Rect b = bounds();
  const Size s = scene_ ? scene_->size() : Size{};
  if (!(s.width > 0) || !(s.height > 0)) return {};
  double kx = b.width() / s.width, ky = b.height() / s.height;
  const ScaleMode mode = scene_->scaleMode();
  if (mode == ScaleMode::AspectFill) kx = ky = std::max(kx, ky);
  if (mode == ScaleMode::AspectFit) kx = ky = std::min(kx, ky);
  const Point c = scene_->visibleRect().center();
  return {kx, 0, 0, -ky, b.midX() - kx * c.x, b.midY() + ky * c.y};
}

Point SceneView::convertToScene(Point inView) const { return sceneToView().inverted().apply(inView); }
Point SceneView::convertFromScene(Point inScene) const { return sceneToView().apply(inScene); }

void SceneView::drawScene(Painter& p) const {
  if (!scene_) return;
  const Rect b = bounds();
  p.fillRect(b, scene_->backgroundColor());
  Painter::Saved clip(p);
  p.clipRect(b);
  p.concat(sceneToView());
  const double base = p.alpha();
  for (const Placed& placed : placedNodes(*scene_)) {
    // A node scaled to nothing shows nothing (a singular transform would be ignored, not applied).
    if (placed.alpha <= 0 || !placed.toScene.isInvertible()) continue;
    Painter::Saved saved(p);
    p.concat(placed.toScene);
    p.setAlpha(base * std::min(1.0, placed.alpha));
    placed.node->draw(p);
  }
}

// ---- Touches ----

Responder* SceneView::target(const TouchPtr& touch) {
  for (const auto& [t, node] : touchTargets_) {
    if (t == touch) {
      if (auto n = node.lock(); n && n->scene() == scene_.get()) return n.get();
      return scene_.get();
    }
  }
  return scene_.get();
}

void SceneView::deliver(void (Responder::*fn)(const TouchSet&), const TouchSet& touches, bool ending) {
  if (!scene_) return;
  auto keep = scene_;
  // Touches of one target go together, in the order their targets first appear.
  std::vector<std::pair<Responder*, TouchSet>> groups;
  for (const auto& t : touches) {
    Responder* r = target(t);
    auto it = std::find_if(groups.begin(), groups.end(), [r](const auto& g) { return g.first == r; });
    if (it == groups.end()) {
      groups.push_back({r, {t}});
    } else {
      it->second.push_back(t);
    }
  }
  if (ending) {
    std::erase_if(touchTargets_,
                  [&](const auto& e) { return std::find(touches.begin(), touches.end(), e.first) != touches.end(); });
  }
  for (auto& [r, set] : groups) (r->*fn)(set);
}

void SceneView::touchesBegan(const TouchSet& touches, const TouchEvent&) {
  if (!scene_) return;
  const auto placed = placedNodes(*scene_);
  for (const auto& t : touches) {
    const Point at = convertToScene(t->location(this));
    std::weak_ptr<Node> hit = scene_;
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
      Node& n = *it->node;
      if (&n == scene_.get() || !n.userInteractionEnabled() || !it->toScene.isInvertible()) continue;
      if (n.bounds().contains(it->toScene.inverted().apply(at))) {
        hit = n.weak_from_this();
        break;
      }
    }
    touchTargets_.emplace_back(t, hit);
  }
  deliver(&Responder::touchesBegan, touches, false);
}

void SceneView::touchesMoved(const TouchSet& t, const TouchEvent&) { deliver(&Responder::touchesMoved, t, false); }
void SceneView::touchesEnded(const TouchSet& t, const TouchEvent&) { deliver(&Responder::touchesEnded, t, true); }
void SceneView::touchesCancelled(const TouchSet& t, const TouchEvent&) {
  deliver(&Responder::touchesCancelled, t, true);
}

// ---- Scene files ----

void Scenes::define(std::string name, std::function<ScenePtr()> make) {
  sceneFiles().insert_or_assign(std::move(name), std::move(make));
}

ScenePtr Scenes::make(std::string_view name) {
  auto it = sceneFiles().find(name);
  if (it == sceneFiles().end() || !it->second) {
    logWarning("scene: no scene file named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return it->second();
}

}  // namespace plat
