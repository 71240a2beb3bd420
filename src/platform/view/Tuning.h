#pragma once
// Constants of the view module's behaviour, in one place.

namespace plat::tuning {

// Views this transparent (or more) let touches through.
constexpr double kHitAlphaThreshold = 0.01;
// Layers this transparent (or more) are not drawn at all.
constexpr double kDrawAlphaThreshold = 1e-3;
// Image views play their frames at this rate when no animation duration is set.
constexpr double kDefaultFrameSeconds = 1.0 / 30.0;

// ---- Frames ----
// The display's frame clock: a window draws at most one frame this often.
constexpr double kFrameSeconds = 1.0 / 60.0;
// What animates asks for a frame only once it shows a change a player can see: a move of this many pixels, an
// opacity or colour step this large. Until then a kept frame leaves the layer as it drew it.
constexpr double kVisibleMovePixels = 1;
constexpr double kVisibleOpacityStep = 1.0 / 32;
// However slowly things move, the window looks again this often.
constexpr double kVisibleChangeHorizon = 0.5;
// Slow turns drawn in steps (a room's portal, the rays behind a pop-up's gifts) step this many times a second. A motion
// in steps steps on the ticks of its rate: those on screen together step in the same frames, not each in its own.
constexpr double kTurnStepsPerSecond = 8;

// ---- Touches and gestures ----
// A tap fails once a finger moves this far (points) from where it went down.
constexpr double kTapMovement = 10;
// The taps of a double (or longer) tap follow each other within this many seconds and this distance.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 45;
// A pan begins once the touches have moved this far.
constexpr double kPanHysteresis = 10;
// Velocities are measured over the touch samples of this last stretch of time (seconds).
constexpr double kVelocityWindow = 0.1;
constexpr double kLongPressDuration = 0.5;
constexpr double kLongPressMovement = 10;
// A swipe covers at least this distance within this time.
constexpr double kSwipeDistance = 50;
constexpr double kSwipeDuration = 0.5;
// A pinch begins once the distance between the fingers changed by this much.
constexpr double kPinchHysteresis = 8;

// ---- Controls ----
// While dragging, a control's touch still counts as inside this far outside its bounds.
constexpr double kControlTrackingMargin = 70;
// Sliders can be grabbed this far around the thumb.
constexpr double kSliderThumbSlop = 10;
constexpr double kSliderThumbSize = 28;
// Spinner turns per second.
constexpr double kActivityTurnSeconds = 1;

// ---- Keyboard ----
constexpr char kKeyboardHeightSetting[] = "view.keyboardHeight";
constexpr double kKeyboardHeightPhone = 216;
constexpr double kKeyboardHeightPad = 264;
constexpr double kKeyboardAnimationDuration = 0.25;

// ---- Scroll views ----
// Content touches wait this long for the scroll view's pan to decide (delaysContentTouches).
constexpr double kContentTouchDelay = 0.15;
// Deceleration: the velocity kept per millisecond; motion ends below kDecelerationStopSpeed (points a second).
constexpr double kDecelerationRate = 0.998;
constexpr double kDecelerationStopSpeed = 5;
// A release slower than this does not decelerate at all.
constexpr double kMinimumFlingSpeed = 50;
// Paging: a release faster than this moves on a page in its direction; the snap takes kPagingSnapDuration.
constexpr double kPagingFlickSpeed = 100;
constexpr double kPagingSnapDuration = 0.3;
// Past an edge: the finger's excess is damped by this rubber band; a bounce goes out for up to
// kBounceOvershootSeconds of the velocity it hit the edge with (at most a quarter of the bounds), then
// returns in kBounceDuration.
constexpr double kRubberBand = 0.55;
constexpr double kBounceOvershootSeconds = 0.05;
constexpr double kBounceOutDuration = 0.15;
constexpr double kBounceDuration = 0.3;
// setContentOffset(animated) and scrollToItem(animated).
constexpr double kScrollAnimationDuration = 0.3;
// Scroll motion is stepped at this interval (seconds).
constexpr double kScrollFrameInterval = 1.0 / 60.0;
// The wheel counts as one scroll until this long after its last notch.
constexpr double kWheelEndDelay = 0.15;
// Indicators: thickness, margin to the edge, how long they stay after motion or a flash.
constexpr double kIndicatorThickness = 3;
constexpr double kIndicatorMargin = 2;
constexpr double kIndicatorLinger = 0.5;
// Pull to refresh: a drag this far past the top starts refreshing; the control then keeps this much room.
constexpr double kRefreshTriggerDistance = 80;
constexpr double kRefreshHeight = 60;

// ---- Tables ----
constexpr double kDefaultRowHeight = 44;
// A swipe that uncovers this share of the row performs the first action of a full-swipe configuration.
constexpr double kFullSwipeShare = 0.6;
constexpr double kSwipeActionWidth = 74;

}  // namespace plat::tuning
