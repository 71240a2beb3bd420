#include "platform/scene/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Random.h"
#include "platform/media/Audio.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace plat {

namespace {

// Frames add up sixtieths of a second: an action that is this close to its end has ended.
constexpr double kEndSlack = 1e-9;
constexpr double kRunning = -1;

using Apply = std::function<void(Node&, double fraction, double previous)>;

// Any action with a duration: `apply` gets the eased fraction reached and the one of the step before.
class TimedRun : public Action::Run {
 public:
  TimedRun(double duration, Curve curve, Apply apply) : duration_(duration), curve_(curve), apply_(std::move(apply)) {}
  double step(Node& node, double dt) override {
    elapsed_ += dt;
    const bool done = !(duration_ > 0) || elapsed_ >= duration_ - kEndSlack;
    const double f = done ? 1 : ease(curve_, elapsed_ / duration_);
    apply_(node, f, last_);
    last_ = f;
    return done ? std::max(0.0, elapsed_ - std::max(0.0, duration_)) : kRunning;
  }

 private:
  double duration_, elapsed_ = 0, last_ = 0;
  Curve curve_;
  Apply apply_;
};

class Timed : public Action {
 public:
  using Maker = std::function<Apply(Node&)>;  // reads the node's starting values
  Timed(double duration, Maker make) : Action(duration), make_(std::move(make)) {}

 protected:
  std::unique_ptr<Run> makeRun(Node& node) const override {
    return std::make_unique<TimedRun>(duration_, timing_, make_(node));
  }
  std::shared_ptr<Action> clone() const override { return std::make_shared<Timed>(*this); }

 private:
  Maker make_;
};

double lerp(double a, double b, double f) { return a + (b - a) * f; }

class Sequence : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> actions) : Action(0), actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
    for (const auto& a : actions_) duration_ += a->duration() / a->speed();
  }

 protected:
  class SequenceRun : public Run {
   public:
    explicit SequenceRun(const std::vector<ActionPtr>& actions) : actions_(actions) {}
    double step(Node& node, double dt) override {
      while (index_ < actions_.size()) {
        if (!current_) current_ = actions_[index_]->start(node);
        const double left = current_->step(node, dt);
        if (left < 0) return kRunning;
        dt = left;
        current_.reset();
        ++index_;
      }
      return dt;
    }

   private:
    const std::vector<ActionPtr>& actions_;
    size_t index_ = 0;
    std::unique_ptr<Run> current_;
  };
  std::unique_ptr<Run> makeRun(Node&) const override { return std::make_unique<SequenceRun>(actions_); }
  std::shared_ptr<Action> clone() const override { return std::make_shared<Sequence>(*this); }
  std::vector<ActionPtr> actions_;
};

class Group : public Action {
 public:
  explicit Group(std::vector<ActionPtr> actions) : Action(0), actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
    for (const auto& a : actions_) duration_ = std::max(duration_, a->duration() / a->speed());
  }

 protected:
  class GroupRun : public Run {
   public:
    GroupRun(const std::vector<ActionPtr>& actions, Node& node) {
      for (const auto& a : actions) runs_.push_back(a->start(node));
    }
    double step(Node& node, double dt) override {
      double left = std::numeric_limits<double>::infinity();
      bool running = false;
      for (auto& run : runs_) {
        if (!run) continue;
        const double l = run->step(node, dt);
        if (l < 0) {
          running = true;
        } else {
          left = std::min(left, l);
          run.reset();
        }
      }
      if (running) return kRunning;
      return std::isfinite(left) ? left : dt;
    }

   private:
    std::vector<std::unique_ptr<Run>> runs_;
  };
  std::unique_ptr<Run> makeRun(Node& node) const override { return std::make_unique<GroupRun>(actions_, node); }
  std::shared_ptr<Action> clone() const override { return std::make_shared<Group>(*this); }
  std::vector<ActionPtr> actions_;
};

// `count` passes one after the other; a negative count repeats forever.
class Repeat : public Action {
 public:
  Repeat(ActionPtr action, int count)
      : Action(count < 0 ? std::numeric_limits<double>::infinity()
               : action  ? action->duration() / action->speed() * std::max(0, count)
                         : 0),
        action_(std::move(action)),
        count_(action_ ? count : 0) {}

 protected:
  class RepeatRun : public Run {
   public:
    RepeatRun(const ActionPtr& action, int count) : action_(action), left_(count) {}
    double step(Node& node, double dt) override {
      while (left_ != 0) {
        if (!current_) current_ = action_->start(node);
        const double before = dt;
        const double left = current_->step(node, dt);
        if (left < 0) return kRunning;
        current_.reset();
        if (left_ > 0) --left_;
        dt = left;
        // A pass that takes no time would repeat forever within one frame: the next pass waits for the next one.
        if (left_ < 0 && left >= before) return kRunning;
      }
      return dt;
    }

   private:
    const ActionPtr& action_;
    int left_;
    std::unique_ptr<Run> current_;
  };
  std::unique_ptr<Run> makeRun(Node&) const override { return std::make_unique<RepeatRun>(action_, count_); }
  std::shared_ptr<Action> clone() const override { return std::make_shared<Repeat>(*this); }
  ActionPtr action_;
  int count_;
};

// A step that takes no time.
class Instant : public Action {
 public:
  explicit Instant(std::function<void(Node&)> fn) : Action(0), fn_(std::move(fn)) {}

 protected:
  class InstantRun : public Run {
   public:
    explicit InstantRun(const std::function<void(Node&)>& fn) : fn_(fn) {}
    double step(Node& node, double dt) override {
      if (fn_) fn_(node);
      return dt;
    }

   private:
    const std::function<void(Node&)>& fn_;
  };
  std::unique_ptr<Run> makeRun(Node&) const override { return std::make_unique<InstantRun>(fn_); }
  std::shared_ptr<Action> clone() const override { return std::make_shared<Instant>(*this); }
  std::function<void(Node&)> fn_;
};

class Wait : public Action {
 public:
  Wait(double duration, double range) : Action(std::max(0.0, duration)), range_(std::max(0.0, range)) {}

 protected:
  std::unique_ptr<Run> makeRun(Node&) const override {
    const double d = range_ > 0 ? std::max(0.0, duration_ + range_ * (Random::shared().unit() - 0.5)) : duration_;
    return std::make_unique<TimedRun>(d, Curve::Linear, [](Node&, double, double) {});
  }
  std::shared_ptr<Action> clone() const override { return std::make_shared<Wait>(*this); }
  double range_;
};

class Animate : public Action {
 public:
  Animate(std::vector<TexturePtr> frames, double perFrame, bool resize, bool restore)
      : Action(std::max(0.0, perFrame) * static_cast<double>(frames.size())),
        frames_(std::move(frames)),
        perFrame_(std::max(0.0, perFrame)),
        resize_(resize),
        restore_(restore) {}

 protected:
  std::unique_ptr<Run> makeRun(Node& node) const override {
    auto* sprite = dynamic_cast<SpriteNode*>(&node);
    TexturePtr before = sprite ? sprite->texture() : nullptr;
    const Size sizeBefore = sprite ? sprite->size() : Size{};
    return std::make_unique<TimedRun>(duration_, Curve::Linear, [this, before, sizeBefore](Node& n, double f, double) {
      auto* s = dynamic_cast<SpriteNode*>(&n);
      if (!s || frames_.empty()) return;
      if (f >= 1 && restore_) {
        s->setTexture(before);
        if (resize_) s->setSize(sizeBefore);
        return;
      }
      const auto count = static_cast<double>(frames_.size());
      const auto i = static_cast<size_t>(std::clamp(std::floor(f * count), 0.0, count - 1));
      s->setTexture(frames_[i]);
      if (resize_ && frames_[i]) s->setSize(frames_[i]->size());
    });
  }
  std::shared_ptr<Action> clone() const override { return std::make_shared<Animate>(*this); }
  std::vector<TexturePtr> frames_;
  double perFrame_;
  bool resize_, restore_;
};

class PlaySound : public Action {
 public:
  PlaySound(std::string sound, bool wait) : Action(0), sound_(std::move(sound)), wait_(wait) {}

 protected:
  std::unique_ptr<Run> makeRun(Node& node) const override {
    auto player = sceneSoundPlayer(sound_);
    double length = 0;
    if (player && player->play()) {
      length = wait_ ? player->duration() : 0;
      if (Scene* scene = node.scene()) scene->keepSounding(player);
    }
    return std::make_unique<TimedRun>(length, Curve::Linear, [](Node&, double, double) {});
  }
  std::shared_ptr<Action> clone() const override { return std::make_shared<PlaySound>(*this); }
  std::string sound_;
  bool wait_;
};

// Steps that keep no state of their own but the action's speed.
class SpedRun : public Action::Run {
 public:
  SpedRun(std::unique_ptr<Run> inner, double speed) : inner_(std::move(inner)), speed_(speed) {}
  double step(Node& node, double dt) override {
    const double left = inner_->step(node, dt * speed_);
    return left < 0 ? kRunning : left / speed_;
  }

 private:
  std::unique_ptr<Run> inner_;
  double speed_;
};

}  // namespace

std::unique_ptr<Action::Run> Action::start(Node& node) const {
  auto run = makeRun(node);
  if (speed_ == 1) return run;
  if (!(speed_ > 0)) {
    // At speed 0 nothing moves and the action never ends.
    struct Stopped : Run {
      double step(Node&, double) override { return kRunning; }
    };
    return std::make_unique<Stopped>();
  }
  return std::make_unique<SpedRun>(std::move(run), speed_);
}

ActionPtr Action::withSpeed(double speed) const {
  auto copy = clone();
  copy->speed_ = std::isfinite(speed) ? std::max(0.0, speed) : 1;
  return copy;
}

ActionPtr Action::withTiming(Curve curve) const {
  auto copy = clone();
  copy->timing_ = curve;
  return copy;
}

ActionPtr Action::moveTo(Point to, double duration) {
  return std::make_shared<Timed>(duration, [to](Node& node) -> Apply {
    const Point from = node.position();
    return [from, to](Node& n, double f, double) { n.setPosition({lerp(from.x, to.x, f), lerp(from.y, to.y, f)}); };
  });
}

ActionPtr Action::moveToY(double y, double duration) {
  return std::make_shared<Timed>(duration, [y](Node& node) -> Apply {
    const double from = node.position().y;
    return [from, y](Node& n, double f, double) { n.setPosition({n.position().x, lerp(from, y, f)}); };
  });
}

ActionPtr Action::moveBy(double dx, double dy, double duration) {
  // By steps, so that it adds to whatever else moves the node meanwhile.
  return std::make_shared<Timed>(duration, [dx, dy](Node&) -> Apply {
    return [dx, dy](Node& n, double f, double prev) {
      n.setPosition({n.position().x + dx * (f - prev), n.position().y + dy * (f - prev)});
    };
  });
}

ActionPtr Action::rotateBy(double radians, double duration) {
  return std::make_shared<Timed>(duration, [radians](Node&) -> Apply {
    return [radians](Node& n, double f, double prev) { n.setZRotation(n.zRotation() + radians * (f - prev)); };
  });
}

ActionPtr Action::scaleTo(double scale, double duration) {
  return std::make_shared<Timed>(duration, [scale](Node& node) -> Apply {
    const double x = node.xScale(), y = node.yScale();
    return [x, y, scale](Node& n, double f, double) {
      n.setXScale(lerp(x, scale, f));
      n.setYScale(lerp(y, scale, f));
    };
  });
}

ActionPtr Action::scaleBy(double factor, double duration) {
  return std::make_shared<Timed>(duration, [factor](Node& node) -> Apply {
    const double x = node.xScale(), y = node.yScale();
    return [x, y, factor](Node& n, double f, double) {
      n.setXScale(lerp(x, x * factor, f));
      n.setYScale(lerp(y, y * factor, f));
    };
  });
}

ActionPtr Action::fadeAlphaTo(double alpha, double duration) {
  return std::make_shared<Timed>(duration, [alpha](Node& node) -> Apply {
    const double from = node.alpha();
    return [from, alpha](Node& n, double f, double) { n.setAlpha(lerp(from, alpha, f)); };
  });
}

ActionPtr Action::fadeIn(double duration) { return fadeAlphaTo(1, duration); }
ActionPtr Action::fadeOut(double duration) { return fadeAlphaTo(0, duration); }

ActionPtr Action::wait(double duration, double range) { return std::make_shared<Wait>(duration, range); }

ActionPtr Action::run(std::function<void()> fn) {
  return std::make_shared<Instant>([fn = std::move(fn)](Node&) {
    if (fn) fn();
  });
}

ActionPtr Action::sequence(std::vector<ActionPtr> actions) { return std::make_shared<Sequence>(std::move(actions)); }
ActionPtr Action::group(std::vector<ActionPtr> actions) { return std::make_shared<Group>(std::move(actions)); }
ActionPtr Action::repeat(ActionPtr action, int count) {
  return std::make_shared<Repeat>(std::move(action), std::max(0, count));
}
ActionPtr Action::repeatForever(ActionPtr action) { return std::make_shared<Repeat>(std::move(action), -1); }

ActionPtr Action::animate(std::vector<TexturePtr> frames, double perFrame, bool resize, bool restore) {
  return std::make_shared<Animate>(std::move(frames), perFrame, resize, restore);
}

ActionPtr Action::playSound(std::string sound, bool waitForCompletion) {
  return std::make_shared<PlaySound>(std::move(sound), waitForCompletion);
}

ActionPtr Action::removeFromParent() {
  return std::make_shared<Instant>([](Node& node) { node.removeFromParent(); });
}

ActionPtr Action::custom(double duration, std::function<void(Node&, double)> fn) {
  return std::make_shared<Timed>(duration, [duration, fn = std::move(fn)](Node&) -> Apply {
    return [duration, &fn](Node& n, double f, double) {
      if (fn) fn(n, f * std::max(0.0, duration));
    };
  });
}

}  // namespace plat
