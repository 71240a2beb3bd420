#pragma once
// Constraint constants drive frames; there is no general solver. A constraint says
//   a.attrA = multiplier × b.attrB + constant     (b absent: a.attrA = constant)
// and a view with constraintsDriveFrame gets its frame in its superview's layout pass, one axis at a time,
// from the active constraints that tie it to its superview, to siblings already placed or to itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

namespace plat {

class View;
class Constraint;
using ConstraintPtr = std::shared_ptr<Constraint>;

// Left and Right stand for leading and trailing (left to right only).
enum class Attr { None, Left, Right, Top, Bottom, Width, Height, CenterX, CenterY };

class Constraint {
 public:
  // Active at once. Both views keep the constraint; keep a pointer to change its constant later.
  // b nullptr with Attr::None gives a constant (a width or a height).
  static ConstraintPtr make(View& a, Attr attrA, View* b, Attr attrB, double multiplier = 1, double constant = 0);

  double constant() const { return constant_; }
  void setConstant(double);  // marks the superview of each driven item for layout
  bool active() const { return active_; }
  void setActive(bool);
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string s) { identifier_ = std::move(s); }
  double multiplier() const { return multiplier_; }
  // An inactive copy with another multiplier: deactivate this one and activate the copy.
  ConstraintPtr withMultiplier(double) const;

  View* firstItem() const { return a_; }
  Attr firstAttribute() const { return attrA_; }
  View* secondItem() const { return b_; }
  Attr secondAttribute() const { return attrB_; }

  static void activate(const std::vector<ConstraintPtr>&);
  static void deactivate(const std::vector<ConstraintPtr>&);

  struct Key {};  // only make() builds constraints
  Constraint(Key, View* a, Attr attrA, View* b, Attr attrB, double multiplier, double constant);

 private:
  friend class View;
  void forget(View& dying);  // a view goes away: the constraint goes inactive and lets go of both
  void markLayout();

  View* a_;
  View* b_;
  Attr attrA_, attrB_;
  double multiplier_, constant_;
  bool active_ = true;
  std::string identifier_;
};

// child.left = to.left + insets.left, child.top = to.top + insets.top, child.right = to.right − insets.right,
// child.bottom = to.bottom − insets.bottom; the child's frame is then driven by constraints.
std::vector<ConstraintPtr> pinEdges(View& child, View& to, EdgeInsets insets = {});

// The default layout pass of a view: places its subviews whose frames constraints drive.
void layoutConstrainedSubviews(View& superview);

}  // namespace plat
