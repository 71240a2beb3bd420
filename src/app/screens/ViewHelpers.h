#pragma once
// Screen and view helpers many screens share. Screens change only through storyboard segues named by BHSegue,
// and always through performSegue below, which does nothing when the screen's storyboard lacks the segue.
// Main thread only; none keeps state of its own (animations live in the layer under their keys).
#include <any>
#include <functional>
#include <memory>

#include "catalogue/BHSegue.h"
#include "platform/core/Geometry.h"
#include "platform/draw/Text.h"
#include "platform/view/Constraints.h"
#include "platform/view/ViewController.h"

namespace plat {
class Label;
class TapGesture;
class View;
}  // namespace plat

// Performs the segue whose identifier is the case's raw value when the controller's storyboard declares it
// (plat::ViewController::canPerformSegue); otherwise nothing happens, silently.
void performSegue(plat::ViewController& controller, BHSegue segue, std::any sender = {});
// The sender a segue was performed with, when it is a T; else null. The storyboard hands senders over untyped,
// and screens read them only through this.
template <class T>
const T* segueSender(const std::any& sender) {
  return std::any_cast<T>(&sender);
}

// The controller the player sees above `controller`: itself when it presents nothing, else the top-most one of
// what it presents (of a presented navigation controller, its visible screen; none when that has none).
plat::ViewControllerPtr topMostViewController(plat::ViewController& controller);

// An endless rotation (key "rotation") from the angle the view shows now, one turn per period, clockwise on
// screen when `clockwise`. Nothing changes while one runs.
void startRotating(plat::View& view, bool clockwise, double period);
// Removes the rotation and keeps the view at the angle it had reached.
void stopRotating(plat::View& view);
// An endless pulse of the shadow (key "shadowOpacity"): opacity 0 to 1 in a second and back. Nothing changes
// while one runs.
void startGlowing(plat::View& view, plat::Color color, double radius);
// Opacity to 1 (animateEaseIn) or to 0 (animateEaseInBlock) with an ease-in curve.
void animateEaseIn(plat::View& view, double duration, double delay, std::function<void(bool finished)> done = {});
void animateEaseInBlock(plat::View& view, double duration, double delay, std::function<void(bool finished)> done = {});
// Animation steps of the outer rooms on views that may be gone by then: opacity 1, or a translation.
void showWeakView(const std::weak_ptr<plat::View>& view);
void translateWeakView(const std::weak_ptr<plat::View>& view, double x, double y);

// A copy of the constraint with another multiplier, active; the old one is deactivated first.
plat::ConstraintPtr withMultiplier(const plat::ConstraintPtr& constraint, double multiplier);

// Whether the tap lies on a character of the label's text inside `range` (UTF-16 units). The text is taken as
// centred in the label, and a tap beside it counts for the nearest character.
bool tapHitsTextRange(const plat::TapGesture& tap, const plat::Label& label, plat::Range16 range);
