#include "platform/view/ViewAnimation.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/view/View.h"

namespace plat {

namespace anim::detail {

// One property of one layer changed inside a block.
struct Change {
  LayerPtr layer;
  KeyPath key = KeyPath::Invalid;
  AnimValue from, to;
  struct Segment {
    double start, end;
    AnimValue value;
  };
  std::vector<Segment> segments;  // keyframe blocks
};

// Counts the animations of one block down to its completion.
struct Completion {
  size_t remaining = 0;
  bool finished = true;
  std::function<void(bool)> done;
  void stopped(bool f) {
    if (!f) finished = false;
    if (remaining > 0 && --remaining == 0 && done) {
      auto d = std::move(done);
      done = nullptr;
      d(finished);
    }
  }
};

}  // namespace anim::detail

struct KeyframeBuilder::Block {
  enum class Kind { Basic, Spring, Keyframes, Disabled };
  Kind kind = Kind::Basic;
  AnimOptions opts;
  double dampingRatio = 1, velocity = 0;
  std::optional<float> repeatOverride;
  double segStart = 0, segDuration = 1;
  std::vector<anim::detail::Change> changes;
};

namespace {

using Block = KeyframeBuilder::Block;

std::vector<Block*>& blocks() {
  static std::vector<Block*> stack;
  return stack;
}

// Keeps the block on the stack while its changes run, even if they throw.
struct Pushed {
  explicit Pushed(Block& b) { blocks().push_back(&b); }
  ~Pushed() { blocks().pop_back(); }
  Pushed(const Pushed&) = delete;
  Pushed& operator=(const Pushed&) = delete;
};

Block* animatingBlock() {
  auto& st = blocks();
  if (st.empty() || st.back()->kind == Block::Kind::Disabled) return nullptr;
  return st.back();
}

double sanitized(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

float repeatOf(const Block& b) {
  if (b.repeatOverride) return *b.repeatOverride;
  if (b.opts.repeatCount > 0) return b.opts.repeatCount;
  return b.opts.repeat ? HUGE_VALF : 0;
}

void postDone(std::function<void(bool)> done) {
  if (!done) return;
  RunLoop::main().post([d = std::move(done)] { d(true); });
}

AnimationPtr keyframesFor(const anim::detail::Change& c) {
  std::vector<AnimValue> values{c.from};
  std::vector<double> times{0};
  auto segs = c.segments;
  std::stable_sort(segs.begin(), segs.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
  double lastT = 0;
  AnimValue last = c.from;
  bool moves = false;
  for (const auto& s : segs) {
    double start = std::clamp(std::isfinite(s.start) ? s.start : 0, 0.0, 1.0);
    double end = std::clamp(std::isfinite(s.end) ? s.end : 1, start, 1.0);
    if (start > lastT) {
      values.push_back(last);  // hold until this keyframe begins
      times.push_back(start);
    }
    values.push_back(s.value);
    times.push_back(end);
    if (!(s.value == last)) moves = true;
    last = s.value;
    lastT = end;
  }
  if (!moves) return nullptr;
  if (lastT < 1) {
    values.push_back(last);
    times.push_back(1);
  }
  return std::make_shared<KeyframeAnimation>(std::string(keyPathName(c.key)), std::move(values), std::move(times));
}

std::vector<anim::detail::Added> finish(Block& b, std::function<void(bool)> done) {
  std::vector<anim::detail::Added> added;
  const double duration = sanitized(b.opts.duration);
  if (duration <= 0 || b.changes.empty()) {
    postDone(std::move(done));
    return added;
  }
  std::optional<Spring> spring;
  if (b.kind == Block::Kind::Spring) spring = Spring::settling(duration, b.dampingRatio, b.velocity);
  for (auto& c : b.changes) {
    AnimationPtr anim;
    if (b.kind == Block::Kind::Keyframes) {
      anim = keyframesFor(c);
    } else if (!(c.from == c.to)) {
      if (spring) {
        auto s = std::make_shared<SpringAnimation>(std::string(keyPathName(c.key)), c.from, c.to);
        s->mass = spring->mass;
        s->stiffness = spring->stiffness;
        s->damping = spring->damping;
        s->initialVelocity = spring->initialVelocity;
        anim = s;
      } else {
        anim = std::make_shared<BasicAnimation>(std::string(keyPathName(c.key)), c.from, c.to);
        anim->curve = b.opts.curve;
      }
    }
    if (!anim) continue;
    anim->duration = duration;
    anim->beginTime = sanitized(b.opts.delay);
    anim->fillMode = FillMode::Backwards;  // the old value shows during the delay
    anim->repeatCount = repeatOf(b);
    anim->autoreverses = b.opts.autoreverse;
    anim->framesPerSecond = b.opts.framesPerSecond;
    added.push_back({c.layer, std::string(keyPathName(c.key)), anim});
  }
  if (added.empty()) {
    postDone(std::move(done));
    return added;
  }
  auto completion = std::make_shared<anim::detail::Completion>();
  completion->remaining = added.size();
  completion->done = std::move(done);
  for (auto& a : added) {
    a.animation->onStop = [completion](bool f) { completion->stopped(f); };
  }
  for (auto& a : added) {
    if (auto layer = a.layer.lock()) layer->addAnimation(a.animation, a.key, !b.opts.allowUserInteraction);
  }
  return added;
}

std::vector<anim::detail::Added> viewAnimationRun(Block& b, const std::function<void()>& changes,
                                                  std::function<void(bool)> done) {
  {
    Pushed scope(b);
    if (changes) changes();
  }
  return finish(b, std::move(done));
}

}  // namespace

void KeyframeBuilder::add(double relativeStart, double relativeDuration, const std::function<void()>& changes) {
  double oldStart = block_.segStart, oldDuration = block_.segDuration;
  block_.segStart = relativeStart;
  block_.segDuration = relativeDuration;
  if (changes) changes();
  block_.segStart = oldStart;
  block_.segDuration = oldDuration;
}

namespace anim {

void animate(const AnimOptions& o, const std::function<void()>& changes, std::function<void(bool)> done) {
  Block b;
  b.opts = o;
  viewAnimationRun(b, changes, std::move(done));
}

void animateSpring(const AnimOptions& o, double dampingRatio, double initialVelocity,
                   const std::function<void()>& changes, std::function<void(bool)> done) {
  Block b;
  b.kind = Block::Kind::Spring;
  b.opts = o;
  b.dampingRatio = dampingRatio;
  b.velocity = initialVelocity;
  viewAnimationRun(b, changes, std::move(done));
}

void animateKeyframes(const AnimOptions& o, const std::function<void(KeyframeBuilder&)>& build,
                      std::function<void(bool)> done) {
  Block b;
  b.kind = Block::Kind::Keyframes;
  b.opts = o;
  {
    Pushed scope(b);
    KeyframeBuilder builder(b);
    if (build) build(builder);
  }
  finish(b, std::move(done));
}

void crossDissolve(View& view, const AnimOptions& o, const std::function<void()>& changes,
                   std::function<void(bool)> done) {
  const double duration = sanitized(o.duration);
  if (duration <= 0) {
    withoutAnimation(changes);
    postDone(std::move(done));
    return;
  }
  auto fade = std::make_shared<FadeTransition>();
  fade->duration = duration;
  fade->beginTime = sanitized(o.delay);
  fade->curve = o.curve;
  fade->fillMode = FillMode::Backwards;
  if (done) fade->onStop = [d = std::move(done)](bool f) { d(f); };
  view.layer().addAnimation(fade, "transition", !o.allowUserInteraction);  // takes the before picture
  withoutAnimation(changes);
}

void withoutAnimation(const std::function<void()>& changes) {
  Block b;
  b.kind = Block::Kind::Disabled;
  Pushed scope(b);
  if (changes) changes();
}

void setRepeatCount(float n) {
  Block* b = animatingBlock();
  if (!b) {
    logWarning("anim::setRepeatCount outside an animation block; ignored");
    return;
  }
  b->repeatOverride = std::isnan(n) ? 0.0f : n;
}

bool inAnimationBlock() { return animatingBlock() != nullptr; }

namespace detail {

void record(Layer& layer, KeyPath key, const AnimValue& oldValue, const AnimValue& newValue) {
  Block* b = animatingBlock();
  if (!b) return;
  LayerPtr lp = layer.weak_from_this().lock();
  if (!lp) return;  // a layer nobody shares cannot be animated after the block
  for (auto& c : b->changes) {
    if (c.layer == lp && c.key == key) {
      c.to = newValue;
      if (b->kind == Block::Kind::Keyframes)
        c.segments.push_back({b->segStart, b->segStart + b->segDuration, newValue});
      return;
    }
  }
  Change c;
  c.layer = lp;
  c.key = key;
  c.from = oldValue;
  if (b->opts.beginFromCurrentState) {
    if (auto shown = layer.presentation().value(key)) c.from = *shown;
  }
  c.to = newValue;
  if (b->kind == Block::Kind::Keyframes) c.segments.push_back({b->segStart, b->segStart + b->segDuration, newValue});
  b->changes.push_back(std::move(c));
}

std::vector<Added> runBasic(const AnimOptions& o, const std::function<void()>& changes,
                            std::function<void(bool)> done) {
  Block b;
  b.opts = o;
  return viewAnimationRun(b, changes, std::move(done));
}

void resetForTesting() {
  // Blocks live on their callers' stacks; only a test that threw out of one could leave entries behind.
  blocks().clear();
}

}  // namespace detail

}  // namespace anim

// ---- PropertyAnimator ----

struct PropertyAnimator::State {
  double duration = 0;
  Curve curve = Curve::EaseInOut;
  std::function<void()> changes;
  std::vector<std::function<void(bool)>> completions;
  std::vector<anim::detail::Added> added;
  bool started = false, running = false;
};

PropertyAnimator::PropertyAnimator(double duration, Curve curve, std::function<void()> changes)
    : state_(std::make_shared<State>()) {
  state_->duration = duration;
  state_->curve = curve;
  state_->changes = std::move(changes);
}

void PropertyAnimator::addCompletion(std::function<void(bool)> fn) {
  if (fn) state_->completions.push_back(std::move(fn));
}

void PropertyAnimator::start(double delay) {
  if (state_->started) return;
  state_->started = state_->running = true;
  AnimOptions o;
  o.duration = state_->duration;
  o.delay = delay;
  o.curve = state_->curve;
  auto st = state_;
  state_->added = anim::detail::runBasic(o, state_->changes, [st](bool atEnd) {
    st->running = false;
    st->added.clear();  // the animations hold this closure: let go of them
    st->changes = nullptr;
    auto list = std::move(st->completions);
    st->completions.clear();
    for (auto& c : list) c(atEnd);
  });
}

void PropertyAnimator::stop() {
  if (!state_->running) return;
  auto added = state_->added;
  for (auto& a : added) {
    auto layer = a.layer.lock();
    if (!layer || layer->animation(a.key) != a.animation) continue;
    if (auto shown = layer->presentation().value(a.key)) layer->setValue(a.key, *shown);
    layer->removeAnimation(a.key);
  }
}

bool PropertyAnimator::isRunning() const { return state_->running; }

}  // namespace plat
