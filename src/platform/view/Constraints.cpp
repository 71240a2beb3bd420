#include "platform/view/Constraints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/view/View.h"

namespace plat {

namespace {

// 0: horizontal, 1: vertical, -1: none.
int axisOf(Attr a) {
  switch (a) {
    case Attr::Left:
    case Attr::Right:
    case Attr::Width:
    case Attr::CenterX: return 0;
    case Attr::Top:
    case Attr::Bottom:
    case Attr::Height:
    case Attr::CenterY: return 1;
    case Attr::None: return -1;
  }
  return -1;
}

bool isSize(Attr a) { return a == Attr::Width || a == Attr::Height; }

std::string constraintsDescribe(const View& v) {
  if (!v.accessibilityId().empty()) return "view \"" + v.accessibilityId() + "\"";
  return "a view";
}

}  // namespace

Constraint::Constraint(Key, View* a, Attr attrA, View* b, Attr attrB, double multiplier, double constant)
    : a_(a), b_(b), attrA_(attrA), attrB_(attrB), multiplier_(multiplier), constant_(constant) {}

ConstraintPtr Constraint::make(View& a, Attr attrA, View* b, Attr attrB, double multiplier, double constant) {
  if (!std::isfinite(multiplier)) multiplier = 1;
  if (!std::isfinite(constant)) constant = 0;
  auto c = std::make_shared<Constraint>(Key{}, &a, attrA, b, attrB, multiplier, constant);
  std::string problem;
  if (attrA == Attr::None) {
    problem = "the first attribute is missing";
  } else if (!b && attrB != Attr::None) {
    problem = "a second attribute without a second view";
  } else if (b && attrB == Attr::None) {
    problem = "a second view without a second attribute";
  } else if (!b && !isSize(attrA)) {
    problem = "only a width or a height can equal a constant";
  } else if (b && axisOf(attrA) != axisOf(attrB) && !(isSize(attrA) && isSize(attrB))) {
    problem = "the attributes lie on different axes";
  }
  if (!problem.empty()) {
    logWarning("Constraint::make: " + problem + "; the constraint stays inactive");
    c->active_ = false;
  }
  a.constraints_.push_back(c);
  if (b && b != &a) b->constraints_.push_back(c);
  c->markLayout();
  return c;
}

void Constraint::setConstant(double v) {
  if (!std::isfinite(v)) {
    logWarning("Constraint::setConstant: ignored a non-finite constant");
    return;
  }
  if (v == constant_) return;
  constant_ = v;
  if (active_) markLayout();
}

void Constraint::setActive(bool v) {
  if (v == active_) return;
  if (v && !a_) {
    logWarning("Constraint::setActive: one of its views is gone; it stays inactive");
    return;
  }
  active_ = v;
  markLayout();
}

ConstraintPtr Constraint::withMultiplier(double m) const {
  if (!a_) {
    logWarning("Constraint::withMultiplier: one of its views is gone");
    auto dead = std::make_shared<Constraint>(Key{}, nullptr, attrA_, nullptr, attrB_, m, constant_);
    dead->active_ = false;
    return dead;
  }
  auto c = make(*a_, attrA_, b_, attrB_, m, constant_);
  c->identifier_ = identifier_;
  c->setActive(false);
  return c;
}

void Constraint::activate(const std::vector<ConstraintPtr>& list) {
  for (const auto& c : list) {
    if (c) c->setActive(true);
  }
}

void Constraint::deactivate(const std::vector<ConstraintPtr>& list) {
  for (const auto& c : list) {
    if (c) c->setActive(false);
  }
}

void Constraint::markLayout() {
  for (View* v : {a_, b_}) {
    if (v && v->constraintsDriveFrame_ && v->superview_) v->superview_->setNeedsLayout();
  }
}

void Constraint::forget(View& dying) {
  active_ = false;
  View* other = a_ == &dying ? b_ : a_;
  if (other && other != &dying) {
    auto& list = other->constraints_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const ConstraintPtr& c) { return c.get() == this; }),
               list.end());
  }
  a_ = nullptr;
  b_ = nullptr;
}

std::vector<ConstraintPtr> pinEdges(View& child, View& to, EdgeInsets insets) {
  child.setConstraintsDriveFrame(true);
  return {
      Constraint::make(child, Attr::Left, &to, Attr::Left, 1, insets.left),
      Constraint::make(child, Attr::Top, &to, Attr::Top, 1, insets.top),
      Constraint::make(child, Attr::Right, &to, Attr::Right, 1, -insets.right),
      Constraint::make(child, Attr::Bottom, &to, Attr::Bottom, 1, -insets.bottom),
  };
}

// ---- the layout pass ----

namespace {

// One axis of a frame: where it starts and how long it is.
struct Span {
  double min = 0, size = 0;
  double value(Attr a) const {
    switch (a) {
      case Attr::Left:
      case Attr::Top: return min;
      case Attr::Right:
      case Attr::Bottom: return min + size;
      case Attr::CenterX:
      case Attr::CenterY: return min + size / 2;
      case Attr::Width:
      case Attr::Height: return size;
      case Attr::None: return 0;
    }
    return 0;
  }
};

// The frame as constraints see it: the bounds around the center, before any transform.
Rect untransformedFrame(const View& v) {
  Size s = v.bounds().size;
  Point c = v.center(), a = v.anchorPoint();
  return Rect(c.x - a.x * s.width, c.y - a.y * s.height, s.width, s.height);
}

Span spanOf(const Rect& r, int axis) {
  return axis == 0 ? Span{r.origin.x, r.size.width} : Span{r.origin.y, r.size.height};
}

struct Solver {
  View& sv;
  std::vector<View*> driven;
  std::unordered_map<const View*, std::array<std::optional<Span>, 2>> placed;

  bool isDriven(const View* v) const { return std::find(driven.begin(), driven.end(), v) != driven.end(); }

  // The frame of a view that is not placed by this pass, in the superview's coordinates.
  Rect fixedFrame(const View& v) const {
    if (&v == &sv) return Rect(0, 0, sv.bounds().size.width, sv.bounds().size.height);
    Rect f = untransformedFrame(v);
    if (v.superview() == &sv || !v.superview()) return f;
    return v.superview()->convert(f, &sv);
  }

  // The value of `attr` of `v` while solving `axis`; nothing while v waits for its own placement.
  std::optional<double> valueOf(const View& v, Attr attr, int axis) const {
    int attrAxis = axisOf(attr);
    if (isDriven(&v)) {
      auto it = placed.find(&v);
      if (attrAxis == axis || (attrAxis == 0 && axis == 1)) {
        if (it != placed.end() && it->second[attrAxis]) return it->second[attrAxis]->value(attr);
        if (attrAxis == axis) return std::nullopt;  // not placed yet on this axis
      }
    }
    return spanOf(fixedFrame(v), attrAxis).value(attr);
  }

  enum class Outcome { Placed, Waiting, Missing };

  Outcome solve(View& v, int axis) {
    std::optional<double> lo, hi, mid, len;
    bool any = false;
    for (const auto& c : v.constraints()) {
      if (!c->active()) continue;
      View* a = c->firstItem();
      View* b = c->secondItem();
      Attr target;
      std::optional<double> value;
      if (a == &v && axisOf(c->firstAttribute()) == axis) {
        target = c->firstAttribute();
        if (!b) {
          value = c->constant();
        } else {
          if (b == &v && axisOf(c->secondAttribute()) == axis) continue;  // a view against itself on one axis
          auto other = valueOf(*b, c->secondAttribute(), axis);
          if (!other) return Outcome::Waiting;
          value = c->multiplier() * *other + c->constant();
        }
      } else if (b == &v && a != &v && !isDriven(a) && axisOf(c->secondAttribute()) == axis) {
        // Read backwards only against a view this pass does not place: between two placed siblings, a
        // constraint places its first item.
        if (c->multiplier() == 0) continue;
        target = c->secondAttribute();
        auto other = valueOf(*a, c->firstAttribute(), axis);
        if (!other) return Outcome::Waiting;
        value = (*other - c->constant()) / c->multiplier();
      } else {
        continue;
      }
      any = true;
      switch (target) {
        case Attr::Left:
        case Attr::Top: lo = value; break;
        case Attr::Right:
        case Attr::Bottom: hi = value; break;
        case Attr::CenterX:
        case Attr::CenterY: mid = value; break;
        case Attr::Width:
        case Attr::Height: len = value; break;
        case Attr::None: break;
      }
    }
    if (!any) return Outcome::Missing;
    Span current = spanOf(untransformedFrame(v), axis);
    double size;
    if (len) {
      size = *len;
    } else if (lo && hi) {
      size = *hi - *lo;
    } else if (mid && lo) {
      size = 2 * (*mid - *lo);
    } else if (mid && hi) {
      size = 2 * (*hi - *mid);
    } else {
      Size intrinsic = v.intrinsicContentSize();
      double own = axis == 0 ? intrinsic.width : intrinsic.height;
      size = own >= 0 ? own : current.size;
    }
    size = std::max(0.0, size);
    double min = lo ? *lo : hi ? *hi - size : mid ? *mid - size / 2 : current.min;
    placed[&v][axis] = Span{min, size};
    return Outcome::Placed;
  }

  void run() {
    for (int axis = 0; axis < 2; ++axis) {
      std::vector<View*> pending = driven;
      bool progress = true;
      while (!pending.empty() && progress) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
          Outcome o = solve(**it, axis);
          if (o == Outcome::Waiting) {
            ++it;
            continue;
          }
          if (o == Outcome::Missing) {
            logWarning("constraints: nothing places " + constraintsDescribe(**it) +
                       (axis == 0 ? " horizontally" : " vertically") + "; it keeps its frame");
          }
          it = pending.erase(it);
          progress = true;
        }
      }
      for (View* v : pending) {
        logWarning("constraints: " + constraintsDescribe(*v) + " depends on itself through its siblings " +
                   (axis == 0 ? "horizontally" : "vertically") + "; it keeps its frame");
      }
    }
    for (View* v : driven) {
      auto it = placed.find(v);
      if (it == placed.end()) continue;
      Rect f = untransformedFrame(*v);
      if (it->second[0]) f.origin.x = it->second[0]->min, f.size.width = it->second[0]->size;
      if (it->second[1]) f.origin.y = it->second[1]->min, f.size.height = it->second[1]->size;
      v->setFrame(f);
    }
  }
};

}  // namespace

void layoutConstrainedSubviews(View& superview) {
  Solver s{superview, {}, {}};
  for (const auto& sub : superview.subviews()) {
    if (sub->constraintsDriveFrame()) s.driven.push_back(sub.get());
  }
  if (s.driven.empty()) return;
  s.run();
}

}  // namespace plat
