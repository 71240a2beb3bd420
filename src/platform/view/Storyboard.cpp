#include "platform/view/Storyboard.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/view/NavigationController.h"

namespace plat {

namespace {

std::map<std::string, std::shared_ptr<const Storyboard>, std::less<>>& storyboards() {
  static auto* registry = new std::map<std::string, std::shared_ptr<const Storyboard>, std::less<>>();
  return *registry;
}

using NibBuilder = std::function<std::vector<ViewPtr>(std::any)>;
std::map<std::string, NibBuilder, std::less<>>& nibs() {
  static auto* registry = new std::map<std::string, NibBuilder, std::less<>>();
  return *registry;
}

void awakeTree(View& v) {
  v.awakeFromBuild();
  auto subviews = v.subviews();
  for (auto& s : subviews) awakeTree(*s);
}

// The controllers an unwind may land on inside `c`: its children (the top of a stack first, each child's own
// children before itself), then `c`.
void unwindCandidates(ViewController& c, std::vector<ViewController*>& out) {
  auto children = c.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) unwindCandidates(**it, out);
  out.push_back(&c);
}

}  // namespace

// ---- Segue

Segue::Segue(std::string id, ViewController& source, ViewControllerPtr destination, SegueKind kind, bool animated)
    : id_(std::move(id)), source_(&source), destination_(std::move(destination)), kind_(kind), animated_(animated) {}

void Segue::perform() {
  if (!destination_) {
    logWarning("Segue '" + id_ + "': no destination");
    return;
  }
  switch (kind_) {
    case SegueKind::Present: source_->present(destination_, animated_); break;
    case SegueKind::Show: {
      auto* nav = dynamic_cast<NavigationController*>(source_);
      if (!nav) nav = source_->navigationController();
      if (nav) {
        nav->push(destination_, animated_);
      } else {
        source_->present(destination_, animated_);
      }
      break;
    }
    case SegueKind::Embed: {
      View* box = container.empty() ? &source_->view() : source_->view().find(container);
      if (!box) {
        logWarning("Segue '" + id_ + "': no container view '" + container + "' to embed into");
        return;
      }
      source_->addChild(destination_);
      if (destination_->parent() != source_) return;
      View& v = destination_->view();
      v.setFrame(box->bounds());
      v.setAutoresizing(autoresize::FlexibleWidth | autoresize::FlexibleHeight);
      box->addSubview(destination_->viewPtr());
      break;
    }
    case SegueKind::Custom: break;
  }
}

// ---- Storyboard

Storyboard::Storyboard(std::string name, std::vector<SceneTemplate> scenes)
    : name_(std::move(name)), scenes_(std::move(scenes)) {}

void Storyboard::define(std::string name, std::vector<SceneTemplate> scenes) {
  auto board = std::make_shared<const Storyboard>(name, std::move(scenes));
  storyboards()[std::move(name)] = std::move(board);
}

const Storyboard* Storyboard::named(std::string_view name) {
  auto& all = storyboards();
  auto it = all.find(name);
  if (it == all.end()) {
    logWarning("Storyboard: no storyboard named '" + std::string(name) + "'");
    return nullptr;
  }
  return it->second.get();
}

bool Storyboard::exists(std::string_view name) { return storyboards().find(name) != storyboards().end(); }

const SceneTemplate* Storyboard::scene(std::string_view sceneId) const {
  for (const auto& s : scenes_) {
    if (s.id == sceneId) return &s;
  }
  return nullptr;
}

const SegueTemplate* Storyboard::segue(std::string_view sceneId, std::string_view segueId) const {
  const SceneTemplate* s = scene(sceneId);
  if (!s) return nullptr;
  for (const auto& t : s->segues) {
    if (t.id == segueId) return &t;
  }
  return nullptr;
}

ViewControllerPtr Storyboard::instantiate(std::string_view sceneId) const {
  const SceneTemplate* s = scene(sceneId);
  if (!s) {
    logWarning("Storyboard '" + name_ + "': no scene '" + std::string(sceneId) + "'");
    return nullptr;
  }
  ViewControllerPtr vc = s->make ? s->make() : nullptr;
  if (!vc) {
    logWarning("Storyboard '" + name_ + "': scene '" + s->id + "' made no controller");
    return nullptr;
  }
  vc->storyboard_ = shared_from_this();
  vc->sceneId_ = s->id;
  vc->awakeFromBuild();
  return vc;
}

ViewControllerPtr Storyboard::instantiateInitial() const {
  if (scenes_.empty()) {
    logWarning("Storyboard '" + name_ + "': no scenes");
    return nullptr;
  }
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [](const SceneTemplate& s) { return s.initial; });
  return instantiate(it == scenes_.end() ? scenes_.front().id : it->id);
}

// ---- Nibs

void Nibs::define(std::string name, std::function<std::vector<ViewPtr>(std::any owner)> build) {
  nibs()[std::move(name)] = std::move(build);
}

bool Nibs::exists(std::string_view name) { return nibs().find(name) != nibs().end(); }

std::vector<ViewPtr> Nibs::instantiate(std::string_view name, std::any owner) {
  auto it = nibs().find(name);
  if (it == nibs().end() || !it->second) {
    logWarning("Nibs: nothing defined under '" + std::string(name) + "'");
    return {};
  }
  NibBuilder build = it->second;  // a builder may define more nibs meanwhile
  std::vector<ViewPtr> views = build(std::move(owner));
  std::erase(views, nullptr);
  for (auto& v : views) awakeTree(*v);
  return views;
}

// ---- The segue side of ViewController

bool ViewController::canPerformSegue(std::string_view id) const {
  return storyboard_ && storyboard_->segue(sceneId_, id) != nullptr;
}

void ViewController::performSegue(std::string_view id, std::any sender) {
  const SegueTemplate* t = storyboard_ ? storyboard_->segue(sceneId_, id) : nullptr;
  if (!t) {
    logInfo("performSegue: scene '" + sceneId_ + "' declares no segue '" + std::string(id) + "'");
    return;
  }
  if (t->kind == SegueKind::Embed) {
    logWarning("performSegue: '" + t->id + "' is an embed segue; those run when the view loads");
    return;
  }
  if (t->kind == SegueKind::Custom && !t->custom) {
    logWarning("performSegue: custom segue '" + t->id + "' has no factory");
    return;
  }
  auto keepBoard = storyboard_;
  auto keepSelf = weak_from_this().lock();
  ViewControllerPtr dst = keepBoard->instantiate(t->destination);
  if (!dst) return;
  if (t->style) dst->setModalStyle(*t->style);
  if (t->transition) dst->setTransitionStyle(*t->transition);
  std::unique_ptr<Segue> segue;
  if (t->kind == SegueKind::Custom) {
    segue = t->custom(*this, dst);
    if (!segue) {
      logWarning("performSegue: custom segue '" + t->id + "' made nothing");
      return;
    }
  } else {
    segue = std::make_unique<Segue>(t->id, *this, dst, t->kind, t->animated);
  }
  prepareForSegue(*segue, sender);
  segue->perform();
}

void ViewController::runEmbedSegues() {
  if (!storyboard_) return;
  const SceneTemplate* s = storyboard_->scene(sceneId_);
  if (!s) return;
  auto board = storyboard_;
  for (const SegueTemplate& t : s->segues) {
    if (t.kind != SegueKind::Embed) continue;
    ViewControllerPtr dst = board->instantiate(t.destination);
    if (!dst) continue;
    Segue segue(t.id, *this, dst, SegueKind::Embed, false);
    segue.container = t.container;
    prepareForSegue(segue, std::any{});
    segue.perform();
  }
}

void ViewController::unwind(std::string_view action, std::any sender) {
  auto keepSelf = weak_from_this().lock();
  // Nearest first: the screens below this one in the stacks it sits in, then down the presentation chain.
  std::vector<ViewController*> candidates;
  for (ViewController *child = this, *p = parent_; p; child = p, p = p->parent_) {
    auto& kids = p->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == child; });
    for (auto below = std::make_reverse_iterator(it); below != kids.rend(); ++below) {
      unwindCandidates(**below, candidates);
    }
    candidates.push_back(p);
  }
  for (ViewController* presenter = presentationRoot()->presenting_; presenter;
       presenter = presenter->presentationRoot()->presenting_) {
    unwindCandidates(*presenter, candidates);
  }
  ViewController* target = nullptr;
  for (ViewController* c : candidates) {
    if (c->canPerformUnwind(action, *this, sender)) {
      target = c;
      break;
    }
  }
  if (!target) {
    logInfo("unwind: no controller takes '" + std::string(action) + "'");
    return;
  }
  auto targetPtr = target->weak_from_this().lock();
  if (!targetPtr) {
    logWarning("unwind: the target is not held by a shared_ptr");
    return;
  }
  Segue segue(std::string(action), *this, targetPtr, SegueKind::Custom, true);
  prepareForSegue(segue, sender);
  if (auto it = target->unwindActions_.find(action); it != target->unwindActions_.end() && it->second) {
    auto handler = it->second;
    handler(segue);
  }
  // Everything above the target goes away: what its screen presents, and the screens pushed over it.
  ViewController* root = target->presentationRoot();
  if (root->presentation_) root->dismiss(true);
  for (ViewController *child = target, *p = target->parent_; p; child = p, p = p->parent_) {
    if (auto* nav = dynamic_cast<NavigationController*>(p)) {
      if (nav->top().get() != child) nav->popTo(*child, true);
    }
  }
}

}  // namespace plat
